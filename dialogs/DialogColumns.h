// Select Columns: which daily-data columns the All Days and Dates tables show, print and save.
#pragma once

#include "classlib/ListCtrl.h"
#include "util/UtilDialog.h"

class CDialogColumns : public CUtilDialog
{
  public:
    explicit CDialogColumns(CWnd* parent = nullptr);

  protected:
    BOOL OnInitDialog() override;
    // Writes every row's tick, 1 or 0, into its setting.
    void OnOK() override;

  private:
    void FillRows();

    CListCtrl m_list;
};
