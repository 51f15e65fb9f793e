// The four pages of the Options dialog. Each reads its values at opening (Load), keeps them, and
// writes only on OK (Save), so that Save can tell what changed and refresh only what shows it.
#pragma once

#include <functional>

#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/PropertySheet.h"
#include "util/UtilComboHistory.h"
#include "util/UtilLabels.h"

// What the pages have the program do after a change; each may stay empty.
struct OptionsActions
{
    std::function<void()> refreshAll;
    std::function<void()> applyLanguage;
    std::function<void()> firstWeekdayChanged;
    std::function<void()> temperatureScaleChanged;
};

// The page colour that the four pages share.
class CDialogOptPage : public CPropertyPage
{
  public:
    ~CDialogOptPage() override;

  protected:
    CDialogOptPage(UINT templateId, const OptionsActions& actions);
    BOOL OnInitDialog() override;
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

    const OptionsActions& m_actions;

  private:
    CBrush m_brush;
};

class CDialogOptMain : public CDialogOptPage
{
  public:
    explicit CDialogOptMain(const OptionsActions& actions);
    int Load();
    int Save();

  protected:
    BOOL OnInitDialog() override;
    afx_msg void OnTrayCalendar();
    afx_msg void OnHScroll(UINT code, UINT pos, CWnd* bar);
    DECLARE_MESSAGE_MAP()

  private:
    void ShowTransparency();
    void EnableTrayCalendarChoices();

    CSliderCtrl m_transparency;
    int m_loadedAutoload = 0;
    int m_loadedTrayColor = 0;
};

class CDialogOptPrivate : public CDialogOptPage
{
  public:
    explicit CDialogOptPrivate(const OptionsActions& actions);
    int Load();
    // -1 after telling the user that the calendar's options file could not be written.
    int Save();

    // The stored form of the additional data: one line.
    static CString EncodeLines(CString text);
    static CString DecodeLines(CString text);
    // The age to store for what the up-down control reports.
    static int AgeToStore(LRESULT position);

  protected:
    BOOL OnInitDialog() override;

  private:
    CUtilComboHistory m_name;
    CEdit m_age;
    CSpinButtonCtrl m_ageSpin;
    CEdit m_data;
    int m_loadedAge = 0;
};

class CDialogOptLang : public CDialogOptPage
{
  public:
    explicit CDialogOptLang(const OptionsActions& actions);
    int Load();
    int Save();

  protected:
    BOOL OnInitDialog() override;
    afx_msg void OnHowToTranslate();
    DECLARE_MESSAGE_MAP()

  private:
    CComboBox m_languages;
    CUtilLink m_howTo;
    CString m_loadedLanguage;
};

class CDialogOptOther : public CDialogOptPage
{
  public:
    explicit CDialogOptOther(const OptionsActions& actions);
    int Load();
    int Save();

  private:
    int m_loadedFirstSun = 0;
    int m_loadedTemperCel = 0;
};
