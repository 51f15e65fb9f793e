// Printed pages read back: the PDF printer, its output folder, a job's file and its text.
#pragma once

#include <windows.h>

#include "classlib/String.h"

namespace printtest
{
// Where cups-pdf leaves the jobs of this user: $HOME/PDF, seen through Wine's drive for the root;
// empty when that is not known.
CString PdfFolder();

// The default printer's name; empty when there is none.
CString DefaultPrinter();

// Why a test cannot print to the PDF printer and read the job back; empty when it can, folder then
// being where the jobs go.
CString WhyNoPdfPrinter(CString& folder);

// The job's file once it has stopped growing for half a second; empty when none comes within
// half a minute.
CString WaitForJobFile(const CString& folder, const CString& jobName);

// The text of a PDF through poppler's pdftotext.
CString PdfText(const CString& pdf);

// A job name of its own for every call.
CString UniqueJobName(LPCSTR prefix);
} // namespace printtest
