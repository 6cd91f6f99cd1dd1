/*
 * Keeps one form's bar model: its bars, categories, item and group lists, dock sites, popup menus,
 * image lists, font, colours and painter. Most setters store a value and then rebuild, repaint or
 * refresh the bar windows through the window services, or update the Customize dialog through the
 * customizing services. The constructor accepts only a form owner, falling back to the
 * application's main form, and allows one manager per form. While a form is loading, category
 * visibility is stored and applied later in Loaded. The destructor first closes the windows and
 * customizing that still ask the manager, then frees the bars, groups, items and owned helpers in
 * a fixed order.
 */
#include "toolkit/bars/model/dx_bar_manager.h"

#include "toolkit/bars/model/dx_bar_design_copy.h"
#include "toolkit/bars/model/dx_bar_designer.h"

#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_backgrounds.h"
#include "toolkit/bars/model/dx_bar_customizing_services.h"
#include "toolkit/bars/model/dx_bar_frame_painter.h"
#include "toolkit/bars/model/dx_bar_group.h"
#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_painter_classes.h"
#include "toolkit/bars/model/dx_bar_popup_menu_links.h"
#include "toolkit/bars/model/dx_bar_strings.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/model/dx_bar_window_services.h"

#include "toolkit/base/office11.h"
#include "toolkit/base/resource_strings.h"

#include "platform/core/exception.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font_engine.h"
#include "platform/win/messages.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;
namespace tb = toolkit::base;

namespace {

// The theme classes the bars draw with.
constexpr tb::TdxThemeClassKinds kBarThemeClasses =
    tb::dxThemeClassKinds({tb::tcComboBox, tb::tcEdit, tb::tcProgress, tb::tcRebar, tb::tcScrollBar,
                           tb::tcSpin, tb::tcStatus, tb::tcToolBar, tb::tcWindow});

// Each call makes and frees its own screen device context, so the colour returned is the nearest
// one the screen surface can show.
pg::TColor NearestScreenColor(pg::COLORREF Color) {
    const pg::HDC DC = pg::CreateSurfaceDC(pg::ScreenSurface());
    const pg::COLORREF Result = pg::GetNearestColor(DC, Color);
    pg::DeleteDC(DC);
    return static_cast<pg::TColor>(Result);
}

// Blend weights can be negative or sum above 100, so a channel can leave the byte range. For
// example, weight -2 on a face channel of 255, with the other channels at 0, gives -5, which
// becomes 0.
int Clamp255(int Value) {
    return std::clamp(Value, 0, 255);
}

// The per-channel blend of button face, highlight and window with per-cent weights. On a
// high-contrast desktop (a black or white face) the highlight itself, which the desktop's text
// colours are chosen against.
pg::TColor BlendSystemColors(int FaceWeight, int HighlightWeight, int WindowWeight) {
    // Both colours are resolved to RGB first, so system colour constants compare by their actual
    // values.
    const pg::COLORREF Face = pg::ColorToRGB(pg::clBtnFace);
    const pg::COLORREF Highlight = pg::ColorToRGB(pg::clHighlight);
    if (Face == pg::RGB(0, 0, 0) || Face == pg::RGB(255, 255, 255))
        return static_cast<pg::TColor>(Highlight);
    const pg::COLORREF Window = pg::ColorToRGB(pg::clWindow);
    // Each channel is weighted separately and divided with truncation. Example for weights 11/9/73
    // with face R 212, highlight R 10 and window R 255: (2332 + 90 + 18615) / 100 = 210.
    auto Channel = [&](int (*Get)(pg::COLORREF)) {
        return Clamp255((Get(Face) * FaceWeight + Get(Highlight) * HighlightWeight +
                         Get(Window) * WindowWeight) /
                        100);
    };
    // The blend is snapped to a colour the screen can show, so brushes made from it match what is
    // painted.
    return NearestScreenColor(pg::RGB(Channel([](pg::COLORREF C) { return pg::GetRValue(C); }),
                                      Channel([](pg::COLORREF C) { return pg::GetGValue(C); }),
                                      Channel([](pg::COLORREF C) { return pg::GetBValue(C); })));
}

} // namespace

// Built once on first use: the class name, its parent class and a constructor that takes the
// owner, used to create managers by class.
const pc::TComponentClass& TdxBarManager::ClassRef() {
    static const pc::TComponentClass cls(
        "TdxBarManager", &pc::TComponent::ClassRef(),
        pc::ConstructorOf<TdxBarManager, pc::TComponent, pc::TComponent*>());
    return cls;
}

TdxBarManager::TdxBarManager(pc::TComponent* AOwner) : pc::TComponent(AOwner) {
    // Without an owner, the application's main form serves as the manager's form.
    pc::TComponent* OwnerForm = AOwner;
    if (!OwnerForm) OwnerForm = pf::Application().MainForm();
    // The cast leaves FForm null when the owner is no form, which the check below refuses.
    FForm = dynamic_cast<pf::TCustomForm*>(OwnerForm);
    // Nothing is made or registered before both checks pass: a manager refused here leaves
    // no trace.
    if (!FForm) throw pc::Exception(tb::cxGetResourceString(dxSBAR_MANAGEROWNERNOTFORM));
    // A form that already has a manager refuses a second one.
    if (GetBarManagerByControl(FForm))
        throw pc::Exception(tb::cxGetResourceString(dxSBAR_ONEMANAGERPERFORM));
    // Owned components take the owner's designing state only once inserted, after this runs.
    FDesignMode = ((ComponentState() | FForm->ComponentState()) & pc::csDesigning) != 0;
    // Registration uses the design state just computed.
    dxBarUnit().BarManagerList().RegisterBarManager(this, FDesignMode);
    FCategories = std::make_unique<TdxBarManagerCategories>(this);
    FOwnedBackgrounds = std::make_unique<TdxBarBackgrounds>();
    // A change of the bar backgrounds is redrawn through a full style update.
    FOwnedBackgrounds->OnBarChange = [this] { UpdateStyle(); };
    FBackgrounds = FOwnedBackgrounds.get();
    FOwnedPopupMenuLinks = std::make_unique<TdxBarPopupMenuLinks>(this);
    FPopupMenuLinks = FOwnedPopupMenuLinks.get();
    FFont = std::make_unique<pg::TFont>();
    // Every font change goes through FontChanged, which also decides whether the system font is
    // still in use.
    FFont->OnChange = [this](pc::TObject*) { FontChanged(); };
    FHelpButtonGlyph = std::make_unique<pf::TBitmap>();
    // The help glyph is shown only by the Customize dialog, so a change just refreshes that
    // dialog's help button.
    FHelpButtonGlyph->OnChange = [] {
        dxBarCustomizingServices().UpdateCustomizingFormHelpButton();
    };
    FThemeListener = std::make_unique<tb::TdxThemeChangedNotificator>();
    FThemeListener->OnThemeChanged = [this] { UpdateStyle(); };
    // The normal, large and disabled lists share the non-hot handler, which makes items rebuild
    // their glyphs. The hot list only repaints.
    for (pf::TChangeLink* Link :
         {&FImagesLink, &FLargeImagesLink, &FDisabledImagesLink, &FDisabledLargeImagesLink})
        Link->OnChange = [this] { ImageListChanged(false); };
    FHotImagesLink.OnChange = [this] { ImageListChanged(true); };
    // Sets the percentage and its derived step. With 95, the rest is 5 and the step is (100 + 4) /
    // 5 = 20.
    SetMostRecentItemsPercents(95);
    // UpdateStyle has not chosen a painter class yet, so FramePainter falls back to the standard
    // painter for these first metrics.
    CalcButtonMetrics();
    FLookAndFeel = std::make_unique<tb::TcxLookAndFeel>(this);
    // Look-and-feel changes during destruction are ignored so that nothing is rebuilt for a going
    // manager.
    FLookAndFeel->OnChanged = [this](tb::TcxLookAndFeel*, tb::TcxLookAndFeelValues) {
        if (!IsDestroying()) UpdateStyle();
    };
    UpdateStyle();
    SetUseSystemFont(true);
    // The five brushes derive from system colours, so they are made after the style is set.
    CreateBrushes();
    tb::dxOffice11InitColors();
    // Records that the shared Office 11 colours were taken, so the destructor releases them only
    // in that case.
    FColorsTaken = true;
    // The bars are made last, once the font, brushes and painter they read are in place.
    FOwnedBars = std::make_unique<TdxBars>(this);
    FBars = FOwnedBars.get();
    // The style's refresh above came before the bars made the dock sites: they take their
    // colour (the form's, while the dock colour is automatic) now.
    RefreshBarWindows();
    // A form that does not own this manager may go first: it says so.
    if (FForm != AOwner) FForm->FreeNotification(this);
}

