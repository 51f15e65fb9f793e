// The mail sender with a fake mail library that records what reaches the client, and once with the
// system's own library.
#include "util/UtilMapi.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <mapi.h>

#include "classlib/App.h"
#include "tests/support/MessagePump.h"

namespace
{
const HMODULE kFakeLibrary = reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x4D410000));

std::string Text(LPCSTR text)
{
    return text ? text : "(null)";
}

// What the fake client saw: the call's arguments and the program's windows while it ran. Fields start
// away from what the sender must give, so that one it leaves out shows.
struct ClientCall
{
    LHANDLE session = 1;
    ULONG_PTR parent = 1;
    FLAGS flags = 0;
    ULONG reserved = 1;
    ULONG messageReserved = 1;
    std::string subject, body, messageType, dateReceived, conversation;
    FLAGS messageFlags = 1;
    bool originator = true;
    ULONG recipientCount = 0;
    ULONG recipientReserved = 1;
    ULONG recipientClass = 0;
    std::string recipientName, recipientAddress;
    ULONG entryIdSize = 1;
    bool entryId = true;
    ULONG fileCount = 1;
    bool files = true;

    HWND capture = NULL;
    HWND focus = NULL;
    BOOL mainEnabled = TRUE;
    BOOL modelessEnabled = TRUE;
    // After the client's own dialog enabled its parent again on closing.
    BOOL parentEnabledAfterClientDialog = TRUE;
};

struct FakeMailSystem
{
    bool libraryPresent = true;
    bool entryPresent = true;
    ULONG result = SUCCESS_SUCCESS;
    std::vector<std::string> loaded;
    std::vector<std::string> lookedUp;
    std::vector<HMODULE> freed;
    std::vector<ClientCall> calls;
    HWND main = NULL;
    HWND modeless = NULL;
};

FakeMailSystem* g_mail = nullptr;

ULONG WINAPI FakeSendMail(LHANDLE session, ULONG_PTR parent, lpMapiMessage message, FLAGS flags,
                          ULONG reserved)
{
    ClientCall call;
    call.session = session;
    call.parent = parent;
    call.flags = flags;
    call.reserved = reserved;
    call.messageReserved = message->ulReserved;
    call.subject = Text(message->lpszSubject);
    call.body = Text(message->lpszNoteText);
    call.messageType = Text(message->lpszMessageType);
    call.dateReceived = Text(message->lpszDateReceived);
    call.conversation = Text(message->lpszConversationID);
    call.messageFlags = message->flFlags;
    call.originator = message->lpOriginator != nullptr;
    call.recipientCount = message->nRecipCount;
    if (message->nRecipCount == 1 && message->lpRecips)
    {
        const MapiRecipDesc& recipient = message->lpRecips[0];
        call.recipientReserved = recipient.ulReserved;
        call.recipientClass = recipient.ulRecipClass;
        call.recipientName = Text(recipient.lpszName);
        call.recipientAddress = Text(recipient.lpszAddress);
        call.entryIdSize = recipient.ulEIDSize;
        call.entryId = recipient.lpEntryID != nullptr;
    }
    call.fileCount = message->nFileCount;
    call.files = message->lpFiles != nullptr;

    call.capture = GetCapture();
    call.focus = GetFocus();
    call.mainEnabled = g_mail->main ? IsWindowEnabled(g_mail->main) : TRUE;
    call.modelessEnabled = g_mail->modeless ? IsWindowEnabled(g_mail->modeless) : TRUE;
    HWND parentWindow = reinterpret_cast<HWND>(parent);
    if (parentWindow)
    {
        // The client's modal dialog comes and goes.
        HWND dialog = CreateWindowExA(0, "STATIC", "client", WS_POPUP | WS_VISIBLE, 40, 40, 80, 60,
                                      parentWindow, NULL, GetModuleHandleA(NULL), NULL);
        EnableWindow(parentWindow, FALSE);
        SetActiveWindow(dialog);
        EnableWindow(parentWindow, TRUE);
        DestroyWindow(dialog);
        call.parentEnabledAfterClientDialog = IsWindowEnabled(parentWindow);
    }
    g_mail->calls.push_back(call);
    return g_mail->result;
}

HMODULE WINAPI FakeLoadLibrary(LPCSTR name)
{
    g_mail->loaded.push_back(Text(name));
    return g_mail->libraryPresent ? kFakeLibrary : NULL;
}

