/*
 * Moves reminder settings between a calendar and the controls of three dialog pages. LoadSettings
 * and SaveSettings in the common base check for a window and a calendar, then call the page's own
 * Load or Save. Tables tie controls to calendar items, so that both directions walk the same rows.
 * Each page's UpdateControls derives what is enabled from the present state of the controls, and
 * runs after a load and after clicks. The sound page also plays its file, with the values on the
 * page and not the stored ones.
 */
#include "dialogs/DialogOptRemindPages.h"

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDialog.h"
#include "util/UtilString.h"
#include "util/UtilDate.h"
#include "util/UtilDialogs.h"
#include "util/UtilFiles.h"
#include "util/UtilList.h"

namespace
{
const int kSoundPathLimit = 260;

// One number with its edit box and up-down control, and the calendar item that holds it.
// SetupSpin, LoadSpin and SpinValue all work from such a row.
struct Spin
{
    CalendarItem item;
    UINT edit;
    UINT spin;
    int low;
    int high;
    // Stored instead when the box is empty or holds a number outside low to high.
    int replacement;
    // The most characters that can be typed into the edit box. Two digits still allow 75 for
    // minutes, so the range is checked again on saving.
    int limit;
};

const Spin kDaySpins[] = {
    {CalendarItem::nCritBefore, IDC_SCHED_CRIT_BEFORE_DAYS, IDC_SCHED_CRIT_BEFORE_SPIN, 1, 9, 1, 1},
    {CalendarItem::nOvulBefore, IDC_SCHED_OVUL_BEFORE_DAYS, IDC_SCHED_OVUL_BEFORE_SPIN, 1, 9, 1, 1},
};

// Hours then minutes of the start-up delay, the repeat interval and the hiding.
const Spin kTimeSpins[][2] = {
    {{CalendarItem::nRemindHour, IDC_SCHED_START_HOUR, IDC_SCHED_START_HOUR_SPIN, 0, 23, 0, 2},
     {CalendarItem::nRemindMin, IDC_SCHED_START_MIN, IDC_SCHED_START_MIN_SPIN, 0, 59, 0, 2}},
    {{CalendarItem::nRepeatHour, IDC_SCHED_REPEAT_HOUR, IDC_SCHED_REPEAT_HOUR_SPIN, 0, 23, 0, 2},
     {CalendarItem::nRepeatMin, IDC_SCHED_REPEAT_MIN, IDC_SCHED_REPEAT_MIN_SPIN, 0, 59, 0, 2}},
    {{CalendarItem::nHideHour, IDC_SCHED_HIDE_HOUR, IDC_SCHED_HIDE_HOUR_SPIN, 0, 23, 0, 2},
     {CalendarItem::nHideMin, IDC_SCHED_HIDE_MIN, IDC_SCHED_HIDE_MIN_SPIN, 0, 59, 0, 2}},
};

// PlayCount has the same bounds, 1 to 99, and the same fallback of 1 written out; a change here
// belongs there too.
const Spin kTimesSpin = {CalendarItem::nSoundTimes, IDC_SOUND_TIMES, IDC_SOUND_TIMES_SPIN, 1, 99, 1, 2};

const struct
{
    CalendarItem item;
    UINT id;
} kSchedBoxes[] = {{CalendarItem::bCritBefore, IDC_SCHED_CRIT_BEFORE}, {CalendarItem::bCrit, IDC_SCHED_CRIT},
                   {CalendarItem::bOvulBefore, IDC_SCHED_OVUL_BEFORE}, {CalendarItem::bOvul, IDC_SCHED_OVUL},
                   {CalendarItem::bRepeat, IDC_SCHED_REPEAT},          {CalendarItem::bHide, IDC_SCHED_HIDE}};

// Reads with the same three zeros that Set writes with, so that a saved value is found again.
int Get(const CCalendar& calendar, CalendarItem item)
{
    return calendar.GetInt(item, 0, 0, 0);
}

void Set(CCalendar& calendar, CalendarItem item, int value)
{
    calendar.SetInt(item, value, 0, 0, 0, FALSE);
}

// The choice of three radio buttons: the first two for 0 and 1, the third for anything else.
void CheckChoice(CWnd* page, const UINT (&ids)[3], int value)
{
    const int index = value == 0 ? 0 : value == 1 ? 1 : 2;
    for (int i = 0; i < 3; ++i)
        page->CheckDlgButton(ids[i], i == index ? BST_CHECKED : BST_UNCHECKED);
}

// With no button checked the answer is 2, in line with CheckChoice: a stored 7 shows as the third
// button and is saved as 2.
int CheckedChoice(CWnd* page, const UINT (&ids)[3])
{
    for (int i = 0; i < 3; ++i)
        if (page->IsDlgButtonChecked(ids[i]) == BST_CHECKED)
            return i;
    return 2;
}

// The position in the array is the number that gets stored, so reordering the buttons here would
// change the meaning of settings already saved.
const UINT kSchedChoices[3] = {IDC_SCHED_NONE, IDC_SCHED_EVERY, IDC_SCHED_SELECTED};
const UINT kRepeatChoices[3] = {IDC_SOUND_CHIMING, IDC_SOUND_TIMES_CHOICE, IDC_SOUND_UNTIL_CLOSED};

// The range has to be set before LoadSpin sets a position, because the control forces a position
// into the range it has at that time.
void SetupSpin(CWnd* page, const Spin& spin)
{
    page->SendDlgItemMessage(spin.edit, EM_LIMITTEXT, spin.limit, 0);
    page->SendDlgItemMessage(spin.spin, UDM_SETRANGE32, spin.low, spin.high);
}

// UDM_SETPOS takes a 16-bit position in the low word, hence LOWORD. A stored number outside the
// range shows as the nearest allowed one.
void LoadSpin(CWnd* page, const CCalendar& calendar, const Spin& spin)
{
    page->SendDlgItemMessage(spin.spin, UDM_SETPOS, 0, MAKELPARAM(LOWORD(Get(calendar, spin.item)), 0));
}
} // namespace

