// Printed pages read back: the PDF printer's jobs and their text.
#pragma once

#include "classlib/String.h"

// Where cups-pdf leaves the jobs of this user ($HOME/PDF through Wine's drive for the root), ending
// in a backslash; empty when it is not known here.
CString PdfFolder();
// The job's file once it has stopped growing for half a second; empty when none comes within half
// a minute.
CString WaitForJobFile(const CString& folder, const CString& jobName);
// The text of a PDF, as poppler's pdftotext reads it; pages end in a form feed.
CString PdfText(const CString& pdf);
