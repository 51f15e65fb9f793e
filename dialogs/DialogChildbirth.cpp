/*
 * Links a conception date and a childbirth date through the pregnancy period and shows facts about
 * the day of birth: calendar facts, moon phases, famous birthdays and a gender from a chart. A
 * change to either picker, a Today button or the period dialog computes both dates and passes them
 * to ShowDates, which updates the pickers and then calls Recalculate for the rest. The conception
 * date lives only in its picker, while the childbirth date is also kept in m_childbirthDate,
 * because its picker cannot show a date beyond its range. The text and printed reports are built
 * from the texts on screen, so they need a finished ShowDates.
 */
#include "dialogs/DialogChildbirth.h"

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "dialogs/ChildbirthDates.h"
#include "dialogs/ChildbirthFacts.h"
#include "dialogs/DialogGender.h"
#include "dialogs/DialogPregnancyPeriod.h"
#include "dialogs/DialogsContext.h"
#include "dialogs/TextReport.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDate.h"
#include "util/UtilString.h"
#include "util/UtilWindow.h"

namespace
{
const char kPickerFormat[] = "MMMM dd, yyyy";
// Stands in for each fact that has no valid date to be computed from.
const char kNoFigure[] = "*";
const int kPrintFontHeight = 40;
// ComputeMoonPhase gets this count and returns an index into the image list, so it must match the
// pictures in the bitmap: 24 of 20 pixels make a strip 480 wide.
const int kMoonImages = 24;
const int kMoonSize = 20;
// Pixels of this colour become transparent when the strip is added to the image list.
const COLORREF kMoonMask = RGB(255, 0, 255);

// The facts in the order of the report: label, value.
const UINT kFacts[][2] = {
    {1168, IDC_BIRTH_WEEKDAY},    {1169, IDC_BIRTH_LEAP},      {1170, IDC_BIRTH_DAYNUMBER},
    {1171, IDC_BIRTH_WEEK},       {1172, IDC_BIRTH_QUARTER},   {1173, IDC_BIRTH_SEASON},
    {1174, IDC_BIRTH_ZODIAC},     {1175, IDC_BIRTH_ANIMAL},    {IDC_BIRTH_GENDER_LABEL, IDC_BIRTH_GENDER},
    {1176, IDC_BIRTH_MOON_PHASE}, {1177, IDC_BIRTH_PREV_FULL}, {1178, IDC_BIRTH_NEXT_FULL},
    {1179, IDC_BIRTH_PREV_NEW},   {1180, IDC_BIRTH_NEXT_NEW},
};

BOOL IsValidDate(const COleDateTime& date)
{
    // A null date has a status of its own and is therefore not valid here either.
    return date.GetStatus() == COleDateTime::valid;
}

int PeriodDays()
{
    // Read from the calendar on each call and not cached, so a change made in the period dialog
    // counts at once.
    return GetCurrentCalendar()->GetInt(CalendarItem::n9MonPeriod, 0, 0, 0);
}

// The user's long date; "*" for a date the date type cannot hold.
CString LongDate(const COleDateTime& date, BOOL withWeekday)
{
    CString text;
    if (!IsValidDate(date) || !UtilFormatLongDate(date, withWeekday, text))
        return kNoFigure;
    return text;
}

CString WithoutFirstAmpersand(CString text)
{
    // "&Season:" becomes "Season:", while a second ampersand further on stays.
    const int at = text.Find('&');
    if (at >= 0)
        text.Delete(at);
    return text;
}

CString Cleaned(CString text)
{
    // The label is cleaned in place, so the function works on its own copy of the text.
    UtilStrCleanLabel(text, FALSE);
    return text;
}

BOOL IsSameDay(const COleDateTime& a, const COleDateTime& b)
{
    // The time of day is ignored, and an invalid date is not the same day as anything, not even
    // another invalid one.
    return IsValidDate(a) && IsValidDate(b) && a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() &&
           a.GetDay() == b.GetDay();
}

// A picker that shows the day already is left alone: the user may be typing into it.
void ShowInPicker(CDateTimeCtrl& picker, const COleDateTime& date)
{
    COleDateTime shown;
    // A picker that yields no date is set as well, not just one that shows another day.
    if (!UtilDateFromPicker(picker.m_hWnd, shown) || !IsSameDay(shown, date))
        picker.SetTime(date);
}
} // namespace