FARPROC WINAPI FakeGetProcAddress(HMODULE module, LPCSTR name)
{
    g_mail->lookedUp.push_back(Text(name));
    if (module != kFakeLibrary || !g_mail->entryPresent)
        return NULL;
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(FakeSendMail));
}

BOOL WINAPI FakeFreeLibrary(HMODULE module)
{
    g_mail->freed.push_back(module);
    return TRUE;
}

const UtilMapiLibraryApi kFakeApi = {FakeLoadLibrary, FakeGetProcAddress, FakeFreeLibrary};

struct Box
{
    std::string text;
    UINT type;
};

// A visible top-level window of the test; owned pop-ups stand in for dialogs.
HWND CreateTopLevel(LPCSTR title, HWND owner)
{
    return CreateWindowExA(0, "STATIC", title, WS_POPUP | WS_VISIBLE, 20, 20, 120, 80, owner, NULL,
                           GetModuleHandleA(NULL), NULL);
}

class MailSenderTest : public testing::Test
{
  protected:
    MailSenderTest()
    {
        g_mail = &m_mail;
        UtilOverrideMapiLibrary(&kFakeApi);
        AfxSetMessageBoxHook(
            [this](LPCSTR text, UINT type)
            {
                m_boxes.push_back({Text(text), type});
                return IDOK;
            });
        m_savedMain = AfxGetApp()->m_pMainWnd;
    }

    ~MailSenderTest() override
    {
        AfxGetApp()->m_pMainWnd = m_savedMain;
        if (m_main.m_hWnd)
            m_main.Detach();
        for (HWND window : m_windows)
            DestroyWindow(window);
        AfxSetMessageBoxHook([](LPCSTR, UINT) { return IDOK; });
        UtilOverrideMapiLibrary(nullptr);
        g_mail = nullptr;
    }

    HWND Window(LPCSTR title, HWND owner = NULL)
    {
        HWND window = CreateTopLevel(title, owner);
        m_windows.push_back(window);
        return window;
    }

    // The main window with a modeless pop-up that was active before the owner dialog.
    void OpenWindows()
    {
        m_mail.main = Window("main");
        m_main.Attach(m_mail.main);
        AfxGetApp()->m_pMainWnd = &m_main;
        m_mail.modeless = Window("modeless", m_mail.main);
        m_owner = Window("owner", m_mail.main);
        SetActiveWindow(m_mail.modeless);
        SetActiveWindow(m_owner);
        PumpPending();
    }

    void ExpectBoxes(const std::vector<std::string>& texts)
    {
        ASSERT_EQ(texts.size(), m_boxes.size());
        for (size_t i = 0; i < texts.size(); ++i)
        {
            EXPECT_EQ(texts[i], m_boxes[i].text);
            EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), m_boxes[i].type);
        }
    }

    FakeMailSystem m_mail;
    std::vector<Box> m_boxes;
    CWnd m_main;
    HWND m_owner = NULL;

  private:
    CWnd* m_savedMain = nullptr;
    std::vector<HWND> m_windows;
};