BEGIN_MESSAGE_MAP(CDialogOptRemindPage, CPropertyPage)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDialogOptRemindPage::CDialogOptRemindPage(UINT templateId) : CPropertyPage(templateId) {}

CDialogOptRemindPage::~CDialogOptRemindPage() = default;

// FALSE means that nothing was loaded, because the page has no window or no calendar.
BOOL CDialogOptRemindPage::LoadSettings()
{
    if (!IsWindow() || m_calendar == nullptr)
        return FALSE;
    Load(*m_calendar);
    return TRUE;
}

// A page without a window has no controls to read, so its stored settings stay as they are.
BOOL CDialogOptRemindPage::SaveSettings()
{
    if (!IsWindow() || m_calendar == nullptr)
        return FALSE;
    Save(*m_calendar);
    return TRUE;
}

BOOL CDialogOptRemindPage::PreTranslateMessage(MSG* msg)
{
    // The topic opens when F1 is released, so that one press opens it once.
    if (msg->message == WM_KEYUP && msg->wParam == VK_F1)
        CUtilDialog::OpenHelpTopic(kHelpReminderSettings);
    return CPropertyPage::PreTranslateMessage(msg);
}

BOOL CDialogOptRemindPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The brush is a member because OnCtlColor hands out its handle whenever the page is painted;
    // it must last as long as the window.
    m_brush.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

// Only the page's own background gets the brush. The controls on it take their colours from the
// base class.
HBRUSH CDialogOptRemindPage::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    if (wnd != nullptr && wnd->GetSafeHwnd() == m_hWnd)
        return static_cast<HBRUSH>(m_brush.GetSafeHandle());
    return CPropertyPage::OnCtlColor(dc, wnd, ctlColor);
}