BEGIN_MESSAGE_MAP(CDialogChildbirth, CTextReportDialog)
ON_WM_DESTROY()
ON_WM_CONTEXTMENU()
ON_BN_CLICKED(IDC_BIRTH_CONCEPTION_TODAY, OnConceptionToday)
ON_BN_CLICKED(IDC_BIRTH_DATE_TODAY, OnChildbirthToday)
ON_BN_CLICKED(IDC_BIRTH_CHANGE_PERIOD, OnChangePeriod)
ON_BN_CLICKED(IDC_BIRTH_SAVE, OnSaveAsClicked)
ON_BN_CLICKED(IDC_BIRTH_PRINT, OnPrintClicked)
ON_CONTROL(STN_CLICKED, IDC_BIRTH_GENDER_HELP, OnGenderHelp)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_BIRTH_CONCEPTION, OnConceptionChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_BIRTH_DATE, OnChildbirthChange)
ON_NOTIFY(NM_DBLCLK, IDC_BIRTH_FAMOUS, OnListDoubleClick)
ON_COMMAND(ID_BIRTHDAYS_COPY, OnCopy)
ON_COMMAND(ID_BIRTHDAYS_COPY_ALL, OnCopyAll)
END_MESSAGE_MAP()

CDialogChildbirth::CDialogChildbirth(CWnd* parent) : CTextReportDialog(IDD_CHILDBIRTH, parent)
{
    // A default COleDateTime is a valid 1899-12-30; marked invalid, it reads as "no date" until
    // the first ShowDates.
    m_childbirthDate.SetStatus(COleDateTime::invalid);
}

BOOL CDialogChildbirth::OnInitDialog()
{
    CTextReportDialog::OnInitDialog();
    if (!InitHelp(IDI_TB_CHILDBIRTH, IDI_DIALOG_HELP, kHelpChildbirth))
        return FALSE;

    m_genderHelp.SubclassDlgItem(IDC_BIRTH_GENDER_HELP, this);
    m_genderHelp.SetFont(-1, TRUE, FALSE, TRUE);
    m_genderHelp.SetColors(FALSE, RGB(0, 0, 255), ::GetSysColor(COLOR_BTNFACE));
    m_periodText.SubclassDlgItem(IDC_BIRTH_PERIOD_TEXT, this);
    m_periodText.SetFont(-1, TRUE, FALSE, FALSE);
    m_periodText.SetColors(FALSE, ::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNFACE));
    m_periodText.SetCursor(-1);

    m_famous.SubclassDlgItem(IDC_BIRTH_FAMOUS, this);
    m_conception.SubclassDlgItem(IDC_BIRTH_CONCEPTION, this);
    m_childbirth.SubclassDlgItem(IDC_BIRTH_DATE, this);
    // Pickers, pictures and the birthday list carry no text of the dialog template, and have to be
    // excluded before TranslateWindow.
    for (CWnd* control :
         {static_cast<CWnd*>(&m_famous), GetDlgItem(IDC_BIRTH_ICON), GetDlgItem(IDC_BIRTH_MOON_PICTURE),
          static_cast<CWnd*>(&m_conception), static_cast<CWnd*>(&m_childbirth)})
        ExcludeFromTranslation(control);
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_CHILDBIRTH);
    LoadMenu();

    for (CDateTimeCtrl* picker : {&m_conception, &m_childbirth})
    {
        // The range is set before any date is shown. Its upper end is also the day ShowDates puts
        // in the picker when the childbirth date is not valid.
        picker->SetRange(&UtilDateMin, &UtilDateMax);
        picker->SetFormat(kPickerFormat);
    }

    // The image list copies the pixels, so the bitmap may go at the end of this function. If
    // loading or creating fails, the list has no handle and ShowMoon shows no picture.
    CBitmap moons;
    if (moons.LoadBitmap(IDB_MOON) &&
        m_moonImages.Create(kMoonSize, kMoonSize, ILC_COLOR24 | ILC_MASK, kMoonImages, 0))
        m_moonImages.Add(&moons, kMoonMask);

    m_famous.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    CRect client;
    m_famous.GetClientRect(&client);
    m_famous.InsertColumn(0, "", LVCFMT_LEFT, client.Width() - 24);
    // Loaded without LR_SHARED, so the dialog owns this icon and destroys it in OnDestroy.
    m_smallIcon = static_cast<HICON>(
        ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_PREGNANCY_PERIOD), IMAGE_ICON, 16, 16, 0));
    SendDlgItemMessage(IDC_BIRTH_ICON, STM_SETICON, reinterpret_cast<WPARAM>(m_smallIcon));

    // Starts with conception today; this first call also fills all the fact fields.
    ShowDates(ChildbirthDatesFromConception(UtilGetNow(), PeriodDays()));
    return TRUE;
}

