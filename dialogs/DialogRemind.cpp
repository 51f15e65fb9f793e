/*
 * Shows and saves the entries of one day on six pages, as a dialog that closes or as a pop-up that
 * only hides. SetDay comes before the window is created; OnInitDialog loads the day, and OK, the
 * hide timer and the day buttons save it through SaveDay before going on. A hidden pop-up still
 * has its window, so m_closed tells whether a form is done. The form's questions and error reports
 * run through RunBox, which puts off the window's destruction while one is open. OpenForms lets
 * static callers find out whether a form still exists.
 */
#include "dialogs/DialogRemind.h"

#include <time.h>

#include <algorithm>
#include <vector>

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/CycleCountdowns.h"
#include "data/DataContext.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "dialogs/DialogPassword.h"
#include "dialogs/DialogsContext.h"
#include "dialogs/FileErrorBox.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilAnimate.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"

namespace
{
const int kMinimumHideDelay = 60000;
const int kEdgeDialogUnits = 5;

// The constructor's day: the local date and time of time_t 0.
COleDateTime NotSetDay()
{
    return COleDateTime(static_cast<__time64_t>(0));
}

// The forms whose windows exist, in the order they were made.
std::vector<CDialogRemind*>& OpenForms()
{
    static std::vector<CDialogRemind*> forms;
    return forms;
}

// Compares addresses and never reads through the pointer, so it can be asked about a form that is
// already deleted.
BOOL IsOpenForm(const CDialogRemind* form)
{
    const std::vector<CDialogRemind*>& forms = OpenForms();
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

// Both PostNcDestroy and the destructor call this; a form no longer in the list is no error.
void ForgetForm(const CDialogRemind* form)
{
    std::vector<CDialogRemind*>& forms = OpenForms();
    forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
}
} // namespace

BEGIN_MESSAGE_MAP(CDialogRemind, CUtilDialog)
ON_WM_TIMER()
ON_BN_CLICKED(IDC_REMIND_PREV, OnPrevDay)
ON_BN_CLICKED(IDC_REMIND_NEXT, OnNextDay)
ON_BN_CLICKED(IDC_REMIND_SETTINGS, OnReminderSettings)
ON_BN_CLICKED(IDC_REMIND_DEFAULT, OnSaveAsDefault)
END_MESSAGE_MAP()

CDialogRemind::CDialogRemind(CWnd* parent) : CUtilDialog(IDD_REMIND, parent), m_day(NotSetDay()) {}

// Calls the base class's DestroyWindow, because the form's own would only hide the window while a
// box is open and let it outlive the object.
CDialogRemind::~CDialogRemind()
{
    // The pages and the sheet go before the members they use.
    if (IsWindow())
        CUtilDialog::DestroyWindow();
    ForgetForm(this);
}

// notifyOwner is kept as a pointer and used when the pop-up closes, so it must live as long as the
// form can close.
BOOL CDialogRemind::SetDay(const COleDateTime* day, CWnd* notifyOwner)
{
    if (day == nullptr || IsWindow())
        return FALSE;
    m_day = *day;
    UtilDateStripTime(m_day);
    m_notifyOwner = notifyOwner;
    return TRUE;
}

// This order is also the order in which AddPages builds the sheet, and the remembered RemindPage
// is an index into it: moving a page changes what that setting opens.
CDialogRemindPage* CDialogRemind::GetPage(int index)
{
    CDialogRemindPage* pages[PageCount] = {&m_temper, &m_mucus, &m_cervix, &m_vagina, &m_signs, &m_other};
    return index >= 0 && index < PageCount ? pages[index] : nullptr;
}

// The result is in milliseconds, worked out in 64 bits. 0:00 is raised to one minute, 1:30 gives
// 90 * 60000 = 5400000, and 600 hours would be 2160000000, so it is cut to INT_MAX.
int CDialogRemind::HideDelay(int hours, int minutes)
{
    const long long delay = (static_cast<long long>(hours) * 60 + minutes) * 60000LL;
    if (delay < kMinimumHideDelay)
        return kMinimumHideDelay;
    return delay > INT_MAX ? INT_MAX : static_cast<int>(delay);
}

int CDialogRemind::SoundRepeatCount(const CCalendar& calendar, const COleDateTime& now)
{
    if (calendar.GetInt(CalendarItem::bSoundRepeat, 0, 0, 0) == 0)
        return 1;
    switch (calendar.GetInt(CalendarItem::nSoundRepeatAs, 0, 0, 0))
    {
    case 0: // a chiming clock
        // Counts on the 24-hour clock: 15 at three in the afternoon, and 1 at midnight, where the
        // hour itself would mean no sound.
        return now.GetHour() == 0 ? 1 : now.GetHour();
    case 1:
    {
        const int times = calendar.GetInt(CalendarItem::nSoundTimes, 0, 0, 0);
        return times >= 1 && times <= 99 ? times : 1;
    }
    default:
        // PlaySound passes the count on as unsigned, where -1 becomes the largest value.
        return -1;
    }
}

// One coordinate of -1 is enough to drop the stored position and use the lower right corner. With
// a work area ending at 1920, a window 400 wide and a margin of 8 pixels, left is 1512. Other
// positions are used as they are.
POINT CDialogRemind::PopupPosition(const RECT& workArea, SIZE window, int left, int top)
{
    if (left == -1 || top == -1)
        return POINT{workArea.right - window.cx - DluToPixels(kEdgeDialogUnits, TRUE),
                     workArea.bottom - window.cy - DluToPixels(kEdgeDialogUnits, FALSE)};
    return POINT{left, top};
}

// The constructor's day counts as not set, so without a SetDay loading, saving and stepping do
// nothing.
BOOL CDialogRemind::IsDayValid() const
{
    return m_day.GetStatus() == COleDateTime::valid && m_day != NotSetDay();
}

BOOL CDialogRemind::HasChanges()
{
    for (int i = 0; i < PageCount; ++i)
        if (GetPage(i)->m_modified)
            return TRUE;
    return FALSE;
}

BOOL CDialogRemind::IsEditable() const
{
    // Without a calendar a save would write nothing anywhere.
    if (GetCurrentCalendar()->GetName().IsEmpty())
        return FALSE;
    COleDateTime first;
    GetCurrentCalendar()->GetFirstCycleStart(first);
    // m_day has no time of day; with one left in first, the first day of the first cycle would
    // compare as too early.
    UtilDateStripTime(first);
    return first <= m_day && m_day <= UtilGetToday();
}

BOOL CDialogRemind::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    // Entered before the first step that can fail, so the list covers each form whose window got
    // this far.
    OpenForms().push_back(this);
    if (!InitHelp(IDR_MAINFRAME, IDI_DIALOG_HELP, kHelpDailyForm))
        return FALSE;
    m_note.SubclassDlgItem(IDC_REMIND_NOTE, this);
    m_settingsButton.SubclassDlgItem(IDC_REMIND_SETTINGS, this);
    m_defaultBox.SubclassDlgItem(IDC_REMIND_DEFAULT, this);
    m_prevButton.SubclassDlgItem(IDC_REMIND_PREV, this);
    m_nextButton.SubclassDlgItem(IDC_REMIND_NEXT, this);
    m_ovulationCountdown.SubclassDlgItem(IDC_REMIND_COUNT_OVUL, this);
    m_menstruationCountdown.SubclassDlgItem(IDC_REMIND_COUNT_MENS, this);
    m_date.SubclassDlgItem(IDC_REMIND_DATE, this);
    m_okButton.SubclassDlgItem(IDOK, this);