// An id without a control on the page is passed over.
void CDialogOptRemindPage::Enable(UINT id, BOOL enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

// UDM_GETPOS reads the text of the edit box and puts the position in the low word and an error
// flag in the high word. The flag is kept in the value on purpose: 45 minutes gives 45, while 75
// sets the flag, which takes the value out of 0 to 59 and yields the replacement.
int CDialogOptRemindPage::SpinValue(UINT spinId, int low, int high, int replacement) const
{
    const LRESULT raw = SendDlgItemMessage(spinId, UDM_GETPOS, 0, 0);
    const int value = static_cast<int>(raw);
    return value >= low && value <= high ? value : replacement;
}

IMPLEMENT_DYNCREATE(CDialogOptRemindSched, CPropertyPage)

BEGIN_MESSAGE_MAP(CDialogOptRemindSched, CDialogOptRemindPage)
ON_BN_CLICKED(IDC_SCHED_NONE, UpdateControls)
ON_BN_CLICKED(IDC_SCHED_EVERY, UpdateControls)
ON_BN_CLICKED(IDC_SCHED_SELECTED, UpdateControls)
ON_BN_CLICKED(IDC_SCHED_CRIT_BEFORE, UpdateControls)
ON_BN_CLICKED(IDC_SCHED_CRIT, UpdateControls)
ON_BN_CLICKED(IDC_SCHED_OVUL_BEFORE, UpdateControls)
ON_BN_CLICKED(IDC_SCHED_OVUL, UpdateControls)
ON_BN_CLICKED(IDC_SCHED_REPEAT, UpdateControls)
ON_BN_CLICKED(IDC_SCHED_HIDE, UpdateControls)
END_MESSAGE_MAP()

CDialogOptRemindSched::CDialogOptRemindSched() : CDialogOptRemindPage(IDD_OPTREMIND_SCHED) {}

BOOL CDialogOptRemindSched::OnInitDialog()
{
    CDialogOptRemindPage::OnInitDialog();
    for (const Spin& spin : kDaySpins)
        SetupSpin(this, spin);
    for (const auto& pair : kTimeSpins)
        for (const Spin& spin : pair)
            SetupSpin(this, spin);
    return TRUE;
}

void CDialogOptRemindSched::Load(const CCalendar& calendar)
{
    CheckChoice(this, kSchedChoices, Get(calendar, CalendarItem::nSchedEvery));
    for (const auto& box : kSchedBoxes)
        Check(box.id, Get(calendar, box.item));
    for (const Spin& spin : kDaySpins)
        LoadSpin(this, calendar, spin);
    for (const auto& pair : kTimeSpins)
        for (const Spin& spin : pair)
            LoadSpin(this, calendar, spin);
    // Setting check marks from code sends no click message, so the enabled states must be brought
    // up to date here.
    UpdateControls();
}

// Disabled controls are saved too, so a number or check mark that is greyed out at the moment is
// there again when its option is turned back on.
void CDialogOptRemindSched::Save(CCalendar& calendar)
{
    Set(calendar, CalendarItem::nSchedEvery, CheckedChoice(this, kSchedChoices));
    for (const auto& box : kSchedBoxes)
        Set(calendar, box.item, IsChecked(box.id) ? 1 : 0);
    for (const Spin& spin : kDaySpins)
        Set(calendar, spin.item, SpinValue(spin.spin, spin.low, spin.high, spin.replacement));
    // The rule applies to all three pairs, the start-up delay included. 0 hours 0 minutes is
    // stored as 0 and 1, and 2 hours 0 minutes stays as it is. With 0 hours, 75 minutes also ends
    // as 1, since SpinValue first turns it into 0.
    for (const auto& pair : kTimeSpins)
    {
        const int hours = SpinValue(pair[0].spin, pair[0].low, pair[0].high, pair[0].replacement);
        int minutes = SpinValue(pair[1].spin, pair[1].low, pair[1].high, pair[1].replacement);
        // No interval of nothing: the reminder would never leave or come back at once.
        if (hours == 0 && minutes == 0)
            minutes = 1;
        Set(calendar, pair[0].item, hours);
        Set(calendar, pair[1].item, minutes);
    }
}

// Enabling goes by levels. The four day boxes need the third choice, and their numbers need the
// box checked as well. The start-up delay and the repeat and hide boxes need any choice but the
// first, and the repeat and hide times also need their own box.
void CDialogOptRemindSched::UpdateControls()
{
    const BOOL selected = IsChecked(IDC_SCHED_SELECTED);
    const BOOL shown = !IsChecked(IDC_SCHED_NONE);
    for (UINT id : {IDC_SCHED_CRIT_BEFORE, IDC_SCHED_CRIT, IDC_SCHED_OVUL_BEFORE, IDC_SCHED_OVUL})
        Enable(id, selected);
    const BOOL critDays = selected && IsChecked(IDC_SCHED_CRIT_BEFORE);
    const BOOL ovulDays = selected && IsChecked(IDC_SCHED_OVUL_BEFORE);
    const BOOL repeat = shown && IsChecked(IDC_SCHED_REPEAT);
    const BOOL hide = shown && IsChecked(IDC_SCHED_HIDE);
    const struct
    {
        UINT id;
        BOOL enable;
    } states[] = {{IDC_SCHED_CRIT_BEFORE_DAYS, critDays},
                  {IDC_SCHED_CRIT_BEFORE_SPIN, critDays},
                  {IDC_SCHED_OVUL_BEFORE_DAYS, ovulDays},
                  {IDC_SCHED_OVUL_BEFORE_SPIN, ovulDays},
                  {IDC_SCHED_START_HOUR, shown},
                  {IDC_SCHED_START_MIN, shown},
                  {IDC_SCHED_START_HOUR_SPIN, shown},
                  {IDC_SCHED_START_MIN_SPIN, shown},
                  {IDC_SCHED_REPEAT, shown},
                  {IDC_SCHED_HIDE, shown},
                  {IDC_SCHED_REPEAT_HOUR, repeat},
                  {IDC_SCHED_REPEAT_MIN, repeat},
                  {IDC_SCHED_REPEAT_HOUR_SPIN, repeat},
                  {IDC_SCHED_REPEAT_MIN_SPIN, repeat},
                  {IDC_SCHED_HIDE_HOUR, hide},
                  {IDC_SCHED_HIDE_MIN, hide},
                  {IDC_SCHED_HIDE_HOUR_SPIN, hide},
                  {IDC_SCHED_HIDE_MIN_SPIN, hide}};
    for (const auto& state : states)
    {
        Enable(state.id, state.enable);
        // The up-downs do not repaint themselves when their state changes.
        if (CWnd* control = GetDlgItem(state.id))
            control->Invalidate(TRUE);
    }
}

IMPLEMENT_DYNCREATE(CDialogOptRemindSound, CPropertyPage)

BEGIN_MESSAGE_MAP(CDialogOptRemindSound, CDialogOptRemindPage)
ON_BN_CLICKED(IDC_SOUND_ENABLE, UpdateControls)
ON_BN_CLICKED(IDC_SOUND_REPEAT, UpdateControls)
ON_BN_CLICKED(IDC_SOUND_CHIMING, UpdateControls)
ON_BN_CLICKED(IDC_SOUND_TIMES_CHOICE, UpdateControls)
ON_BN_CLICKED(IDC_SOUND_UNTIL_CLOSED, UpdateControls)
ON_EN_CHANGE(IDC_SOUND_FILE, UpdateControls)
ON_BN_CLICKED(IDC_SOUND_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_SOUND_PLAY, OnPlay)
ON_BN_CLICKED(IDC_SOUND_STOP, OnStop)
ON_MESSAGE(WM_HSCROLL, OnHScroll)
ON_MESSAGE(WM_APP_SOUNDDONE, OnSoundStopped)
END_MESSAGE_MAP()

CDialogOptRemindSound::CDialogOptRemindSound()
    : CDialogOptRemindPage(IDD_OPTREMIND_SOUND),
      m_openFile([](OPENFILENAMEA& ofn) { return ::GetOpenFileNameA(&ofn); })
{
}

// Choice 0 strikes like a clock, with midnight as one: hour 15 gives 15, hour 0 gives 1. Choice 1
// takes the number from the up-down, or 1 when that is out of range or carries the error flag. Any
// other choice gives -1. Without repeat the result is 1 whatever the choice.
int CDialogOptRemindSound::PlayCount(BOOL repeat, int choice, int spinPosition, int hour)
{
    if (!repeat)
        return 1;
    switch (choice)
    {
    case 0:
        return hour == 0 ? 1 : hour;
    case 1:
        return spinPosition >= 1 && spinPosition <= 99 ? spinPosition : 1;
    default:
        return -1;
    }
}

BOOL CDialogOptRemindSound::OnInitDialog()
{
    CDialogOptRemindPage::OnInitDialog();
    SendDlgItemMessage(IDC_SOUND_FILE, EM_LIMITTEXT, kSoundPathLimit, 0);
    SetupSpin(this, kTimesSpin);
    m_play.SubclassDlgItem(IDC_SOUND_PLAY, this);
    m_stop.SubclassDlgItem(IDC_SOUND_STOP, this);
    m_play.SetIcon(IDI_SOUND_PLAY, TRUE);
    m_stop.SetIcon(IDI_SOUND_STOP, TRUE);
    // This has to happen before the dialog translates its windows, which it does right after
    // creating the sheet.
    ExcludeFromTranslation(&m_play);
    ExcludeFromTranslation(&m_stop);
    m_volume.SubclassDlgItem(IDC_SOUND_VOLUME, this);
    // The slider works in the unit in which the volume is stored and passed to Play, so no
    // conversion is needed; only ShowVolume turns it into a percentage.
    m_volume.SetRange(0, 0xFFFF, FALSE);
    m_volume.SetTicFreq(1);
    m_sound.Create(this);
    return TRUE;
}

// Setting the path sends EN_CHANGE, so UpdateControls already runs once here while later controls
// still hold old values. The call at the end settles the state.
void CDialogOptRemindSound::Load(const CCalendar& calendar)
{
    Check(IDC_SOUND_ENABLE, Get(calendar, CalendarItem::bSound));
    SetDlgItemText(IDC_SOUND_FILE, calendar.GetString(CalendarItem::sSound, 0, 0, 0));
    Check(IDC_SOUND_REPEAT, Get(calendar, CalendarItem::bSoundRepeat));
    CheckChoice(this, kRepeatChoices, Get(calendar, CalendarItem::nSoundRepeatAs));
    LoadSpin(this, calendar, kTimesSpin);
    m_volume.SetPos(Get(calendar, CalendarItem::nSoundVolume));
    // SetPos sends no scroll message, so the percentage has to be refreshed by hand.
    ShowVolume();
    UpdateControls();
}

void CDialogOptRemindSound::Save(CCalendar& calendar)
{
    Set(calendar, CalendarItem::bSound, IsChecked(IDC_SOUND_ENABLE) ? 1 : 0);
    CString path;
    GetDlgItemText(IDC_SOUND_FILE, path);
    path.Trim();
    calendar.SetString(CalendarItem::sSound, path, 0, 0, 0, FALSE);
    Set(calendar, CalendarItem::bSoundRepeat, IsChecked(IDC_SOUND_REPEAT) ? 1 : 0);
    Set(calendar, CalendarItem::nSoundRepeatAs, CheckedChoice(this, kRepeatChoices));
    Set(calendar, CalendarItem::nSoundTimes,
        SpinValue(kTimesSpin.spin, kTimesSpin.low, kTimesSpin.high, kTimesSpin.replacement));
    Set(calendar, CalendarItem::nSoundVolume, m_volume.GetPos());
}

// Multiplying before dividing keeps the integer result from being 0 nearly everywhere. 65535 gives
// 100 and 32767 gives 49, as the fraction is dropped. The largest product, 6553500, fits an int.
void CDialogOptRemindSound::ShowVolume()
{
    CString text;
    text.Format("%d %%", m_volume.GetPos() * 100 / 0xFFFF);
    SetDlgItemText(IDC_SOUND_VOLUME_PERCENT, text);
}

void CDialogOptRemindSound::UpdateControls()
{
    const BOOL enabled = IsChecked(IDC_SOUND_ENABLE);
    const BOOL repeat = enabled && IsChecked(IDC_SOUND_REPEAT);
    for (UINT id : {IDC_SOUND_FILE, IDC_SOUND_BROWSE, IDC_SOUND_REPEAT, IDC_SOUND_VOLUME})
        Enable(id, enabled);
    for (UINT id : kRepeatChoices)
        Enable(id, repeat);
    const BOOL times = repeat && IsChecked(IDC_SOUND_TIMES_CHOICE);
    Enable(IDC_SOUND_TIMES, times);
    Enable(IDC_SOUND_TIMES_SPIN, times);
    // Only the length of the path counts. Whether the file can be played shows when OnPlay tries
    // it.
    const BOOL hasPath = ::GetWindowTextLengthA(::GetDlgItem(m_hWnd, IDC_SOUND_FILE)) > 0;
    Enable(IDC_SOUND_PLAY, enabled && !m_sound.IsPlaying() && hasPath);
    Enable(IDC_SOUND_STOP, enabled && m_sound.IsPlaying());
}

void CDialogOptRemindSound::OnPlay()
{
    HCURSOR oldCursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    CString path;
    GetDlgItemText(IDC_SOUND_FILE, path);
    // The raw position can go in unchecked, because PlayCount does its own range check.
    const int spin = static_cast<int>(SendDlgItemMessage(IDC_SOUND_TIMES_SPIN, UDM_GETPOS, 0, 0));
    // The count is fixed at the start: a chime begun at 14:59 plays 14 times even if it runs past
    // the hour.
    const int times = PlayCount(IsChecked(IDC_SOUND_REPEAT), CheckedChoice(this, kRepeatChoices), spin,
                                UtilGetNow().GetHour());
    const BOOL started =
        m_sound.Play(TRUE, path, 0, static_cast<unsigned>(times), static_cast<unsigned>(m_volume.GetPos()));
    // This comes before the focus moves, since Stop is enabled only while a sound plays and a
    // disabled button cannot take the focus.
    UpdateControls();
    ::SetCursor(oldCursor);
    if (started)
    {
        m_stop.SetFocus();
        return;
    }
    CString text = GetTranslator()->GetString(TextId::CannotPlaySound);
    // The path is put in by hand and not through a format call, so a translation that lacks the
    // placeholder or has other percent signs does no harm. "No %s!" with a.wav becomes "No
    // a.wav!"; the 2 skips the placeholder itself.
    const int place = text.Find("%s");
    if (place >= 0)
        text = text.Left(place) + path + text.Mid(place + 2);
    AfxMessageBox(text, MB_OK | MB_ICONHAND);
}

void CDialogOptRemindSound::OnStop()
{
    m_sound.Stop();
    m_play.SetFocus();
}

// The controls are updated first, because Play is disabled during playback and could not take the
// focus.
LRESULT CDialogOptRemindSound::OnSoundStopped(WPARAM, LPARAM)
{
    UpdateControls();
    m_play.SetFocus();
    return 0;
}

// A message from a control such as the slider carries its window handle in lParam; a window's own
// scroll bar sends 0. The percentage thus follows the slider while it is being dragged.
LRESULT CDialogOptRemindSound::OnHScroll(WPARAM, LPARAM lParam)
{
    if (lParam != 0)
        ShowVolume();
    return Default();
}

void CDialogOptRemindSound::OnBrowse()
{
    CString path;
    GetDlgItemText(IDC_SOUND_FILE, path);
    CString folder;
    // An existing file is offered as the starting choice. Otherwise the name starts empty and the
    // dialog is pointed at the Windows media folder.
    if (!UtilFileExists(path))
    {
        path.Empty();
        UtilGetWindowsMediaPath(folder);
    }
    CString filter = GetTranslator()->GetString(TextId::SoundFiles) +
                     " (*.wav,*.mid,*.wma,*.rmi,*.mp3)|*.wav;*.mid;*.wma;*.rmi;*.mp3||";
    // The Windows dialog wants its filter as strings separated by null characters, with an empty
    // string at the end. The two closing bars provide that end. The loop relies on GetLength still
    // counting the whole text once nulls are in it.
    for (int i = 0; i < filter.GetLength(); ++i)
        if (filter[i] == '|')
            filter.SetAt(i, '\0');
    char file[MAX_PATH] = "";
    lstrcpynA(file, path, MAX_PATH);
    // The structure only points at filter, file and folder, so all three must outlive the call.
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : static_cast<LPCSTR>(folder);
    // Without the star and dot: the dialog appends this to a name typed without an extension.
    ofn.lpstrDefExt = "wav";
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXTENSIONDIFFERENT;
    if (!m_openFile(ofn))
        return;
    SetDlgItemText(IDC_SOUND_FILE, file);
    UpdateControls();
}

IMPLEMENT_DYNCREATE(CDialogOptRemindAction, CPropertyPage)

BEGIN_MESSAGE_MAP(CDialogOptRemindAction, CDialogOptRemindPage)
ON_BN_CLICKED(IDC_ACTION_ADD, OnAdd)
ON_BN_CLICKED(IDC_ACTION_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_ACTION_ENABLE, UpdateControls)
ON_NOTIFY(NM_CLICK, IDC_ACTION_LIST, OnListNotify)
ON_NOTIFY(NM_DBLCLK, IDC_ACTION_LIST, OnListNotify)
ON_NOTIFY(NM_RCLICK, IDC_ACTION_LIST, OnListNotify)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ACTION_LIST, OnListNotify)
END_MESSAGE_MAP()

