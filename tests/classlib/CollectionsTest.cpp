/*
 * Checks the array classes for strings, numbers and pointers: editing, growth, appending or
 * copying an array to itself, and index checks. A helper joins a string array into one
 * comma-separated text, so a single comparison covers content and order.
 */
#include "classlib/Collections.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{
std::string Joined(const CStringArray& array)
{
    std::string out;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        out += std::string(i ? "," : "") + array[i].GetString();
    return out;
}
} // namespace

TEST(CollectionsTest, StringArrayEditing)
{
    CStringArray names;
    EXPECT_TRUE(names.IsEmpty());
    EXPECT_EQ(-1, names.GetUpperBound());
    EXPECT_EQ(0, names.Add("b"));
    EXPECT_EQ(1, names.Add(CString("d")));
    names.InsertAt(1, "c");
    names.InsertAt(0, "a");
    EXPECT_EQ("a,b,c,d", Joined(names));
    names.InsertAt(6, "g"); // past the end: grows with empty texts
    EXPECT_EQ("a,b,c,d,,,g", Joined(names));
    // Drops the two empty texts, giving a,b,c,d,g, before two copies of x go in at index 1.
    names.RemoveAt(4, 2);
    names.InsertAt(1, "x", 2);
    EXPECT_EQ("a,x,x,b,c,d,g", Joined(names));
    names.RemoveAt(1, 2);
    names.SetAt(3, "D");
    names.ElementAt(4) += "!";
    EXPECT_EQ("a,b,c,D,g!", Joined(names));
    EXPECT_EQ(5, names.GetCount());
    EXPECT_EQ(4, names.GetUpperBound());

    names.SetSize(2);
    EXPECT_EQ("a,b", Joined(names));
    // Growing back must yield an empty text, not the c that stood at index 2 before the cut.
    names.SetSize(3);
    EXPECT_TRUE(names[2].IsEmpty());
    names.RemoveAll();
    EXPECT_TRUE(names.IsEmpty());
}

TEST(CollectionsTest, AppendAndCopy)
{
    CStringArray a, b;
    a.Add("1");
    a.Add("2");
    b.Add("0");
    // Append returns the index of the first element added, here 1 because b already held one.
    EXPECT_EQ(1, b.Append(a));
    EXPECT_EQ("0,1,2", Joined(b));
    EXPECT_EQ(3, b.Append(b)); // appending itself doubles it
    EXPECT_EQ("0,1,2,0,1,2", Joined(b));
    a.Copy(b);
    EXPECT_EQ("0,1,2,0,1,2", Joined(a));
    a.Copy(a);
    EXPECT_EQ(6, a.GetSize());
}

TEST(CollectionsTest, IndexesOutsideTheArrayThrow)
{
    CDWordArray numbers;
    numbers.Add(7);
    EXPECT_EQ(7u, numbers.GetAt(0));
    EXPECT_THROW(numbers.GetAt(1), std::out_of_range);
    EXPECT_THROW(numbers.SetAt(-1, 3), std::out_of_range);
    // One element exists, so a count of 2 reaches past the end and nothing may be removed.
    EXPECT_THROW(numbers.RemoveAt(0, 2), std::out_of_range);
    // Inserting beyond the end is allowed and pads the array, but a negative index is not.
    EXPECT_THROW(numbers.InsertAt(-1, 3), std::out_of_range);
    EXPECT_EQ(1, numbers.GetSize());
}

TEST(CollectionsTest, PointerAndNumberArrays)
{
    int x = 0, y = 0;
    CPtrArray pointers;
    pointers.Add(&x);
    pointers.Add(nullptr);
    pointers.SetAt(1, &y);
    EXPECT_EQ(&y, pointers[1]);

    CUIntArray ids;
    for (UINT id : {3u, 1u, 2u})
        ids.Add(id);
    ids[0] = 9;
    EXPECT_EQ(9u, ids.GetAt(0));
    EXPECT_EQ(2u, ids[ids.GetUpperBound()]);
}