TdxBarManager::~TdxBarManager() {
    // Open menus and an active bar close, customizing ends (the Customize dialog closes and the
    // forms it disabled come back), and the menu windows the manager owns go, while the manager
    // they ask is still whole; a hint waiting for one of its items is dropped.
    dxBarWindowServices().CloseActiveBarWindow(*this);
    // Customizing must end before the components go, because the dialog works on them.
    if (FIsCustomizing) SetIsCustomizing(false);
    // The components this manager owns are freed here, before the remaining teardown below.
    DestroyComponents();
    dxBarWindowServices().ManagerGoing(*this);
    // From here IsDestroying is true, so the style, repaint, rebuild and image-list handlers below
    // do nothing while parts are torn down.
    FInDestructor = true;
    // The bars go before the look and feel, theme listener and brushes they paint with. The raw
    // pointer is cleared so later calls see no bars.
    FOwnedBars.reset();
    FBars = nullptr;
    FLookAndFeel.reset();
    FThemeListener.reset();
    DeleteBrushes();
    // Paired with dxOffice11InitColors in the constructor.
    if (FColorsTaken) tb::dxOffice11ReleaseColors();
    dxBarWindowServices().FreePopupMenus(*this);
    FHelpButtonGlyph.reset();
    // Each group leaves the list before it is freed, so the removal notification finds nothing
    // left to erase.
    while (!FGroups.empty()) {
        pc::TComponent* Group = FGroups.back().Component;
        FGroups.pop_back();
        FreeListed(Group);
    }
    FFont.reset();
    // The menu font handle is a separate GDI object from FFont's and must be deleted on its own.
    if (FMenuFontHandle != pg::HFONT{}) pg::DeleteObject(FMenuFontHandle);
    FDockControls.clear();
    // The items are freed after the bars that link them.
    FreeAllItems();
    dxBarUnit().BarManagerList().UnregisterBarManager(this);
    // Unregistered before the categories and pending bars are cleared.
    FCategories->Clear();
    FPendingBars.clear();
    // The raw pointers are cleared before their owners are reset, so a notification arriving
    // meanwhile (Notification checks FPopupMenuLinks) sees none.
    FPopupMenuLinks = nullptr;
    FOwnedPopupMenuLinks.reset();
    FBackgrounds = nullptr;
    FOwnedBackgrounds.reset();
}

TdxDockedBarWindow* TdxBarManager::GetMainMenuControl() const {
    // Null when there is no main menu bar.
    return FMainMenuBar ? FMainMenuBar->Control() : nullptr;
}

bool TdxBarManager::IsDestroying() const {
    // True both inside this destructor and while the component framework frees the manager.
    return FInDestructor || (ComponentState() & pc::csDestroying) != 0;
}

bool TdxBarManager::IsLoading() const {
    return (ComponentState() & pc::csLoading) != 0;
}

// Options

void TdxBarManager::SetAutoDockColor(bool Value) {
    // A repeated value refreshes nothing.
    if (FAutoDockColor == Value) return;
    FAutoDockColor = Value;
    RefreshDockSites();
}

pg::TColor TdxBarManager::DockColor() const {
    // With automatic colour on, the form's colour is used and FDockColor is ignored.
    return FAutoDockColor ? FForm->Color() : FDockColor;
}

void TdxBarManager::SetDockColor(pg::TColor Value) {
    // Only returns early when automatic colour is already off. Setting the same colour while
    // automatic turns automatic off, and SetAutoDockColor then refreshes the sites.
    if (!FAutoDockColor && FDockColor == Value) return;
    FDockColor = Value;
    if (!FAutoDockColor) RefreshDockSites();
    SetAutoDockColor(false);
}

void TdxBarManager::SetAutoHideEmptyBars(bool Value) {
    // Turning this off unmarks bars that were hidden for being empty. They stay hidden, but a
    // later ivAlways will no longer show them by itself, because HideOrShowEmptyBars shows only
    // marked bars.
    if (FAutoHideEmptyBars == Value) return;
    FAutoHideEmptyBars = Value;
    if (!Value && FBars)
        for (int I = 0; I < FBars->Count(); ++I)
            FBars->Items(I)->HiddenBecauseEmpty = false;
}

void TdxBarManager::SetButtonArrowWidth(int Value) {
    // Widths below 2 are ignored. The change recalculates the button metrics and rebuilds through
    // LargeIconsChanged.
    if (Value < 2 || FButtonArrowWidth == Value) return;
    FButtonArrowWidth = Value;
    LargeIconsChanged();
}

void TdxBarManager::SetLargeButtonArrowWidth(int Value) {
    // Widths below 2 are ignored. Only the bar windows are rebuilt.
    if (Value < 2 || FLargeButtonArrowWidth == Value) return;
    FLargeButtonArrowWidth = Value;
    RebuildBarWindows();
}

void TdxBarManager::SetFlatCloseButton(bool Value) {
    if (FFlatCloseButton == Value) return;
    FFlatCloseButton = Value;
    // RebuildMainMenuBarWindow does nothing when no main menu bar is set.
    RebuildMainMenuBarWindow();
}

void TdxBarManager::SetShowCloseButton(bool Value) {
    if (FShowCloseButton == Value) return;
    FShowCloseButton = Value;
    RebuildMainMenuBarWindow();
}

void TdxBarManager::SetHideFloatingBarsWhenInactive(bool Value) {
    if (FHideFloatingBarsWhenInactive == Value) return;
    // Applied at once only for a live form with a window. The first flag shows the bars when the
    // form is active or when hiding is off. Example: turning this on while the form is inactive
    // passes false and hides them.
    FHideFloatingBarsWhenInactive = Value;
    // At once: turned off, hidden bars come back; turned on, an inactive form hides them.
    if (!IsLoading() && !IsDestroying() && FForm && FForm->HandleAllocated())
        dxBarWindowServices().UpdateFloatingBars(*this, FFormActive || !Value, !Value,
                                                 pw::NullHWnd);
}

