/*
 * Checks the rectangle helpers (size, emptiness, moving sides, centring) and TcxRect. TcxRect is a
 * persistent rectangle that raises OnChange only when a value really changes, reads and writes its
 * sides by index 0 to 3, assigns only from another TcxRect and is registered by class name.
 */
#include "toolkit/base/cx_geometry.h"
#include "toolkit/base/rect.h"

#include <gtest/gtest.h>

namespace toolkit::base {
namespace {

using platform::gdi::TRect;

TEST(Geometry, MeasuresAndComparesRectangles) {
    // The sides are left 10, top 20, right 40, bottom 25, so the width is 40 - 10 = 30 and the
    // height is 25 - 20 = 5.
    const TRect R{10, 20, 40, 25};
    EXPECT_EQ(cxRectWidth(R), 30);
    EXPECT_EQ(cxRectHeight(R), 5);
    EXPECT_FALSE(cxRectIsEmpty(R));
    // A zero width counts as empty, and so does a bottom above the top.
    EXPECT_TRUE(cxRectIsEmpty(TRect{10, 20, 10, 25}));
    EXPECT_TRUE(cxRectIsEmpty(TRect{10, 20, 40, 19}));
    EXPECT_TRUE(cxRectIsEqual(R, TRect{10, 20, 40, 25}));
    EXPECT_FALSE(cxRectIsEqual(R, TRect{10, 20, 40, 26}));
}

TEST(Geometry, MovesSides) {
    const TRect R{10, 20, 40, 25};
    // The two-value form moves each side out by 2 horizontally and 3 vertically. The four-value
    // form moves left, top, right and bottom out by 1, 2, 3 and 4.
    EXPECT_EQ(cxRectInflate(R, 2, 3), (TRect{8, 17, 42, 28}));
    EXPECT_EQ(cxRectInflate(R, 1, 2, 3, 4), (TRect{9, 18, 43, 29}));
    EXPECT_EQ(cxRectInflate(R, -1, -1), (TRect{11, 21, 39, 24}));
    EXPECT_EQ(cxRectOffset(R, -10, 5), (TRect{0, 25, 30, 30}));
    // Left becomes 100 and right 107, and the vertical sides are kept.
    EXPECT_EQ(cxRectSetXPos(R, 100, 7), (TRect{100, 20, 107, 25}));
    TRect D = R;
    // Deflating adds 1 to left and 2 to top and takes 3 from right and 4 from bottom. That gives
    // bottom 21 above top 22, and the result is not clamped.
    cxDeflateRectByMargins(D, TRect{1, 2, 3, 4});
    EXPECT_EQ(D, (TRect{11, 22, 37, 21}));
    EXPECT_EQ(cxPoint(3, -4), (platform::gdi::TPoint{3, -4}));
}

TEST(Geometry, CentresRoundingTowardZero) {
    // (10 - 5) / 2 = 2 on each axis. In the second case the height gives (4 - 6) / 2 = -1, so the
    // 6-high box sticks out above and below.
    EXPECT_EQ(cxRectCenter(TRect{0, 0, 10, 10}, {5, 5}), (TRect{2, 2, 7, 7}));
    EXPECT_EQ(cxRectCenter(TRect{0, 0, 10, 4}, {3, 6}), (TRect{3, -1, 6, 5}));
    // -5 / 2 is -2, not -3.
    EXPECT_EQ(cxRectCenter(TRect{-10, 0, 0, 1}, {5, 1}), (TRect{-7, 0, -2, 1}));
}

// Rectangles far out along either axis: their sides add up past what an int holds, but their
// centre does not.
TEST(Geometry, CentresInRectanglesFarFromTheOrigin) {
    // Far + Far + 100 is past INT_MAX, so a centre taken from the sum of the sides would overflow.
    // The expected values follow Left + (Width - Size) / 2: Far + (100 - 10) / 2 = Far + 45, and
    // Far + (10 - 4) / 2 = Far + 3.
    constexpr int Far = 2'000'000'000;
    EXPECT_EQ(cxRectCenter(TRect{Far, Far, Far + 100, Far + 10}, {10, 4}),
              (TRect{Far + 45, Far + 3, Far + 55, Far + 7}));
    EXPECT_EQ(cxRectCenter(TRect{-Far - 100, -Far - 10, -Far, -Far}, {10, 4}),
              (TRect{-Far - 55, -Far - 7, -Far - 45, -Far - 3}));
}

TEST(CxRect, FiresOnChangeOnlyForANewValue) {
    TcxRect R(nullptr);
    int Changes = 0;
    platform::core::TObject* Sender = nullptr;
    R.OnChange = [&](platform::core::TObject* S) {
        ++Changes;
        Sender = S;
    };
    // A new TcxRect starts with left 0, so setting 0 is no change and fires nothing.
    R.SetLeft(0);
    EXPECT_EQ(Changes, 0);
    R.SetLeft(5);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Sender, &R);
    R.SetBottom(9);
    // Index 1 is the top. Together with the bottom and the right, these are three real changes,
    // making four in all.
    R.SetValue(1, 2);
    R.SetRight(8);
    EXPECT_EQ(Changes, 4);
    EXPECT_EQ(R.Rect(), (TRect{5, 2, 8, 9}));
    EXPECT_EQ(R.GetValue(2), 8);
    // Assigning the same rectangle again fires nothing.
    R.SetRect(TRect{5, 2, 8, 9});
    EXPECT_EQ(Changes, 4);
    // Index 4 is past the four sides 0 to 3 and throws.
    EXPECT_THROW(R.SetValue(4, 1), std::out_of_range);
}

TEST(CxRect, AssignsFromAnotherAndRefusesStrangers) {
    platform::core::TPersistent Owner;
    TcxRect Source(nullptr);
    Source.SetRect(TRect{1, 2, 3, 4});
    TcxRect R(&Owner);
    EXPECT_EQ(R.GetOwner(), &Owner);
    int Changes = 0;
    R.OnChange = [&](platform::core::TObject*) { ++Changes; };
    // Assign changes all four sides but fires OnChange only once.
    R.Assign(&Source);
    EXPECT_EQ(R.Rect(), Source.Rect());
    EXPECT_EQ(Changes, 1);
    // The owner is a TPersistent but not a TcxRect, so the assignment is refused with a conversion
    // error.
    EXPECT_THROW(R.Assign(&Owner), platform::core::EConvertError);
}

TEST(CxRect, IsCreatedByClassAndKnownByName) {
    // The class is registered under its name, and looking it up returns the same class reference.
    const platform::core::TClass* Found = platform::core::GetClass("TcxRect");
    ASSERT_EQ(Found, &TcxRect::ClassRef());
    platform::core::TPersistent Owner;
    // Creating through the class reference passes the owner on, as the constructor does.
    std::unique_ptr<TcxRect> R = TcxRect::ClassRef().Create(&Owner);
    EXPECT_EQ(&R->ClassType(), &TcxRect::ClassRef());
    EXPECT_EQ(R->GetOwner(), &Owner);
}

} // namespace
} // namespace toolkit::base
