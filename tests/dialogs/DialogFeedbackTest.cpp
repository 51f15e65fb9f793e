// The feedback form and the About box created modeless; the mail goes to a fake mail library that
// records what reached it.
#include <gtest/gtest.h>

#include <windows.h>

#include <mapi.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/App.h"
#include "dialogs/DialogAbout.h"
#include "dialogs/DialogFeedback.h"
#include "res/resource.h"
#include "tests/support/TestEnvironment.h"
#include "util/UtilDialog.h"
#include "util/UtilMapi.h"
#include "util/UtilShell.h"

namespace
{
const HMODULE kFakeLibrary = reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x4D410000));

struct Mail
{
    std::string recipient, address, subject, body;
};
std::vector<Mail> g_mails;
ULONG g_result = SUCCESS_SUCCESS;
bool g_libraryPresent = true;

ULONG WINAPI FakeSendMail(LHANDLE, ULONG_PTR, lpMapiMessage message, FLAGS, ULONG)
{
    Mail mail;
    mail.recipient = message->lpRecips[0].lpszName;
    mail.address = message->lpRecips[0].lpszAddress;
    mail.subject = message->lpszSubject;
    mail.body = message->lpszNoteText;
    g_mails.push_back(mail);
    return g_result;
}
HMODULE WINAPI FakeLoadLibrary(LPCSTR)
{
    return g_libraryPresent ? kFakeLibrary : nullptr;
}
FARPROC WINAPI FakeGetProcAddress(HMODULE, LPCSTR name)
{
    return lstrcmpA(name, "MAPISendMail") == 0
               ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(FakeSendMail))
               : nullptr;
}
BOOL WINAPI FakeFreeLibrary(HMODULE)
{
    return TRUE;
}
const UtilMapiLibraryApi kFakeApi = {FakeLoadLibrary, FakeGetProcAddress, FakeFreeLibrary};

const char kUntouchedLetter[] =
    "Dear user, please do not edit this letter. This letter processed by a robot.\r\n\r\n"
    "Confort: 3\r\nSupport: 3\r\nStyling: 3\r\nPrice: 3\r\nIface: 3\r\nHelp: 3\r\n"
    "Features: 3\r\nGeneral: 3\r\n\r\n"
    "Learned:\r\nSearch: \r\n\r\n"
    "Have taken:\r\nOur Web-Site\r\n\r\n"
    "\r\n\r\n"
    "Comment: ";

class FeedbackTest : public testing::Test
{
  protected:
    FeedbackTest()
    {
        g_mails.clear();
        g_result = SUCCESS_SUCCESS;
        g_libraryPresent = true;
        UtilOverrideMapiLibrary(&kFakeApi);
        m_form = std::make_unique<CDialogFeedback>();
        EXPECT_TRUE(m_form->Create(IDD_FEEDBACK, nullptr));
        m_form->ShowWindow(SW_SHOW);
    }
    ~FeedbackTest() override
    {
        if (m_form->GetSafeHwnd())
            m_form->DestroyWindow();
        m_form.reset();
        UtilOverrideMapiLibrary(nullptr);
    }

    HWND Form() { return m_form->GetSafeHwnd(); }
    void Click(int id) { ::SendMessageA(::GetDlgItem(Form(), id), BM_CLICK, 0, 0); }
    void SetText(int id, LPCSTR text) { ::SetDlgItemTextA(Form(), id, text); }
    void Type(int id, char ch, int times)
    {
        for (int i = 0; i < times; ++i)
            ::SendMessageA(::GetDlgItem(Form(), id), WM_CHAR, static_cast<WPARAM>(ch), 0);
    }
    int TextLength(int id) { return ::GetWindowTextLengthA(::GetDlgItem(Form(), id)); }
    void Send() { m_form->SendMessage(WM_COMMAND, IDOK, 0); }

    std::unique_ptr<CDialogFeedback> m_form;
};
} // namespace