    // A cancelled prompt ends the pop-up before anything is loaded. It runs through RunBox, so that the
    // form is not destroyed while the prompt is open.
    if (IsPopup() && ReadSettingInt(SettingId::DataRemindShow) != 0)
    {
        const int answer = RunBox(
            []
            {
                CDialogPassword prompt(nullptr, SettingId::DataRemindShow);
                return static_cast<int>(prompt.DoModal());
            });
        // RunBox may have destroyed the window and even the object by now, so no member is
        // touched.
        if (answer < 0)
            return FALSE;
        if (answer != IDOK)
        {
            EndDialog(IDCANCEL);
            return TRUE;
        }
    }

    // A form without a day opens with no pages, timer or sound.
    if (!IsDayValid())
        return TRUE;

    // The pages must exist before LoadDay fills them. The three texts excluded below are computed
    // for the day, so they are kept out of the translation of the window.
    AddPages();
    ExcludeFromTranslation(&m_menstruationCountdown);
    ExcludeFromTranslation(&m_ovulationCountdown);
    ExcludeFromTranslation(&m_date);
    GetTranslator()->TranslateWindow(TRUE, FALSE, this, IDD_REMIND);

    LoadDay();

    CCalendar* calendar = GetCurrentCalendar();
    m_hide = calendar->GetInt(CalendarItem::bHide, 0, 0, 0);
    m_hideDelay = HideDelay(calendar->GetInt(CalendarItem::nHideHour, 0, 0, 0),
                            calendar->GetInt(CalendarItem::nHideMin, 0, 0, 0));
    // Needs m_hide and m_hideDelay, which were read just above.
    StartHideTimer();
    m_soundOn = calendar->GetInt(CalendarItem::bSound, 0, 0, 0);
    m_soundFile = calendar->GetString(CalendarItem::sSound, 0, 0, 0);
    PlaySound();
    Place();