void TdxBarManager::SetImageListBkColor(pg::TColor Value) {
    if (FImageListBkColor == Value) return;
    FImageListBkColor = Value;
    // The background colour only affects drawing, so a repaint is enough.
    RepaintBarWindows();
}

void TdxBarManager::SetMakeDisabledImagesFaded(bool Value) {
    if (FMakeDisabledImagesFaded == Value) return;
    FMakeDisabledImagesFaded = Value;
    // Faded disabled images change the glyphs, so the windows are rebuilt.
    RebuildBarWindows();
}

void TdxBarManager::SetLargeIcons(bool Value) {
    if (FLargeIcons == Value) return;
    FLargeIcons = Value;
    // Image size follows this flag, so the metrics are recalculated before the rebuild.
    LargeIconsChanged();
}

void TdxBarManager::SetUseLargeImagesForLargeIcons(bool Value) {
    if (FUseLargeImagesForLargeIcons == Value) return;
    FUseLargeImagesForLargeIcons = Value;
    LargeIconsChanged();
}

void TdxBarManager::SetMenuAnimations(TdxBarMenuAnimations Value) {
    // Menu behaviour options change no window now. They mark the designer and refresh the option
    // page of the Customize dialog.
    if (FMenuAnimations == Value) return;
    FMenuAnimations = Value;
    DesignerModified();
    dxBarCustomizingServices().UpdateCustomizingFormOptions();
}

void TdxBarManager::SetMenusShowRecentItemsFirst(bool Value) {
    // Same handling as the other menu options: the designer is marked and the dialog options are
    // refreshed.
    if (FMenusShowRecentItemsFirst == Value) return;
    FMenusShowRecentItemsFirst = Value;
    DesignerModified();
    dxBarCustomizingServices().UpdateCustomizingFormOptions();
}

void TdxBarManager::SetShowFullMenusAfterDelay(bool Value) {
    // Same handling as the other menu options: the designer is marked and the dialog options are
    // refreshed.
    if (FShowFullMenusAfterDelay == Value) return;
    FShowFullMenusAfterDelay = Value;
    DesignerModified();
    dxBarCustomizingServices().UpdateCustomizingFormOptions();
}

void TdxBarManager::SetShowHint(bool Value) {
    // Hints are read when shown, so no window is refreshed.
    if (FShowHint == Value) return;
    FShowHint = Value;
    DesignerModified();
    dxBarCustomizingServices().UpdateCustomizingFormOptions();
}

void TdxBarManager::SetShowShortCutInHint(bool Value) {
    // Read when a hint is built, so only the designer and the dialog options are updated.
    if (FShowShortCutInHint == Value) return;
    FShowShortCutInHint = Value;
    DesignerModified();
    dxBarCustomizingServices().UpdateCustomizingFormOptions();
}

void TdxBarManager::SetShowHelpButton(bool Value) {
    // Only the Customize dialog shows the help button.
    if (FShowHelpButton == Value) return;
    FShowHelpButton = Value;
    dxBarCustomizingServices().UpdateCustomizingFormHelpButton();
}

void TdxBarManager::SetSunkenBorder(bool Value) {
    if (FSunkenBorder == Value) return;
    // The new border reaches the dock sites through BorderOfDockSitesChanged.
    FSunkenBorder = Value;
    BorderOfDockSitesChanged();
}

void TdxBarManager::SetMostRecentItemsPercents(int Value) {
    // The value is clamped to 0..100 and stored as a byte.
    FMostRecentItemsPercents = static_cast<std::uint8_t>(std::clamp(Value, 0, 100));
    const int Rest = 100 - FMostRecentItemsPercents;
    // The step is the rounded-up value of 100 divided by the rest. Example: 90 gives 109 / 10 =
    // 10, and 70 gives 129 / 30 = 4. With 100 the rest is 0 and the step is 0, which avoids
    // dividing by zero.
    FMostRecentItemsStep = Rest == 0 ? 0 : (100 + Rest - 1) / Rest;
}

void TdxBarManager::SetNotDocking(TdxBarDockingStyles Value) {
    // The manager's docking limits are applied through a full style update.
    if (FNotDocking == Value) return;
    FNotDocking = Value;
    UpdateStyle();
}

void TdxBarManager::SetStyle(TdxBarManagerStyle Value) {
    if (FStyle == Value) return;
    // A new style picks a new painter class through UpdateStyle.
    FStyle = Value;
    UpdateStyle();
}

void TdxBarManager::SetWaitForDockingTime(int Value) {
    // Negative times are ignored. The value is only stored.
    if (Value < 0) return;
    FWaitForDockingTime = Value;
}

// Font

void TdxBarManager::SetScaled(bool Value) {
    if (FScaled == Value) return;
    // Only turning scaling on with a custom font changes the font now: its height is set to the
    // system menu font's. The internal flag keeps FontChanged from treating this as a change made
    // outside.
    FScaled = Value;
    if (FScaled && !FUseSystemFont) {
        pg::TFont System;
        dxBarGetSystemMenuFont(System);
        FInternalFontChange = true;
        FFont->SetHeight(System.Height());
        FInternalFontChange = false;
    }
}

void TdxBarManager::SetUseSystemFont(bool Value) {
    // Turning the system font off keeps the current font as it is.
    if (FUseSystemFont == Value) return;
    FUseSystemFont = Value;
    if (FUseSystemFont) UpdateSystemFont();
}

void TdxBarManager::UpdateSystemFont() {
    // Called from SetUseSystemFont when it is turned on. With the system font, the whole system
    // menu font is copied; otherwise, with scaling, only its height is taken.
    pg::TFont System;
    dxBarGetSystemMenuFont(System);
    FInternalFontChange = true;
    if (FUseSystemFont)
        FFont->Assign(System);
    else if (FScaled)
        FFont->SetHeight(System.Height());
    FInternalFontChange = false;
}

void TdxBarManager::FontChanged() {
    // Any font change not made here turns off use of the system font.
    if (!FInternalFontChange) FUseSystemFont = false;
    // With scaling on, the height always follows the system menu font. The handler is detached
    // around SetHeight so the change does not call FontChanged again.
    if (FScaled) {
        pg::TFont System;
        dxBarGetSystemMenuFont(System);
        auto Handler = std::move(FFont->OnChange);
        FFont->OnChange = nullptr;
        FFont->SetHeight(System.Height());
        FFont->OnChange = std::move(Handler);
    }
    // Menus use a separate handle, so it is rebuilt after every font change before the windows
    // hear of it.
    RebuildMenuFontHandle();
    FontOfWindowsChanged();
}

void TdxBarManager::RebuildMenuFontHandle() {
    // The old handle is deleted before a new one replaces it, so one handle is held at a time.
    if (FMenuFontHandle != pg::HFONT{}) pg::DeleteObject(FMenuFontHandle);
    if (!FScaled) {
        // Unscaled, the menu uses an exact copy of the font's handle.
        FMenuFontHandle = CopyFontHandle(FFont->Handle());
        return;
    }
    pg::LOGFONT Log;
    pg::GetObject(FFont->Handle(), sizeof(Log), &Log);
    pg::TFont System;
    dxBarGetSystemMenuFont(System);
    // A negative lfHeight is a character height, at least 11 pixels. Example: a system height of
    // -8 gives -11, and -15 stays -15.
    Log.lfHeight = -std::max(std::abs(System.Height()), 11);
    FMenuFontHandle = pg::CreateFontIndirect(Log);
}

