/*
 * Runs a shell command under Wine and collects its output by way of files. LinuxCommandOutput has
 * UnixPath turn its file names into Linux paths, starts the shell, polls until the finished file
 * appears, then reads it with ReadFileBytes and deletes it.
 */
#include "tests/support/LinuxSide.h"

#include <windows.h>

#include <cstdio>

CString ReadFileBytes(const CString& path)
{
    CString text;
    if (FILE* file = fopen(path, "rb"))
    {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
            text += CString(buffer, static_cast<int>(n));
        fclose(file);
    }
    return text;
}

CString UnixPath(const CString& path)
{
    typedef char*(CDECL * UnixFileName)(LPCWSTR);
    // Looked up at run time because only Wine's kernel32 exports it; elsewhere the pointer is null
    // and the path comes back empty.
    const auto toUnix = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    wchar_t wide[MAX_PATH] = L"";
    if (toUnix == nullptr || ::MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH) == 0)
        return "";
    char* unixPath = toUnix(wide);
    if (unixPath == nullptr)
        return "";
    // Copied before the string, which Wine allocated on the process heap, is freed.
    const CString result = unixPath;
    ::HeapFree(::GetProcessHeap(), 0, unixPath);
    return result;
}

CString LinuxCommandOutput(const CString& command, const CString& outputBase)
{
    // Wine cannot wait for a Linux process: the output is written under another name and renamed once
    // complete.
    const CString part = outputBase + ".part";
    // An output file left from an earlier run would end the wait at once with old text, so it is
    // deleted before the start.
    const CString out = outputBase + ".out";
    ::DeleteFileA(out);
    CString shell;
    // The && renames only after success, so a failing command never yields the .out file and the
    // caller waits the full time. The command stands inside double quotes, so any of its own need
    // escaping.
    shell.Format("sh -c \"%s > '%s' && mv '%s' '%s'\"", static_cast<LPCSTR>(command),
                 static_cast<LPCSTR>(UnixPath(part)), static_cast<LPCSTR>(UnixPath(part)),
                 static_cast<LPCSTR>(UnixPath(out)));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA("/bin/sh", shell.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return "";
    shell.ReleaseBuffer();
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // 300 looks, 100 ms apart, make up the half minute.
    for (int i = 0; i < 300 && ::GetFileAttributesA(out) == INVALID_FILE_ATTRIBUTES; ++i)
        ::Sleep(100);
    const CString text = ReadFileBytes(out);
    ::DeleteFileA(out);
    ::DeleteFileA(part);
    return text;
}
