#include "toolkit/bars/model/dx_bar_backgrounds.h"

namespace toolkit::bars {

namespace pf = platform::forms;

TdxBarBackgrounds::TdxBarBackgrounds()
    : FBar(std::make_unique<pf::TBitmap>()), FSubMenu(std::make_unique<pf::TBitmap>()) {
    // A picture drawn or loaded into the bar bitmap where it stands changes the bars' look as
    // one handed over does; the sub-menu bitmap is read by each menu as it draws.
    FBar->OnChange = [this] {
        if (!FSetting && OnBarChange) OnBarChange();
    };
}

TdxBarBackgrounds::~TdxBarBackgrounds() {
    FBar->OnChange = nullptr;
}

void TdxBarBackgrounds::SetBar(const pf::TBitmap& Value) {
    const bool WasEmpty = FBar->Empty();
    // One style change for the whole assignment, and none from empty to empty.
    // A failed copy must not leave later in-place changes of the picture unheard.
    FSetting = true;
    try {
        FBar->Assign(Value);
    } catch (...) {
        FSetting = false;
        throw;
    }
    FSetting = false;
    if ((!Value.Empty() || !WasEmpty) && OnBarChange) OnBarChange();
}

void TdxBarBackgrounds::Assign(TdxBarBackgrounds& Source) {
    SetBar(Source.Bar());
    SetSubMenu(Source.SubMenu());
}

} // namespace toolkit::bars
