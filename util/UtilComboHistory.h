// A drop-down combo box for names the user types: it remembers the last entries in a list of the
// program's registry key, offers and completes them, and limits the length of the text.
#pragma once

#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/String.h"

class CUtilComboHistory : public CComboBox
{
  public:
    CUtilComboHistory() = default;
    ~CUtilComboHistory() override = default;

    // Once, after the control is subclassed: the list's subkey name, how many entries it keeps and
    // the longest text. FALSE unless the control is a drop-down with a window and the values make
    // sense (nothing stored then), or when the list could not be read (the values stay stored).
    BOOL Init(LPCSTR listName, int maxEntries, int maxLength);

    // Swallows a typed character once the text is full; Backspace and Delete stop the completion of
    // the next change.
    BOOL PreTranslateMessage(MSG* msg) override;

  protected:
    afx_msg void OnEditUpdate();
    // The text goes to the top of the stored list, on OK and Cancel alike.
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

  private:
    CString m_listName;
    int m_maxEntries = 0;
    int m_maxLength = 255;
    BOOL m_complete = TRUE;
};
