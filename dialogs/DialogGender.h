// The gender prediction by the Chinese lunar conception chart: the mother's age and the month of
// conception give a boy or a girl.
#pragma once

#include <windows.h>

#include "classlib/Controls.h"
#include "util/UtilDialog.h"

// The chart's value for month index 0..11 and age index 0..27 (age 18 to 45): 1 a boy, 0 a girl;
// 0 when either index lies outside its range.
int LookupGenderChart(int monthIndex, int ageIndex);

// The youngest and oldest mother of the chart.
const int kGenderChartFirstAge = 18;
const int kGenderChartLastAge = 45;
// The chart's age index of a mother's age; ages outside the chart take its nearest row.
int GenderChartAgeIndex(int age);
// The built-in text of the chart's value: "Boy" for 1, "Girl" for any other.
UINT GenderTextId(int chartValue);

class CDialogGender : public CUtilDialog
{
  public:
    explicit CDialogGender(CWnd* parent = nullptr);

    // Shows the prediction for the selected age and month.
    void UpdatePrediction();

  protected:
    BOOL OnInitDialog() override;

    afx_msg void OnSelectionChange();
    DECLARE_MESSAGE_MAP()

  private:
    CComboBox m_age;
    CComboBox m_month;
};
