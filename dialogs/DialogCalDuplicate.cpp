/*
 * Copies the current calendar's data files into a new folder named by the user, and can open the
 * copy afterwards. Each edit or list choice goes through ValidateName, which switches OK and
 * stores the trimmed name in m_accepted. OnOK builds the target path from that name, lets
 * DuplicateCalendarFiles do the copying and closes the dialog only on success.
 */
#include "dialogs/DialogCalDuplicate.h"

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "dialogs/CalendarNameCheck.h"
#include "dialogs/FileErrorBox.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilFiles.h"
#include "util/UtilWindow.h"

namespace
{
const int kNameHistoryEntries = 10;
const int kNameLength = 50;

// A search for "*.dat" also finds longer extensions through their short names ("calendar.data" as
// CALE~OBW.DAT), and gives the long name; only a file whose own name ends in ".dat" belongs to the
// calendar.
bool IsCalendarFileName(const CString& name)
{
    return name.GetLength() >= 4 && name.Right(4).CompareNoCase(".dat") == 0;
}
} // namespace

BEGIN_MESSAGE_MAP(CDialogCalDuplicate, CUtilDialog)
ON_CBN_EDITCHANGE(IDC_DUP_NAME, OnNameEdited)
ON_CBN_SELENDOK(IDC_DUP_NAME, OnNameChosen)
END_MESSAGE_MAP()

CDialogCalDuplicate::CDialogCalDuplicate(CWnd* parent, OpenCalendarFunction openCalendar,
                                         BeforeSwitchFunction beforeSwitch)
    : CUtilDialog(IDD_CAL_DUPLICATE, parent), m_openCalendar(std::move(openCalendar)),
      m_beforeSwitch(std::move(beforeSwitch))
{
}

CDialogCalDuplicate::~CDialogCalDuplicate()
{
    // LoadImageA was called without LR_SHARED, so the icon belongs to the dialog and has to be
    // destroyed here.
    if (m_smallWarning != NULL)
        ::DestroyIcon(m_smallWarning);
}

BOOL CDialogCalDuplicate::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(IDI_TB_DUPLICATE, IDI_DIALOG_HELP, kHelpCalDuplicate))
        return FALSE;
    m_current.SubclassDlgItem(IDC_DUP_CURRENT, this);
    m_name.SubclassDlgItem(IDC_DUP_NAME, this);
    m_warningIcon.SubclassDlgItem(IDC_DUP_WARNING_ICON, this);
    m_warningText.SubclassDlgItem(IDC_DUP_WARNING_TEXT, this);
    // These controls show calendar names or texts set at run time, which the translation must
    // leave alone.
    ExcludeFromTranslation(&m_current);
    ExcludeFromTranslation(&m_name);
    ExcludeFromTranslation(&m_warningIcon);
    ExcludeFromTranslation(&m_warningText);
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_CAL_DUPLICATE);

    m_smallWarning = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_NAME_WARNING),
                                         IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR);
    m_warningIcon.SetIcon(m_smallWarning);
    m_name.Init("WizCal", kNameHistoryEntries, kNameLength);
    // The list must be filled before the first ValidateName, which compares against it.
    GetCurrentCalendar()->GetCalendarList(m_existing);
    m_current.SetWindowText(GetCurrentCalendar()->GetName());
    // An empty name gives no warning but turns OK off until something is typed.
    ValidateName("");
    CheckDlgButton(IDC_DUP_OPEN, BST_CHECKED);
    return TRUE;
}

void CDialogCalDuplicate::OnNameEdited()
{
    CString text;
    GetNameBoxText(m_name, FALSE, text);
    ValidateName(text);
}

void CDialogCalDuplicate::OnNameChosen()
{
    CString text;
    // When the choice has no entry, the last verdict and the state of OK stand.
    if (GetNameBoxText(m_name, TRUE, text))
        ValidateName(text);
}

