#include "dialogs/DialogFeedback.h"

#include "classlib/Gdi.h"
#include "data/DataContext.h"
#include "data/ProductInfo.h"
#include "data/Translator.h"
#include "res/resource.h"
#include "util/HelpTopics.h"

const char kFeedbackSubject[] = "Lunavell Feedback: Please do not edit subject and letter";

namespace
{
const int kCommentLimit = 2000;
const int kLineLimit = 255;
const int kDefaultMarkIndex = 2;

const UINT kMarkCombos[] = {IDC_FB_IFACE,   IDC_FB_FEATURES, IDC_FB_COMFORT, IDC_FB_HELP,
                            IDC_FB_STYLING, IDC_FB_SUPPORT,  IDC_FB_PRICE,   IDC_FB_GENERAL};

// The mark lines in the order of the letter.
struct MarkLine
{
    UINT id;
    LPCSTR format;
};
const MarkLine kMarkLines[] = {
    {IDC_FB_COMFORT, "Confort: %d\r\n"},   {IDC_FB_SUPPORT, "Support: %d\r\n"},
    {IDC_FB_STYLING, "Styling: %d\r\n"},   {IDC_FB_PRICE, "Price: %d\r\n"},
    {IDC_FB_IFACE, "Iface: %d\r\n"},       {IDC_FB_HELP, "Help: %d\r\n"},
    {IDC_FB_FEATURES, "Features: %d\r\n"}, {IDC_FB_GENERAL, "General: %d\r\n\r\n"}};

const UINT kLineEdits[] = {IDC_FB_WEBSITE_TEXT,     IDC_FB_SEARCH_TEXT,       IDC_FB_NEWSGROUP_TEXT,
                           IDC_FB_MAGAZINE_TEXT,    IDC_FB_NEWS_TEXT,         IDC_FB_OTHER_SITE_TEXT,
                           IDC_FB_TAKEN_OTHER_TEXT, IDC_FB_LEARNED_OTHER_TEXT};

// A choice of one group: its button, the prefix in the letter and its edit (0: none).
struct Choice
{
    UINT button;
    LPCSTR prefix;
    UINT edit;
};
const Choice kLearned[] = {{IDC_FB_SEARCH, "Search: ", IDC_FB_SEARCH_TEXT},
                           {IDC_FB_WEBSITE, "Web-Site: ", IDC_FB_WEBSITE_TEXT},
                           {IDC_FB_NEWSGROUP, "News Group: ", IDC_FB_NEWSGROUP_TEXT},
                           {IDC_FB_MAGAZINE, "Magazine: ", IDC_FB_MAGAZINE_TEXT},
                           {IDC_FB_FRIEND, "Friend", 0},
                           {IDC_FB_LEARNED_OTHER, "Another: ", IDC_FB_LEARNED_OTHER_TEXT}};
const Choice kTaken[] = {{IDC_FB_OUR_SITE, "Our Web-Site", 0},
                         {IDC_FB_OTHER_SITE, "Another Web-Site: ", IDC_FB_OTHER_SITE_TEXT},
                         {IDC_FB_CD, "CD", 0},
                         {IDC_FB_TAKEN_OTHER, "Another: ", IDC_FB_TAKEN_OTHER_TEXT}};
} // namespace

BEGIN_MESSAGE_MAP(CDialogFeedback, CUtilDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_FB_SEARCH, IDC_FB_NEWS, OnChoiceClicked)
END_MESSAGE_MAP()

CDialogFeedback::CDialogFeedback(CWnd* parent) : CUtilDialog(IDD_FEEDBACK, parent) {}

CDialogFeedback::~CDialogFeedback() = default;

BOOL CDialogFeedback::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(IDI_TB_FEEDBACK, IDI_DIALOG_HELP, kHelpFeedbackPrivacy))
        return FALSE;
    m_marksNote.SubclassDlgItem(IDC_FB_MARKS_NOTE, this);
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_FEEDBACK);

    for (UINT id : kMarkCombos)
    {
        for (const char* mark : {"1", "2", "3", "4", "5"})
            SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mark));
        SendDlgItemMessage(id, CB_SETCURSEL, kDefaultMarkIndex, 0);
    }
    SendDlgItemMessage(IDC_FB_COMMENT, EM_LIMITTEXT, kCommentLimit, 0);
    CheckDlgButton(IDC_FB_SEARCH, BST_CHECKED);
    CheckDlgButton(IDC_FB_OUR_SITE, BST_CHECKED);
    CheckDlgButton(IDC_FB_NEWS, BST_UNCHECKED);
    for (UINT id : kLineEdits)
        SendDlgItemMessage(id, EM_LIMITTEXT, kLineLimit, 0);
    m_marksNote.SetColors(TRUE, ::GetSysColor(COLOR_BTNTEXT), 0);
    UpdateEnabledStates();
    return TRUE;
}

void CDialogFeedback::UpdateEnabledStates()
{
    for (const Choice& choice : kLearned)
        if (choice.edit != 0)
            GetDlgItem(choice.edit)->EnableWindow(IsChecked(choice.button));
    for (const Choice& choice : kTaken)
        if (choice.edit != 0)
            GetDlgItem(choice.edit)->EnableWindow(IsChecked(choice.button));
    GetDlgItem(IDC_FB_NEWS_TEXT)->EnableWindow(IsChecked(IDC_FB_NEWS));
}

void CDialogFeedback::OnChoiceClicked(UINT)
{
    UpdateEnabledStates();
}

BOOL CDialogFeedback::IsChecked(UINT id) const
{
    return IsDlgButtonChecked(id) == BST_CHECKED;
}

CString CDialogFeedback::Text(UINT id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

int CDialogFeedback::Mark(UINT id) const
{
    return static_cast<int>(SendDlgItemMessage(id, CB_GETCURSEL, 0, 0)) + 1;
}

CString CDialogFeedback::ComposeLetter() const
{
    CString letter = "Dear user, please do not edit this letter. This letter processed by a robot.\r\n\r\n";
    for (const MarkLine& line : kMarkLines)
    {
        CString mark;
        mark.Format(line.format, Mark(line.id));
        letter += mark;
    }
    // The first checked choice counts; the last one stands for none checked.
    auto choiceText = [this](const Choice* choices, int count)
    {
        int i = 0;
        while (i < count - 1 && !IsChecked(choices[i].button))
            ++i;
        CString text = choices[i].prefix;
        if (choices[i].edit != 0)
            text += Text(choices[i].edit);
        return text;
    };
    letter += "Learned:\r\n";
    letter += choiceText(kLearned, sizeof kLearned / sizeof kLearned[0]);
    letter += "\r\n\r\nHave taken:\r\n";
    letter += choiceText(kTaken, sizeof kTaken / sizeof kTaken[0]);
    letter += "\r\n\r\n";
    if (IsChecked(IDC_FB_NEWS))
    {
        letter += "Email for News: ";
        letter += Text(IDC_FB_NEWS_TEXT);
    }
    letter += "\r\n\r\nComment: ";
    letter += Text(IDC_FB_COMMENT);
    return letter;
}

void CDialogFeedback::OnOK()
{
    const CString letter = ComposeLetter();
    // A failure was already told by the mail sender; the form closes either way.
    m_mail.SendMail(kProductFeedbackAddress, kFeedbackSubject, letter);
    CUtilDialog::OnOK();
}
