/*
 * Keeps one solid brush per colour for painting code. The cache is three parallel vectors sorted
 * by colour, of which only the first FCount entries are live. GetBrush serves system colours from
 * the 31 brushes the system keeps. For other colours it binary-searches the cache, and on a miss
 * it makes a brush, evicting the least-used entry when the cache is full. Brushes are handed out
 * as shared-ownership handles, and the process-wide cache and system brushes live in one unit
 * record, built lazily or by the first Initialize and freed by the last Finalize.
 */
#include "toolkit/edit/solid_brush_cache.h"

#include "platform/gdi/colors.h"

#include <algorithm>

namespace toolkit::edit {

using namespace platform::gdi;

namespace {

constexpr int SystemBrushCount = 31;
// A colour equal to this flag plus n, where n runs from 0 to 30, stands for system brush n.
constexpr TColor SystemColorFlag = static_cast<TColor>(0xFF000000u);

struct TUnit {
    int ReferenceCount = 0;
    std::vector<TcxSolidBrush> SystemBrushes;
    std::unique_ptr<TcxSolidBrushCache> Cache;
};

TUnit& Unit() {
    static TUnit Instance;
    return Instance;
}

void FillSystemBrushes() {
    auto& Brushes = Unit().SystemBrushes;
    Brushes.clear();
    for (int Index = 0; Index < SystemBrushCount; ++Index)
        Brushes.emplace_back(GetSysColorBrush(Index), false);
}

} // namespace

TcxSolidBrush::TcxSolidBrush(HBRUSH Brush, bool Owned)
    : FOwner(std::make_shared<const TOwner>(Brush, Owned)) {}

TcxSolidBrush::TOwner::~TOwner() {
    if (Owned) DeleteObject(Handle);
}

TcxSolidBrushCache::TcxSolidBrushCache(int ACapacity)
    : FColors(static_cast<std::size_t>(ACapacity)), FBrushes(static_cast<std::size_t>(ACapacity)),
      FUsageCounts(static_cast<std::size_t>(ACapacity)), FCapacity(ACapacity),
      FPaletteNotifier(std::make_unique<toolkit::base::TcxSystemPaletteChangedNotifier>(false)) {
    // The lambda captures this, which is why the destructor drops the notifier before anything
    // else.
    FPaletteNotifier->OnSystemPaletteChanged = [this] { Clear(); };
}

TcxSolidBrushCache::~TcxSolidBrushCache() {
    FPaletteNotifier.reset();
    TcxSolidBrushCache::Clear();
}

void TcxSolidBrushCache::Clear() {
    // Assigning empty handles drops the cache's share of each brush. Colours and counts past
    // FCount are ignored after this.
    std::fill(FBrushes.begin(), FBrushes.begin() + FCount, TcxSolidBrush());
    FCount = 0;
}

TcxSolidBrush TcxSolidBrushCache::GetBrush(TColor Color) {
    const auto& SystemBrushes = Unit().SystemBrushes;
    // Used only once the system brushes are filled: the flag plus 5 returns SystemBrushes[5].
    if (!SystemBrushes.empty() && Color >= SystemColorFlag &&
        Color <= SystemColorFlag + (SystemBrushCount - 1))
        return SystemBrushes[static_cast<std::size_t>(Color - SystemColorFlag)];

    const auto ColorsEnd = FColors.begin() + FCount;
    // Gives either the hit or the place to insert that keeps the colours sorted.
    auto Found = std::lower_bound(FColors.begin(), ColorsEnd, Color);
    auto Index = static_cast<int>(Found - FColors.begin());
    if (Found != ColorsEnd && *Found == Color) {
        ++FUsageCounts[static_cast<std::size_t>(Index)];
        return FBrushes[static_cast<std::size_t>(Index)];
    }

    // On a tie, min_element takes the first entry, which is the lowest colour. For example, with
    // colours [10,20,30], counts [5,0,2] and a request for 25: Index is 2, 20 is evicted, Index
    // drops to 1, and the result is [10,25,30].
    if (FCount == FCapacity) {
        const auto Least =
            static_cast<int>(std::min_element(FUsageCounts.begin(), FUsageCounts.begin() + FCount) -
                             FUsageCounts.begin());
        FColors.erase(FColors.begin() + Least);
        FBrushes.erase(FBrushes.begin() + Least);
        FUsageCounts.erase(FUsageCounts.begin() + Least);
        --FCount;
        if (Least < Index) --Index;
    } else {
        // The vectors are kept FCapacity long. Dropping the spare tail slot lets the insert below
        // restore that length.
        FColors.pop_back();
        FBrushes.pop_back();
        FUsageCounts.pop_back();
    }
    const auto At = static_cast<std::size_t>(Index);
    TcxSolidBrush Brush(CreateSolidBrush(ColorToRGB(Color)), true);
    FColors.insert(FColors.begin() + static_cast<std::ptrdiff_t>(At), Color);
    FBrushes.insert(FBrushes.begin() + static_cast<std::ptrdiff_t>(At), Brush);
    // A new brush starts at 0, so only later hits are counted.
    FUsageCounts.insert(FUsageCounts.begin() + static_cast<std::ptrdiff_t>(At), 0);
    ++FCount;
    return Brush;
}

std::vector<TColor> TcxSolidBrushCache::CachedColors() const {
    return {FColors.begin(), FColors.begin() + FCount};
}

int TcxSolidBrushCache::UsageCount(TColor Color) const {
    const auto End = FColors.begin() + FCount;
    const auto Found = std::lower_bound(FColors.begin(), End, Color);
    if (Found == End || *Found != Color) return -1;
    return FUsageCounts[static_cast<std::size_t>(Found - FColors.begin())];
}

TcxSolidBrushCache& cxSolidBrushCache() {
    TUnit& U = Unit();
    if (!U.Cache) {
        // The system brushes are filled before the cache exists, so GetBrush can serve system
        // colours from the first call.
        if (U.SystemBrushes.empty()) FillSystemBrushes();
        U.Cache = std::make_unique<TcxSolidBrushCache>();
    }
    return *U.Cache;
}

TcxSolidBrush GetSolidBrush(TColor Color) {
    return cxSolidBrushCache().GetBrush(Color);
}

TcxSolidBrush GetSolidBrush(const toolkit::base::TcxCanvas&, TColor Color) {
    return GetSolidBrush(Color);
}

TcxSolidBrush GetSolidBrush(platform::gdi::HDC, TColor Color) {
    return GetSolidBrush(Color);
}

void InitializeSolidBrushCache() {
    if (Unit().ReferenceCount++ == 0) cxSolidBrushCache();
}

void FinalizeSolidBrushCache() {
    TUnit& U = Unit();
    // An unmatched Finalize is ignored. Only the last matching one frees the cache and the system
    // brushes.
    if (U.ReferenceCount == 0 || --U.ReferenceCount != 0) return;
    U.Cache.reset();
    U.SystemBrushes.clear();
}

} // namespace toolkit::edit