CDialogOptRemindAction::CDialogOptRemindAction()
    : CDialogOptRemindPage(IDD_OPTREMIND_ACTION),
      m_chooseFile(
          [this](CString& path)
          {
              CString filter;
              filter.Format("%s (*.*)|*.*||",
                            static_cast<LPCSTR>(GetTranslator()->GetString(TextId::AllFiles)));
              return UtilFileDialog(FALSE, path, filter, nullptr, this);
          })
{
}

BOOL CDialogOptRemindAction::OnInitDialog()
{
    CDialogOptRemindPage::OnInitDialog();
    m_list.SubclassDlgItem(IDC_ACTION_LIST, this);
    // A mask of 0 makes the call set the whole extended style, not just the two flags given.
    m_list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
    m_list.SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_images.GetSafeHandle()));
    RECT client{};
    m_list.GetClientRect(&client);
    m_list.InsertColumn(0, "Applications and Documents", LVCFMT_LEFT, client.right - client.left - 4);
    return TRUE;
}

void CDialogOptRemindAction::InsertFile(int row, LPCSTR path)
{
    // Without an image of its own a row would show the list's first one.
    const int image = m_icons.ImageFor(m_images, path);
    m_list.InsertItem(row, path, image >= 0 ? image : I_IMAGENONE);
}