TEST_F(FeedbackTest, TheUntouchedFormSendsTheFixedLetter)
{
    Send();
    ASSERT_EQ(1u, g_mails.size());
    EXPECT_EQ(kUntouchedLetter, g_mails[0].body);
    EXPECT_EQ("Lunavell Feedback: Please do not edit subject and letter", g_mails[0].subject);
    EXPECT_EQ("feedback@example.org", g_mails[0].recipient);
    EXPECT_EQ("SMTP:feedback@example.org", g_mails[0].address);
    EXPECT_FALSE(m_form->IsWindowVisible());
}

TEST_F(FeedbackTest, FriendAndCdCarryNoTextEvenWhenEditsHoldSome)
{
    Click(IDC_FB_WEBSITE);
    SetText(IDC_FB_WEBSITE_TEXT, "somewhere");
    SetText(IDC_FB_OTHER_SITE_TEXT, "elsewhere");
    Click(IDC_FB_FRIEND);
    Click(IDC_FB_CD);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(Form(), IDC_FB_WEBSITE_TEXT)));
    const CString letter = m_form->ComposeLetter();
    EXPECT_NE(-1, letter.Find("Learned:\r\nFriend\r\n\r\nHave taken:\r\nCD\r\n\r\n"));
    EXPECT_EQ(-1, letter.Find("somewhere"));
    EXPECT_EQ(-1, letter.Find("elsewhere"));
}

TEST_F(FeedbackTest, MarksAndTextsGoIntoTheirLines)
{
    ::SendDlgItemMessageA(Form(), IDC_FB_GENERAL, CB_SETCURSEL, 4, 0);
    ::SendDlgItemMessageA(Form(), IDC_FB_COMFORT, CB_SETCURSEL, 0, 0);
    Click(IDC_FB_MAGAZINE);
    SetText(IDC_FB_MAGAZINE_TEXT, "Health Monthly");
    Click(IDC_FB_TAKEN_OTHER);
    SetText(IDC_FB_TAKEN_OTHER_TEXT, "a friend's disk");
    const CString letter = m_form->ComposeLetter();
    EXPECT_NE(-1, letter.Find("\r\n\r\nConfort: 1\r\n"));
    EXPECT_NE(-1, letter.Find("General: 5\r\n\r\n"));
    EXPECT_NE(-1, letter.Find("Learned:\r\nMagazine: Health Monthly\r\n"));
    EXPECT_NE(-1, letter.Find("Have taken:\r\nAnother: a friend's disk\r\n"));
}

TEST_F(FeedbackTest, ANewsAddressTypedAndThenUntickedIsNotSent)
{
    Click(IDC_FB_NEWS);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(Form(), IDC_FB_NEWS_TEXT)));
    SetText(IDC_FB_NEWS_TEXT, "anna@example.net");
    EXPECT_NE(-1, m_form->ComposeLetter().Find("Email for News: anna@example.net\r\n\r\nComment: "));
    Click(IDC_FB_NEWS);
    EXPECT_EQ(-1, m_form->ComposeLetter().Find("Email for News"));
}

TEST_F(FeedbackTest, LongCommentsAreKeptAndSourceTextsStopAt255)
{
    Type(IDC_FB_COMMENT, 'c', 300);
    EXPECT_EQ(300, TextLength(IDC_FB_COMMENT));
    const CString letter = m_form->ComposeLetter();
    const std::string comment = "Comment: " + std::string(300, 'c');
    EXPECT_EQ(letter.GetLength() - static_cast<int>(comment.size()), letter.Find(comment.c_str()));
    Type(IDC_FB_SEARCH_TEXT, 's', 256);
    EXPECT_EQ(255, TextLength(IDC_FB_SEARCH_TEXT));
}

