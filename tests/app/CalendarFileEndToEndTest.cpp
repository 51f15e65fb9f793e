// The real Lunavell.exe with a calendar.dat left damaged by an editor or a copy cut short: a line it
// cannot read is named to the user, blank lines are passed over in silence.
#include "tests/app/LunavellRun.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

namespace
{
// The static control that holds a message box's text.
const int kMessageText = 0xFFFF;

// A cycle of 28 days that began 40 days ago, so that one more is due today.
std::string CycleLine(int daysAgo)
{
    COleDateTime start = UtilGetToday();
    UtilDateSubDays(start, daysAgo);
    char line[32];
    snprintf(line, sizeof line, "%04d/%02d/%02d,03,14,28\r\n", start.GetYear(), start.GetMonth(),
             start.GetDay());
    return line;
}

std::string FileBytes(LPCSTR path)
{
    std::string bytes;
    FILE* file = fopen(path, "rb");
    if (file == nullptr)
        return bytes;
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, read);
    fclose(file);
    return bytes;
}

// The whole text of a window of another process, however long.
CString FullText(HWND hwnd)
{
    std::string text(static_cast<size_t>(::SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    ::SendMessageA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    return text.c_str();
}

class CalendarFileEndToEnd : public LunavellRunTest
{
};
} // namespace

TEST_F(CalendarFileEndToEnd, ATornLastLineIsNamedAtStartAndTheFileIsKept)
{
    const std::string torn = CycleLine(40) + "2024/03/2";
    const CString folder = UseCalendar("Torn", torn.c_str());
    const PROCESS_INFORMATION process = Start();

    HWND box = nullptr;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            for (HWND dialog : DialogsOf(process))
                if (::IsWindowVisible(dialog) && ::GetDlgItem(dialog, kMessageText) != nullptr)
                    box = dialog;
            return box != nullptr;
        },
        15000));
    EXPECT_STREQ("Cannot read line 2 of the file " + folder +
                     "\\calendar.dat: the cycles from that line on are not shown and no cycle is predicted "
                     "until the line is corrected",
                 FullText(::GetDlgItem(box, kMessageText)));
    TestPicture picture;
    ASSERT_TRUE(picture.CaptureWholeWindow(box));
    EXPECT_TRUE(picture.SaveBesideTheTests("torn-calendar-message.bmp"));

    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_NE(nullptr, WaitForMarkedWindow());
    EXPECT_TRUE(DialogsOf(process).empty());
    EXPECT_EQ(torn, FileBytes(folder + "\\calendar.dat"));
}

TEST_F(CalendarFileEndToEnd, ABlankLastLineIsPassedOverAndTheCyclesGoOn)
{
    const std::string first = CycleLine(40);
    const CString folder = UseCalendar("Blank Line", (first + "\r\n").c_str());
    const PROCESS_INFORMATION process = Start();
    ASSERT_NE(nullptr, WaitForMarkedWindow());
    EXPECT_TRUE(DialogsOf(process).empty());
    // The cycle due 12 days ago follows the first, and the blank line is gone.
    EXPECT_EQ(first + CycleLine(12), FileBytes(folder + "\\calendar.dat"));
}
