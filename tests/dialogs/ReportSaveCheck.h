// What the tests of the two text-report dialogs share: the seams of their Save As and Print, and
// Save As onto her earlier report while the disk fills half-way through the write.
#pragma once
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/FileWriteCutter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnvironment.h"

// The box that tells her a report was not saved, as she reads it.
inline CString CannotSaveReportText(const CString& path)
{
    return "Cannot save data to the file " + path +
           ", your drive is probably read-only or does not have enough space";
}

// A text-report dialog with what the tests control: the report's path (empty: Save As cancelled) and
// the print options.
template <class Dialog> class CTextReportSeams : public Dialog
{
  public:
    using Dialog::Dialog;

    CString reportPath;
    BOOL printAccepted = TRUE;
    BOOL printTitle = TRUE;
    int printCopies = 1;

  protected:
    BOOL ChooseReportPath(CString& path) override
    {
        path = reportPath;
        return !path.IsEmpty();
    }
    BOOL AskPrintOptions(BOOL& title, int& copies) override
    {
        title = printTitle;
        copies = printCopies;
        return printAccepted;
    }
};

// Clicks the dialog's Save As button with its save dialog answering her earlier report's path (the
// dialog's reportPath) and the write cut half-way: the earlier report stays whole, nothing is left
// beside it, and she is told with the path.
template <class Dialog>
void ExpectAHalfWrittenReportToLeaveTheEarlierOneWhole(Dialog& dialog, UINT saveButton,
                                                       const testenv::MessageBoxRecorder& boxes)
{
    TestTempFolder folder;
    folder.WriteFile("report.txt", "an earlier report\r\n");
    dialog.reportPath = folder.PathOf("report.txt");
    FileWriteCutter cutter;
    ASSERT_TRUE(cutter.Installed());
    cutter.CutNextWrite();
    ::SendMessageA(dialog.GetDlgItem(saveButton)->m_hWnd, BM_CLICK, 0, 0);
    EXPECT_EQ(cutter.Cuts(), 1);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_STREQ(boxes.Texts()[0], CannotSaveReportText(dialog.reportPath));
    EXPECT_EQ(TestFileBytes(dialog.reportPath), "an earlier report\r\n");
    EXPECT_EQ(TestFileNames(folder.Path()), std::vector<std::string>{"report.txt"});
}
