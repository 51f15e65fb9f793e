// Select Calendar and Deleting Calendar: a list of the calendars in which the current one cannot be
// chosen.
#pragma once

#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/ListCtrl.h"
#include "classlib/String.h"
#include "util/UtilDialog.h"

// The list of calendar names and the rule that keeps OK off for the current calendar.
class CDialogCalList : public CUtilDialog
{
  public:
    int SelectedRow() const;
    CString SelectedName() const;
    // OK only while a row other than the current calendar's is selected.
    void UpdateOK();

  protected:
    CDialogCalList(UINT templateId, int headerIconId, LPCSTR helpTopic);

    BOOL OnInitDialog() override;
    // The row selected once the list is filled; -1 for none.
    virtual int FirstSelectedRow() const = 0;
    // The names read from the calendar store, the first selected row shown in the middle.
    void FillList();

    afx_msg void OnListClick(NMHDR* header, LRESULT* result);
    afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnListItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    CListCtrl m_list;

  private:
    UINT m_templateId;
    int m_headerIconId;
    LPCSTR m_helpTopic;
};

class CDialogCalSelect : public CDialogCalList
{
  public:
    explicit CDialogCalSelect(CWnd* parent);

    // The chosen calendar's name after the run ended with IDOK.
    CString m_strSelected;

  protected:
    int FirstSelectedRow() const override;
    void OnOK() override;
};

class CDialogCalDelete : public CDialogCalList
{
  public:
    explicit CDialogCalDelete(CWnd* parent);

  protected:
    int FirstSelectedRow() const override;
    void OnOK() override;
};