// Image lists

void TdxBarManager::SetImageList(pf::TImageList*& Field, pf::TChangeLink& Link,
                                 pf::TImageList* Value) {
    // Shared by the five image-list setters. The change link moves from the old list to the new
    // one. A free notification lets Notification clear the field when the list goes.
    if (Field == Value) return;
    if (Field) Field->UnRegisterChanges(Link);
    Field = Value;
    if (Value) {
        Value->RegisterChanges(Link);
        FreeNotification(Value);
    }
    // The field's address tells whether the hot list changed, which decides between rebuilding
    // glyphs and repainting.
    ImageListChanged(&Field == &FHotImages);
}

void TdxBarManager::SetImages(pf::TImageList* Value) {
    SetImageList(FImages, FImagesLink, Value);
}

void TdxBarManager::SetLargeImages(pf::TImageList* Value) {
    // Also checked here so that LargeIconsChanged runs only on a real change. The large list's
    // width sets the image size when it is used.
    if (FLargeImages == Value) return;
    SetImageList(FLargeImages, FLargeImagesLink, Value);
    if (FLargeIcons && FUseLargeImagesForLargeIcons) LargeIconsChanged();
}

void TdxBarManager::SetHotImages(pf::TImageList* Value) {
    SetImageList(FHotImages, FHotImagesLink, Value);
}

void TdxBarManager::SetDisabledImages(pf::TImageList* Value) {
    SetImageList(FDisabledImages, FDisabledImagesLink, Value);
}

void TdxBarManager::SetDisabledLargeImages(pf::TImageList* Value) {
    SetImageList(FDisabledLargeImages, FDisabledLargeImagesLink, Value);
}

// Every list serves the items through their image index, in the state or size it draws.
void TdxBarManager::ImageListChanged(bool HotImages) {
    // During loading or destruction the items are not yet, or no longer, in a state to redraw.
    if (IsLoading() || IsDestroying()) return;
    // The previous lock state is restored at the end, so a caller that already locked stays
    // locked.
    const bool Locked = FLockUpdate;
    SetLockUpdate(true);
    // Only items with an image index use a list. They are collected first because a glyph change
    // may alter FItems.
    std::vector<TdxBarItem*> Items;
    for (const auto& Listed : FItems)
        if (Listed.Object->ImageIndex() >= 0) Items.push_back(Listed.Object);
    for (TdxBarItem* Item : Items) {
        // An item freed while earlier ones changed is skipped.
        if (IndexOfItem(Item) < 0) continue;
        if (!HotImages) {
            Item->GlyphChanged();
            continue;
        }
        // Hot images only change how a control draws, so each linked control is repainted without
        // rebuilding.
        for (int I = 0; I < Item->LinkCount(); ++I)
            if (TdxBarItemControl* Control = Item->Links(I)->Control())
                dxBarWindowServices().RepaintControl(*Control);
    }
    SetLockUpdate(Locked);
}

void TdxBarManager::CalcButtonMetrics() {
    // 16 pixels for small icons, the large list's width when it can be used, or 32 otherwise. The
    // button size adds the current frame painter's paddings to this image size.
    if (!FLargeIcons)
        FImageSize = 16;
    else if (CanUseLargeImages())
        FImageSize = FLargeImages->Width();
    else
        FImageSize = 32;
    const TdxBarFramePainter& Metrics = FramePainter();
    FButtonWidth = FImageSize + Metrics.GetButtonHorzPadding();
    FButtonHeight = FImageSize + Metrics.GetButtonVertPadding();
    FArrowWidth = Metrics.GetButtonArrowWidth(*this);
}

void TdxBarManager::LargeIconsChanged() {
    // New metrics come first, so the rebuilt windows use them.
    CalcButtonMetrics();
    DesignerModified();
    dxBarCustomizingServices().UpdateCustomizingFormOptions();
    RebuildBarWindows();
}

// Categories

TdxBarCategoryData* TdxBarManager::GetCategoryData(int Index) const {
    // May return null when the category has no data record yet.
    return FCategories->Data(Index);
}

// Creates the record when it is missing.
TdxBarCategoryData& TdxBarManager::CategoryData(int Index) {
    return FCategories->EnsureData(Index);
}

TdxBarItemVisible TdxBarManager::GetCategoryItemsVisible(int Index) const {
    // An index out of range reads as ivNever, and a category without a record reads as ivAlways.
    if (Index < 0 || Index >= FCategories->Count()) return ivNever;
    const TdxBarCategoryData* Data = GetCategoryData(Index);
    return Data ? Data->ItemsVisible : ivAlways;
}

void TdxBarManager::SetCategoryItemsVisible(int Index, TdxBarItemVisible Value) {
    if (Index < 0 || Index >= FCategories->Count()) return;
    TdxBarCategoryData& Data = CategoryData(Index);
    // During loading the value waits in the record, and Loaded applies it once the items are
    // there.
    if (IsLoading()) {
        Data.LoadedItemsVisible = Value;
        Data.LoadedItemsVisibleSet = true;
        return;
    }
    SetCategoryItemsVisibleNow(Index, Value);
}

void TdxBarManager::SetCategoryItemsVisibleNow(int Index, TdxBarItemVisible Value) {
    // Only items whose visibility equalled the old category value are changed, so items set
    // differently keep their own setting.
    TdxBarCategoryData& Data = CategoryData(Index);
    const TdxBarItemVisible Old = Data.ItemsVisible;
    const bool Changed = Old != Value;
    Data.ItemsVisible = Value;
    // At design time only the stored value changes; the items and bars stay as they are.
    if (FDesignMode) {
        if (Changed) DesignerModified();
        return;
    }
    if (!Changed) return;
    // The bars already empty before the change are remembered, so ivNever hides only bars that
    // this change emptied.
    std::vector<TdxBar*> EmptyBefore;
    if (FAutoHideEmptyBars && FBars)
        for (int I = 0; I < FBars->Count(); ++I)
            if (FBars->Items(I)->ItemLinks().AvailableItemCount() == 0)
                EmptyBefore.push_back(FBars->Items(I));
    // The items of the category that followed it take the new value (for ivAlways from the
    // last to the first).
    const bool Lock = FLockUpdate;
    // Redrawing is held while many items change visibility, and the rebuild runs once afterwards.
    SetLockUpdate(true);
    const int Count = GetItemCount();
    for (int N = 0; N < Count; ++N) {
        TdxBarItem* Item = GetItem(Value == ivAlways ? Count - 1 - N : N);
        if (Item && Item->Category() == Index && Item->Visible() == Old) Item->SetVisible(Value);
    }
    if (FAutoHideEmptyBars) HideOrShowEmptyBars(EmptyBefore, Value);
    SetLockUpdate(Lock);
    // The rebuild runs only when no caller is holding updates; one that is will rebuild itself.
    if (!Lock) RebuildBarWindows();
    DesignerModified();
}

