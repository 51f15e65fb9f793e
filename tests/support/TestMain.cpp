// Entry point of every test program: one application object, a temporary
// program folder and a registry profile of the test program's own.
#include "tests/support/TestEnvironment.h"

#include "app/AppAccess.h"
#include "app/Application.h"
#include "util/UtilFiles.h"
#include "util/UtilPath.h"

#include <gtest/gtest.h>

#include <new>

namespace
{
// The application object of the tests; InitInstance never runs.
CApplication g_testApp;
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

void UseDefaultProgramFolder()
{
    UtilOverrideProgramPath(g_programFolder + "Lunavell.exe");
}

void ClearSettings()
{
    CString key;
    key.Format("Software\\%s\\%s", g_testApp.m_pszRegistryKey, g_testApp.m_pszProfileName);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, key);
}

void ResetCurrentCalendar()
{
    CCalendar* calendar = GetCurrentCalendar();
    calendar->~CCalendar();
    new (calendar) CCalendar();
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
    free(const_cast<LPSTR>(g_testApp.m_pszAppName));
    g_testApp.m_pszAppName = _strdup(profile);
    g_testApp.SetRegistryKey("Korvane");

    g_programFolder = MakeProgramFolder();
    testenv::UseDefaultProgramFolder();
    AfxSetMessageBoxHook(DefaultMessageBoxAnswer);

    const int result = RUN_ALL_TESTS();
    UtilShellDelete(g_programFolder.Left(g_programFolder.GetLength() - 1), FALSE);
    return result;
}
