// The six pages of the daily form, one per kind of observation. Each shows the items of one day of the
// current calendar and writes them back; the numbers they store are what every other reader of the day
// files relies on.
#pragma once

#include <memory>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/PropertySheet.h"
#include "data/CalendarItem.h"
#include "util/UtilLabels.h"

class CCalendar;

// A check box that stores 1 or 0.
struct RemindPageBox
{
    CalendarItem item;
    UINT id;
};

// The radio button of a stored value.
struct RemindPageChoice
{
    int value;
    UINT id;
};

// What the pages share: the contract the daily form drives them by, the page colour, the help links,
// F1, and the flag that tells the form whether the user changed anything since the last load.
class CDialogRemindPage : public CPropertyPage
{
  public:
    ~CDialogRemindPage() override;

    // FALSE without a window. Loading clears the modified flag; saving writes every item of the page,
    // into default.dat when asDefault is non-zero, and leaves the flag alone.
    BOOL LoadDay(int year, int month, int day);
    BOOL SaveDay(int year, int month, int day, BOOL asDefault);

    BOOL PreTranslateMessage(MSG* msg) override;

    int m_modified = 0;

  protected:
    struct HelpLink
    {
        UINT id;
        LPCSTR topic;
    };
    using Box = RemindPageBox;
    using Choice = RemindPageChoice;

    // changeIds: the controls whose BN_CLICKED or EN_CHANGE is a change by the user.
    CDialogRemindPage(UINT templateId, std::vector<UINT> changeIds, std::vector<HelpLink> links,
                      BOOL boldLinks);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

    virtual void LoadItems(const CCalendar& calendar, int year, int month, int day) = 0;
    virtual void SaveItems(CCalendar& calendar, int year, int month, int day, BOOL asDefault) = 0;

    void LoadBoxes(const std::vector<Box>& boxes, const CCalendar& calendar, int year, int month, int day);
    void SaveBoxes(const std::vector<Box>& boxes, CCalendar& calendar, int year, int month, int day,
                   BOOL asDefault);
    // Checks the button of the value, the first one for a value without a button.
    void CheckChoice(const std::vector<Choice>& choices, int value);
    // The value of the first checked button from the second one on, else the first one's.
    int CheckedChoice(const std::vector<Choice>& choices);

  private:
    std::vector<UINT> m_changeIds;
    std::vector<HelpLink> m_linkTopics;
    BOOL m_boldLinks;
    std::vector<std::unique_ptr<CUtilLink>> m_links;
    CBrush m_brush;
};

// A page that stores one item as the value of the checked radio button.
class CDialogRemindChoicePage : public CDialogRemindPage
{
  protected:
    CDialogRemindChoicePage(UINT templateId, CalendarItem item, std::vector<Choice> choices,
                            std::vector<HelpLink> links);
    void LoadItems(const CCalendar& calendar, int year, int month, int day) override;
    void SaveItems(CCalendar& calendar, int year, int month, int day, BOOL asDefault) override;

  private:
    static std::vector<UINT> IdsOf(const std::vector<Choice>& choices);

    CalendarItem m_item;
    std::vector<Choice> m_choices;
};

class CDialogRemindTemper : public CDialogRemindPage
{
    DECLARE_DYNCREATE(CDialogRemindTemper)
  public:
    CDialogRemindTemper();

  protected:
    BOOL OnInitDialog() override;
    void LoadItems(const CCalendar& calendar, int year, int month, int day) override;
    void SaveItems(CCalendar& calendar, int year, int month, int day, BOOL asDefault) override;
    afx_msg void OnTimeChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

  private:
    CSpinButtonCtrl m_wholeSpin;
    CSpinButtonCtrl m_tenthsSpin;
    CEdit m_whole;
    CEdit m_tenths;
    CDateTimeCtrl m_time;
};

class CDialogRemindMucus : public CDialogRemindChoicePage
{
    DECLARE_DYNCREATE(CDialogRemindMucus)
  public:
    CDialogRemindMucus();
};

class CDialogRemindCervix : public CDialogRemindChoicePage
{
    DECLARE_DYNCREATE(CDialogRemindCervix)
  public:
    CDialogRemindCervix();
};

class CDialogRemindVagina : public CDialogRemindChoicePage
{
    DECLARE_DYNCREATE(CDialogRemindVagina)
  public:
    CDialogRemindVagina();
};

class CDialogRemindSigns : public CDialogRemindPage
{
    DECLARE_DYNCREATE(CDialogRemindSigns)
  public:
    CDialogRemindSigns();

  protected:
    void LoadItems(const CCalendar& calendar, int year, int month, int day) override;
    void SaveItems(CCalendar& calendar, int year, int month, int day, BOOL asDefault) override;
};

class CDialogRemindOther : public CDialogRemindPage
{
    DECLARE_DYNCREATE(CDialogRemindOther)
  public:
    CDialogRemindOther();

    // The comment as stored: one line, carriage returns and line feeds spelled out.
    static CString EncodeComment(const CString& text);
    static CString DecodeComment(const CString& stored);

  protected:
    BOOL OnInitDialog() override;
    void LoadItems(const CCalendar& calendar, int year, int month, int day) override;
    void SaveItems(CCalendar& calendar, int year, int month, int day, BOOL asDefault) override;

  private:
    CEdit m_comment;
};
