#include "toolkit/bars/windows/dx_bar_popup_menu.h"

#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_strings.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_control.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/base/object_links.h"

#include "platform/core/filer.h"
#include "platform/core/message_loop.h"
#include "platform/core/window_handle.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/shortcuts.h"
#include "platform/win/input_state.h"
#include "platform/win/modal_loop.h"

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;
namespace tb = toolkit::base;

namespace {
// A menu command that reaches the loop belongs to no one while the menu is open.
constexpr pc::UINT WM_COMMAND = 0x0111;

// The form's modes end before a menu opens over it: a menu of its bars still open (the menu
// bar's, another popup menu) closes, with its close-up, as the form is told to cancel. Not the
// bar windows the new menu drops down from (a drop-down button's), which stay in use under it.
void CloseOpenMenusOfForm(const pf::TCustomForm* Form, const pc::TComponent* OpensFrom) {
    TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl();
    if (Active == nullptr || Form == nullptr) return;
    for (const TCustomdxBarControl* W = Active; W; W = W->ParentBarControl())
        if (W == OpensFrom) return;
    const TdxBarManager* Manager = Active->BarManager();
    if (Manager == nullptr || Manager->Form() != Form) return;
    Active->HideAll();
}
} // namespace

bool IsAnyPopupMenuShowing() {
    const TdxBarManagerList& List = dxBarUnit().BarManagerList();
    for (int I = 0; I < List.GetCount(); ++I)
        for (int J = 0; J < List.GetItem(I)->GetPopupMenuCount(); ++J)
            if (List.GetItem(I)->GetPopupMenu(J)->Shown()) return true;
    return false;
}

const pc::TComponentClass& TdxBarPopupMenu::ClassRef() {
    static const pc::TComponentClass cls(
        "TdxBarPopupMenu", &pc::TComponent::ClassRef(),
        pc::ConstructorOf<TdxBarPopupMenu, pc::TComponent, pc::TComponent*>());
    return cls;
}

TdxBarPopupMenu::TdxBarPopupMenu(pc::TComponent* AOwner) : pc::TComponent(AOwner) {
    TdxBarManagerList& List = dxBarUnit().BarManagerList();
    if (List.GetCount() == 0) throw pc::Exception(tb::cxGetResourceString(dxSBAR_NOBARMANAGERS));
    FBackgroundBitmap = std::make_unique<pf::TBitmap>();
    TdxBarManager* Manager = nullptr;
    if (dynamic_cast<pf::TCustomForm*>(AOwner)) Manager = GetBarManagerByControl(AOwner);
    if (!Manager) Manager = List.GetItem(0);
    FFont = std::make_unique<pg::TFont>();
    FFont->Assign(Manager->Font());
    FFont->OnChange = [this](pc::TObject*) { FontChanged(); };
    FItemLinks = std::make_unique<TdxBarItemLinks>(Manager, this);
    FItemLinks->UseRecentItems = false;
    SetBarManager(Manager);
}

TdxBarPopupMenu::~TdxBarPopupMenu() {
    // Whoever waits on the menu (a drop-down opening it) hears that it went.
    toolkit::base::cxClearObjectLinks(this);
    FDestroying = true;
    // The window's closing still tells what holds it open (a drop-down's button, the loop of a
    // menu that waits); the menu's own handlers are not told.
    if (TdxBarSubMenuControl* Menu = GetSubMenuControl()) {
        Menu->OnPopup = nullptr;
        Menu->HideAndFree();
    }
    FItemLinks.reset();
    if (FBarManager && dxBarUnit().BarManagerList().Contains(FBarManager))
        FBarManager->RemovePopupMenu(this);
    FBarManager = nullptr;
}

void TdxBarPopupMenu::SetBarManager(TdxBarManager* Value) {
    if (Value == FBarManager || (!Value && !FDestroying)) return;
    if (FBarManager) FBarManager->RemovePopupMenu(this);
    FBarManager = Value;
    FItemLinks->SetBarManager(Value);
    if (Value) Value->AddPopupMenu(this);
}

void TdxBarPopupMenu::FontChanged() {
    if (!FInternalFontChange) FUseOwnFont = true;
    if (FUseOwnFont) {
        FOwnFont = std::make_unique<pg::TFont>();
        FOwnFont->Assign(*FFont);
    }
}

