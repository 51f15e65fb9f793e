// The application object of Lunavell: the services it owns for the run and start-up.
#pragma once
#include "classlib/Afx.h"
#include "data/Translator.h"
#include "data/CalendarStore.h"
#include "data/CalendarTheme.h"
#include "data/FileError.h"
#include "app/WndRemind.h"
#include "util/UtilAnimate.h"
#include "util/UtilMapi.h"
#include "util/UtilSound.h"

// Stored in the main window's user data; a second start finds the first by it.
constexpr LONG_PTR kInstanceMarker = 0x4C554E41; // "LUNA"

class CApplication : public CWinApp
{
  public:
    CApplication();
    ~CApplication() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // The main window finishes its start at the first idle moment, after its first picture, or at the
    // first click or key that comes before.
    BOOL OnIdle(LONG count) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    CTranslator* Translator() { return &m_translator; }
    CCalendar* Calendar() { return &m_calendar; }
    CCalendarTheme* Theme() { return &m_theme; }
    CWndRemind* ReminderEngine() { return &m_remind; }
    CUtilAnimate* Animate() { return &m_animate; }
    RECT* Margins() { return &m_margins; }

    // Makes the calendar of the name the current one and shows it; FALSE when it could not be opened
    // (the store has said why) or the reminder pop-up could not save (the user was told), and the one
    // shown stays.
    BOOL OpenCalendar(LPCSTR name);
    // Before a dialog that may end in a switch of the calendar: a reminder pop-up holding what she typed
    // saves it and goes now, as at Exit, so that a switch it would hold back is refused before she fills
    // in the dialog; an untouched pop-up stays until the switch. FALSE after telling her why it stays.
    BOOL SaveWorkBeforeSwitch();

    // Leaves the demonstration calendar to be made after the first picture, or at once by whatever
    // waits for it first.
    void LeaveDemoCalendarToMake() { m_demoPending = TRUE; }
    // Starts the thread that writes the demonstration calendar when start-up left it to be made.
    void StartDemoCalendar();
    // Returns once the demonstration calendar is made; one not started yet is made at once.
    void WaitForDemoCalendar();
    // A command may list or open the calendars: it waits for the demonstration calendar.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void SetStartDate(const COleDateTime* date);
    int GetStartDate(COleDateTime* date) const;

    // The default placement of the main window: 367 x 263 dialog units centred in the work area.
    static RECT DefaultMainWindowRect(const RECT& workArea, int width, int height);
    // That placement in this desktop's work area.
    static RECT MainWindowDefaults();
    // 700 thousandths of an inch for U.S. measure, else 1500 hundredths of a millimetre.
    static RECT DefaultMargins(BOOL usMeasure);

  protected:
    afx_msg void OnAppExit();
    afx_msg void OnShowToolBar();
    afx_msg void OnLargeIcons();
    afx_msg void OnShowStatusBar();
    afx_msg void OnSwitchTo(UINT id);
    afx_msg void OnSwitchDayByDay();
    afx_msg void OnSwitchChart();
    afx_msg void OnTrayView(UINT id);
    afx_msg void OnInterfaceClassic();
    afx_msg void OnInterfaceModern();
    afx_msg void OnShowLegend();
    afx_msg void OnEditDate();
    afx_msg void OnCalendarSelect();
    afx_msg void OnCalendarNew();
    afx_msg void OnCalendarUpdate();
    afx_msg void OnCalendarDelete();
    afx_msg void OnCalendarDuplicate();
    afx_msg void OnCalendarHide();
    afx_msg void OnSaveTable(UINT id);
    afx_msg void OnPrintMonth();
    afx_msg void OnPrintHalfYear();
    afx_msg void OnPrintChart();
    afx_msg void OnPrintTable(UINT id);
    afx_msg void OnToolBarDropDown(UINT id);
    afx_msg void OnReminderSettings();
    afx_msg void OnEditTheme();
    afx_msg void OnStatistics();
    afx_msg void OnChildbirth();
    afx_msg void OnGender();
    afx_msg void OnDateCalc();
    afx_msg void OnChangePassword();
    afx_msg void OnOptions();
    afx_msg void OnQuickIntro();
    afx_msg void OnTipOfTheDay();
    afx_msg void OnWebSite();
    afx_msg void OnForum();
    afx_msg void OnQuestion();
    afx_msg void OnGuideBook();
    afx_msg void OnFeedback();
    afx_msg void OnAbout();
    DECLARE_MESSAGE_MAP()

  private:
    BOOL IsAnotherInstanceRunning();
    // Before the current calendar changes: the reminder pop-up goes, saved, while its calendar is still
    // the current one. FALSE when it stays with what was typed, after telling the user why.
    BOOL ClosePopupForSwitch();
    void ShowMainWindow();
    static DWORD WINAPI MakeDemoCalendar(LPVOID app);
    // Once the thread that writes the demonstration calendar has ended: tells what it could not write.
    void TellDemoErrorsWhenMade();

    // Members in the order of construction; destroyed in reverse.
    CTranslator m_translator;
    CCalendar m_calendar;
    CCalendarTheme m_theme;
    CWndRemind m_remind;
    CUtilAnimate m_animate;
    COleDateTime m_startDate;
    // The intro sound of the Quick Intro command.
    CUtilSound m_sound;
    // The mail sender of the question command.
    CUtilMapi m_mail;

    RECT m_margins{};
    // The demonstration calendar is still to be made; then the thread that writes it, NULL when none.
    BOOL m_demoPending = FALSE;
    HANDLE m_demoThread = nullptr;
    FileErrors m_demoErrors;
    DWORD_PTR m_helpCookie = 0;
};

CApplication* GetApplication();
