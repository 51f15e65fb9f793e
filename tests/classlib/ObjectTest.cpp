/*
 * Checks the run-time class records of a three-level chain from CObject through CShape to CCircle,
 * next to a class that declares no record. IsKindOf climbs from an object's record through the
 * base records, and CreateObject builds an object from a record alone, which works only for a
 * class declared for it.
 */
#include "classlib/Object.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class CShape : public CObject
{
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape
{
    DECLARE_DYNCREATE(CCircle)
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CPlain : public CObject
{
};
} // namespace

TEST(CObjectTest, IsKindOfWalksTheBaseChain)
{
    CCircle circle;
    CShape shape;
    CPlain plain;
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(shape.IsKindOf(RUNTIME_CLASS(CObject)));
    // A class without its own record answers with its base's.
    EXPECT_EQ(RUNTIME_CLASS(CObject), plain.GetRuntimeClass());
    EXPECT_FALSE(plain.IsKindOf(RUNTIME_CLASS(CShape)));

    // Asks through a base reference, so the answer must come from the object's real class.
    const CObject& asObject = circle;
    EXPECT_STREQ("CCircle", asObject.GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(RUNTIME_CLASS(CShape), asObject.GetRuntimeClass()->m_pBaseClass);
}

TEST(CObjectTest, DynamicCreationOnlyWhereDeclared)
{
    // The new object belongs to the caller, hence the unique_ptr.
    std::unique_ptr<CObject> created(RUNTIME_CLASS(CCircle)->CreateObject());
    ASSERT_NE(nullptr, created);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CCircle)));
    // CShape has a record but no creation support, so the result is null.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CShape)->CreateObject());
}