void TdxBarManager::HideOrShowEmptyBars(const std::vector<TdxBar*>& EmptyBefore,
                                        TdxBarItemVisible Value) {
    // ivInCustomizing neither hides nor shows bars.
    if (FBars == nullptr || Value == ivInCustomizing) return;
    for (int I = 0; I < FBars->Count(); ++I) {
        TdxBar* Bar = FBars->Items(I);
        const bool Empty = Bar->ItemLinks().AvailableItemCount() == 0;
        // Only bars that became empty through this change, and that are visible, are hidden. They
        // are marked so that ivAlways can bring them back.
        if (Value == ivNever && Empty &&
            std::find(EmptyBefore.begin(), EmptyBefore.end(), Bar) == EmptyBefore.end() &&
            Bar->Visible()) {
            Bar->SetVisible(false);
            Bar->HiddenBecauseEmpty = true;
        } else if (Value == ivAlways && !Empty && Bar->HiddenBecauseEmpty) {
            Bar->HiddenBecauseEmpty = false;
            Bar->SetVisible(true);
        }
    }
}

bool TdxBarManager::GetCategoryVisible(int Index) const {
    // Out of range reads as hidden, and a category without a record reads as visible.
    if (Index < 0 || Index >= FCategories->Count()) return false;
    const TdxBarCategoryData* Data = GetCategoryData(Index);
    return Data ? Data->Visible : true;
}

void TdxBarManager::SetCategoryVisible(int Index, bool Value) {
    // No record is made unless the value really changes.
    if (Index < 0 || Index >= FCategories->Count() || GetCategoryVisible(Index) == Value) return;
    CategoryData(Index).Visible = Value;
    DesignerModified();
}

// Items and groups

TdxBarItem* TdxBarManager::GetItem(int Index) const {
    // Out-of-range indexes give null.
    if (Index < 0 || Index >= GetItemCount()) return nullptr;
    return FItems[static_cast<std::size_t>(Index)].Object;
}

pc::TComponent* TdxBarManager::GetItemComponent(int Index) const {
    if (Index < 0 || Index >= GetItemCount()) return nullptr;
    return FItems[static_cast<std::size_t>(Index)].Component;
}

int TdxBarManager::IndexOfItem(const TdxBarItem* Item) const {
    // A linear search, so -1 is returned for an item not in the list.
    for (std::size_t I = 0; I < FItems.size(); ++I)
        if (FItems[I].Object == Item) return static_cast<int>(I);
    return -1;
}

void TdxBarManager::AddItemComponent(TdxBarItem* Item, pc::TComponent* Component) {
    // An item already listed is not added twice.
    if (IndexOfItem(Item) >= 0) return;
    FItems.push_back({Item, Component});
    // Whichever goes first, the other hears of it: the list drops an item that goes, and the
    // item drops its manager when the manager goes.
    FreeNotification(Component);
}

// Only leaves the list: the item is not freed and its free notification stays.
void TdxBarManager::RemoveItem(TdxBarItem* Item) {
    const int Index = IndexOfItem(Item);
    if (Index < 0) return;
    FItems.erase(FItems.begin() + Index);
}

void TdxBarManager::MoveItem(int CurIndex, int NewIndex) {
    // Both indexes must lie within the current count. Example: for A B C D, moving 0 to 2 erases A
    // (B C D) and inserts it at 2, giving B C A D.
    if (CurIndex < 0 || CurIndex >= GetItemCount() || NewIndex < 0 || NewIndex >= GetItemCount())
        return;
    auto Moved = FItems[static_cast<std::size_t>(CurIndex)];
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, Moved);
    DesignerModified();
}

void TdxBarManager::ExchangeItems(int Index1, int Index2) {
    // Out-of-range indexes change nothing.
    if (Index1 < 0 || Index1 >= GetItemCount() || Index2 < 0 || Index2 >= GetItemCount()) return;
    std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
    DesignerModified();
}

void TdxBarManager::FreeListed(pc::TComponent* Component) {
    // An owned component is freed by its owner. One without an owner goes through the unit's
    // internal-item list.
    if (pc::TComponent* Owner = Component->Owner())
        Owner->FreeComponent(*Component);
    else
        dxBarUnit().FreeInternalItem(Component);
}

void TdxBarManager::FreeItem(TdxBarItem* Item) {
    const int Index = IndexOfItem(Item);
    // Items not in the list are left alone.
    if (Index < 0) return;
    pc::TComponent* Component = FItems[static_cast<std::size_t>(Index)].Component;
    FItems.erase(FItems.begin() + Index);
    // The entry is removed and the notification dropped before freeing, so the freeing does not
    // call back into Notification for it.
    RemoveFreeNotification(Component);
    FreeListed(Component);
}

void TdxBarManager::FreeAllItems() {
    // Items are freed from the last, each leaving the list before it goes.
    while (!FItems.empty()) {
        pc::TComponent* Item = FItems.back().Component;
        FItems.pop_back();
        RemoveFreeNotification(Item);
        FreeListed(Item);
    }
}

TdxBarItem* TdxBarManager::GetItemByName(const std::string& AName) const {
    for (const auto& Item : FItems) {
        const std::string& Name = Item.Component->Name;
        // Compares the names case-insensitively, byte by byte, and returns the first match in list
        // order.
        if (Name.size() == AName.size() &&
            std::equal(Name.begin(), Name.end(), AName.begin(), [](char A, char B) {
                return std::toupper(static_cast<unsigned char>(A)) ==
                       std::toupper(static_cast<unsigned char>(B));
            }))
            return Item.Object;
    }
    return nullptr;
}

std::vector<TdxBarItem*> TdxBarManager::GetItemsByCategory(int Category) const {
    std::vector<TdxBarItem*> Result;
    // Every item with exactly this category is returned, in list order.
    for (const auto& Item : FItems)
        if (Item.Object->Category() == Category) Result.push_back(Item.Object);
    return Result;
}

TdxBar* TdxBarManager::BarByCaption(const std::string& ACaption) const {
    // An exact, case-sensitive caption match: the first bar found.
    for (int I = 0; FBars && I < FBars->Count(); ++I)
        if (FBars->Items(I)->Caption() == ACaption) return FBars->Items(I);
    return nullptr;
}

TdxBar* TdxBarManager::BarByName(const std::string& AName) const {
    // Null when there are no bars.
    return FBars ? FBars->FindByName(AName) : nullptr;
}

void TdxBarManager::GetChildrenOf(pc::TComponent* Root,
                                  const std::function<void(pc::TComponent*)>& Proc) const {
    // Items with a negative category are left out. Groups owned by Root follow the items.
    for (const auto& Item : FItems)
        if (Item.Component->Owner() == Root && Item.Object->Category() >= 0) Proc(Item.Component);
    for (const auto& Group : FGroups)
        if (Group.Component->Owner() == Root) Proc(Group.Component);
}

void TdxBarManager::GetChildren(const std::function<void(pc::TComponent*)>& Proc,
                                pc::TComponent* Root) const {
    GetChildrenOf(Root, Proc);
}

// At design time, items on the form whose names start with the old manager name (case-insensitive,
// and longer than it) keep their suffix under the new name. Example: renaming "Bars1" to "Main"
// turns "Bars1Button1" into "MainButton1".
void TdxBarManager::SetName(const std::string& NewName) {
    const std::string OldName = Name;
    if (FDesignMode && NewName != OldName && FForm) {
        auto StartsWithOld = [&OldName](const std::string& ItemName) {
            return ItemName.size() > OldName.size() &&
                   std::equal(OldName.begin(), OldName.end(), ItemName.begin(), [](char A, char B) {
                       return std::toupper(static_cast<unsigned char>(A)) ==
                              std::toupper(static_cast<unsigned char>(B));
                   });
        };
        for (int I = 0; I < FForm->ComponentCount(); ++I)
            if (pc::TComponent* Item = FForm->Components(I);
                dynamic_cast<TdxBarItem*>(Item) && StartsWithOld(Item->Name))
                Item->SetName(NewName + Item->Name.substr(OldName.size()));
    }
    // The manager itself is renamed last, after its items.
    pc::TComponent::SetName(NewName);
}