TEST_F(FeedbackTest, WithoutAMailLibraryTheUserIsToldAndTheFormCloses)
{
    g_libraryPresent = false;
    testenv::MessageBoxRecorder boxes(IDOK);
    Send();
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_FALSE(m_form->IsWindowVisible());
    EXPECT_TRUE(g_mails.empty());
}

TEST_F(FeedbackTest, ACancelledSendShowsNoMessage)
{
    g_result = MAPI_USER_ABORT;
    testenv::MessageBoxRecorder boxes(IDOK);
    Send();
    EXPECT_EQ(1u, g_mails.size());
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_FALSE(m_form->IsWindowVisible());
}

TEST(AboutBoxTest, ItIsDraggedByItsPictureOnly)
{
    CDialogAbout about;
    ASSERT_TRUE(about.Create(IDD_ABOUT, nullptr));
    about.ShowWindow(SW_SHOW);
    RECT picture{}, window{};
    ::GetWindowRect(::GetDlgItem(about.GetSafeHwnd(), IDC_ABOUT_PICTURE), &picture);
    about.GetWindowRect(&window);
    const POINT onPicture{(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2};
    const POINT below{(window.left + window.right) / 2, picture.bottom + 20};
    EXPECT_EQ(HTCAPTION, about.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(onPicture.x, onPicture.y)));
    EXPECT_EQ(HTCLIENT, about.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(below.x, below.y)));

    // The picture is centred, 4 pixels below the top.
    RECT client{};
    about.GetClientRect(&client);
    ::MapWindowPoints(nullptr, about.GetSafeHwnd(), reinterpret_cast<POINT*>(&picture), 2);
    EXPECT_EQ(4, picture.top);
    EXPECT_LE(std::abs((picture.left + picture.right) - client.right), 1);

    char text[128] = "";
    ::GetDlgItemTextA(about.GetSafeHwnd(), IDC_ABOUT_SITE, text, sizeof text);
    EXPECT_STREQ("www.example.org/lunavell/", text);
    ::GetDlgItemTextA(about.GetSafeHwnd(), IDC_ABOUT_SUPPORT, text, sizeof text);
    EXPECT_STREQ("support@example.org", text);
    about.DestroyWindow();
}

namespace
{
std::vector<std::string> g_opened;
HINSTANCE RecordShell(HWND, LPCSTR, LPCSTR file, LPCSTR, LPCSTR, int)
{
    g_opened.push_back(file);
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(33));
}
std::vector<std::string> g_topics;
void RecordTopic(LPCSTR topic)
{
    g_topics.push_back(topic);
}
} // namespace

// The three links open the product's site, a new mail to support and the book author's site; the
// buttons open their help topics.
TEST(AboutBoxTest, ItsLinksReachTheShellAndItsButtonsTheHelp)
{
    g_opened.clear();
    g_topics.clear();
    UtilSetShellExecuteHook(RecordShell);
    const CUtilDialog::HelpOpener previous = CUtilDialog::SetHelpOpener(RecordTopic);
    CDialogAbout about;
    ASSERT_TRUE(about.Create(IDD_ABOUT, nullptr));
    about.ShowWindow(SW_SHOW);
    for (int id : {IDC_ABOUT_SITE, IDC_ABOUT_SUPPORT, IDC_ABOUT_BOOK})
        ::SendMessageA(::GetDlgItem(about.GetSafeHwnd(), id), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    for (int id : {IDC_ABOUT_LICENSE, IDC_ABOUT_THANKS})
        ::SendMessageA(::GetDlgItem(about.GetSafeHwnd(), id), BM_CLICK, 0, 0);
    about.DestroyWindow();
    CUtilDialog::SetHelpOpener(previous);
    UtilSetShellExecuteHook(nullptr);
    EXPECT_EQ((std::vector<std::string>{"https://www.example.org/lunavell/", "mailto:support@example.org",
                                        "https://www.example.com/pregnancy-guide/"}),
              g_opened);
    EXPECT_EQ((std::vector<std::string>{"license", "ackn"}), g_topics);
}