TEST_F(MailSenderTest, TheClientGetsOneRecipientTheSubjectAndTheBodyWithItsDialogs)
{
    OpenWindows();
    {
        CUtilMapi mapi;
        EXPECT_TRUE(mapi.SendMail("cycles@lunavell.example", "Lunavell Question", ""));
        EXPECT_TRUE(mapi.SendMail("a b@c", "Lunavell Feedback: Please do not edit subject and letter",
                                  "Line one\r\nLine two"));
    }

    ASSERT_EQ(2u, m_mail.calls.size());
    const ClientCall& question = m_mail.calls[0];
    EXPECT_EQ(0u, question.session);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(m_owner), question.parent);
    EXPECT_EQ(9u, question.flags);
    EXPECT_EQ(0u, question.reserved);
    EXPECT_EQ(0u, question.messageReserved);
    EXPECT_EQ("Lunavell Question", question.subject);
    EXPECT_EQ("", question.body);
    EXPECT_EQ("(null)", question.messageType);
    EXPECT_EQ("(null)", question.dateReceived);
    EXPECT_EQ("(null)", question.conversation);
    EXPECT_EQ(0u, question.messageFlags);
    EXPECT_FALSE(question.originator);
    EXPECT_EQ(1u, question.recipientCount);
    EXPECT_EQ(0u, question.recipientReserved);
    EXPECT_EQ(static_cast<ULONG>(MAPI_TO), question.recipientClass);
    EXPECT_EQ("cycles@lunavell.example", question.recipientName);
    EXPECT_EQ("SMTP:cycles@lunavell.example", question.recipientAddress);
    EXPECT_EQ(0u, question.entryIdSize);
    EXPECT_FALSE(question.entryId);
    EXPECT_EQ(0u, question.fileCount);
    EXPECT_FALSE(question.files);

    // The address text goes through unchanged, whatever it holds.
    const ClientCall& feedback = m_mail.calls[1];
    EXPECT_EQ("a b@c", feedback.recipientName);
    EXPECT_EQ("SMTP:a b@c", feedback.recipientAddress);
    EXPECT_EQ("Lunavell Feedback: Please do not edit subject and letter", feedback.subject);
    EXPECT_EQ("Line one\r\nLine two", feedback.body);

    // Loaded on the first call, kept for the second, freed with the sender.
    EXPECT_EQ(std::vector<std::string>{"MAPI32.DLL"}, m_mail.loaded);
    EXPECT_EQ((std::vector<std::string>{"MAPISendMail", "MAPISendMail"}), m_mail.lookedUp);
    EXPECT_EQ(std::vector<HMODULE>{kFakeLibrary}, m_mail.freed);
    ExpectBoxes({});
}

TEST_F(MailSenderTest, CancelAndFailedLogOnAreNoFailureButOtherClientErrorsAre)
{
    const struct
    {
        ULONG code;
        BOOL result;
        bool box;
    } cases[] = {
        {SUCCESS_SUCCESS, TRUE, false},
        {MAPI_USER_ABORT, TRUE, false},
        {MAPI_E_LOGIN_FAILURE, TRUE, false},
        {MAPI_E_FAILURE, FALSE, true},
        {MAPI_E_INSUFFICIENT_MEMORY, FALSE, true},
        {MAPI_E_UNKNOWN_RECIPIENT, FALSE, true},
        {0xFFFFFFFFu, FALSE, true},
    };
    CUtilMapi mapi;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        m_boxes.clear();
        m_mail.result = c.code;
        EXPECT_EQ(c.result, mapi.SendMail("cycles@lunavell.example", "Lunavell Question", ""));
        if (c.box)
            ExpectBoxes({"Send Mail failed to send message."});
        else
            ExpectBoxes({});
    }
}

TEST_F(MailSenderTest, WithoutTheMailLibraryEveryAttemptSaysSoAndTriesAgain)
{
    OpenWindows();
    m_mail.libraryPresent = false;
    {
        CUtilMapi mapi;
        EXPECT_FALSE(mapi.SendMail("cycles@lunavell.example", "Lunavell Question", ""));
        EXPECT_FALSE(mapi.SendMail("cycles@lunavell.example", "Lunavell Question", ""));
        ExpectBoxes({"Unable to load mail system support.", "Unable to load mail system support."});
        EXPECT_EQ((std::vector<std::string>{"MAPI32.DLL", "MAPI32.DLL"}), m_mail.loaded);

        // The library that turns up later is used.
        m_boxes.clear();
        m_mail.libraryPresent = true;
        EXPECT_TRUE(mapi.SendMail("cycles@lunavell.example", "Lunavell Question", ""));
        ExpectBoxes({});
    }
    EXPECT_EQ(1u, m_mail.calls.size());
    EXPECT_EQ(std::vector<HMODULE>{kFakeLibrary}, m_mail.freed);
    EXPECT_TRUE(IsWindowEnabled(m_mail.main));
    EXPECT_TRUE(IsWindowEnabled(m_owner));
}

TEST_F(MailSenderTest, ALibraryWithoutTheEntryIsInvalidAndStaysLoadedUntilTheSenderGoes)
{
    m_mail.entryPresent = false;
    {
        CUtilMapi mapi;
        EXPECT_FALSE(mapi.SendMail("cycles@lunavell.example", "Lunavell Question", ""));
        EXPECT_FALSE(mapi.SendMail("cycles@lunavell.example", "Lunavell Question", ""));
        ExpectBoxes({"Mail system DLL is invalid.", "Mail system DLL is invalid."});
        EXPECT_EQ(std::vector<std::string>{"MAPI32.DLL"}, m_mail.loaded);
        EXPECT_TRUE(m_mail.freed.empty());
    }
    EXPECT_TRUE(m_mail.calls.empty());
    EXPECT_EQ(std::vector<HMODULE>{kFakeLibrary}, m_mail.freed);
}