TdxBarGroup* TdxBarManager::GetGroup(int Index) const {
    // Out-of-range indexes give null.
    if (Index < 0 || Index >= GetGroupCount()) return nullptr;
    return FGroups[static_cast<std::size_t>(Index)].Object;
}

void TdxBarManager::RegisterGroupComponent(TdxBarGroup* Group, pc::TComponent* Component) {
    // A group already listed is not added again, but it is still handed to this manager below.
    if (IndexOfGroup(Group) < 0) {
        FGroups.push_back({Group, Component});
        FreeNotification(Component);
    }
    // A group is one manager's: it answers with this one now, and the one it had lets it go
    // (else both would free it when they go).
    if (Group->BarManager() != this) Group->SetParentComponent(this);
}

void TdxBarManager::UnregisterGroup(TdxBarGroup* Group) {
    // Only leaves the list; the group is not freed.
    std::erase_if(FGroups, [&](const auto& G) { return G.Object == Group; });
}

int TdxBarManager::IndexOfGroup(const TdxBarGroup* Group) const {
    for (std::size_t I = 0; I < FGroups.size(); ++I)
        if (FGroups[I].Object == Group) return static_cast<int>(I);
    return -1;
}

void TdxBarManager::MoveGroup(int CurIndex, int NewIndex) {
    if (CurIndex < 0 || CurIndex >= GetGroupCount() || NewIndex < 0 || NewIndex >= GetGroupCount())
        return;
    // The same erase-then-insert as MoveItem, without marking the designer.
    auto Moved = FGroups[static_cast<std::size_t>(CurIndex)];
    FGroups.erase(FGroups.begin() + CurIndex);
    FGroups.insert(FGroups.begin() + NewIndex, Moved);
}

// Dock sites, popup menus and bars

TdxDockControl* TdxBarManager::GetDockControl(int Index) const {
    if (Index < 0 || Index >= GetDockControlCount()) return nullptr;
    // Out-of-range indexes give null.
    return FDockControls[static_cast<std::size_t>(Index)];
}

void TdxBarManager::AddDockControl(TdxDockControl* DockControl) {
    // Not checked for duplicates, but RemoveDockControl erases every copy.
    FDockControls.push_back(DockControl);
}

void TdxBarManager::RemoveDockControl(TdxDockControl* DockControl) {
    // A placed site taken from the manager is no place of its bars any more: those that stood,
    // or were to stand, there leave it as when it goes. The form's own sites go only with the
    // manager.
    if (!IsDestroying() && FBars)
        if (TdxBarDockControl* Placed = dxBarWindowServices().PlacedDockSite(DockControl))
            for (int I = 0; I < FBars->Count(); ++I)
                FBars->Items(I)->DockControlGoing(Placed);
    // Every copy of the site is removed.
    std::erase(FDockControls, DockControl);
}

TdxBarPopupMenu* TdxBarManager::GetPopupMenu(int Index) const {
    if (Index < 0 || Index >= GetPopupMenuCount()) return nullptr;
    return FPopupMenus[static_cast<std::size_t>(Index)];
}

void TdxBarManager::AddPopupMenu(TdxBarPopupMenu* PopupMenu) {
    // A menu already listed is not added twice.
    if (std::find(FPopupMenus.begin(), FPopupMenus.end(), PopupMenu) == FPopupMenus.end())
        FPopupMenus.push_back(PopupMenu);
}

void TdxBarManager::RemovePopupMenu(TdxBarPopupMenu* PopupMenu) {
    std::erase(FPopupMenus, PopupMenu);
}

TdxBar* TdxBarManager::GetPendingBar(int Index) const {
    if (Index < 0 || Index >= GetPendingBarCount()) return nullptr;
    return FPendingBars[static_cast<std::size_t>(Index)];
}

void TdxBarManager::AddPendingBar(TdxBar* Bar) {
    // A bar already pending is not added twice.
    if (std::find(FPendingBars.begin(), FPendingBars.end(), Bar) == FPendingBars.end())
        FPendingBars.push_back(Bar);
}

void TdxBarManager::RemovePendingBar(TdxBar* Bar) {
    std::erase(FPendingBars, Bar);
}

void TdxBarManager::BeginHiddenBars() {
    FHiddenBarsActive = true;
}

void TdxBarManager::AddHiddenBar(TdxBar* Bar) {
    // Bars are recorded only between BeginHiddenBars and EndHiddenBars.
    if (!FHiddenBarsActive) return;
    if (std::find(FHiddenBars.begin(), FHiddenBars.end(), Bar) == FHiddenBars.end())
        FHiddenBars.push_back(Bar);
}

void TdxBarManager::RemoveHiddenBar(TdxBar* Bar) {
    std::erase(FHiddenBars, Bar);
}

void TdxBarManager::EndHiddenBars() {
    // Ending drops the whole record, so bars not shown by then are no longer tracked.
    FHiddenBars.clear();
    FHiddenBarsActive = false;
}

void TdxBarManager::ShowHiddenBars(TdxBarDockControl* DockControl) {
    TdxBarWindowServices& Windows = dxBarWindowServices();
    // A bar shown leaves the list: walk a copy.
    const std::vector<TdxBar*> Hidden = FHiddenBars;
    // Bars are walked from the last recorded. A bar that already left the record is skipped.
    for (auto It = Hidden.rbegin(); It != Hidden.rend(); ++It) {
        TdxBar* Bar = *It;
        if (std::find(FHiddenBars.begin(), FHiddenBars.end(), Bar) == FHiddenBars.end()) continue;
        bool Shows = false;
        // For a given site, only bars docked at that site come back. Otherwise, floating bars come
        // back, and so do docked bars whose real site is showing.
        if (DockControl) {
            Shows = Bar->DockingStyle() != dsNone && Bar->DockControl() == DockControl;
        } else {
            const TdxDockControl* Site =
                Bar->DockingStyle() == dsNone ? nullptr : Bar->GetRealDockControl();
            Shows = Site == nullptr || Windows.DockSiteShowing(*Site);
        }
        if (Shows) Bar->SetVisible(true);
    }
}

// State

// Style

int TdxBarManager::GetPaintStyle() const {
    // An explicit style is its own paint style. Under look and feel, native drawing with themes
    // available is 3; otherwise the kind decides, for example lfOffice11 gives 4.
    if (FStyle != bmsUseLookAndFeel) return FStyle;
    if (FLookAndFeel->GetNativeStyle() && FThemeAvailable) return 3;
    switch (FLookAndFeel->GetKind()) {
    case tb::lfFlat:
        return 1;
    case tb::lfStandard:
        return 0;
    case tb::lfUltraFlat:
        return 2;
    case tb::lfOffice11:
        return 4;
    }
    // A kind not listed falls back to the standard style 0.
    return 0;
}

const TdxBarItemControlPainter& TdxBarManager::Painter() const {
    // Until UpdateStyle picks a class, the standard painter is used.
    return dxBarPainter(FPainterClass ? *FPainterClass
                                      : TdxBarItemControlStandardPainterClassRef());
}

