#include "tests/support/TestPdf.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "classlib/App.h"

CString DefaultPrinter()
{
    char printer[256] = "";
    DWORD size = sizeof printer;
    return ::GetDefaultPrinterA(printer, &size) ? printer : "";
}

CString WhyNoPdfPrinter(CString& folder)
{
    if (DefaultPrinter().IsEmpty())
        return "no printer";
    folder = PdfFolder();
    if (folder.IsEmpty())
        return "the printer's output folder is not known here";
    return "";
}

CString UniqueJobName(LPCSTR prefix)
{
    static int serial = 0;
    CString name;
    name.Format("%s%lu%lu%d", prefix, ::GetCurrentProcessId(), ::GetTickCount(), ++serial);
    return name;
}

ScopedAppName::ScopedAppName(LPCSTR name) : m_old(AfxGetApp()->m_pszAppName)
{
    AfxGetApp()->m_pszAppName = _strdup(name);
}

ScopedAppName::~ScopedAppName()
{
    free(const_cast<char*>(AfxGetApp()->m_pszAppName));
    AfxGetApp()->m_pszAppName = m_old;
}

CString PdfFolder()
{
    char home[MAX_PATH] = "";
    if (::GetEnvironmentVariableA("WINEHOMEDIR", home, MAX_PATH) == 0)
        return "";
    CString folder = home;
    if (folder.Left(4) == "\\??\\")
        folder = folder.Mid(4);
    return folder + "\\PDF\\";
}

namespace
{
// Z:\a\b -> /a/b
CString UnixPath(const CString& path)
{
    CString unixPath = path.Mid(2);
    unixPath.Replace('\\', '/');
    return unixPath;
}

LONGLONG FileSize(LPCSTR path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

} // namespace

CString WaitForJobFile(const CString& folder, const CString& jobName, const FILETIME* since)
{
    LONGLONG lastSize = -1;
    int steady = 0;
    for (int i = 0; i < 300; ++i, ::Sleep(100))
    {
        WIN32_FIND_DATAA found;
        HANDLE search = ::FindFirstFileA(folder + jobName + "*.pdf", &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        bool match = since == nullptr || ::CompareFileTime(&found.ftLastWriteTime, since) >= 0;
        while (!match && ::FindNextFileA(search, &found))
            match = ::CompareFileTime(&found.ftLastWriteTime, since) >= 0;
        ::FindClose(search);
        if (!match)
            continue;
        const CString path = folder + found.cFileName;
        const LONGLONG size = FileSize(path);
        steady = size > 0 && size == lastSize ? steady + 1 : 0;
        if (steady == 5)
            return path;
        lastSize = size;
    }
    return "";
}

namespace
{
// pdftotext is a Linux program that Wine starts itself. Wine cannot wait for a Linux process, so the text is
// written under another name and renamed once complete.
CString ConvertPdf(const CString& pdf, LPCSTR options)
{
    const CString base = pdf.Left(pdf.GetLength() - 4);
    const CString part = base + ".part";
    const CString out = base + ".txt";
    CString command;
    command.Format("sh -c \"pdftotext %s '%s' '%s' && mv '%s' '%s'\"", options,
                   static_cast<LPCSTR>(UnixPath(pdf)), static_cast<LPCSTR>(UnixPath(part)),
                   static_cast<LPCSTR>(UnixPath(part)), static_cast<LPCSTR>(UnixPath(out)));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA("/bin/sh", command.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return "";
    command.ReleaseBuffer();
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    for (int i = 0; i < 300 && ::GetFileAttributesA(out) == INVALID_FILE_ATTRIBUTES; ++i)
        ::Sleep(100);
    CString text;
    if (FILE* file = fopen(out, "rb"))
    {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
            text += CString(buffer, static_cast<int>(n));
        fclose(file);
    }
    ::DeleteFileA(out);
    ::DeleteFileA(part);
    return text;
}

double AttributeOf(const CString& tag, LPCSTR name)
{
    const CString key = CString(name) + "=\"";
    const int at = tag.Find(key);
    return at < 0 ? 0.0 : atof(tag.Mid(at + key.GetLength()));
}
} // namespace

CString PdfText(const CString& pdf)
{
    return ConvertPdf(pdf, "");
}

std::vector<PdfWord> PdfWords(const CString& pdf, double& pageHeight)
{
    const CString html = ConvertPdf(pdf, "-bbox");
    std::vector<PdfWord> words;
    pageHeight = 0;
    int page = 0;
    for (int at = 0;;)
    {
        const int open = html.Find('<', at);
        if (open < 0)
            break;
        const int close = html.Find('>', open);
        if (close < 0)
            break;
        const CString tag = html.Mid(open, close - open + 1);
        at = close + 1;
        if (tag.Left(6) == "<page ")
        {
            ++page;
            if (pageHeight == 0)
                pageHeight = AttributeOf(tag, "height");
        }
        else if (tag.Left(6) == "<word ")
        {
            const int end = html.Find("</word>", at);
            if (end < 0)
                break;
            words.push_back({page, html.Mid(at, end - at), AttributeOf(tag, "xMin"), AttributeOf(tag, "yMin"),
                             AttributeOf(tag, "xMax"), AttributeOf(tag, "yMax")});
            at = end;
        }
    }
    return words;
}

CString WaitForPrintedText(const CString& folder, const FILETIME& since, const CString& holding,
                           DWORD timeoutMs)
{
    std::vector<CString> others;
    const DWORD start = ::GetTickCount();
    for (;; ::Sleep(100))
    {
        std::vector<CString> names;
        WIN32_FIND_DATAA found;
        HANDLE search = ::FindFirstFileA(folder + "Lunavell-job*.pdf", &found);
        if (search != INVALID_HANDLE_VALUE)
        {
            do
                if (::CompareFileTime(&found.ftLastWriteTime, &since) >= 0)
                    names.push_back(found.cFileName);
            while (::FindNextFileA(search, &found));
            ::FindClose(search);
        }
        for (const CString& name : names)
        {
            if (std::find(others.begin(), others.end(), name) != others.end())
                continue;
            const CString pdf = WaitForJobFile(folder, name.Left(name.GetLength() - 4), &since);
            const CString printed = pdf.IsEmpty() ? CString() : PdfText(pdf);
            if (printed.Find(holding) >= 0)
            {
                ::DeleteFileA(pdf);
                return printed;
            }
            if (!printed.IsEmpty())
                others.push_back(name);
        }
        if (::GetTickCount() - start >= timeoutMs)
            return "";
    }
}
