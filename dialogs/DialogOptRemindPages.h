// The three pages of Reminder Settings: when the reminder shows, which sound it plays, and which
// applications and documents it opens. Each loads from and saves into the remind.dat of the calendar
// it was given.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <functional>

#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/ImageList.h"
#include "classlib/ListCtrl.h"
#include "classlib/PropertySheet.h"
#include "util/UtilButtonThemed.h"
#include "util/UtilFileIcons.h"
#include "util/UtilSound.h"

class CCalendar;

// The page colour and F1; loading and saving do nothing without a window or a calendar.
class CDialogOptRemindPage : public CPropertyPage
{
  public:
    ~CDialogOptRemindPage() override;
    void SetCalendar(CCalendar* calendar) { m_calendar = calendar; }
    BOOL LoadSettings();
    BOOL SaveSettings();
    BOOL PreTranslateMessage(MSG* msg) override;

  protected:
    explicit CDialogOptRemindPage(UINT templateId);
    BOOL OnInitDialog() override;
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

    virtual void Load(const CCalendar& calendar) = 0;
    virtual void Save(CCalendar& calendar) = 0;
    BOOL IsChecked(UINT id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void Check(UINT id, int value) { CheckDlgButton(id, value != 0 ? BST_CHECKED : BST_UNCHECKED); }
    void Enable(UINT id, BOOL enable);
    // The up-down's raw position; out of its range (or with the error word) the replacement.
    int SpinValue(UINT spinId, int low, int high, int replacement) const;

  private:
    CCalendar* m_calendar = nullptr;
    CBrush m_brush;
};

class CDialogOptRemindSched : public CDialogOptRemindPage
{
    DECLARE_DYNCREATE(CDialogOptRemindSched)
  public:
    CDialogOptRemindSched();
    afx_msg void UpdateControls();

  protected:
    BOOL OnInitDialog() override;
    void Load(const CCalendar& calendar) override;
    void Save(CCalendar& calendar) override;
    DECLARE_MESSAGE_MAP()
};

class CDialogOptRemindSound : public CDialogOptRemindPage
{
    DECLARE_DYNCREATE(CDialogOptRemindSound)
  public:
    CDialogOptRemindSound();
    afx_msg void UpdateControls();

    // How often Play repeats the sound at the hour (0 to 23) of the local time.
    static int PlayCount(BOOL repeat, int choice, int spinPosition, int hour);

    // Seam: the open-file dialog of the browse button.
    std::function<BOOL(OPENFILENAMEA&)> m_openFile;

  protected:
    BOOL OnInitDialog() override;
    void Load(const CCalendar& calendar) override;
    void Save(CCalendar& calendar) override;
    afx_msg void OnBrowse();
    afx_msg void OnPlay();
    afx_msg void OnStop();
    afx_msg LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSoundStopped(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void ShowVolume();

    CUtilButtonThemed m_play;
    CUtilButtonThemed m_stop;
    CSliderCtrl m_volume;
    CUtilSound m_sound;
};

class CDialogOptRemindAction : public CDialogOptRemindPage
{
    DECLARE_DYNCREATE(CDialogOptRemindAction)
  public:
    CDialogOptRemindAction();
    afx_msg void UpdateControls();
    CListCtrl& GetList() { return m_list; }

    // Seam: the file chosen by Add; FALSE when none was.
    std::function<BOOL(CString& path)> m_chooseFile;
    // Seam: where the icons of the listed files come from (the shell's, one lookup per kind of file).
    CUtilFileIcons m_icons;

  protected:
    BOOL OnInitDialog() override;
    void Load(const CCalendar& calendar) override;
    void Save(CCalendar& calendar) override;
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnListNotify(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

  private:
    void InsertFile(int row, LPCSTR path);

    CListCtrl m_list;
    CImageList m_images;
};
