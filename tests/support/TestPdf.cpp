/*
 * Tests print to the machine's default printer and read the resulting PDF back from its output
 * folder, as plain text or as placed words. WhyNoPdfPrinter tells whether that can work and
 * supplies the folder. A PrinterTurn held around the printing keeps other build trees out and
 * gives the start time by which the waiting functions tell new files from old ones.
 * WaitForPrintedFile lists candidates, lets WaitForJobFile wait until each is complete, and then
 * searches its text. The shell commands go through LinuxCommandOutput, with output names under the
 * build folder that carry the process id.
 */
#include "tests/support/TestPdf.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "classlib/App.h"
#include "tests/support/CompiledHelp.h"
#include "tests/support/LinuxSide.h"

#include <gtest/gtest.h>

CString DefaultPrinter()
{
    char printer[256] = "";
    DWORD size = sizeof printer;
    return ::GetDefaultPrinterA(printer, &size) ? printer : "";
}

namespace
{
// What lpstat says of the printers' scheduler, after the shell command given first.
CString SchedulerState(LPCSTR before)
{
    CString command;
    // The closing true makes the group succeed whatever lpstat returns, and 2>&1 brings its error
    // text along, so that the failure message can quote it.
    command.Format("(%s lpstat -r 2>&1; true)", before);
    char base[64];
    snprintf(base, sizeof base, "printer-state-%lu", ::GetCurrentProcessId());
    return LinuxCommandOutput(command, BuildFolder().c_str() + CString(base));
}

bool Running(const CString& state)
{
    // A stopped scheduler is reported as "scheduler is not running", which does not contain this
    // phrase.
    return state.Find("scheduler is running") >= 0;
}

// The printers' scheduler is one for the machine, and the run of another build tree that started it
// may have ended: it is started again for this tree's environment. Empty when it runs.
CString WhyNoScheduler()
{
    CString now = SchedulerState("");
    if (Running(now))
        return "";
    CString start;
    // The command ends in a semicolon because SchedulerState puts it in front of lpstat in the
    // same shell group. Its own output is thrown away, so that only lpstat's answer comes back.
    start.Format("'%s/tools/testenv.sh' printer '%s' </dev/null >/dev/null 2>&1;", LUNAVELL_SOURCE_DIR,
                 static_cast<LPCSTR>(UnixPath(BuildFolder().c_str())));
    CString after = SchedulerState(start);
    if (Running(after))
        return "";
    return "the PDF printer is set up but its scheduler (cupsd) does not run (lpstat -r: \"" + now.Trim() +
           "\") and tools/testenv.sh printer did not start it (lpstat -r: \"" + after.Trim() + "\")";
}
} // namespace

CString WhyNoPdfPrinter(CString& folder)
{
    if (DefaultPrinter().IsEmpty())
        return "no printer";
    folder = PdfFolder();
    if (folder.IsEmpty())
        return "the printer's output folder is not known here";
    // This reason is recorded as a failure and also returned, so a test that skips on any
    // non-empty answer still counts as failed. The two returns above record nothing.
    const CString why = WhyNoScheduler();
    if (!why.IsEmpty())
        ADD_FAILURE() << static_cast<LPCSTR>(why);
    return why;
}

CString UniqueJobName(LPCSTR prefix)
{
    // The serial tells apart two calls within one tick, and the process id two test programs
    // running at once.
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
    // This frees whatever name is current, so nested objects must end in the reverse order of
    // their making and nothing else may replace the name in between. The old pointer is put back
    // but not freed.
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
// A turn left by a run stopped while it printed ends after this long; a turn lasts a minute at most.
const ULONGLONG kTurnLeftAfter = 180 * 10000000ULL;
// Milliseconds, while the limit above counts FILETIME's units of 100 ns. With 300 s here against
// 180 s there, a waiting run can outlast a mark left behind, remove it and still get its turn.
const DWORD kTurnWaitMs = 300000;

ULONGLONG Join(const FILETIME& time)
{
    return static_cast<ULONGLONG>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}
} // namespace

PrinterTurn::PrinterTurn()
{
    const CString pdfFolder = PdfFolder();
    if (!pdfFolder.IsEmpty())
    {
        // A folder beside the PDF folder marks the turn: making it succeeds for one tree at a time.
        m_mark = pdfFolder.Left(pdfFolder.GetLength() - 1) + "-lunavell-tests-turn";
        const DWORD start = ::GetTickCount();
        // Making the folder tests and takes the turn in one step, with no gap for another tree. A
        // failure for another reason, such as a missing parent folder, also keeps the loop going
        // until the time limit.
        while (!(m_held = ::CreateDirectoryA(m_mark, nullptr) != FALSE))
        {
            WIN32_FILE_ATTRIBUTE_DATA data;
            FILETIME now;
            ::GetSystemTimeAsFileTime(&now);
            // Removing an old mark does not grant the turn: the next round competes for it again
            // by making the folder.
            if (::GetFileAttributesExA(m_mark, GetFileExInfoStandard, &data) &&
                Join(data.ftCreationTime) + kTurnLeftAfter <= Join(now))
                ::RemoveDirectoryA(m_mark);
            // The unsigned difference stays right when the tick count wraps round to zero.
            if (::GetTickCount() - start > kTurnWaitMs)
            {
                ADD_FAILURE() << "no turn at the PDF printer: " << static_cast<LPCSTR>(m_mark) << " stayed";
                break;
            }
            ::Sleep(100);
        }
    }
    ::GetSystemTimeAsFileTime(&since);
}

