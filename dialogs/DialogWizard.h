// The new-calendar wizard: five steps for the name, the first day of the last menstruation and the
// lengths of the cycle, the menstruation and the luteal phase.
#pragma once

#include <windows.h>

#include "classlib/Collections.h"
#include "classlib/Controls.h"
#include "classlib/DateTime.h"
#include "classlib/PropertySheet.h"
#include "classlib/String.h"
#include "util/UtilComboHistory.h"
#include "util/UtilLabels.h"

class CCalendar;

// What the wizard collected, read from its pages after Finish.
struct NewCalendarInfo
{
    CString name;
    COleDateTime firstDay;
    int nCycle = 28;
    int nMens = 3;
    int nLuteal = 14;
};

// Lengths out of their ranges (a field left empty or wrong) become the usual ones.
void UseDefaultsForWrongLengths(NewCalendarInfo& info);
// Opens the calendar of that name and stores the first cycle, lengths made right first. FALSE when
// the calendar could not be opened (its message shown) or the cycle not stored (TextId::CannotSaveFile with
// the path shown, and the calendar open before is open again).
BOOL StoreNewCalendar(CCalendar& calendar, NewCalendarInfo info);

// What the steps share: the side picture, the read-more link and its help topic, translation.
class CDialogWizPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CDialogWizPage)
  protected:
    CDialogWizPage(UINT templateId, LPCSTR helpTopic);

    // From OnInitDialog after the page's own controls are bound and marked.
    void FinishInit();
    // Back and Next: the steps between the first and the last.
    BOOL OnSetActive() override;
    void SetWizardButtons(DWORD flags);

    afx_msg void OnReadMore();
    DECLARE_MESSAGE_MAP()

  private:
    CStatic m_picture;
    CUtilLink m_readMore;
    LPCSTR m_helpTopic; // NULL: the page has no link
};

class CDialogWiz0 : public CDialogWizPage
{
    DECLARE_DYNCREATE(CDialogWiz0)
  public:
    CDialogWiz0();
    ~CDialogWiz0() override;

    // FALSE while the page's window exists; afterwards the last name that passed the checks.
    BOOL GetCalendarName(CString& name) const;
    // Shows a warning when the text cannot name a new calendar, sets Next and remembers the name.
    BOOL ValidateName(CString text);

  protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    afx_msg void OnNameEdited();
    afx_msg void OnNameChosen();
    DECLARE_MESSAGE_MAP()

  private:
    void ShowWarning(const CString& text);

    CUtilComboHistory m_name;
    CUtilStaticColored m_title;
    CStatic m_warningIcon;
    CStatic m_warningText;
    CStringArray m_existing;
    CString m_accepted;
    HICON m_smallWarning = NULL;
};

class CDialogWiz1 : public CDialogWizPage
{
    DECLARE_DYNCREATE(CDialogWiz1)
  public:
    CDialogWiz1();

    COleDateTime m_dateFirstDay;

  protected:
    BOOL OnInitDialog() override;
    afx_msg void OnDateChange(NMHDR* header, LRESULT* result);
    afx_msg void OnToday();
    DECLARE_MESSAGE_MAP()

  private:
    CDateTimeCtrl m_picker;
};

// A step that asks for one length with an edit field and its up-down control. The value is the
// up-down control's position result, outside the range when the field holds no valid number.
class CDialogWizLength : public CDialogWizPage
{
    DECLARE_DYNAMIC(CDialogWizLength)
  protected:
    CDialogWizLength(UINT templateId, LPCSTR helpTopic, UINT editId, UINT upDownId, int low, int high,
                     int start, int& value);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  private:
    CSpinButtonCtrl m_upDown;
    UINT m_editId;
    UINT m_upDownId;
    int m_low;
    int m_high;
    int m_start;
    int& m_value;
};

class CDialogWiz3 : public CDialogWizLength
{
    DECLARE_DYNCREATE(CDialogWiz3)
  public:
    CDialogWiz3();
    int m_nCycleLength = 0;
};

class CDialogWiz2 : public CDialogWizLength
{
    DECLARE_DYNCREATE(CDialogWiz2)
  public:
    CDialogWiz2();
    int m_nMenstruationLength = 0;
};

class CDialogWiz4 : public CDialogWizLength
{
    DECLARE_DYNCREATE(CDialogWiz4)
  public:
    CDialogWiz4();
    int m_nLutealLength = 0;

  protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

  private:
    CUtilStaticColored m_note;
};

class CDialogWizSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CDialogWizSheet)
  public:
    CDialogWizSheet();

    BOOL OnInitDialog() override;

  protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// The whole run: the sheet with its five steps, modal. TRUE and the values when it ended with Finish.
BOOL RunNewCalendarWizard(NewCalendarInfo& info);
