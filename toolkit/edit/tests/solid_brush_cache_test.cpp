/*
 * Tests the solid-brush cache, which keeps a bounded set of brushes keyed by colour, counts the
 * hits on each colour, evicts the least used entry when full and lists its colours in ascending
 * order. Colours in the system-colour range are answered with the system's own brushes and never
 * enter the cache. Brushes are handed out as TcxSolidBrush values, and a value a caller still
 * holds keeps its handle alive through eviction and Clear. The process-wide instance holds 128
 * entries and empties on a system colour change. Each test runs between InitializeSolidBrushCache
 * and FinalizeSolidBrushCache through the fixture.
 */
#include "toolkit/edit/solid_brush_cache.h"

#include "toolkit/base/cx_canvas.h"

#include "platform/core/message_loop.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/objects.h"
#include "platform/win/messages.h"

#include <gtest/gtest.h>

#include <memory>

namespace toolkit::edit {
namespace {

namespace pg = platform::gdi;

// True while the handle still names a brush object; once the cache has deleted it, the type query
// stops reporting a brush, which is how the tests see a handle being freed.
bool Alive(pg::HBRUSH Brush) {
    return pg::GetObjectType(Brush) == pg::OBJ_BRUSH;
}

pg::COLORREF BrushColor(pg::HBRUSH Brush) {
    // Log starts zeroed, so a failed GetObject reads back as colour 0.
    pg::LOGBRUSH Log{};
    pg::GetObject(Brush, sizeof Log, &Log);
    return Log.lbColor;
}

class SolidBrushCache : public testing::Test {
protected:
    void SetUp() override { InitializeSolidBrushCache(); }
    void TearDown() override { FinalizeSolidBrushCache(); }
};

TEST_F(SolidBrushCache, SystemColoursComeFromTheSystemBrushes) {
    TcxSolidBrushCache Cache(4);
    const TColor BtnFace = static_cast<TColor>(0xFF00000Fu);
    // The system brush index comes from the low part of the colour, so 0xFF00000F gives system
    // brush 15, and the brush is returned without adding an entry.
    EXPECT_EQ(Cache.GetBrush(BtnFace).Handle(), pg::GetSysColorBrush(15));
    EXPECT_EQ(Cache.Count(), 0);
}

TEST_F(SolidBrushCache, AHitCountsAndReturnsTheSameBrush) {
    TcxSolidBrushCache Cache(4);
    const pg::HBRUSH First = Cache.GetBrush(0x00FF00);
    EXPECT_EQ(BrushColor(First), 0x00FF00u);
    // A miss creates the brush with a count of 0, and each later hit adds one, so the second
    // request reads 1.
    EXPECT_EQ(Cache.UsageCount(0x00FF00), 0);
    EXPECT_EQ(Cache.GetBrush(0x00FF00).Handle(), First);
    EXPECT_EQ(Cache.UsageCount(0x00FF00), 1);
}

TEST_F(SolidBrushCache, AFullCacheEvictsTheLeastUsedAndKeepsColoursSorted) {
    TcxSolidBrushCache Cache(3);
    // Trace: 30, 10 and 20 enter at count 0, and the hits on 10 and 30 raise them to 1, leaving 20
    // as the only entry at 0.
    for (TColor Color : {30, 10, 20})
        Cache.GetBrush(Color);
    Cache.GetBrush(10);
    Cache.GetBrush(30);
    // 20 is used least (0): the new colour 25 takes its place, in order.
    Cache.GetBrush(25);
    // CachedColors is sorted by colour, not by the order of insertion.
    EXPECT_EQ(Cache.CachedColors(), (std::vector<TColor>{10, 25, 30}));
    // A tie of 0 (25) against 1 (10, 30): the new colour 5 evicts 25, just used once and never
    // again.
    Cache.GetBrush(5);
    EXPECT_EQ(Cache.CachedColors(), (std::vector<TColor>{5, 10, 30}));
    // A tie among equals goes to the lowest colour.
    Cache.GetBrush(5);
    // Before 40 arrives, 5 is at 1 after its hit and 10 and 30 are at 1, so all three tie and 5,
    // the lowest, is evicted.
    Cache.GetBrush(40);
    EXPECT_EQ(Cache.CachedColors(), (std::vector<TColor>{10, 30, 40}));
}

TEST_F(SolidBrushCache, TheProcessCacheHoldsOneHundredTwentyEight) {
    EXPECT_EQ(cxSolidBrushCache().Capacity(), 128);
    cxSolidBrushCache().Clear();
    // Clear comes first so entries left by earlier tests don't change the count; all 129 colours
    // sit at 0, so on the last miss the tie evicts colour 1, and UsageCount then reports -1 for a
    // colour that isn't held.
    for (TColor Color = 1; Color <= 129; ++Color)
        GetSolidBrush(Color);
    EXPECT_EQ(cxSolidBrushCache().Count(), 128);
    EXPECT_EQ(cxSolidBrushCache().UsageCount(1), -1);
    EXPECT_EQ(cxSolidBrushCache().UsageCount(129), 0);
    cxSolidBrushCache().Clear();
}

// Painting code with a canvas or a device context at hand gets the same brush, counted alike.
TEST_F(SolidBrushCache, TheFormsTakingACanvasOrADeviceContextServeTheSameCache) {
    cxSolidBrushCache().Clear();
    pg::TCanvas Plain;
    const toolkit::base::TcxCanvas Canvas(&Plain);
    const pg::HBRUSH Brush = GetSolidBrush(0x123456);
    EXPECT_EQ(GetSolidBrush(Canvas, 0x123456).Handle(), Brush);
    EXPECT_EQ(GetSolidBrush(pg::NullDC, 0x123456).Handle(), Brush);
    // The canvas form and the device-context form each count as a hit on the entry the first call
    // created, so the count reaches 2.
    EXPECT_EQ(cxSolidBrushCache().UsageCount(0x123456), 2);
    EXPECT_EQ(GetSolidBrush(Canvas, pg::clBtnFace).Handle(), GetSolidBrush(pg::clBtnFace).Handle());
    EXPECT_EQ(cxSolidBrushCache().Count(), 1) << "a system colour stays out of the cache";
    cxSolidBrushCache().Clear();
}

TEST_F(SolidBrushCache, ABrushACallerHoldsOutlivesEvictionAndClear) {
    TcxSolidBrushCache Cache(1);
    TcxSolidBrush Held = Cache.GetBrush(0x123456);
    // Held keeps the brush alive after eviction and Clear; only when the last holder is given an
    // empty brush is the handle deleted.
    const pg::HBRUSH Handle = Held;
    Cache.GetBrush(0x654321); // evicts 0x123456
    EXPECT_TRUE(Alive(Handle));
    EXPECT_EQ(BrushColor(Handle), 0x123456u);
    Cache.Clear();
    EXPECT_TRUE(Alive(Handle));
    Held = TcxSolidBrush();
    EXPECT_FALSE(Alive(Handle));
}

TEST_F(SolidBrushCache, APaletteChangeEmptiesTheCache) {
    TcxSolidBrushCache Cache(4);
    const pg::HBRUSH Before = Cache.GetBrush(0x0000FF);
    EXPECT_TRUE(Alive(Before));
    // The system-colour-change message sent to the shared listener window empties the cache and
    // deletes its brushes that nobody holds; the same colour then gets a new brush.
    platform::core::SendMessage(toolkit::base::cxSystemPaletteChangedListenerHandle(),
                                platform::win::WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(Cache.Count(), 0);
    EXPECT_FALSE(Alive(Before));
    const pg::HBRUSH After = Cache.GetBrush(0x0000FF);
    EXPECT_TRUE(Alive(After));
    EXPECT_EQ(Cache.Count(), 1);
}

TEST_F(SolidBrushCache, TheThirtyOneSystemColoursAreServedAndTheNextIsCached) {
    TcxSolidBrushCache Cache(4);
    // System colours 0xFF000000 through 0xFF00001E map to system brushes 0 through 30; 0xFF00001F
    // lies past that range and is cached like any other colour.
    EXPECT_EQ(Cache.GetBrush(static_cast<TColor>(0xFF000000u)).Handle(), pg::GetSysColorBrush(0));
    EXPECT_EQ(Cache.GetBrush(static_cast<TColor>(0xFF00001Eu)).Handle(), pg::GetSysColorBrush(30));
    EXPECT_EQ(Cache.Count(), 0);
    Cache.GetBrush(static_cast<TColor>(0xFF00001Fu));
    EXPECT_EQ(Cache.Count(), 1);
}

TEST_F(SolidBrushCache, FreeingTheCacheDeletesTheBrushesNobodyHolds) {
    pg::HBRUSH Handle{};
    {
        TcxSolidBrushCache Cache(4);
        // Only the raw handle is kept here, so no TcxSolidBrush outlives the cache and its
        // destruction deletes the brush.
        Handle = Cache.GetBrush(0x336699);
        EXPECT_TRUE(Alive(Handle));
    }
    EXPECT_FALSE(Alive(Handle));
}

TEST_F(SolidBrushCache, AfterClearTheSameColourGetsAFreshBrushCountedFromNought) {
    TcxSolidBrushCache Cache(4);
    Cache.GetBrush(0x112233);
    Cache.GetBrush(0x112233);
    ASSERT_EQ(Cache.UsageCount(0x112233), 1);
    Cache.Clear();
    // Clear forgets the count as well as the brush: -1 means not cached, and the fresh brush
    // starts again at 0.
    EXPECT_EQ(Cache.UsageCount(0x112233), -1);
    const pg::HBRUSH Fresh = Cache.GetBrush(0x112233);
    EXPECT_TRUE(Alive(Fresh));
    EXPECT_EQ(BrushColor(Fresh), 0x112233u);
    EXPECT_EQ(Cache.UsageCount(0x112233), 0);
}

TEST_F(SolidBrushCache, APaletteChangeAfterACacheWasFreedReachesOnlyTheLivingOnes) {
    auto Freed = std::make_unique<TcxSolidBrushCache>(4);
    Freed->GetBrush(0x010203);
    // The palette notice is sent with one cache already destroyed; it must still empty the process
    // cache, which holds an entry.
    Freed.reset();
    cxSolidBrushCache().GetBrush(0x040506);
    ASSERT_GT(cxSolidBrushCache().Count(), 0);
    platform::core::SendMessage(toolkit::base::cxSystemPaletteChangedListenerHandle(),
                                platform::win::WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(cxSolidBrushCache().Count(), 0);
}

} // namespace
} // namespace toolkit::edit