void CDialogCalDuplicate::ShowWarning(const CString& text)
{
    m_warningText.SetWindowText(text);
    m_warningIcon.ShowWindow(SW_SHOW);
    m_warningText.ShowWindow(SW_SHOW);
}

// Takes text by value because the check trims it; the trimmed form is the one kept.
BOOL CDialogCalDuplicate::ValidateName(CString text)
{
    m_warningIcon.ShowWindow(SW_HIDE);
    m_warningText.ShowWindow(SW_HIDE);
    CString warning;
    const CalendarNameVerdict verdict = CheckNewCalendarName(text, m_existing, warning);
    if (verdict == CalendarNameVerdict::Invalid || verdict == CalendarNameVerdict::Exists)
        ShowWarning(warning);
    const BOOL accepted = verdict == CalendarNameVerdict::Accepted;
    UtilEnableWindow(GetDlgItem(IDOK), accepted);
    // A rejected name does not clear m_accepted: after "Work" and then an invalid name it still
    // holds "Work". OnOK therefore has to look at the button as well.
    if (accepted)
        m_accepted = text;
    return accepted;
}

// target must end in a backslash, since file names are appended to it directly. A source without
// matching files still gives an empty folder and Done.
DuplicateResult DuplicateCalendarFiles(const CString& source, const CString& target, CString& failedPath)
{
    failedPath.Empty();
    CStringArray files;
    UtilListFiles(source, "*.dat", files, TRUE, FALSE);
    // Fails also when the folder already exists. The copying thus starts only in a folder made
    // here, which is what allows the whole folder to be deleted after a failed copy.
    if (!::CreateDirectoryA(target, NULL))
    {
        failedPath = target;
        return DuplicateResult::FolderNotCreated;
    }
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
    {
        // Without a backslash ReverseFind gives -1, and Mid(0) keeps the whole name.
        const CString name = files[i].Mid(files[i].ReverseFind('\\') + 1);
        if (!IsCalendarFileName(name))
            continue;
        const CString copy = target + name;
        if (!::CopyFileA(files[i], copy, FALSE))
        {
            // A part of the calendar would be listed as a whole one: nothing of it stays.
            UtilShellDelete(target.Left(target.GetLength() - 1), FALSE);
            failedPath = copy;
            return DuplicateResult::FileNotCopied;
        }
    }
    return DuplicateResult::Done;
}

void CDialogCalDuplicate::OnOK()
{
    // Enter reaches here also while OK is off.
    if (!GetDlgItem(IDOK)->IsWindowEnabled() || m_accepted.IsEmpty())
        return;
    const CString source = GetCurrentCalendar()->GetPath();
    if (source.IsEmpty() || !UtilFileExists(source))
        return;
    const BOOL open = IsDlgButtonChecked(IDC_DUP_OPEN) == BST_CHECKED && m_openCalendar;
    // Asked before anything is written, so a refusal leaves no half-made copy on disk. It is not
    // asked when the copy will not be opened.
    if (open && m_beforeSwitch && !m_beforeSwitch())
        return;
    CString target;
    // Replaces the last part of the source path: C:\Cal\Home with the name Copy gives
    // C:\Cal\Copy\.
    target.Format("%s\\%s\\", static_cast<LPCSTR>(source.Left(source.ReverseFind('\\'))),
                  static_cast<LPCSTR>(m_accepted));
    CString failed;
    DuplicateResult result;
    {
        // The block ends the wait cursor before an error box can appear.
        CWaitCursor wait;
        result = DuplicateCalendarFiles(source, target, failed);
    }
    if (result != DuplicateResult::Done)
    {
        ShowFileError(result == DuplicateResult::FolderNotCreated ? TextId::CannotCreateFolder : TextId::CannotSaveFile, failed);
        // The dialog stays open after an error, so the user can try again or choose another name.
        return;
    }
    if (open)
    {
        CWaitCursor wait;
        // Runs while the dialog still exists; EndDialog follows once the calendar has been opened.
        m_openCalendar(m_accepted);
    }
    EndDialog(IDOK);
}
