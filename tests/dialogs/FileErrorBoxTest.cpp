// The windows tell the user of the files and folders the data could not use: one stop box an error,
// in the order the data met them, with the path put into the text.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/CalendarTheme.h"
#include "dialogs/FileErrorBox.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnvironment.h"

namespace
{
const char kNoSpace[] = ", your drive is probably read-only or does not have enough space";

class FileErrorBoxTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        AfxSetMessageBoxHook(
            [this](LPCSTR text, UINT type)
            {
                boxes.emplace_back(text, type & MB_ICONMASK);
                return IDOK;
            });
    }

    TestProgramFolder program;
    // Puts the default answer back when the test ends.
    testenv::MessageBoxRecorder restore;
    std::vector<std::pair<std::string, UINT>> boxes;
};
} // namespace

TEST_F(FileErrorBoxTest, EachErrorIsToldInAStopBoxOfItsOwnInTheOrderMet)
{
    ShowFileErrors({{600, "C:\\a\\calendar.dat", 0}, {590, "C:\\b\\calendar.dat", 0}});
    ShowFileErrors({});
    const std::vector<std::pair<std::string, UINT>> expected = {
        {"Cannot save data to the file C:\\a\\calendar.dat" + std::string(kNoSpace), MB_ICONSTOP},
        {"Cannot open the file C:\\b\\calendar.dat" + std::string(kNoSpace), MB_ICONSTOP}};
    EXPECT_EQ(boxes, expected);
}

TEST_F(FileErrorBoxTest, FoldersThatCannotBeMadeAreToldWhenACalendarOrAThemeOpens)
{
    program.WriteFile("Calendars", "not a folder");
    program.WriteFile("Presets", "not a folder");
    CCalendar calendar;
    EXPECT_EQ(0, OpenCalendarTelling(calendar, "Anna"));
    CCalendarTheme theme;
    EXPECT_FALSE(OpenThemeTelling(theme, "Spring"));
    const std::vector<std::pair<std::string, UINT>> expected = {
        {"Cannot create the folder " + std::string(program.PathOf("Calendars")) + kNoSpace, MB_ICONSTOP},
        {"Cannot create the folder " + std::string(program.PathOf("Presets")) + kNoSpace, MB_ICONSTOP}};
    EXPECT_EQ(boxes, expected);
}