void TdxBarPopupMenu::SetUseOwnFont(bool Value) {
    if (FUseOwnFont == Value) return;
    FUseOwnFont = Value;
    if (Value) {
        FOwnFont = std::make_unique<pg::TFont>();
        FOwnFont->Assign(*FFont);
        return;
    }
    FInternalFontChange = true;
    if (FBarManager) FFont->Assign(FBarManager->Font());
    FInternalFontChange = false;
    FOwnFont.reset();
}

bool TdxBarPopupMenu::IsShortCutKey(const pf::TMessage& Message) {
    const pf::TShortCut ShortCut = pf::KeyMessageShortCut(Message);
    return ShortCut != pf::scNone && IsShortCut(ShortCut);
}

void TdxBarPopupMenu::DesignerModified() {
    if (FDestroying || !FBarManager || !FBarManager->IsDesigning() ||
        (ComponentState() & (pc::csLoading | pc::csDestroying)) != 0)
        return;
    FBarManager->DesignerModified();
}

void TdxBarPopupMenu::ManagerGone() {
    if (TdxBarSubMenuControl* Menu = GetSubMenuControl()) Menu->HideAll();
    FItemLinks->Clear();
    FItemLinks->SetBarManager(nullptr);
    FBarManager = nullptr;
}

void TdxBarPopupMenu::ManagerFontChanged() {
    if (FUseOwnFont || !FBarManager) return;
    FInternalFontChange = true;
    FFont->Assign(FBarManager->Font());
    FInternalFontChange = false;
}

pg::HFONT TdxBarPopupMenu::FontHandle() const {
    return FOwnFont ? FOwnFont->Handle() : pg::HFONT{};
}

void TdxBarPopupMenu::Loaded() {
    pc::TComponent::Loaded();
    FItemLinks->Loaded(true);
}

void TdxBarPopupMenu::DefinePublishedProperties(pc::TFiler& Filer) {
    pc::TComponent::DefinePublishedProperties(Filer);
    Filer.DefineReference(
        "BarManager", FBarManager,
        [this](pc::TComponent* Value) {
            if (auto* Manager = dynamic_cast<TdxBarManager*>(Value)) SetBarManager(Manager);
        },
        FBarManager != nullptr);
    Filer.DefineInteger(
        "BarSize", FBarSize, [this](std::int32_t Value) { SetBarSize(Value); }, FBarSize != 0);
    // Read, the font turns UseOwnFont on by itself.
    pf::DefineFontProperties(Filer, "Font", *FFont, FUseOwnFont);
    Filer.DefineProperty(
        "ItemLinks", [this](pc::TReader& Reader) { FItemLinks->ReadLinks(Reader); },
        [this](pc::TWriter& Writer) { FItemLinks->WriteLinks(Writer); }, FItemLinks->Count() > 0);
    Filer.DefineBoolean(
        "UseOwnFont", FUseOwnFont, [this](bool Value) { SetUseOwnFont(Value); }, true);
    Filer.DefineBoolean(
        "UseRecentItems", UseRecentItems(), [this](bool Value) { SetUseRecentItems(Value); },
        UseRecentItems());
    pf::DefineBitmapProperty(Filer, "BackgroundBitmap", *FBackgroundBitmap, true);
}

TdxBarSubMenuControl* TdxBarPopupMenu::GetSubMenuControl() const {
    return dynamic_cast<TdxBarSubMenuControl*>(FItemLinks->BarControl());
}

void TdxBarPopupMenu::DoPaintBar(pf::TCanvas& Canvas, const pg::TRect& R) {
    if (OnPaintBar) OnPaintBar(this, Canvas, R);
}

void TdxBarPopupMenu::PopupEx(int X, int Y, int OwnerWidth, int OwnerHeight, bool Animate,
                              const pg::TRect* OwnerRect) {
    FOwnerWidth = OwnerWidth;
    FOwnerHeight = OwnerHeight;
    FAnimate = Animate;
    FOwnerRect = OwnerRect;
    // The opening's handlers may free the menu.
    auto Self = toolkit::base::cxAddObjectLink(this);
    auto Reset = [&] {
        if (Self->Ref == nullptr) return;
        FOwnerWidth = FOwnerHeight = 0;
        FAnimate = true;
        FOwnerRect = nullptr;
    };
    try {
        Popup(X, Y);
    } catch (...) {
        Reset();
        throw;
    }
    Reset();
}

