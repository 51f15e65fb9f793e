// Updating Current Calendar: every cycle of the current calendar in a list, the start of one moved
// a day at a time and its three lengths typed, the later cycles kept consecutive; OK writes them all.
#pragma once

#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/ListCtrl.h"
#include "classlib/String.h"
#include "dialogs/CycleRows.h"
#include "util/UtilDialog.h"

class CDialogCalUpdate : public CUtilDialog
{
  public:
    explicit CDialogCalUpdate(CWnd* parent);

    // The working copy that the list shows.
    const CCycleRows& GetRows() const { return m_rows; }
    int SelectedRow() const;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnListChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnLengthChanged();
    afx_msg void OnEarlier();
    afx_msg void OnLater();
    DECLARE_MESSAGE_MAP()

  private:
    // The selected cycle's start and lengths into the fields, and the enabled states.
    void ShowSelection();
    // The fields' lengths into the selected row, the rows around it made consecutive again.
    void Recalculate();
    void UpdateStates();
    void MoveStart(int days);
    // The rows from first on as the working copy holds them.
    void ShowRows(int first);
    void ShowStart(int row);
    // The up-down control's position; -1 when its field holds no number of its range.
    static int FieldValue(const CSpinButtonCtrl& upDown);

    CListCtrl m_list;
    CSpinButtonCtrl m_cycle;
    CSpinButtonCtrl m_mens;
    CSpinButtonCtrl m_luteal;
    CEdit m_start;
    CButton m_earlier;
    CButton m_later;
    CCycleRows m_rows;
    // Off while the list is rewritten, so that its own notifications do not refill the fields.
    BOOL m_refresh = TRUE;
    // On while the fields are filled, which is not a typed change.
    BOOL m_filling = FALSE;
};