    m_date.SetFont("", -1, TRUE, FALSE, FALSE);
    m_sheet.SetActivePage(ReadSettingInt(SettingId::RemindPage));
    return TRUE;
}

void CDialogRemind::AddPages()
{
    for (int i = 0; i < PageCount; ++i)
        m_sheet.AddPage(GetPage(i));
    m_sheet.CreateInDialog(this, 6, 40);
}

// Setting the timer again starts the full delay anew, which OnSaveAsDefault uses after its
// question.
void CDialogRemind::StartHideTimer()
{
    if (IsPopup() && m_hide)
        SetTimer(IDT_REMINDHIDE, m_hideDelay, nullptr);
}

void CDialogRemind::PlaySound()
{
    if (!IsPopup() || !m_soundOn)
        return;
    const int times = SoundRepeatCount(*GetCurrentCalendar(), UtilGetNow());
    const unsigned volume =
        static_cast<unsigned>(GetCurrentCalendar()->GetInt(CalendarItem::nSoundVolume, 0, 0, 0));
    // The player repeats every kind of medium when it gets its own completion notices.
    m_sound.Create(this);
    m_sound.Play(TRUE, m_soundFile, 0, static_cast<unsigned>(times), volume);
}

void CDialogRemind::Place()
{
    if (!IsPopup())
    {
        CenterWindow();
        return;
    }
    const int left = ReadSettingInt(SettingId::RemindPosLeft);
    const int top = ReadSettingInt(SettingId::RemindPosTop);
    // Topmost keeps the pop-up above the other windows, while HWND_TOP only raises it once. Either
    // way SetWindowPos below does not activate it, so the user's typing is not interrupted.
    const HWND band = ReadSettingInt(SettingId::RemindTop) != 0 ? HWND_TOPMOST : HWND_TOP;
    RECT work{}, window{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(&window);
    const POINT at =
        PopupPosition(work, SIZE{window.right - window.left, window.bottom - window.top}, left, top);
    ::SetWindowPos(m_hWnd, band, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void CDialogRemind::LoadDay()
{
    if (!IsDayValid())
        return;
    CString title;
    title.Format("%s - %s", static_cast<LPCSTR>(m_day.Format(VAR_DATEVALUEONLY)), AfxGetApp()->m_pszAppName);
    SetWindowText(title);

    CString menstruation, ovulation;
    int cycleDay = 0;
    ComputeCountdowns(menstruation, ovulation, cycleDay);
    CString date;
    UtilFormatLongDate(m_day, FALSE, date);
    // 0 means that no cycle was found for the day, and the date then stands alone.
    if (cycleDay > 0)
    {
        CString withDay;
        withDay.Format("%s - %s %d", static_cast<LPCSTR>(date),
                       static_cast<LPCSTR>(GetTranslator()->GetString(TextId::Day)), cycleDay);
        date = withDay;
    }
    m_menstruationCountdown.SetWindowText(menstruation);
    m_ovulationCountdown.SetWindowText(ovulation);
    m_date.SetWindowText(date);

    CCalendar* calendar = GetCurrentCalendar();
    // SaveDay compares this with the current calendar's name before it writes.
    m_calendarName = calendar->GetName();
    // Needs a name: a temporary would end with this statement, before the pages read anything.
    const CCalendarBatch reading(*calendar);
    for (int i = 0; i < PageCount; ++i)
        GetPage(i)->LoadDay(m_day.GetYear(), m_day.GetMonth(), m_day.GetDay());
    UpdateAvailability();
}

// The outputs are cleared first, so a day without a cycle does not keep the texts of the day
// before.
void CDialogRemind::ComputeCountdowns(CString& menstruation, CString& ovulation, int& cycleDay)
{
    menstruation.Empty();
    ovulation.Empty();
    cycleDay = 0;
    const CycleCountdowns countdowns = ComputeCycleCountdowns(*GetCurrentCalendar(), m_day);
    if (countdowns.result != CycleCountdowns::Found)
        return;
    menstruation = MenstruationCountdownText(countdowns.toMenstruation);
    ovulation = OvulationCountdownText(countdowns.toOvulation);
    cycleDay = countdowns.cycleDay;
}

void CDialogRemind::UpdateAvailability()
{
    if (!IsDayValid())
        return;
    COleDateTime first;
    GetCurrentCalendar()->GetFirstCycleStart(first);
    UtilDateStripTime(first);
    // Only the way back is limited. The next button can lead past today, where the pages give way
    // to the two notices and OK is disabled.
    m_prevButton.EnableWindow(first < m_day);
    const BOOL editable = IsEditable();
    const int show = editable ? SW_SHOW : SW_HIDE;
    m_sheet.ShowWindow(show);
    m_defaultBox.ShowWindow(show);
    m_note.ShowWindow(show);
    for (UINT id : {IDC_REMIND_OUTSIDE, IDC_REMIND_OUTSIDE_NOTE})
        GetDlgItem(id)->ShowWindow(editable ? SW_HIDE : SW_SHOW);
    m_okButton.EnableWindow(editable);
}

// Saved also covers a form with nothing to save, and it lets the caller go on. SaveFailed means
// that the form stays on its day with its entries. After FormGone the object may be deleted, so
// the caller must return without touching a member.
CDialogRemind::SaveResult CDialogRemind::SaveDay(BOOL asDefault)
{
    if (!IsDayValid() || !HasChanges())
        return Saved;
    CCalendar* calendar = GetCurrentCalendar();
    // What the pages show was read from the calendar of the form; it never goes into another one.
    if (calendar->GetName().CompareNoCase(m_calendarName) != 0)
        return ReportOtherCalendar();
    // A day outside the editable range counts as saved, so that the user can still step away from
    // it.
    if (!IsEditable())
        return Saved;

    const int year = m_day.GetYear(), month = m_day.GetMonth(), day = m_day.GetDay();
    // A day without a file showed default.dat's values on every page; a file holding only the changed
    // pages would turn the others into the built-in values at the next read. Asked now, not at the
    // load: another form of the day may have written its file since.
    CString dayPath;
    calendar->GetDayFilePath(year, month, day, dayPath);
    const BOOL allPages = ::GetFileAttributesA(dayPath) == INVALID_FILE_ATTRIBUTES;
    BOOL defaultFailed = FALSE, dayFailed = FALSE;
    {
        // One replace of each file.
        CCalendarBatch writing(*calendar);
        if (asDefault)
        {
            for (int i = 0; i < PageCount; ++i)
                if (GetPage(i)->m_modified)
                    GetPage(i)->SaveDay(year, month, day, TRUE);
            // default.dat is committed on its own first. If that fails, the day's file is not
            // written at all, and the report names default.dat.
            defaultFailed = !writing.Commit();
        }
        if (!defaultFailed)
        {
            // Relies on m_modified still being set after the default.dat pass: a page that cleared
            // it there would be left out of the day's file, unless all pages are written.
            for (int i = 0; i < PageCount; ++i)
                if (allPages || GetPage(i)->m_modified)
                    GetPage(i)->SaveDay(year, month, day, FALSE);
            calendar->SetInt(CalendarItem::bEdited, 1, year, month, day, FALSE);
            dayFailed = !writing.Commit();
        }
    }
    // The batch has ended with its block, so it is not held open while a message box waits for the
    // user.
    if (defaultFailed || dayFailed)
        return ReportWriteFailure(defaultFailed);

    __time64_t midnight = 0;
    CWnd* main = AfxGetMainWnd();
    if (m_day.GetAsTime(midnight) && main != nullptr && main->IsWindow())
    {
        // Once for default.dat and once for the day.
        for (int posts = asDefault ? 2 : 1; posts > 0; --posts)
            main->PostMessage(WM_APP_DAYSAVED, static_cast<WPARAM>(midnight), 0);
    }
    return Saved;
}

CDialogRemind::SaveResult CDialogRemind::ReportOtherCalendar()
{
    // The text may come from a language file: the name goes in without treating it as a format.
    CString text = GetTranslator()->GetString(TextId::NotTheFormsCalendar);
    const int place = text.Find("%s");
    if (place >= 0)
        text = text.Left(place) + m_calendarName + text.Mid(place + 2);
    const int shown = RunBox([&text] { return AfxMessageBox(text, MB_OK | MB_ICONERROR); });
    return shown < 0 ? FormGone : SaveFailed;
}

// Names the file whose commit failed: default.dat or the file of the day.
CDialogRemind::SaveResult CDialogRemind::ReportWriteFailure(BOOL asDefault)
{
    CString path;
    CCalendar* calendar = GetCurrentCalendar();
    if (asDefault)
        calendar->GetDefaultFilePath(path);
    else
        calendar->GetDayFilePath(m_day.GetYear(), m_day.GetMonth(), m_day.GetDay(), path);
    const int shown = RunBox(
        [&path]
        {
            ShowFileError(TextId::CannotSaveFile, path);
            return 0;
        });
    return shown < 0 ? FormGone : SaveFailed;
}

// Answers with the box's result, or with -1 if the form was to be destroyed meanwhile. In that
// case DestroyWindow has only hidden the window and set m_destroyPending, and the destruction is
// made up for here. Boxes can nest: when the count goes from 2 to 1 nothing happens yet, as the
// outer call is still running inside the form.
int CDialogRemind::RunBox(const std::function<int()>& box)
{
    ++m_boxesOpen;
    const int answer = box();
    if (--m_boxesOpen == 0 && m_destroyPending)
    {
        // May delete the object: nothing of it is touched after this.
        CUtilDialog::DestroyWindow();
        return -1;
    }
    return answer;
}

// Answers TRUE for a postponed destruction as well, so the window can still exist, hidden, after a
// successful call.
BOOL CDialogRemind::DestroyWindow()
{
    if (m_boxesOpen > 0 && IsWindow())
    {
        ShowWindow(SW_HIDE);
        m_destroyPending = TRUE;
        return TRUE;
    }
    return CUtilDialog::DestroyWindow();
}

// Gives up the form; the caller must not use the pointer afterwards. While a destruction is
// pending, RunBox is still running in the object, so the deletion is left to PostNcDestroy.
void CDialogRemind::Release()
{
    if (m_destroyPending && IsWindow())
        m_deleteWithWindow = TRUE;
    else
        delete this;
}

void CDialogRemind::PostNcDestroy()
{
    ForgetForm(this);
    CUtilDialog::PostNcDestroy();
    // Must stay the last step, as no member can be used after it.
    if (m_deleteWithWindow)
        delete this;
}

// Unless the save succeeds the window is left as it is, so entries that could not be written stay
// on the pages.
void CDialogRemind::OnOK()
{
    // With the box checked the changed pages go into default.dat first, then into the day's file.
    if (SaveDay(m_defaultBox.GetCheck() == BST_CHECKED) != Saved)
        return;
    WriteSettingInt(SettingId::RemindPage, m_sheet.GetActiveIndex());
    CloseWindow(TRUE);
}

// TRUE means that nothing of this form is left to save: it is gone, was closed before, or has just
// been saved and closed. FALSE means that it is still open, asking something or after a failed
// save.
BOOL CDialogRemind::SaveAndClose(CDialogRemind* form)
{
    if (!IsOpenForm(form) || !form->IsWindow() || form->m_closed)
        return TRUE;
    // A form asking something is in the middle of its own work: her answer decides what is saved.
    if (form->m_boxesOpen > 0)
        return FALSE;
    // Sent and not posted, so the outcome is known when the call returns.
    form->SendMessage(WM_COMMAND, IDOK, 0);
    // The form may be gone by now: it is looked up before it is touched.
    return !IsOpenForm(form) || !form->IsWindow() || form->m_closed;
}

BOOL CDialogRemind::SaveOpenForms()
{
    BOOL allSaved = TRUE;
    // A form may go while another is saved: each is looked up again before it is touched.
    const std::vector<CDialogRemind*> forms = OpenForms();
    // Walks a copy, because ForgetForm erases from the list itself and would spoil the loop's
    // iterators.
    for (CDialogRemind* form : forms)
    {
        if (!IsOpenForm(form) || !form->IsWindow() || form->m_closed || !form->IsWindowVisible() ||
            !form->HasChanges())
            continue;
        // One form that cannot be saved does not keep the others from being saved.
        if (!SaveAndClose(form))
            allSaved = FALSE;
    }
    return allSaved;
}

void CDialogRemind::ReportUnsavedForm()
{
    AfxMessageBox(GetTranslator()->GetString(TextId::FormNotSaved), MB_OK | MB_ICONEXCLAMATION);
}

// The entries are dropped without a question, but the active page is remembered as it is after OK.
void CDialogRemind::OnCancel()
{
    WriteSettingInt(SettingId::RemindPage, m_sheet.GetActiveIndex());
    CloseWindow(FALSE);
}

void CDialogRemind::CloseWindow(BOOL withOk)
{
    m_sound.Stop();
    // SaveAndClose and OnSaveAsDefault read this to learn whether OnOK went through, which a
    // hidden pop-up's window would not show.
    m_closed = TRUE;
    if (!IsPopup())
    {
        if (withOk)
            CUtilDialog::OnOK();
        else
            CUtilDialog::OnCancel();
        return;
    }
    RECT window{};
    GetWindowRect(&window);
    // Place uses this position for the next pop-up, unless one of the two values is -1.
    WriteSettingInt(SettingId::RemindPosLeft, window.left);
    WriteSettingInt(SettingId::RemindPosTop, window.top);
    if (ReadSettingInt(SettingId::RemindAnim) != 0)
        GetAnimateHelper()->Animate(this, 300, AW_HIDE | AW_BLEND);
    else
        ShowWindow(SW_HIDE);
    // Posted, so that whatever the owner then does to the form happens after this method has
    // returned.
    if (m_notifyOwner->IsWindow())
        m_notifyOwner->PostMessage(WM_APP_REMINDCLOSED, 0, 0);
}

void CDialogRemind::OnSaveAsDefault()
{
    if (m_defaultBox.GetCheck() != BST_CHECKED)
        return;
    // The pop-up must not hide itself under the question.
    KillTimer(IDT_REMINDHIDE);
    const CString question = GetTranslator()->GetString(TextId::SaveAsDefaultQuestion);
    const int answer = RunBox([&question] { return AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION); });
    if (answer < 0)
        return;
    // Cleared so that it is TRUE below only if OnOK has closed the form. A form that stays open,
    // after Cancel or a failed save, gets its hide timer back.
    m_closed = FALSE;
    if (answer == IDOK)
        OnOK();
    if (!m_closed)
        StartHideTimer();
}

void CDialogRemind::OnTimer(UINT_PTR id)
{
    CUtilDialog::OnTimer(id);
    // The timer works once: it is stopped before OnOK, so an error box shown there is not followed
    // by another tick.
    KillTimer(IDT_REMINDHIDE);
    // A message box of the form is open: closing now would pull the form from under it.
    if (m_boxesOpen > 0)
        return;
    OnOK();
}

// Saves before m_day moves, because SaveDay writes to the day in m_day. The step never writes
// default.dat, even with the box checked.
void CDialogRemind::OnPrevDay()
{
    if (!IsDayValid() || SaveDay(FALSE) != Saved)
        return;
    UtilDateSubDays(m_day, 1);
    LoadDay();
}

// Works like OnPrevDay and has no upper end; UpdateAvailability deals with days after today.
void CDialogRemind::OnNextDay()
{
    if (!IsDayValid() || SaveDay(FALSE) != Saved)
        return;
    UtilDateAddDays(m_day, 1);
    LoadDay();
}

void CDialogRemind::OnReminderSettings()
{
    // Posted, so the settings open outside this form's click handler.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, ID_REMINDER_SETTINGS, 0);
}

// Released and not deleted, as the form may still be waiting for one of its boxes to close.
CDialogRemindPopup::~CDialogRemindPopup()
{
    if (m_form != nullptr)
        m_form->Release();
}

// Makes one form in the object's life: m_form stays set even when the creation fails, so a second
// call is refused. SetDay has to come first, since it refuses once the window exists.
BOOL CDialogRemindPopup::CreatePopup(const COleDateTime& day, CWnd* notifyOwner)
{
    if (m_form != nullptr)
        return FALSE;
    m_form = new CDialogRemind(nullptr);
    return m_form->SetDay(&day, notifyOwner) && m_form->Create(IDD_REMIND, nullptr);
}

// No form counts as saved.
BOOL CDialogRemindPopup::SaveAndHide()
{
    return m_form == nullptr || CDialogRemind::SaveAndClose(m_form);
}

// A hidden form counts as finished. A visible one holds work while it asks something, even if no
// page has been changed.
BOOL CDialogRemindPopup::HoldsWork()
{
    return m_form != nullptr && m_form->IsWindow() && m_form->IsWindowVisible() &&
           (m_form->IsAsking() || m_form->HasChanges());
}
