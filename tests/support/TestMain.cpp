// Entry point of every test program: one application object, a temporary
// program folder and a registry profile of the test program's own.
#include "tests/support/TestEnvironment.h"

#include "tests/support/TestProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace
{
CString g_programFolder;

int DefaultMessageBoxAnswer(LPCSTR, UINT)
{
    return IDOK;
}

CString MakeProgramFolder()
{
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    char exe[MAX_PATH];
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    CString name = exe;
    name = name.Mid(name.ReverseFind('\\') + 1);
    CString folder;
    folder.Format("%slunavell-%s-%lu\\", temp, static_cast<LPCSTR>(name), ::GetCurrentProcessId());
    // Wine gives process ids out again after a restart of its server: what a run that was stopped
    // left under this name (calendars, settings files) must not meet this run's tests.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(std::string(folder)), ignored);
    ::CreateDirectoryA(folder, nullptr);
    return folder;
}
} // namespace

namespace testenv
{
CString ProgramFolder()
{
    return g_programFolder;
}

void ClearSettings()
{
    CString key;
    key.Format("Software\\%s\\%s", AfxGetApp()->m_pszRegistryKey, AfxGetApp()->m_pszProfileName);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, key);
}

MessageBoxRecorder::MessageBoxRecorder(int answer)
{
    AfxSetMessageBoxHook([this, answer](LPCSTR text, UINT) {
        m_texts.push_back(text);
        return answer;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    AfxSetMessageBoxHook(DefaultMessageBoxAnswer);
}
} // namespace testenv

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

    // Each test program keeps its settings apart, since ctest runs them side by side.
    char exe[MAX_PATH];
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    CString profile = exe;
    profile = profile.Mid(profile.ReverseFind('\\') + 1);
    profile = "LunavellTest-" + profile.Left(profile.Find('.'));
    // The application's own tests made its object before; InitInstance never runs.
    std::unique_ptr<CWinApp> plainApp;
    if (AfxGetApp() == nullptr)
        plainApp = std::make_unique<CWinApp>();
    CWinApp& app = *AfxGetApp();
    free(const_cast<LPSTR>(app.m_pszAppName));
    app.m_pszAppName = _strdup(profile);
    app.SetRegistryKey("Korvane");

    g_programFolder = MakeProgramFolder();
    testenv::PrepareFloors();
    AfxSetMessageBoxHook(DefaultMessageBoxAnswer);

    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(std::string(g_programFolder)), ignored);
    return result;
}