void CDialogOptRemindAction::Load(const CCalendar& calendar)
{
    // Emptying the list first keeps a second load from doubling the rows.
    m_list.DeleteAllItems();
    Check(IDC_ACTION_ENABLE, Get(calendar, CalendarItem::Action));
    CStringArray files;
    UtilStrSplit(calendar.GetString(CalendarItem::ActionFiles, 0, 0, 0), "|", FALSE, files);
    // A list that redraws itself after every row takes seconds for some thousand rows.
    m_list.SetRedraw(FALSE);
    for (int i = 0; i < files.GetSize(); ++i)
        InsertFile(m_list.GetItemCount(), files[i]);
    m_list.SetRedraw(TRUE);
    // The first row is selected so that Remove has something to act on from the start.
    if (m_list.GetItemCount() > 0)
        UtilListSelect(&m_list, 0, TRUE, TRUE, FALSE);
    UpdateControls();
}

// Each path is followed by a bar, also the last: a.txt and b.exe become "a.txt|b.exe|". Windows
// allows no bar in file names, so it cannot be taken for part of a path. The order of the rows is
// kept.
void CDialogOptRemindAction::Save(CCalendar& calendar)
{
    Set(calendar, CalendarItem::Action, IsChecked(IDC_ACTION_ENABLE) ? 1 : 0);
    CString files;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        files += m_list.GetItemText(i, 0) + "|";
    calendar.SetString(CalendarItem::ActionFiles, files, 0, 0, 0, FALSE);
}

