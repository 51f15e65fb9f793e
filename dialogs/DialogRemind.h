// The daily form: the observations of one day on six pages, with the day's place in its cycle. Modal as
// the editor of any day; modeless as the reminder pop-up for today, which can hide itself after a delay,
// plays the reminder sound and remembers where it stood.
#pragma once

#include <functional>

#include "classlib/Controls.h"
#include "classlib/DateTime.h"
#include "classlib/PropertySheet.h"
#include "dialogs/DialogRemindPages.h"
#include "dialogs/RemindPopup.h"
#include "util/UtilChildSheet.h"
#include "util/UtilDialog.h"
#include "util/UtilLabels.h"
#include "util/UtilSound.h"

class CCalendar;

// The pop-up's own timer: fires once to close it.
const UINT IDT_REMINDHIDE = 842;

class CDialogRemind : public CUtilDialog
{
  public:
    explicit CDialogRemind(CWnd* parent = nullptr);
    ~CDialogRemind() override;

    // Before DoModal or Create: the day (its time cleared) and, for the pop-up, the window to tell when
    // it has closed. FALSE for no day or once the window exists.
    BOOL SetDay(const COleDateTime* day, CWnd* notifyOwner);

    // While a message box of the form is open the window only hides; it goes when the box has returned.
    BOOL DestroyWindow() override;
    // The owner of a pop-up lets go of it: deleted now, or with its window when that waits for a box.
    void Release();

    // The pages in the order of their tabs: Temperature, Cervical Mucus, Cervix Position, Vaginal
    // Sensation, Signs and Tests, Other.
    static const int PageCount = 6;
    CDialogRemindPage* GetPage(int index);
    const COleDateTime& GetDay() const { return m_day; }
    CPropertySheet* GetSheet() { return &m_sheet; }

    // Whether the user changed a page since the day was loaded.
    BOOL HasChanges();
    // Whether a message box or prompt of the form is open.
    BOOL IsAsking() const { return m_boxesOpen > 0; }
    // Saves what the form holds and closes it, as its OK does. FALSE when it stays open with what was
    // typed: a message box of its own is open, or the save failed (the user was told).
    static BOOL SaveAndClose(CDialogRemind* form);
    // Before the program ends: every open form holding changes saves them as its OK does. FALSE when one
    // stays open with them: its save failed (reported), or it is asking something.
    static BOOL SaveOpenForms();
    // Why the calendar was not switched or the program did not end: a form holds what could not be saved.
    static void ReportUnsavedForm();

    // Milliseconds before the pop-up hides itself; never less than a minute.
    static int HideDelay(int hours, int minutes);
    // How often the reminder sound plays at the time now; -1 until the form closes.
    static int SoundRepeatCount(const CCalendar& calendar, const COleDateTime& now);
    // Where the pop-up goes: the stored place, or with -1 in either the bottom right of the work area.
    static POINT PopupPosition(const RECT& workArea, SIZE window, int left, int top);

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnPrevDay();
    afx_msg void OnNextDay();
    afx_msg void OnReminderSettings();
    afx_msg void OnSaveAsDefault();
    DECLARE_MESSAGE_MAP()

  private:
    // Results of saving: written or nothing to write, a failure the user was told of, or the form was
    // closed for good while she was being told (the caller must then return at once).
    enum SaveResult
    {
        SaveFailed = 0,
        Saved = 1,
        FormGone = -1
    };

    BOOL IsPopup() const { return m_notifyOwner != nullptr; }
    BOOL IsDayValid() const;
    BOOL IsEditable() const;
    void LoadDay();
    // With asDefault the changed pages go into default.dat as well.
    SaveResult SaveDay(BOOL asDefault);
    void UpdateAvailability();
    void ComputeCountdowns(CString& menstruation, CString& ovulation, int& cycleDay);
    void CloseWindow(BOOL withOk);
    void StartHideTimer();
    void PlaySound();
    void Place();
    // Runs a message box (or prompt) of the form and gives its answer; -1 when the form was destroyed
    // while it was open.
    int RunBox(const std::function<int()>& box);
    SaveResult ReportWriteFailure(BOOL asDefault);
    SaveResult ReportOtherCalendar();
    void AddPages();

    CStatic m_note;
    CButton m_settingsButton;
    CButton m_defaultBox;
    CButton m_prevButton;
    CButton m_nextButton;
    CStatic m_ovulationCountdown;
    CStatic m_menstruationCountdown;
    CUtilStaticColored m_date;
    CButton m_okButton;
    COleDateTime m_day;
    int m_hide = 0;
    int m_hideDelay = 60000;
    int m_soundOn = 0;
    CString m_soundFile;
    CUtilSound m_sound;
    CUtilChildSheet m_sheet;
    CDialogRemindCervix m_cervix;
    CDialogRemindOther m_other;
    CDialogRemindMucus m_mucus;
    CDialogRemindSigns m_signs;
    CDialogRemindTemper m_temper;
    CDialogRemindVagina m_vagina;
    CWnd* m_notifyOwner = nullptr;

    // The calendar the day was loaded from: the only one the form saves into.
    CString m_calendarName;
    BOOL m_closed = FALSE;
    int m_boxesOpen = 0;
    BOOL m_destroyPending = FALSE;
    BOOL m_deleteWithWindow = FALSE;
};

// The form as the reminder scheduler's pop-up.
class CDialogRemindPopup : public CRemindPopup
{
  public:
    CDialogRemindPopup() = default;
    ~CDialogRemindPopup() override;
    CDialogRemindPopup(const CDialogRemindPopup&) = delete;
    CDialogRemindPopup& operator=(const CDialogRemindPopup&) = delete;

    BOOL CreatePopup(const COleDateTime& day, CWnd* notifyOwner) override;
    CWnd* GetPopupWnd() override { return m_form; }
    BOOL SaveAndHide() override;
    BOOL HoldsWork() override;

  private:
    CDialogRemind* m_form = nullptr;
};
