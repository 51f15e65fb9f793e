// Printed pages read back: the PDF printer's jobs and their text.
#pragma once

#include <windows.h>

#include "classlib/String.h"

#include <vector>

// The default printer's name; empty when there is none.
CString DefaultPrinter();
// Why a test cannot print to the PDF printer and read the job back; empty when it can, folder then
// being where the jobs go. A machine without the printer skips the test for that; a printer whose
// scheduler has gone (the run that started it ended) is started again, and when that fails the test
// fails at once with the reason instead of waiting for a job that cannot come.
CString WhyNoPdfPrinter(CString& folder);
// A job name of its own for every call.
CString UniqueJobName(LPCSTR prefix);

// The application's name, which names the print job, for the life of the object.
class ScopedAppName
{
  public:
    explicit ScopedAppName(LPCSTR name);
    ~ScopedAppName();
    ScopedAppName(const ScopedAppName&) = delete;
    ScopedAppName& operator=(const ScopedAppName&) = delete;

  private:
    const char* m_old;
};
// Where cups-pdf leaves the jobs of this user ($HOME/PDF through Wine's drive for the root), ending
// in a backslash; empty when it is not known here.
CString PdfFolder();
// A turn at the PDF printer among the build trees of the machine, for as long as it lives: the printer
// and its folder are the machine's, and the program names every job alike, so two trees printing the
// same test at once would each take the other's job for its own. since: when the turn began; a job of
// the turn is written at or after it.
class PrinterTurn
{
  public:
    PrinterTurn();
    ~PrinterTurn();
    PrinterTurn(const PrinterTurn&) = delete;
    PrinterTurn& operator=(const PrinterTurn&) = delete;

    FILETIME since = {};

  private:
    CString m_mark;
    bool m_held = false;
};
// The job's file once it has stopped growing for half a second; empty when none comes within half
// a minute.
// With since, only a file written at or after that time (a job name that every run of the program
// prints under).
CString WaitForJobFile(const CString& folder, const CString& jobName, const FILETIME* since = nullptr);
// The first job of the folder written since then whose text holds the words; other programs' jobs
// in the same folder (other build trees print there too) are passed over, a job still being written
// is read again. Empty when none comes within the time.
CString WaitForPrintedFile(const CString& folder, const FILETIME& since, const CString& holding,
                           DWORD timeoutMs = 60000);
// The text of that job; its file is removed.
CString WaitForPrintedText(const CString& folder, const FILETIME& since, const CString& holding,
                           DWORD timeoutMs = 60000);
// The text of a PDF, as poppler's pdftotext reads it; pages end in a form feed.
CString PdfText(const CString& pdf);

// A word of a printed page and where it lies, in points from the page's top left corner.
struct PdfWord
{
    int page;
    CString text;
    double xMin, yMin, xMax, yMax;
};
// The words of every page, as pdftotext -bbox places them; pageHeight becomes the first page's height.
std::vector<PdfWord> PdfWords(const CString& pdf, double& pageHeight);