void CDialogChildbirth::LoadMenu()
{
    // An earlier menu is released first, so the method can be run again without leaving a menu
    // handle behind.
    m_menu.Destroy();
    if (m_menu.GetSafeHmenu() != nullptr)
        m_menu.DestroyMenu();
    // On failure m_menu has no handle, and ShowMenu then does nothing.
    if (!m_menu.LoadMenu(IDR_BIRTHDAYS_POPUP))
        return;
    GetTranslator()->TranslateMenu(TRUE, &m_menu, IDR_BIRTHDAYS_POPUP);
    if (CMenu* popup = m_menu.GetSubMenu(0))
        popup->SetDefaultItem(0, TRUE);
    m_menu.EnableOwnerDraw();
    m_menu.SetModern(ReadSettingInt(SettingId::InterfaceModern) != 0);
}

void CDialogChildbirth::OnDestroy()
{
    // The child controls still exist during WM_DESTROY, so each picture can be taken out of its
    // control before the icon is destroyed. Passing NULL also frees the last moon icon.
    SetMoonIcon(NULL);
    SendDlgItemMessage(IDC_BIRTH_ICON, STM_SETICON, 0);
    if (m_smallIcon != NULL)
        ::DestroyIcon(m_smallIcon);
    m_smallIcon = NULL;
    CTextReportDialog::OnDestroy();
}

COleDateTime CDialogChildbirth::ConceptionDate() const
{
    // The picker is the only place that holds this date, so it has to be set before anything that
    // calls this method, Recalculate included.
    COleDateTime date;
    UtilDateFromPicker(m_conception.m_hWnd, date);
    return date;
}

void CDialogChildbirth::ShowDates(const ChildbirthDates& dates)
{
    ShowInPicker(m_conception, dates.conception);
    // A date past the last one the type holds cannot be shown: the picker stops at its latest day.
    ShowInPicker(m_childbirth, IsValidDate(dates.childbirth) ? dates.childbirth : UtilDateMax);
    // Gets the computed date and not the picker's: when it is out of range, the facts show "*" and
    // not those of the picker's latest day.
    Recalculate(dates.childbirth);
}

void CDialogChildbirth::OnConceptionToday()
{
    ShowDates(ChildbirthDatesFromConception(UtilGetToday(), PeriodDays()));
}

void CDialogChildbirth::OnChildbirthToday()
{
    // Here the childbirth is given and the conception is worked out backwards from it.
    ShowDates(ChildbirthDatesFromChildbirth(UtilGetToday(), PeriodDays()));
}

void CDialogChildbirth::OnConceptionChange(NMHDR*, LRESULT* result)
{
    ShowDates(ChildbirthDatesFromConception(ConceptionDate(), PeriodDays()));
    *result = 0;
}

void CDialogChildbirth::OnChildbirthChange(NMHDR*, LRESULT* result)
{
    // The birth date leads in this handler, so the conception picker moves to fit it.
    COleDateTime childbirth;
    UtilDateFromPicker(m_childbirth.m_hWnd, childbirth);
    ShowDates(ChildbirthDatesFromChildbirth(childbirth, PeriodDays()));
    *result = 0;
}

INT_PTR CDialogChildbirth::RunPeriodDialog()
{
    CDialogPregnancyPeriod dialog;
    return dialog.DoModal();
}

void CDialogChildbirth::OnChangePeriod()
{
    // The conception date is kept, and a new period moves the childbirth date.
    RunPeriodDialog();
    // OK or Cancel: the period is read again either way.
    ShowDates(ChildbirthDatesFromConception(ConceptionDate(), PeriodDays()));
}

