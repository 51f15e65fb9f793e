#include "util/UtilFolderListing.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
TEST(UtilFolderListing, HoldsTheFilesOfTheFolderInAnyCase)
{
    TestTempFolder folder;
    folder.WriteFile("Day20100401.dat", "");
    folder.WriteFile("remind.dat", "");
    folder.MakeFolder("sub");
    CUtilFolderListing listing;
    EXPECT_FALSE(listing.IsListed());
    ASSERT_TRUE(listing.List(folder.Path()));
    EXPECT_TRUE(listing.IsListed());
    EXPECT_TRUE(listing.Contains("day20100401.DAT"));
    EXPECT_TRUE(listing.Contains("REMIND.dat"));
    EXPECT_FALSE(listing.Contains("sub"));
    EXPECT_FALSE(listing.Contains("day20100402.dat"));

    // A pattern lists the names that match it; no match is an empty listing.
    ASSERT_TRUE(listing.List(folder.Path(), "day2010*.dat"));
    EXPECT_TRUE(listing.Contains("day20100401.dat"));
    EXPECT_FALSE(listing.Contains("remind.dat"));
    ASSERT_TRUE(listing.List(folder.Path(), "day2011*.dat"));
    EXPECT_TRUE(listing.IsListed());
    EXPECT_FALSE(listing.Contains("day20100401.dat"));

    // A folder that cannot be read answers nothing.
    EXPECT_FALSE(listing.List(folder.PathOf("missing")));
    EXPECT_FALSE(listing.IsListed());
    EXPECT_FALSE(listing.Contains("remind.dat"));
}
} // namespace