TEST_F(MailSenderTest, TheProgramIsOutOfReachDuringTheCallAndBackAfterItWhateverTheResult)
{
    OpenWindows();
    HWND disabledModeless = Window("disabled modeless", m_mail.main);
    EnableWindow(disabledModeless, FALSE);
    SetActiveWindow(m_owner);
    ASSERT_EQ(m_owner, GetLastActivePopup(m_mail.main));

    CUtilMapi mapi;
    for (ULONG code : {static_cast<ULONG>(SUCCESS_SUCCESS), static_cast<ULONG>(MAPI_E_FAILURE)})
    {
        SCOPED_TRACE(code);
        m_mail.calls.clear();
        m_mail.result = code;
        mapi.SendMail("cycles@lunavell.example", "Lunavell Question", "");

        ASSERT_EQ(1u, m_mail.calls.size());
        const ClientCall& call = m_mail.calls[0];
        EXPECT_EQ(reinterpret_cast<ULONG_PTR>(m_owner), call.parent);
        EXPECT_EQ(m_owner, call.capture);
        EXPECT_EQ(NULL, call.focus);
        EXPECT_FALSE(call.mainEnabled);
        EXPECT_FALSE(call.modelessEnabled);
        EXPECT_FALSE(call.parentEnabledAfterClientDialog);

        EXPECT_EQ(NULL, GetCapture());
        EXPECT_TRUE(IsWindowEnabled(m_owner));
        EXPECT_EQ(m_owner, GetActiveWindow());
        EXPECT_EQ(m_owner, GetFocus());
        EXPECT_TRUE(IsWindowEnabled(m_mail.main));
        EXPECT_TRUE(IsWindowEnabled(m_mail.modeless));
        EXPECT_FALSE(IsWindowEnabled(disabledModeless));
    }
}

TEST_F(MailSenderTest, UnderAModalDialogTheDialogOwnsTheClientAndTheMainWindowStaysDisabled)
{
    OpenWindows();
    // What a modal run does to its owner.
    EnableWindow(m_mail.main, FALSE);

    CUtilMapi mapi;
    EXPECT_TRUE(mapi.SendMail("cycles@lunavell.example", "Lunavell Feedback", "letter"));

    ASSERT_EQ(1u, m_mail.calls.size());
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(m_owner), m_mail.calls[0].parent);
    EXPECT_FALSE(IsWindowEnabled(m_mail.main));
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    EXPECT_TRUE(IsWindowEnabled(m_mail.modeless));
}

TEST_F(MailSenderTest, TheMainWindowWithoutPopupsOwnsTheClient)
{
    m_mail.main = Window("main");
    m_main.Attach(m_mail.main);
    AfxGetApp()->m_pMainWnd = &m_main;
    SetActiveWindow(m_mail.main);

    CUtilMapi mapi;
    EXPECT_TRUE(mapi.SendMail("cycles@lunavell.example", "Lunavell Question", ""));

    ASSERT_EQ(1u, m_mail.calls.size());
    const ClientCall& call = m_mail.calls[0];
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(m_mail.main), call.parent);
    EXPECT_EQ(m_mail.main, call.capture);
    EXPECT_FALSE(call.parentEnabledAfterClientDialog);
    EXPECT_TRUE(IsWindowEnabled(m_mail.main));
    EXPECT_EQ(m_mail.main, GetActiveWindow());
    EXPECT_EQ(NULL, GetCapture());
}

TEST_F(MailSenderTest, WithoutAMainWindowTheClientHasNoParent)
{
    AfxGetApp()->m_pMainWnd = nullptr;

    CUtilMapi mapi;
    EXPECT_TRUE(mapi.SendMail("cycles@lunavell.example", "Lunavell Question", ""));

    ASSERT_EQ(1u, m_mail.calls.size());
    EXPECT_EQ(0u, m_mail.calls[0].parent);
    EXPECT_EQ(NULL, m_mail.calls[0].capture);
}
} // namespace