void CDialogOptRemindAction::OnAdd()
{
    CString path;
    if (!m_chooseFile(path))
        return;
    // The new file goes in front of the first selected row, or to the end when none is selected.
    // With three rows and row 1 selected it becomes row 1 and the old one moves to 2; without a
    // selection it becomes row 3.
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    const int row = selected >= 0 ? selected : m_list.GetItemCount();
    InsertFile(row, path);
    UtilListSelect(&m_list, row, TRUE, TRUE, TRUE);
    UpdateControls();
}

void CDialogOptRemindAction::OnRemove()
{
    if (m_list.GetSelectedCount() == 0)
        return;
    UtilListDeleteSelected(&m_list);
    UpdateControls();
}

// Clicks and item changes both end here, because Remove depends on the selection, which the
// keyboard can change as well. A result of 0 leaves the list's own handling in place.
void CDialogOptRemindAction::OnListNotify(NMHDR*, LRESULT* result)
{
    UpdateControls();
    *result = 0;
}

void CDialogOptRemindAction::UpdateControls()
{
    const BOOL on = IsChecked(IDC_ACTION_ENABLE);
    Enable(IDC_ACTION_LIST, on);
    Enable(IDC_ACTION_ADD, on);
    Enable(IDC_ACTION_REMOVE, on && m_list.GetSelectedCount() > 0);
}
