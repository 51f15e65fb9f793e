/*
 * Predicts a boy or a girl by looking up one letter in a fixed table of ages and months. The
 * dialog fills its two combo boxes in the table's own order, so their selected indexes go straight
 * into LookupGenderChart, and GenderTextId turns the 1 or 0 into the text shown. Each new
 * selection runs UpdatePrediction again.
 */
#include "dialogs/DialogGender.h"

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDate.h"

namespace
{
const int kMonths = 12;
const int kAges = kGenderChartLastAge - kGenderChartFirstAge + 1;

// One row per age from 18, one letter per month from January: B a boy, G a girl.
const char* const kChart[kAges] = {
    "GBGBBBBBBBBB", // 18
    "BGBGGBBBBBGG", // 19
    "GBGBBBBBBGBB", // 20
    "BGGGGGGGGGGG", // 21
    "GBBGBGGBGGGG", // 22
    "BBGBBGBGBBBG", // 23
    "BGBBGBBGGGGG", // 24
    "GBBGGBGBBBBB", // 25
    "BGBGGBGBGGGG", // 26
    "GBGBGGBBBBGB", // 27
    "BGBGGGBBBBGG", // 28
    "GBGGBBBBBGGG", // 29
    "BGGGGGGGGGBB", // 30
    "BGBGGGGGGGGB", // 31
    "BGBGGGGGGGGB", // 32
    "GBBBGGGBGGGB", // 33
    "BGBGGBGGGGBB", // 34
    "BBGBGGGBGGBB", // 35
    "GBBGBGGGBBBB", // 36
    "BGBBGBGBGBGB", // 37
    "GBGBBGBGBGBG", // 38
    "BGBBBGGBGBGG", // 39
    "GBGBGBBGBGBG", // 40
    "BGBGBGBBGBGB", // 41
    "GBGBGBGBBGBG", // 42
    "BGBGBGBGBBBB", // 43
    "BBGBBBGBGBGG", // 44
    "GBBGGGBGBGBB", // 45
};
} // namespace

int LookupGenderChart(int monthIndex, int ageIndex)
{
    // The check also catches the -1 that a combo box reports when nothing is selected, which
    // therefore reads as a girl. Month index 1 with age index 0, February at 18, finds the second
    // letter of the first row, B, and gives 1.
    if (monthIndex < 0 || monthIndex >= kMonths || ageIndex < 0 || ageIndex >= kAges)
        return 0;
    return kChart[ageIndex][monthIndex] == 'B' ? 1 : 0;
}

// Clamps instead of refusing, so the result is a valid row for any age: 15 gives 0, 30 gives 12
// and 60 gives 27.
int GenderChartAgeIndex(int age)
{
    if (age < kGenderChartFirstAge)
        age = kGenderChartFirstAge;
    if (age > kGenderChartLastAge)
        age = kGenderChartLastAge;
    return age - kGenderChartFirstAge;
}

UINT GenderTextId(int chartValue)
{
    return chartValue == 1 ? TextId::Boy : TextId::Girl;
}

BEGIN_MESSAGE_MAP(CDialogGender, CUtilDialog)
ON_CBN_SELCHANGE(IDC_GENDER_AGE, OnSelectionChange)
ON_CBN_SELCHANGE(IDC_GENDER_MONTH, OnSelectionChange)
END_MESSAGE_MAP()

CDialogGender::CDialogGender(CWnd* parent) : CUtilDialog(IDD_GENDER, parent) {}

BOOL CDialogGender::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(IDI_TB_GENDER, IDI_DIALOG_HELP, kHelpGender))
        return FALSE;
    m_age.SubclassDlgItem(IDC_GENDER_AGE, this);
    m_month.SubclassDlgItem(IDC_GENDER_MONTH, this);
    ExcludeFromTranslation(&m_age);
    ExcludeFromTranslation(&m_month);
    ExcludeFromTranslation(GetDlgItem(IDC_GENDER_RESULT));
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_GENDER);

    for (int age = kGenderChartFirstAge; age <= kGenderChartLastAge; ++age)
    {
        CString text;
        text.Format("%d", age);
        m_age.AddString(text);
    }
    m_age.SetCurSel(GenderChartAgeIndex(GetCurrentCalendar()->GetInt(CalendarItem::nOptAge, 0, 0, 0)));

    // The item index is later used as the month index, so the names must stay in calendar order; a
    // sorting combo box would break the lookup.
    for (int month = 1; month <= kMonths; ++month)
    {
        CString name;
        UtilGetMonthOrWeekdayNameByIndex(month, TRUE, TRUE, name);
        m_month.AddString(name);
    }
    m_month.SetCurSel(UtilGetNow().GetMonth() - 1);
    UpdatePrediction();
    return TRUE;
}

void CDialogGender::UpdatePrediction()
{
    // The method is public and may run before OnInitDialog has attached the combo boxes.
    if (!m_age.IsWindow() || !m_month.IsWindow())
        return;
    const int chartValue = LookupGenderChart(m_month.GetCurSel(), m_age.GetCurSel());
    SetDlgItemText(IDC_GENDER_RESULT, GetTranslator()->GetString(GenderTextId(chartValue)));
}

void CDialogGender::OnSelectionChange()
{
    UpdatePrediction();
}