void CDialogChildbirth::Recalculate(const COleDateTime& childbirth)
{
    if (GetSafeHwnd() == NULL)
        return;
    // Kept for the reports, because the picker may show a different day when this date is invalid.
    m_childbirthDate = childbirth;
    const int period = PeriodDays();
    m_periodText.SetWindowText(PregnancyPeriodText(period));

    const COleDateTime conception = ConceptionDate();
    const int age = GetCurrentCalendar()->GetInt(CalendarItem::nOptAge, 0, 0, 0);
    // The month goes in counted from 0, so March is 2, and the age is first turned into a chart
    // index. The result depends on conception and age alone, which is why it is filled in even
    // when the childbirth date is invalid.
    const int gender = LookupGenderChart(conception.GetMonth() - 1, GenderChartAgeIndex(age));
    SetDlgItemText(IDC_BIRTH_GENDER, GetTranslator()->GetString(GenderTextId(gender)));

    CTranslator* translator = GetTranslator();
    const COleDateTime& d = childbirth;
    if (IsValidDate(d))
    {
        CString text;
        SetDlgItemText(IDC_BIRTH_LEAP,
                       translator->GetString(UtilIsLeapYear(d.GetYear()) ? TextId::Yes : TextId::No));
        // Counted from 1, so 1 February gives 32.
        text.Format("%d", d.GetDayOfYear());
        SetDlgItemText(IDC_BIRTH_DAYNUMBER, text);
        text.Format("%d", SundayWeekNumber(d));
        SetDlgItemText(IDC_BIRTH_WEEK, text);
        UtilGetMonthOrWeekdayName(d, FALSE, TRUE, text);
        SetDlgItemText(IDC_BIRTH_WEEKDAY, text);
        SetDlgItemText(IDC_BIRTH_QUARTER, QuarterText(d));
        SetDlgItemText(IDC_BIRTH_SEASON, translator->GetString(SeasonTextId(d)));
        SetDlgItemText(IDC_BIRTH_ANIMAL, translator->GetString(YearAnimalTextId(d.GetYear())));
        SetDlgItemText(IDC_BIRTH_ZODIAC, translator->GetString(ZodiacTextId(d)));
    }
    else
    {
        // The same eight fields as in the branch above. A fact added there needs its id here too,
        // or it would keep the value of the previous date.
        for (UINT id : {IDC_BIRTH_LEAP, IDC_BIRTH_DAYNUMBER, IDC_BIRTH_WEEK, IDC_BIRTH_WEEKDAY,
                        IDC_BIRTH_QUARTER, IDC_BIRTH_SEASON, IDC_BIRTH_ANIMAL, IDC_BIRTH_ZODIAC})
            SetDlgItemText(id, kNoFigure);
    }
    ShowMoon(d);
    ShowFamousBirthdays(d);

    // Each Today button is off while its date is today already. An invalid childbirth date leaves
    // its button on, as IsSameDay is then false.
    GetDlgItem(IDC_BIRTH_CONCEPTION_TODAY)->EnableWindow(!IsSameDay(conception, UtilGetToday()));
    GetDlgItem(IDC_BIRTH_DATE_TODAY)->EnableWindow(!IsSameDay(d, UtilGetToday()));
}

void CDialogChildbirth::ShowMoon(const COleDateTime& childbirth)
{
    if (!IsValidDate(childbirth))
    {
        for (UINT id : {IDC_BIRTH_MOON_PHASE, IDC_BIRTH_PREV_FULL, IDC_BIRTH_NEXT_FULL, IDC_BIRTH_PREV_NEW,
                        IDC_BIRTH_NEXT_NEW})
            SetDlgItemText(id, kNoFigure);
        // Clears the picture too, which would otherwise still show the moon of the previous date.
        SetMoonIcon(NULL);
        return;
    }
    const MoonPhase phase = ComputeMoonPhase(childbirth, kMoonImages);
    CString text;
    // One decimal and a percent sign: 49.96 shows as "50.0%".
    text.Format("%0.1f%%", phase.illumination);
    SetDlgItemText(IDC_BIRTH_MOON_PHASE, text);
    SetDlgItemText(IDC_BIRTH_PREV_FULL, LongDate(phase.previousFull, TRUE));
    SetDlgItemText(IDC_BIRTH_NEXT_FULL, LongDate(phase.nextFull, TRUE));
    SetDlgItemText(IDC_BIRTH_PREV_NEW, LongDate(phase.previousNew, TRUE));
    SetDlgItemText(IDC_BIRTH_NEXT_NEW, LongDate(phase.nextNew, TRUE));
    // ExtractIcon makes a new icon on each call, and SetMoonIcon takes over its ownership.
    SetMoonIcon(m_moonImages.m_hImageList != nullptr ? m_moonImages.ExtractIcon(phase.image) : NULL);
}