void TdxBarPopupMenu::Popup(int X, int Y) {
    if (GetSubMenuControl() || !FBarManager) return;
    // Other menus and drags of the form end before this one opens.
    pf::TCustomForm* Form = dynamic_cast<pf::TCustomForm*>(Owner());
    if (!Form) Form = FBarManager->Form();
    if (Form && Form->HandleAllocated()) pc::SendMessage(Form->Handle(), pw::WM_CANCELMODE, 0, 0);
    {
        // A close-up that runs may free this menu, or open it.
        auto Self = toolkit::base::cxAddObjectLink(this);
        CloseOpenMenusOfForm(Form, OwnerControl);
        if (Self->Ref == nullptr || GetSubMenuControl() || !FBarManager) return;
    }
    if (pw::HWND Capture = pw::GetCapture(); Capture != pw::NullHWnd) {
        pc::SendMessage(Capture, pf::CM_CANCELMODE, 0, 0);
        pw::ReleaseCapture();
    }

    auto Owned = std::make_unique<TdxBarSubMenuControl>(FBarManager);
    TdxBarSubMenuControl& Menu = *Owned;
    FBarManager->InsertComponent(std::move(Owned));
    Menu.SetItemLinks(FItemLinks.get());
    Menu.SetBounds(X, Y, Menu.Width(), Menu.Height());
    if (FOwnerRect) Menu.OwnerItemRect = Menu.OwnerScreenRect = *FOwnerRect;
    Menu.OwnerWidth = FOwnerWidth;
    Menu.OwnerHeight = FOwnerHeight;
    Menu.SetDropDownButtonControl(DropDownButtonControl);
    // The window it opens from (a drop-down's bar window), else the windowed control that owns
    // the menu; without either, the manager's form.
    auto* OwnerWindow = dynamic_cast<pf::TWinControl*>(OwnerControl);
    if (OwnerWindow == nullptr) OwnerWindow = dynamic_cast<pf::TWinControl*>(Owner());
    if (OwnerWindow && OwnerWindow->HandleAllocated())
        Menu.OwnerWindowHandle = OwnerWindow->Handle();
    Menu.OnCloseUp = [this](pc::TObject*) {
        if (FDestroying) return;
        FShown = false;
        if (OnCloseUp) OnCloseUp(this);
    };
    Menu.OnPopup = [this](pc::TObject*) {
        FShown = true;
        if (OnPopup) OnPopup(this);
    };
    Menu.Animating = FAnimate;
    // The menu's OnPopup may free the menu.
    auto Self = toolkit::base::cxAddObjectLink(this);
    try {
        Menu.Show();
    } catch (...) {
        if (dxBarUnit().BarControlExists(&Menu)) Menu.HideAll();
        throw;
    }
    if (Self->Ref == nullptr || ReturnAtOnce || !FShown) return;
    RunLoop();
}

void TdxBarPopupMenu::RunLoop() {
    // The click that closes the menu still reaches the window under it: the loop posts back
    // the message it took once the menu has gone.
    pw::ModalLoop Loop;
    // A handler the menu runs may free it: the loop then ends as if it had closed.
    auto Self = toolkit::base::cxAddObjectLink(this);
    Loop.OnMessage = [this, &Loop, &Self](pc::MSG& Msg) {
        if (Self->Ref == nullptr || !FShown) {
            pc::PostMessage(Msg.hwnd, Msg.message, Msg.wParam, Msg.lParam);
            Loop.Quit();
            return false;
        }
        return Msg.message != WM_COMMAND;
    };
    if (!FShown) return;
    pc::TNotifyEvent Handler;
    if (TdxBarSubMenuControl* Menu = GetSubMenuControl()) {
        Handler = Menu->OnCloseUp;
        Menu->OnCloseUp = [Handler, &Loop](pc::TObject* Sender) {
            Handler(Sender);
            Loop.Quit();
        };
    }
    Loop.Run();
    // Ended with the menu still open (the program is ending): its closing has no loop to end.
    if (Self->Ref)
        if (TdxBarSubMenuControl* Menu = GetSubMenuControl(); Menu && !Menu->Closing())
            Menu->OnCloseUp = Handler;
}

} // namespace toolkit::bars
