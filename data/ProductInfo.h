// The product's addresses and credits. Build settings: a build may give its own values as compile
// definitions.
#pragma once

#ifndef LUNAVELL_WEB_SITE
#define LUNAVELL_WEB_SITE "https://www.example.org/lunavell/"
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
#ifndef LUNAVELL_BOOK_LINE
#define LUNAVELL_BOOK_LINE                                                                                   \
    "The pregnancy guide in the help file: \"Expecting a Child, Week by Week\" by Mira Ostend"
#endif

const char kProductWebSite[] = LUNAVELL_WEB_SITE;
const char kProductSupportAddress[] = LUNAVELL_SUPPORT_ADDRESS;
const char kProductFeedbackAddress[] = LUNAVELL_FEEDBACK_ADDRESS;
const char kProductBookAuthorSite[] = LUNAVELL_BOOK_AUTHOR_SITE;
const char kProductCredits[] = LUNAVELL_CREDITS;
const char kProductBookLine[] = LUNAVELL_BOOK_LINE;