void CDialogChildbirth::SetMoonIcon(HICON icon)
{
    // The new icon goes in before the old one is destroyed, so the control is not left with a dead
    // handle. NULL empties the picture.
    SendDlgItemMessage(IDC_BIRTH_MOON_PICTURE, STM_SETICON, reinterpret_cast<WPARAM>(icon));
    // Each picture is made for one date: the one it replaces would otherwise stay behind.
    if (m_moonIcon != NULL)
        ::DestroyIcon(m_moonIcon);
    m_moonIcon = icon;
}

void CDialogChildbirth::ShowFamousBirthdays(const COleDateTime& childbirth)
{
    // Emptied before the date is tested, so that an invalid date leaves no names of the previous
    // day.
    m_famous.DeleteAllItems();
    if (!IsValidDate(childbirth))
        return;
    CStringArray names;
    ReadFamousBirthdays(childbirth, GetTranslator()->GetLanguageName(), names);
    // Each name goes in at the current count, that is at the end, which keeps the order in which
    // they were read.
    for (int i = 0; i < names.GetSize(); ++i)
        m_famous.InsertItem(m_famous.GetItemCount(), names[i]);
}

void CDialogChildbirth::OnContextMenu(CWnd*, CPoint point)
{
    // The point is in screen coordinates; a menu opened from the keyboard comes with -1, -1, which
    // is passed on unchanged.
    ShowMenu(point.x, point.y);
}

