// Duplicate Calendar: the current calendar's files copied into a new calendar of a name typed and
// checked here, which is then opened when asked.
#pragma once

#include <functional>

#include <windows.h>

#include "classlib/Collections.h"
#include "classlib/Controls.h"
#include "classlib/String.h"
#include "util/UtilComboHistory.h"
#include "util/UtilDialog.h"

enum class DuplicateResult
{
    Done,
    FolderNotCreated,
    FileNotCopied
};

// Copies the calendar files (names ending in ".dat") of the folder source into the folder target
// (ending in a backslash), which it creates, each under its own name. failedPath is the folder that could not
// be created, or the copy that could not be written, after which target is removed again.
DuplicateResult DuplicateCalendarFiles(const CString& source, const CString& target, CString& failedPath);

class CDialogCalDuplicate : public CUtilDialog
{
  public:
    // Makes the calendar of the name the current one and shows it; FALSE when it could not be opened.
    using OpenCalendarFunction = std::function<BOOL(const CString& name)>;
    // Asked before a copy that is to be opened is made: FALSE when the calendar cannot be switched now
    // (the user was told why); nothing is copied then and the dialog stays.
    using BeforeSwitchFunction = std::function<BOOL()>;

    CDialogCalDuplicate(CWnd* parent, OpenCalendarFunction openCalendar,
                        BeforeSwitchFunction beforeSwitch = nullptr);
    ~CDialogCalDuplicate() override;

    // Shows the warning when the text cannot name the copy, sets OK and remembers the name.
    BOOL ValidateName(CString text);
    const CString& GetAcceptedName() const { return m_accepted; }

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnNameEdited();
    afx_msg void OnNameChosen();
    DECLARE_MESSAGE_MAP()

  private:
    void ShowWarning(const CString& text);
    OpenCalendarFunction m_openCalendar;
    BeforeSwitchFunction m_beforeSwitch;
    CEdit m_current;
    CUtilComboHistory m_name;
    CStatic m_warningIcon;
    CStatic m_warningText;
    CString m_accepted;
    CStringArray m_existing;
    HICON m_smallWarning = NULL;
};