const TdxBarFramePainter& TdxBarManager::FramePainter() const {
    return dxBarFramePainter(FPainterClass ? *FPainterClass
                                           : TdxBarItemControlStandardPainterClassRef());
}

TdxBarItemControlPainterClass TdxBarManager::GetPainterClass() const {
    // The class depends on both the paint style and whether themes are available.
    return &dxBarPainterClassOfStyle(GetPaintStyle(), FThemeAvailable);
}

void TdxBarManager::UpdateStyle() {
    // A going manager chooses no new painter.
    if (IsDestroying()) return;
    FInStyleUpdate = true;
    // Themes are checked first, because both the paint style and the painter class depend on them.
    FThemeAvailable = tb::AreVisualStylesAvailable(kBarThemeClasses);
    FPainterClass = GetPainterClass();
    // The metrics come from the new painter before the windows are rebuilt with them.
    CalcButtonMetrics();
    RebuildBarWindows();
    dxBarCustomizingServices().RefreshCustomizingForm();
    // Dock sites and windows are refreshed last, after the rebuild and the dialog refresh.
    RefreshBarWindows();
    FInStyleUpdate = false;
}

// Colours

pg::TColor TdxBarManager::GetDarkShadowColor() const {
    // The button shadow darkened to 80 percent per channel. Example: 128 becomes 102.
    const pg::COLORREF C = pg::ColorToRGB(pg::clBtnShadow);
    return NearestScreenColor(
        pg::RGB(pg::GetRValue(C) * 8 / 10, pg::GetGValue(C) * 8 / 10, pg::GetBValue(C) * 8 / 10));
}

pg::TColor TdxBarManager::GetLightFaceColor() const {
    const pg::COLORREF C = pg::ColorToRGB(pg::clBtnFace);
    // Each channel moves 16 percent of the way toward white. Example: 212 becomes 212 + 43 * 16 /
    // 100 = 218.
    auto Raise = [](int V) { return V + (255 - V) * 16 / 100; };
    return NearestScreenColor(
        pg::RGB(Raise(pg::GetRValue(C)), Raise(pg::GetGValue(C)), Raise(pg::GetBValue(C))));
}

pg::TColor TdxBarManager::GetFlatBlendColor1() const {
    // Mostly window colour, with a little face and highlight (weights 11/9/73).
    return BlendSystemColors(11, 9, 73);
}

pg::TColor TdxBarManager::GetFlatBlendColor2() const {
    // Close to an even mix of highlight and window, plus some face (weights 14/44/40).
    return BlendSystemColors(14, 44, 40);
}

pg::TColor TdxBarManager::GetFlatSelectedColor() const {
    // The face weight is negative: the highlight and window mix is pushed away from the face.
    // Channels that fall below 0 are clamped.
    return BlendSystemColors(-2, 30, 72);
}

void TdxBarManager::CreateBrushes() {
    // Five brushes in a fixed order (dark shadow, light face, blend 1, blend 2, selected), so a
    // brush's position tells its colour.
    for (pg::TColor Color : {GetDarkShadowColor(), GetLightFaceColor(), GetFlatBlendColor1(),
                             GetFlatBlendColor2(), GetFlatSelectedColor()})
        FBrushes.push_back(pg::CreateSolidBrush(static_cast<pg::COLORREF>(Color)));
}

void TdxBarManager::DeleteBrushes() {
    // Every brush is deleted and the list emptied, so CreateBrushes can start over.
    for (pg::HBRUSH Brush : FBrushes)
        pg::DeleteObject(Brush);
    FBrushes.clear();
}

void TdxBarManager::RefreshColors() {
    // The brushes derive from system colours, so they are made again from the current ones before
    // the windows refresh.
    DeleteBrushes();
    CreateBrushes();
    tb::dxOffice11RefreshColors();
    RefreshBarWindows();
}

// Events

void TdxBarManager::DoClickItem(TdxBarItem* Item) {
    if (OnClickItem) OnClickItem(this, Item);
}

void TdxBarManager::DoBarAfterReset(TdxBar* Bar) {
    if (OnBarAfterReset) OnBarAfterReset(this, Bar);
}

void TdxBarManager::DoBarBeforeReset(TdxBar* Bar) {
    if (OnBarBeforeReset) OnBarBeforeReset(this, Bar);
}

void TdxBarManager::DoBarClose(TdxBar* Bar) {
    if (OnBarClose) OnBarClose(this, Bar);
}

void TdxBarManager::DoBarDockingStyleChange(TdxBar* Bar) {
    // Suppressed while Loaded restores bars, so neither the handler nor the designer hears of it.
    if (FBars && FBars->SuppressDockingStyleChange) return;
    if (OnBarDockingStyleChange) OnBarDockingStyleChange(this, Bar);
    DesignerModified();
}

void TdxBarManager::DoCloseButtonClick() {
    if (OnCloseButtonClick) OnCloseButtonClick(this);
}

void TdxBarManager::DoHelpButtonClick() {
    if (OnHelpButtonClick) OnHelpButtonClick(this);
}

void TdxBarManager::DoShowCustomizingPopup(TdxBarItemLinks* Popup) {
    if (OnShowCustomizingPopup) OnShowCustomizingPopup(this, Popup);
}

void TdxBarManager::DoShowToolbarsPopup(TdxBarItemLinks* Popup) {
    if (OnShowToolbarsPopup) OnShowToolbarsPopup(this, Popup);
}

bool TdxBarManager::CanDocking(TdxBar* Bar, TdxBarDockingStyle Style, TdxDockControl* DockControl) {
    // A bar's own NotDocking comes first; a placed dock site answers for itself, an automatic
    // site, or none, asks the manager's NotDocking.
    bool Result = false;
    // A style the bar itself forbids is refused even when the site would allow it. OnDocking still
    // sees this answer and may change it.
    if (Bar && (Bar->NotDocking() & dxDockingStyleBit(Style)) != 0)
        Result = false;
    else if (TdxBarDockControl* Placed = dxBarWindowServices().PlacedDockSite(DockControl))
        Result = dxBarWindowServices().PlacedDockSiteCanDock(*Placed, Bar);
    else
        Result = (FNotDocking & dxDockingStyleBit(Style)) == 0;
    // The handler gets the answer computed so far and may change it.
    if (OnDocking) OnDocking(Bar, Style, DockControl, Result);
    return Result;
}

void TdxBarManager::DesignerModified() {
    // Does nothing when no designer is attached to this manager.
    if (TdxBarDesigner* Designer = dxBarDesignerOf(*this)) Designer->Modified(*this);
}

// Component handlers

