#pragma once
// The items of the quick-customise menu (a toolbar's mark): the "&Add or Remove Buttons"
// sub-item, one check entry per link of the toolbar (a click shows or hides that link on the
// toolbar at once) and the "&Reset Toolbar" and "&Customize..." commands. Their controls keep a
// check column at the left of the row: an entry shows its toolbar link's glyph there, checked
// while the link is visible.

#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/windows/dx_bar_button_control.h"

#include <string>

namespace toolkit::bars {

class TdxBar;

// "&Reset Toolbar" and "&Customize...".
class TdxBarQuickCustExtButton : public TdxBarButton {
public:
    static const platform::core::TComponentClass& ClassRef();
    const platform::core::TClass& ClassType() const override { return ClassRef(); }

    explicit TdxBarQuickCustExtButton(platform::core::TComponent* AOwner) : TdxBarButton(AOwner) {}
};

// The one item of all entries: each of its links stands for a link of Bar, whose index among
// Bar's links the entry's link records (its Data).
class TdxBarQuickCustItem : public TdxBarButton {
public:
    static const platform::core::TComponentClass& ClassRef();
    const platform::core::TClass& ClassType() const override { return ClassRef(); }

    explicit TdxBarQuickCustItem(platform::core::TComponent* AOwner) : TdxBarButton(AOwner) {}

    TdxBar* Bar = nullptr;
    // The toolbar's link Entry (a link of this item) stands for; nil once the toolbar has no
    // link there.
    TdxBarItemLink* ToolbarLink(const TdxBarItemLink* Entry) const;

protected:
    // The command's own click, then the toolbar link of the entry clicked (ClickedLink) shows
    // or hides.
    void DoClick() override;
};

// "&Add or Remove Buttons".
class TdxBarQuickSubItem : public TdxBarSubItem {
public:
    static const platform::core::TComponentClass& ClassRef();
    const platform::core::TClass& ClassType() const override { return ClassRef(); }

    explicit TdxBarQuickSubItem(platform::core::TComponent* AOwner) : TdxBarSubItem(AOwner) {}
};

// The controls of both buttons: a button row after the check column, the column included in
// the width.
class TdxBarQuickCustExtButtonControl : public TdxBarButtonControl {
public:
    static const TdxBarItemControlClass& ClassRef();
    const platform::core::TClass& ClassType() const override { return ClassRef(); }

    explicit TdxBarQuickCustExtButtonControl(TdxBarItemLink* AItemLink)
        : TdxBarButtonControl(AItemLink) {}

    int GetButtonWidth() const override;
    void Paint(const TRect& R, TdxBarPaintType Kind) override;
    // The check column shows the state; the row keeps the plain look.
    bool MenuRowChecked() const override { return false; }

protected:
    // The column's checked look.
    virtual bool ColumnChecked() const { return false; }
};

// An entry shows what its toolbar link shows: caption, glyph or image, hint and shortcut.
class TdxBarQuickCustItemControl : public TdxBarQuickCustExtButtonControl {
public:
    static const TdxBarItemControlClass& ClassRef();
    const platform::core::TClass& ClassType() const override { return ClassRef(); }

    explicit TdxBarQuickCustItemControl(TdxBarItemLink* AItemLink)
        : TdxBarQuickCustExtButtonControl(AItemLink) {}

    // The toolbar link the entry stands for; nil when it is gone.
    TdxBarItemLink* ToolbarLink() const;
    std::string GetCaption() const override;
    platform::forms::TBitmap* GetGlyph() const override;
    int GetImageIndex() const override;
    std::string GetHint() const override;
    platform::forms::TShortCut GetShortCut() const override;

protected:
    // The painter draws the toolbar item's glyph or image.
    void FillPaintedItem(TdxBarItemControlState& State) const override;
    bool ColumnChecked() const override;
};

} // namespace toolkit::bars
