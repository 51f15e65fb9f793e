// The topics of the program's help file: each names the page "<topic>.htm" in Lunavell.chm.
// The build checks the compiled file for every topic here (tools/check-help.py).
#pragma once

// The main window and its pages.
const char kHelpOverview[] = "overview";
const char kHelpMonth[] = "mon";
const char kHelpHalfYear[] = "halfy";
const char kHelpDayByDay[] = "tables";
const char kHelpChart[] = "diag";
const char kHelpChartLuteal[] = "diag_lut";

// The daily form and the links on its pages.
const char kHelpDailyForm[] = "remind";
const char kHelpDailyTemperature[] = "remind_temper";
const char kHelpDailyMucus[] = "remind_mucus";
const char kHelpDailyCervix[] = "remind_cervix";
const char kHelpDailyOvulationTest[] = "remind_ovul";
const char kHelpDailyPregnancyTest[] = "remind_preg";

const char kHelpReminderSettings[] = "optremind";
const char kHelpPasswordPrompt[] = "pass";
const char kHelpSetPassword[] = "optpass";

// The new-calendar wizard's read-more links.
const char kHelpWizardCycle[] = "cycles";
const char kHelpWizardMenstruation[] = "menst";
const char kHelpWizardLuteal[] = "ovul";

const char kHelpCalSelect[] = "calsel";
const char kHelpCalDelete[] = "caldel";
const char kHelpCalDuplicate[] = "caldup";
const char kHelpCalUpdate[] = "calupd";

const char kHelpThemeEdit[] = "prefs";
const char kHelpThemeSelect[] = "presets";
const char kHelpThemeSave[] = "preset_save";

const char kHelpStats[] = "stats";
const char kHelpPrintMonth[] = "calprintmon";
const char kHelpPrintTable[] = "calprinttable";
const char kHelpGender[] = "chinese";
const char kHelpDateCalc[] = "datecalc";
const char kHelpColumns[] = "columns";
const char kHelpChildbirth[] = "9mon";
const char kHelpChildbirthPredict[] = "9mon_predict";

const char kHelpTips[] = "tips";

const char kHelpOptions[] = "opt";
const char kHelpOptionsLanguage[] = "opt_lang";

const char kHelpAbout[] = "about";
const char kHelpLicense[] = "license";
const char kHelpAcknowledgements[] = "ackn";
const char kHelpFeedbackPrivacy[] = "privacy";

// The first chapter of the guide book, which the Help menu opens.
const char kHelpGuideBook[] = "book/chap1";