void TdxBarManager::Loaded() {
    pc::TComponent::Loaded();
    // With updates held, the whole post-load pass is skipped.
    if (FLockUpdate) return;
    // Nothing the loading does to a bar's docking is a change the program hears of.
    const bool Suppressed = FBars && FBars->SuppressDockingStyleChange;
    if (FBars) FBars->SuppressDockingStyleChange = true;
    for (int I = 0; I < GetItemCount(); ++I) {
        TdxBarItem* Item = GetItem(I);
        // Item links of sub-items are finished first, then each item takes the visibility it was
        // loaded with.
        if (auto* Sub = dynamic_cast<TCustomdxBarSubItem*>(Item)) Sub->ItemLinks().Loaded(true);
        Item->SetVisible(Item->LoadedVisible());
    }
    if (FBars)
        for (int I = 0; I < FBars->Count(); ++I)
            FBars->Items(I)->Loaded();
    // Stored layouts are read only at runtime and not while a design-time copy is read.
    if (!FDesignMode && !IsReadingDesignTimeCopy()) {
        if (StoreInRegistry) LoadFromRegistry(RegistryPath);
        if (StoreInIniFile) LoadFromIniFile(IniFileName);
    }
    // The saved suppression is restored before category visibility is applied, so those changes
    // count as real ones.
    if (FBars) FBars->SuppressDockingStyleChange = Suppressed;
    // Category values stored during loading are applied now that the items exist, and each record
    // is cleared so this runs once.
    for (int I = 0; I < FCategories->Count(); ++I) {
        TdxBarCategoryData* Data = GetCategoryData(I);
        if (Data && Data->LoadedItemsVisibleSet) {
            Data->LoadedItemsVisibleSet = false;
            SetCategoryItemsVisibleNow(I, Data->LoadedItemsVisible);
        }
    }
    // Dock sites relay out last, after bars and items have settled.
    for (TdxDockControl* Site : FDockControls)
        dxBarWindowServices().UpdateDock(*Site);
}

void TdxBarManager::Notification(pc::TComponent* AComponent, pc::TOperation Operation) {
    pc::TComponent::Notification(AComponent, Operation);
    if (Operation != pc::opRemove) return;
    // The form is handled first, so that closing menus still finds the popups it owned.
    if (FForm != nullptr && AComponent == FForm) FormGone();
    // A component that goes leaves the item and group lists whatever it was.
    std::erase_if(FItems, [&](const auto& Item) { return Item.Component == AComponent; });
    std::erase_if(FGroups, [&](const auto& Group) { return Group.Component == AComponent; });
    if (FPopupMenuLinks) FPopupMenuLinks->ComponentRemoved(AComponent);
    // Through the setters: the glyphs of the list that goes leave the windows.
    if (FImages == AComponent) SetImages(nullptr);
    if (FLargeImages == AComponent) SetLargeImages(nullptr);
    if (FHotImages == AComponent) SetHotImages(nullptr);
    if (FDisabledImages == AComponent) SetDisabledImages(nullptr);
    if (FDisabledLargeImages == AComponent) SetDisabledLargeImages(nullptr);
}

void TdxBarManager::FormGone() {
    // Open menus close and customizing ends while the popups the form owned are still there;
    // from here on nothing asks the form.
    dxBarWindowServices().CloseActiveBarWindow(*this);
    // Ends customizing while the form's popups are still there.
    if (FIsCustomizing) SetIsCustomizing(false);
    // From here FForm is null, and DockColor and the other form readers must not be called with
    // automatic colour on.
    FForm = nullptr;
}

// The windows

void TdxBarManager::RebuildBarWindows() {
    // A going manager asks the window services nothing.
    if (IsDestroying()) return;
    dxBarWindowServices().RebuildBarWindows(*this);
}

void TdxBarManager::RepaintBarWindows() {
    if (IsDestroying()) return;
    dxBarWindowServices().RepaintBarWindows(*this);
}

void TdxBarManager::RefreshDockSites() {
    if (IsDestroying()) return;
    dxBarWindowServices().RefreshDockSites(*this);
}

void TdxBarManager::RefreshBarWindows() {
    // Dock sites first, so the repaint uses their new colour and border.
    RefreshDockSites();
    RepaintBarWindows();
}

void TdxBarManager::RebuildMainMenuBarWindow() {
    // Without a main menu bar there is nothing to rebuild.
    if (FMainMenuBar == nullptr) return;
    dxBarWindowServices().RebuildMainMenuBarWindow(*this);
}

void TdxBarManager::FontOfWindowsChanged() {
    // During loading, destruction or before the bars exist, no window takes the font.
    if (IsLoading() || IsDestroying() || FBars == nullptr) return;
    for (int I = 0; I < FBars->Count(); ++I)
        if (TdxBar* Bar = FBars->Items(I)) Bar->ManagerFontChanged();
    // A menu reads the manager's font as it opens; one open now takes the new one.
    dxBarWindowServices().MenusFontChanged(*this);
}

void TdxBarManager::BorderOfDockSitesChanged() {
    dxBarWindowServices().DockSitesBorderChanged(*this);
}

// While customizing, one command is selected across the manager's windows: a selection that
// moves elsewhere leaves its toolbar unselected, or closes the menu the sub-menu editor shows.
void TdxBarManager::SetSelectedItem(TdxBarItemControl* Value) {
    // Reselecting the same control does nothing.
    if (FSelectedItem == Value) return;
    TdxBarWindowServices& Windows = dxBarWindowServices();
    // The old control may go with its window; it repaints once the new one is selected.
    const std::function<void()> RepaintOld =
        FSelectedItem != nullptr ? Windows.SelectionLeaving(*this, *FSelectedItem, Value)
                                 : std::function<void()>();
    // The field changes before the old control repaints, so it draws as unselected.
    FSelectedItem = Value;
    if (RepaintOld) RepaintOld();
    // The designer selects the item behind the newly selected control's link, when there is one.
    if (Value != nullptr)
        if (TdxBarItemLink* Link = Windows.ControlLink(*Value))
            if (TdxBarDesigner* Designer = dxBarDesignerOf(*this))
                if (TdxBarItem* Item = Link->Item()) Designer->SelectComponent(*this, Item);
}

void TdxBarManager::SetLockUpdate(bool Value) {
    // The lock is a flag, not a count: callers such as ImageListChanged save the old value and
    // restore it.
    if (FLockUpdate == Value) return;
    FLockUpdate = Value;
    if (Value) {
        // Locking starts with no held layout and collects the windows whose redrawing is held. A
        // going manager holds none.
        FLayoutHeld = false;
        if (IsDestroying()) return;
        for (pc::HWND Wnd : dxBarWindowServices().HoldRedrawing(*this))
            FRedrawHeld.push_back(Wnd);
        return;
    }
    // A window may have gone (or been hidden) meanwhile: the windows let go those still there.
    const std::vector<pc::HWND> Held = std::exchange(FRedrawHeld, {});
    const bool Relayout = std::exchange(FLayoutHeld, false);
    dxBarWindowServices().ReleaseRedrawing(*this, Held, Relayout);
}

void TdxBarManager::ClearEventHandlers() {
    // Only this manager's events are cleared here.
    OnCustomizingChange = nullptr;
    OnBarAdd = nullptr;
    OnBarAfterReset = nullptr;
    OnBarBeforeReset = nullptr;
    OnBarClose = nullptr;
    OnBarDelete = nullptr;
    OnBarDockingStyleChange = nullptr;
    OnBarVisibleChange = nullptr;
    OnItemLinkAdd = nullptr;
    OnItemLinkChange = nullptr;
    OnItemLinkDelete = nullptr;
    OnCloseButtonClick = nullptr;
    OnDocking = nullptr;
    OnHelpButtonClick = nullptr;
    OnHideCustomizingForm = nullptr;
    OnMenuMerge = nullptr;
    OnShowCustomizingForm = nullptr;
    OnShowCustomizingPopup = nullptr;
    OnShowToolbarsPopup = nullptr;
    OnClickItem = nullptr;
    // Each listed item clears its own handlers as well.
    for (int I = 0; I < GetItemCount(); ++I)
        GetItem(I)->ClearEventHandlers();
}

} // namespace toolkit::bars
