// Changing a Period: the pregnancy period of the current calendar as days, as weeks and days or as
// months of 30 days and days, the three forms kept in step while the user types.
#pragma once

#include <windows.h>

#include "classlib/Controls.h"
#include "util/UtilDialog.h"

// A period in the three forms.
struct PregnancyPeriodForms
{
    int days = 0;
    int weeks = 0;
    int weekDays = 0;
    int months = 0;
    int monthDays = 0;
};

// The weeks and months forms of a number of days.
PregnancyPeriodForms PregnancyPeriodFromDays(int days);

class CDialogPregnancyPeriod : public CUtilDialog
{
  public:
    // The largest period the days field holds.
    static const int kMaxDays = 9999;

    explicit CDialogPregnancyPeriod(CWnd* parent = nullptr);

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnDaysChange();
    afx_msg void OnWeeksChange();
    afx_msg void OnMonthsChange();
    afx_msg void OnFormChosen();
    DECLARE_MESSAGE_MAP()

  private:
    // The field's number by its up-down control; 0 for an empty, non-numeric or out-of-range field.
    int ReadField(CSpinButtonCtrl& spin) const;
    BOOL FocusIsOn(std::initializer_list<CWnd*> controls) const;
    void ShowDays(int days);
    void ShowWeeks(int days);
    void ShowMonths(int days);
    // OK only while the days field holds a period that can be stored.
    void UpdateOk();
    void EnableForms();

    CSpinButtonCtrl m_daysSpin;
    CSpinButtonCtrl m_weeksSpin;
    CSpinButtonCtrl m_weekDaysSpin;
    CSpinButtonCtrl m_monthsSpin;
    CSpinButtonCtrl m_monthDaysSpin;
};
