#include <gtest/gtest.h>

#include "util/UtilFileIcons.h"

// Files of one kind share one picture, so the kind must be the extension of the name alone.
TEST(UtilFileIcons, TheKindIsTheExtensionOfTheNameInLowerCase)
{
    const struct
    {
        const char* path;
        const char* kind;
    } cases[] = {
        {"C:\\Apps\\tool.exe", "exe"},
        {"C:\\Apps\\TOOL.EXE", "exe"},
        {"C:\\Docs\\cycles.tar.gz", "gz"},
        {"C:\\Apps.old\\readme", ""},
        {"C:/Docs/notes.Txt", "txt"},
        {"C:\\Docs\\.profile", "profile"},
        {"readme", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(CUtilFileIcons::KindOf(c.path), c.kind) << c.path;
    EXPECT_STREQ(CUtilFileIcons::KindOf(nullptr), "");
}