void CDialogChildbirth::OnListDoubleClick(NMHDR*, LRESULT* result)
{
    // The notification carries no screen position, so that of the message is used. The casts to
    // short keep coordinates negative on a monitor left of or above the main one: 0xFFF6 is -10,
    // not 65526.
    const DWORD position = ::GetMessagePos();
    ShowMenu(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
    *result = 0;
}

void CDialogChildbirth::ShowMenu(int x, int y)
{
    // There is no popup when the menu could not be loaded.
    CMenu* popup = m_menu.GetSafeHmenu() != nullptr ? m_menu.GetSubMenu(0) : nullptr;
    if (popup == nullptr)
        return;
    // Both items are set each time the menu opens, since selection and list change with the date.
    const BOOL selected = m_famous.GetNextItem(-1, LVNI_SELECTED) >= 0;
    popup->EnableMenuItem(ID_BIRTHDAYS_COPY, MF_BYCOMMAND | (selected ? MF_ENABLED : MF_GRAYED));
    // Without a birthday file for the day there is nothing to copy.
    const BOOL any = m_famous.GetItemCount() > 0;
    popup->EnableMenuItem(ID_BIRTHDAYS_COPY_ALL, MF_BYCOMMAND | (any ? MF_ENABLED : MF_GRAYED));
    UtilTrackContextMenu(x, y, &m_famous, &m_menu, TRUE);
}

void CDialogChildbirth::OnCopy()
{
    const int selected = m_famous.GetNextItem(-1, LVNI_SELECTED);
    if (selected >= 0)
        UtilSetClipboardText(m_famous.GetItemText(selected, 0));
}

void CDialogChildbirth::OnCopyAll()
{
    CString all;
    for (int i = 0; i < m_famous.GetItemCount(); ++i)
        all += m_famous.GetItemText(i, 0) + ", ";
    // "A, B, " becomes "A, B". The argument is a set of characters, so commas or spaces at the end
    // of the last name go as well.
    all.TrimRight(", ");
    UtilSetClipboardText(all);
}

void CDialogChildbirth::OnGenderHelp()
{
    OpenHelpTopic(kHelpChildbirthPredict);
}

CString CDialogChildbirth::ItemText(UINT id) const
{
    CString text;
    // Reads what the control shows, so labels come out in the dialog's language and values exactly
    // as displayed.
    GetDlgItemText(id, text);
    return text;
}

void CDialogChildbirth::ReportRows(CStringArray& labels, CStringArray& values) const
{
    // The two arrays run in parallel: label i belongs to value i, so every addition must go to
    // both. The two dates and the 14 facts make 16 rows.
    labels.RemoveAll();
    values.RemoveAll();
    labels.Add(WithoutFirstAmpersand(ItemText(IDC_BIRTH_CONCEPTION_LABEL)));
    values.Add(LongDate(ConceptionDate(), FALSE));
    labels.Add(WithoutFirstAmpersand(ItemText(IDC_BIRTH_DATE_LABEL)));
    // Taken from the member, so an invalid date is reported as "*" and not as the day the picker
    // stopped at.
    values.Add(LongDate(m_childbirthDate, FALSE));
    for (const auto& fact : kFacts)
    {
        labels.Add(WithoutFirstAmpersand(ItemText(fact[0])));
        values.Add(ItemText(fact[1]));
    }
}

CString CDialogChildbirth::BuildReport() const
{
    const char* const kEnd = "\r\n";
    CString report;
    // Format takes a variable argument list, so the name is passed as a plain character pointer.
    report.Format("%s (%s)\r\n\r\n", AfxGetApp()->m_pszAppName,
                  static_cast<LPCSTR>(GetCurrentCalendar()->GetName()));
    // The colon of the two date lines is added here, while the fact labels below are followed by a
    // space alone.
    report += Cleaned(ItemText(IDC_BIRTH_CONCEPTION_LABEL)) + ": " + LongDate(ConceptionDate(), FALSE) + kEnd;
    report += Cleaned(ItemText(IDC_BIRTH_DATE_LABEL)) + ": " + LongDate(m_childbirthDate, FALSE) + kEnd;
    for (const auto& fact : kFacts)
        report += WithoutFirstAmpersand(ItemText(fact[0])) + " " + ItemText(fact[1]) + kEnd;
    const int count = m_famous.GetItemCount();
    for (int i = 0; i < count; ++i)
    {
        // The heading is written with the first name, so a day without names has none.
        if (i == 0)
            report += WithoutFirstAmpersand(ItemText(IDC_BIRTH_FAMOUS_LABEL)) + kEnd;
        report += "\t" + m_famous.GetItemText(i, 0) + kEnd;
    }
    return report;
}

BOOL CDialogChildbirth::PrintReport(CUtilPrinter& printer, LPCRECT rect, BOOL title, int copies)
{
    if (GetSafeHwnd() == NULL)
        return FALSE;
    // The texts are collected once, before printing begins, so each copy shows the same ones.
    CStringArray labels, values;
    ReportRows(labels, values);
    for (int i = 0; i < m_famous.GetItemCount(); ++i)
    {
        // Only the first name carries the label; the others get an empty one, which keeps both
        // arrays the same length.
        labels.Add(i == 0 ? WithoutFirstAmpersand(ItemText(IDC_BIRTH_FAMOUS_LABEL)) : CString());
        values.Add(m_famous.GetItemText(i, 0));
    }
    CString heading;
    heading.Format("%s (%s)", AfxGetApp()->m_pszAppName,
                   static_cast<LPCSTR>(GetCurrentCalendar()->GetName()));
    // DT_NOPREFIX prints an ampersand in a name as it is, where DrawText would otherwise underline
    // the next letter.
    const UINT format = DT_SINGLELINE | DT_NOPREFIX;
    // The lambda uses labels, values and heading by reference, so all drawing must be finished
    // when PrintTextReport returns.
    return PrintTextReport(printer, rect, kPrintFontHeight, copies,
                           [&](const TextReportPage& copy)
                           {
                               const CRect& page = copy.page;
                               // Values start a third of the way across: on a page 3000 wide, at
                               // 1000 from its left edge.
                               const int pitch = copy.pitch, third = page.Width() / 3;
                               int top = copy.top;
                               if (title)
                               {
                                   copy.dc->SelectObject(copy.bold);
                                   CRect box(page.left, top, page.right, top + pitch);
                                   copy.dc->DrawText(heading, &box, format);
                                   // The normal font is selected again, or the rows below would be
                                   // printed bold.
                                   copy.dc->SelectObject(copy.normal);
                                   // The heading takes one line and leaves one blank: with top 100
                                   // and pitch 50 the rows begin at 200.
                                   top += 2 * pitch;
                               }
                               // A row is drawn only if it fits whole. With top 200, pitch 50 and
                               // bottom 1000 these are rows 0 to 15, and later ones are left off
                               // the page.
                               for (int row = 0;
                                    row < labels.GetSize() && top + (row + 1) * pitch <= page.bottom; ++row)
                               {
                                   const int rowTop = top + row * pitch;
                                   CRect label(page.left, rowTop, page.right - third, rowTop + pitch);
                                   copy.dc->DrawText(labels[row], &label, format);
                                   CRect value(page.left + third, rowTop, page.right, rowTop + pitch);
                                   copy.dc->DrawText(values[row], &value, format);
                               }
                           });
}
