// The product's addresses and credits. Build settings: a build may give its own values as compile
// definitions.
#pragma once

#ifndef LUNAVELL_WEB_SITE
#define LUNAVELL_WEB_SITE "https://www.example.org/lunavell/"
#endif
// The Web-Site command's page, for English and for Russian, and the makers' forum: pages of the site
// unless a build names others.
#ifndef LUNAVELL_WEB_PAGE
#define LUNAVELL_WEB_PAGE LUNAVELL_WEB_SITE "download.htm"
#endif
#ifndef LUNAVELL_WEB_PAGE_RUSSIAN
#define LUNAVELL_WEB_PAGE_RUSSIAN LUNAVELL_WEB_SITE "ru/download.htm"
#endif
#ifndef LUNAVELL_FORUM
#define LUNAVELL_FORUM LUNAVELL_WEB_SITE "forum/"
#endif
#ifndef LUNAVELL_SUPPORT_ADDRESS
#define LUNAVELL_SUPPORT_ADDRESS "support@example.org"
#endif
#ifndef LUNAVELL_FEEDBACK_ADDRESS
#define LUNAVELL_FEEDBACK_ADDRESS "feedback@example.org"
#endif
#ifndef LUNAVELL_BOOK_AUTHOR_SITE
#define LUNAVELL_BOOK_AUTHOR_SITE "https://www.example.com/pregnancy-guide/"
#endif
#ifndef LUNAVELL_CREDITS
#define LUNAVELL_CREDITS "Lunavell: Korvane team - design, programming and testing"
#endif
// The guide book of the help file, named as the Help menu names it.
#ifndef LUNAVELL_BOOK_LINE
#define LUNAVELL_BOOK_LINE "Getting Pregnant - A Guide for the Infertile Couple, by Dr Orlen"
#endif

const char kProductWebSite[] = LUNAVELL_WEB_SITE;
const char kProductWebPage[] = LUNAVELL_WEB_PAGE;
const char kProductWebPageRussian[] = LUNAVELL_WEB_PAGE_RUSSIAN;
const char kProductForum[] = LUNAVELL_FORUM;
const char kProductSupportAddress[] = LUNAVELL_SUPPORT_ADDRESS;
const char kProductFeedbackAddress[] = LUNAVELL_FEEDBACK_ADDRESS;
const char kProductBookAuthorSite[] = LUNAVELL_BOOK_AUTHOR_SITE;
const char kProductCredits[] = LUNAVELL_CREDITS;
const char kProductBookLine[] = LUNAVELL_BOOK_LINE;