PrinterTurn::~PrinterTurn()
{
    // m_held is false when the folder was unknown or the wait ran out. In the second case the mark
    // is another run's and has to stay.
    if (m_held)
        ::RemoveDirectoryA(m_mark);
}

namespace
{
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
    // The pause sits in the loop header, so the rounds that end in continue wait as well.
    for (int i = 0; i < 300; ++i, ::Sleep(100))
    {
        WIN32_FIND_DATAA found;
        HANDLE search = ::FindFirstFileA(folder + jobName + "*.pdf", &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        bool match = since == nullptr || ::CompareFileTime(&found.ftLastWriteTime, since) >= 0;
        // The loop stops at the first file that is new enough, so found still describes that file
        // when the path is built below.
        while (!match && ::FindNextFileA(search, &found))
            match = ::CompareFileTime(&found.ftLastWriteTime, since) >= 0;
        ::FindClose(search);
        if (!match)
            continue;
        const CString path = folder + found.cFileName;
        const LONGLONG size = FileSize(path);
        // Counts the rounds in which a non-empty size repeats: 0, 900, 4000 and then 4000 five
        // more times gives 0, 0, 0, 1, 2, 3, 4, 5. Asking for size > 0 also keeps a failed
        // FileSize, -1, from matching the initial lastSize.
        steady = size > 0 && size == lastSize ? steady + 1 : 0;
        if (steady == 5)
            return path;
        lastSize = size;
    }
    return "";
}

namespace
{
CString ConvertPdf(const CString& pdf, LPCSTR options)
{
    CString command;
    // The final dash makes pdftotext write to standard output instead of a file beside the PDF.
    command.Format("pdftotext %s '%s' -", options, static_cast<LPCSTR>(UnixPath(pdf)));
    // The output goes under this build tree, by this process's name: the PDF folder is the machine's,
    // and the run of another tree may be reading the same job to see whether it is its own.
    static int serial = 0;
    char base[64];
    snprintf(base, sizeof base, "pdftotext-%lu-%d", ::GetCurrentProcessId(), ++serial);
    return LinuxCommandOutput(command, BuildFolder().c_str() + CString(base));
}

double AttributeOf(const CString& tag, LPCSTR name)
{
    const CString key = CString(name) + "=\"";
    const int at = tag.Find(key);
    // atof stops at the closing quote: yMin="72.5" gives 72.5. A missing attribute gives 0, like a
    // real zero.
    return at < 0 ? 0.0 : atof(tag.Mid(at + key.GetLength()));
}
} // namespace

CString PdfText(const CString& pdf)
{
    return ConvertPdf(pdf, "");
}

// Walks the tags in order, so each word takes the number of the last page tag before it, from 1. A
// missing ">" or "</word>" ends the walk with the words found so far. The text is kept as written,
// with entities such as &amp; left undecoded.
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

CString WaitForPrintedFile(const CString& folder, const FILETIME& since, const CString& holding,
                           DWORD timeoutMs)
{
    // Names of finished files whose text lacks the words, so that they are not converted again in
    // every round.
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
            // The four characters of ".pdf" are cut off because WaitForJobFile adds "*.pdf"
            // itself.
            const CString pdf = WaitForJobFile(folder, name.Left(name.GetLength() - 4), &since);
            const CString printed = pdf.IsEmpty() ? CString() : PdfText(pdf);
            if (printed.Find(holding) >= 0)
                return pdf;
            // A file that gave no text may still be in the making, so it is not ruled out and gets
            // another look in the next round.
            if (!printed.IsEmpty())
                others.push_back(name);
        }
        // The time is checked only after a full round. A timeout of 0 therefore still makes one
        // round, and a slow WaitForJobFile can carry the call past timeoutMs.
        if (::GetTickCount() - start >= timeoutMs)
            return "";
    }
}

CString WaitForPrintedText(const CString& folder, const FILETIME& since, const CString& holding,
                           DWORD timeoutMs)
{
    const CString pdf = WaitForPrintedFile(folder, since, holding, timeoutMs);
    if (pdf.IsEmpty())
        return "";
    // The text is read a second time, since the search hands back only the path, and it must be
    // read before the file is deleted.
    const CString printed = PdfText(pdf);
    ::DeleteFileA(pdf);
    return printed;
}
