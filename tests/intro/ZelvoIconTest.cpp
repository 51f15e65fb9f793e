// Zelvo's own window icon: its picture at every size, loaded unscaled at the sizes of the caption
// and the task switcher.
#include "intro/IntroResource.h"
#include "tests/support/TestIconImages.h"

#include <gtest/gtest.h>

TEST(ZelvoIconTest, TheWindowIconHoldsEverySizeAndLoadsUnscaled)
{
    std::vector<int> widths;
    for (const IconImage& image : IconImagesOf(IDR_MAINFRAME))
    {
        widths.push_back(image.width);
        EXPECT_EQ(32, image.bitCount) << image.width << " px";
    }
    EXPECT_EQ((std::vector<int>{16, 24, 32, 48}), widths);
    for (int size : {16, 32})
    {
        EXPECT_EQ(size, PickedIconWidth(IDR_MAINFRAME, size));
        EXPECT_EQ(size, LoadedIconSize(IDR_MAINFRAME, size).cx);
    }
}
