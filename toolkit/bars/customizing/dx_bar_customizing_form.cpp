/*
 * Runs the Customize dialog of a bar manager and the routines around it. A replaceable name query
 * asks for toolbar and category names, the name dialog by default. TCheckListBox keeps a row per
 * bar in step with its FBars vector and toggles visibility from the check column, a double click
 * or Space. The dialog builds its pages, disables the forms of the live managers while it is open,
 * and through Finish ends customising once, however it goes. The unit's routines hold the one open
 * dialog in GCustomizingForm, and the mouse hook uses them to pass clicks on disabled forms to the
 * bar windows under the mouse.
 */
#include "toolkit/bars/customizing/dx_bar_customizing_form.h"

#include "toolkit/bars/customizing/dx_bar_customizing_commands.h"
#include "toolkit/bars/customizing/dx_bar_customizing_commands_design.h"
#include "toolkit/bars/customizing/dx_bar_customizing_design_pages.h"
#include "toolkit/bars/customizing/dx_bar_customizing_options.h"
#include "toolkit/bars/customizing/dx_bar_customizing_refresh.h"
#include "toolkit/bars/customizing/dx_bar_customizing_wheel.h"
#include "toolkit/bars/customizing/dx_bar_name_ed.h"
#include "toolkit/bars/customizing/dx_bar_sub_menu_editor.h"
#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_designer.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_manager_list.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_control.h"
#include "toolkit/bars/windows/dx_bar_mdi.h"
#include "toolkit/base/resource_strings.h"

#include "platform/core/window_handle.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/gdi/frame_controls.h"
#include "platform/win/input_state.h"
#include "platform/win/message_beep.h"
#include "platform/win/monitors.h"
#include "platform/win/window.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;
namespace tb = toolkit::base;

namespace {

// The one open dialog.
TdxBarCustomizingForm* GCustomizingForm = nullptr;

// The proposal's base; the trailing space keeps the number apart, as in "Custom 1".
const char* const kCustomBarName = "Custom ";
// Filled with the toolbar's caption through cxFormatResourceString.
const char* const kDeleteBarQuestion = "Are you sure you want to delete the '%s' toolbar?";

// Only compares pointers and never dereferences Manager, so a freed manager can be tested.
bool ManagerAlive(const TdxBarManager* Manager) {
    const TdxBarManagerList& List = dxBarUnit().BarManagerList();
    for (int I = 0; I < List.GetCount(); ++I)
        if (List.GetItem(I) == Manager) return true;
    return false;
}

// Maps a mode to dxBarNameEd's category flag and kind; nmRenameCategory falls out of the switch to
// kind 2. Only the toolbar modes pass Renamed and Bars on.
bool AskNameWithDialog(TdxBarNameMode Mode, std::string& Name, TdxBar* Renamed, TdxBars* Bars) {
    switch (Mode) {
    case nmNewToolbar:
    case nmRenameToolbar:
        return dxBarNameEd(Name, false, Mode == nmNewToolbar ? 0 : 1, Renamed, Bars);
    case nmNewCategory:
        return dxBarNameEd(Name, true, 0, nullptr, nullptr);
    case nmInsertCategory:
        return dxBarNameEd(Name, true, 1, nullptr, nullptr);
    case nmRenameCategory:
        break;
    }
    return dxBarNameEd(Name, true, 2, nullptr, nullptr);
}

// A function-local static, so the default query exists on first use whatever the order of static
// initialisation.
TdxBarNameQuery& NameQuery() {
    static TdxBarNameQuery Query = AskNameWithDialog;
    return Query;
}

// Whether Wnd is the form of a live manager.
bool IsBarManagerForm(pw::HWND Wnd) {
    const TdxBarManagerList& List = dxBarUnit().BarManagerList();
    for (int I = 0; I < List.GetCount(); ++I) {
        pf::TCustomForm* Form = List.GetItem(I)->Form();
        if (Form != nullptr && Form->HandleAllocated() && Form->Handle() == Wnd) return true;
    }
    return false;
}

// The forms of every live manager that are showing and enabled.
std::vector<pw::HWND> DisableOtherForms() {
    // Only the forms this call disabled are returned, so a form that was already disabled is never
    // enabled again later.
    std::vector<pw::HWND> Disabled;
    const TdxBarManagerList& List = dxBarUnit().BarManagerList();
    for (int I = 0; I < List.GetCount(); ++I) {
        pf::TCustomForm* Form = List.GetItem(I)->Form();
        if (Form == nullptr || !Form->HandleAllocated()) continue;
        const pw::HWND Wnd = Form->Handle();
        if (!pw::IsWindowVisible(Wnd) || !pw::IsWindowEnabled(Wnd)) continue;
        pw::EnableWindow(Wnd, 0);
        Disabled.push_back(Wnd);
    }
    return Disabled;
}

// A redirected non-client message arrives as its client form.
pw::UINT ClientMessageOf(pw::UINT Message) {
    // Non-client mouse messages lie below WM_MOUSEFIRST; NonClientMouseOffset moves them onto
    // their client counterparts, and client messages pass unchanged.
    return Message < pw::WM_MOUSEFIRST ? Message + pw::NonClientMouseOffset : Message;
}

} // namespace

TdxBarNameQuery SetdxBarNameQuery(TdxBarNameQuery Query) {
    // The previous query is moved out before the new one goes in, so the caller gets it back
    // intact.
    TdxBarNameQuery Previous = std::move(NameQuery());
    // An empty query is replaced by the name dialog, so NameQuery never holds an empty
    // std::function, whose call would throw.
    NameQuery() = Query ? std::move(Query) : TdxBarNameQuery(AskNameWithDialog);
    return Previous;
}

bool dxBarAskName(TdxBarNameMode Mode, std::string& Name, TdxBar* Renamed, TdxBars* Bars) {
    return NameQuery()(Mode, Name, Renamed, Bars);
}

// --- The toolbars list ---

TCheckListBox::TCheckListBox(pc::TComponent* Owner) : pf::TListBox(Owner) {
    // Owner-drawn fixed rows, so DrawItem paints every row with its check.
    Style = pf::lbOwnerDrawFixed;
    // The row height is also the check column's width, since CheckRect and DrawItem take it from
    // the row.
    SetItemHeight(17);
}

TdxBar* TCheckListBox::Bars(int Index) const {
    // Any index out of range, -1 (no selection) included, gives nullptr; Toggle, DeleteRow and
    // SelectedBar rely on it.
    if (Index < 0 || Index >= static_cast<int>(FBars.size())) return nullptr;
    return FBars[static_cast<std::size_t>(Index)];
}

int TCheckListBox::IndexOfBar(const TdxBar* Bar) const {
    // The first match wins; -1 when the bar has no row.
    const auto It = std::find(FBars.begin(), FBars.end(), Bar);
    return It == FBars.end() ? -1 : static_cast<int>(It - FBars.begin());
}

void TCheckListBox::AddBar(TdxBar* Bar) {
    FBars.push_back(Bar);
    Items().Add(Bar->Caption());
}

void TCheckListBox::DeleteRow(int Index) {
    if (Bars(Index) == nullptr) return;
    // The selected toolbar stays selected when a row above it goes; its own row takes the
    // selection along.
    TdxBar* Selected = Bars(ItemIndex());
    // Selected was read before the erase, while its index still pointed at it.
    FBars.erase(FBars.begin() + Index);
    Items().Delete(Index);
    // E.g. rows A, B, C with C selected: deleting A leaves C selected at 1. When the selected row
    // is deleted IndexOfBar gives -1 and nothing stays selected.
    SetItemIndex(IndexOfBar(Selected));
}

pg::TRect TCheckListBox::CheckRect(int Index) const {
    const pg::TRect Row = ItemRect(Index);
    // A square at the row's left: row (0, 34, 222, 51) gives (0, 34, 17, 51).
    return {Row.Left, Row.Top, Row.Left + Row.Height(), Row.Bottom};
}

void TCheckListBox::Toggle(int Index) {
    TdxBar* Bar = Bars(Index);
    // Also covers ItemIndex -1 from the Space key.
    if (Bar == nullptr) return;
    if (!Bar->CanClose()) {
        pw::MessageBeep(0);
        return;
    }
    // The program may free the bar as it hears of the change: only its manager is told after.
    TdxBarManager* Manager = Bar->BarManager();
    Bar->SetVisible(!Bar->Visible());
    // Repaints the row so its check shows the new state.
    Invalidate();
    Manager->DesignerModified();
}

void TCheckListBox::DrawItem(int Index, const pg::TRect& Rect, pf::TOwnerDrawState State) {
    pg::TRect Text = Rect;
    // The text starts one row height to the right, leaving the check column free.
    Text.Left += Rect.Height();
    pf::TListBox::DrawItem(Index, Text, State);
    Canvas().Brush().SetColor(Color());
    // Fills the check column with the background, which the base drawing did not reach.
    Canvas().FillRect({Rect.Left, Rect.Top, Text.Left, Rect.Bottom});
    TdxBar* Bar = Bars(Index);
    if (Bar == nullptr) return;
    // Inset one pixel on each side: a 17-pixel row gets a 15 by 15 box.
    pg::TRect Box = {Rect.Left + 1, Rect.Top + 1, Text.Left - 1, Rect.Bottom - 1};
    pg::UINT Flags = pg::DFCS_BUTTONCHECK;
    if (Bar->Visible()) Flags |= pg::DFCS_CHECKED;
    if (!Bar->CanClose()) Flags |= pg::DFCS_INACTIVE;
    pg::DrawFrameControl(Canvas().Handle(), &Box, pg::DFC_BUTTON, Flags);
}

void TCheckListBox::MouseDown(pf::TMouseButton Button, pf::TShiftState Shift, int X, int Y) {
    // The base runs first, so the selection moves to the clicked row before any toggle.
    pf::TListBox::MouseDown(Button, Shift, X, Y);
    if (Button != pf::mbLeft) return;
    const int Index = ItemAtPos({X, Y}, true);
    // Only a left press inside a row's check column toggles; a negative index means no row.
    if (Index >= 0 && pg::PtInRect(CheckRect(Index), {X, Y})) Toggle(Index);
}

void TCheckListBox::DblClick() {
    pf::TListBox::DblClick();
    pg::TPoint P;
    // DblClick carries no coordinates, so the cursor is read and made client-relative.
    pw::GetCursorPos(&P);
    pw::ScreenToClient(Handle(), &P);
    const int Index = ItemAtPos(P, true);
    // Inside the check column the press that follows toggles.
    if (Index >= 0 && !pg::PtInRect(CheckRect(Index), P)) Toggle(Index);
}

bool TCheckListBox::WantsKey(pf::WORD Key) const {
    // Space must reach KeyDown; without this the list would not get it.
    return Key == pw::VK_SPACE || pf::TListBox::WantsKey(Key);
}

void TCheckListBox::KeyDown(pf::WORD& Key, pf::TShiftState Shift) {
    if (Key == pw::VK_SPACE) {
        Toggle(ItemIndex());
        // Key 0 keeps the base list box from acting on Space as well.
        Key = 0;
        return;
    }
    pf::TListBox::KeyDown(Key, Shift);
}

// --- The dialog ---

TdxBarCustomizingForm::TdxBarCustomizingForm(pc::TComponent* Owner, TdxBarManager& Manager)
    : pf::TForm(Owner), FBarManager(&Manager) {
    SetBorderStyle(pf::bsDialog);
    SetBorderIcons(pf::biSystemMenu);
    Position = pf::poScreenCenter;
    SetCaption("Customize");
    // A negative height asks for that character height in pixels.
    Font().SetHeight(-11);
    SetClientWidth(366);
    SetClientHeight(310);

    FPageControl = &Own<pf::TPageControl>();
    FPageControl->SetParent(this);
    // Leaves a 36-pixel strip under the pages for Close and Help: the control is 354 by 268.
    FPageControl->SetBounds(6, 6, 366 - 12, 310 - 36 - 6);
    const auto AddPage = [this](const char* Caption) {
        auto& Page = Own<pf::TTabSheet>();
        Page.SetCaption(Caption);
        Page.SetPageControl(FPageControl);
        return &Page;
    };
    FTabSheet1 = AddPage(" Toolbars ");
    FTabSheet2 = AddPage(" Commands ");
    FTabSheet3 = AddPage(" Options ");
    FPageControl->SetActivePage(FTabSheet1);
    // Changing pages refreshes the page shown, and the toolbar buttons when it is Toolbars.
    FPageControl->OnChange = [this](pc::TObject*) { BarsPageChanged(); };

    FLabelToolbars = &Own<pf::TLabel>();
    FLabelToolbars->SetParent(FTabSheet1);
    FLabelToolbars->SetBounds(8, 8, 60, 13);
    FLabelToolbars->SetCaption("Toolb&ars:");
    FBarsListBox = &Own<TCheckListBox>();
    FBarsListBox->SetParent(FTabSheet1);
    FBarsListBox->SetBounds(8, 24, 222, 210);
    FBarsListBox->OnClick = [this](pc::TObject*) { BarsListBoxClick(); };
    FLabelToolbars->SetFocusControl(FBarsListBox);
    const auto AddButton = [this](pf::TWinControl* Parent, const char* Caption, int X, int Y,
                                  int Width) {
        auto& B = Own<pf::TButton>();
        B.SetParent(Parent);
        B.SetBounds(X, Y, Width, 23);
        B.SetCaption(Caption);
        return &B;
    };
    FBBarNew = AddButton(FTabSheet1, "&New...", 238, 24, 100);
    FBBarRename = AddButton(FTabSheet1, "R&ename...", 238, 54, 100);
    FBBarDelete = AddButton(FTabSheet1, "&Delete", 238, 84, 100);
    FBBarReset = AddButton(FTabSheet1, "&Reset...", 238, 114, 100);
    FBBarNew->OnClick = [this](pc::TObject*) { BBarNewClick(); };
    FBBarRename->OnClick = [this](pc::TObject*) { BBarRenameClick(); };
    FBBarDelete->OnClick = [this](pc::TObject*) { BBarDeleteClick(); };
    FBBarReset->OnClick = [this](pc::TObject*) { BBarResetClick(); };
    // The Commands page is built and run by its own object on the second sheet.
    FCommands = std::make_unique<TdxBarCustomizingCommands>(*this, *FTabSheet2, Manager);

    // Right-aligned in the bottom strip: X = 366 - 6 - 75 = 285, Y = 310 - 36 + 7 = 281.
    FBClose = AddButton(this, "Close", 366 - 6 - 75, 310 - 36 + 7, 75);
    // Default and Cancel at once, so both Enter and Esc close the dialog.
    FBClose->Default = true;
    FBClose->Cancel = true;
    FBClose->ModalResult = pf::mrOk;
    FBClose->OnClick = [this](pc::TObject*) { Close(); };
    FBHelp = &Own<pf::TBitBtn>();
    FBHelp->SetParent(this);
    FBHelp->SetBounds(6, 310 - 36 + 7, 24, 23);
    FBHelp->OnClick = [this](pc::TObject*) { BHelpClick(); };
    // Needs FBHelp to exist; sets its visibility and glyph from the manager.
    UpdateHelpButton();
    FWheel = std::make_unique<TdxBarCustomizingWheel>(*this);

    OnClose = [this](pc::TObject*, pf::TCloseAction& Action) {
        Finish();
        // Finish runs before the form is freed, so customising ends and the disabled forms come
        // back first.
        Action = pf::caFree;
    };

    // At run time a hidden bar is not the user's to see.
    TdxBars& Bars = *Manager.Bars();
    for (int I = 0; I < Bars.Count(); ++I)
        if (TdxBar* Bar = Bars.Items(I); Manager.IsDesigning() || !Bar->Hidden())
            FBarsListBox->AddBar(Bar);
    // The first visible bar is selected; when none is visible nothing is selected.
    for (int I = 0; I < FBarsListBox->Items().Count(); ++I)
        if (FBarsListBox->Bars(I)->Visible()) {
            FBarsListBox->SetItemIndex(I);
            break;
        }
    // The buttons and the designer's selection follow the initial selection.
    BarsListBoxClick();
    // The design-only parts exist only at design time; their accessors give nil otherwise.
    if (Manager.IsDesigning()) {
        FDesignPages = std::make_unique<TdxBarCustomizingDesignPages>(*this);
        FCommandsDesign = std::make_unique<TdxBarCustomizingCommandsDesign>(*this);
    }
    FOptions = std::make_unique<TdxBarCustomizingOptions>(*this);
    // Fills the Options page from the manager.
    FOptions->Update();
    RefreshCustomizingFormStyle(*this);
}

TdxBarCustomizingForm::~TdxBarCustomizingForm() {
    // The wheel goes first, before Finish ends customising.
    FWheel.reset();
    // A no-op when OnClose already ran Finish, since FClosing guards it.
    Finish();
}

void TdxBarCustomizingForm::CreateParams(TCreateParams& Params) {
    pf::TForm::CreateParams(Params);
    // Owned by the edited form: it stays above it.
    if (pf::TCustomForm* Form = FBarManager->Form(); Form && Form->HandleAllocated())
        Params.parent = Form->Handle();
}

void TdxBarCustomizingForm::WndProc(pc::TMessage& Message) {
    pf::TForm::WndProc(Message);
    // The base handles the message first; nothing more when closing or when the manager is gone.
    if (Message.Msg != pw::WM_ACTIVATE || FClosing || !ManagerAlive(FBarManager)) return;
    // The low word of WM_ACTIVATE's wParam is the activation state; the form's frame is drawn
    // active or inactive with the dialog.
    if (pf::TCustomForm* Form = FBarManager->Form(); Form && Form->HandleAllocated())
        pc::SendMessage(Form->Handle(), pw::WM_NCACTIVATE,
                        pw::LOWORD(Message.WParam) != pw::WA_INACTIVE ? 1 : 0, 0);
    // The user comes back to the application through the dialog: the floating bars that went
    // with the application's deactivation come back as for the form.
    if (pw::LOWORD(Message.WParam) != pw::WA_INACTIVE)
        UpdateFloatingBars(*FBarManager, true, false, static_cast<pw::HWND>(Message.LParam));
    // On activation the page shown is refreshed: the Options page from the manager, any other page
    // through BarsPageChanged.
    if (Message.WParam != pw::WA_INACTIVE && FOptions && FPageControl->ActivePage() == FTabSheet3)
        FOptions->Update();
    else if (Message.WParam != pw::WA_INACTIVE)
        BarsPageChanged();
}

void TdxBarCustomizingForm::Finish() {
    // FClosing makes the rest run once, whether reached from OnClose, the destructor or
    // ShowCustomizingForm.
    if (FClosing) return;
    FClosing = true;
    // Gives back the forms listed when the dialog was shown.
    pf::Application().EnableDisabled(FDisabledList);
    FDisabledList = 0;
    // Only cleared when this is the dialog held, leaving any other dialog in place.
    if (GCustomizingForm == this) GCustomizingForm = nullptr;
    // Links are edited only while customizing: an editor opened before the dialog, and so not
    // owned by it, closes too.
    if (TdxBarSubMenuEditor* Editor = GetSubMenuEditor();
        Editor != nullptr && (Editor->ComponentState() & pc::csDestroying) == 0)
        ShowSubMenuEditor(nullptr);
    // The dialog can outlive its manager, so the manager is touched only when still in the unit's
    // list.
    if (ManagerAlive(FBarManager)) {
        FBarManager->CustomizingFormHandle = {};
        FBarManager->SetIsCustomizing(false);
        // The designer shows the manager again, not a toolbar or command the dialog chose.
        if (TdxBarDesigner* Designer = dxBarDesignerOf(*FBarManager))
            Designer->SelectComponent(*FBarManager, FBarManager);
        // The event comes last, when customising has already stopped.
        if (FBarManager->OnHideCustomizingForm) FBarManager->OnHideCustomizingForm(FBarManager);
    }
}

TdxBar* TdxBarCustomizingForm::SelectedBar() const {
    // nullptr when nothing is selected.
    return FBarsListBox->Bars(FBarsListBox->ItemIndex());
}

void TdxBarCustomizingForm::BarsListBoxClick() {
    TdxBar* Bar = SelectedBar();
    TdxBarDesigner* Designer = dxBarDesignerOf(*FBarManager);
    // At run time there is no designer and New is always enabled.
    FBBarNew->SetEnabled(Designer == nullptr || Designer->CanAddComponent(*FBarManager));
    // Only the bars the user made are the user's to rename.
    FBBarRename->SetEnabled(Bar != nullptr && (FBarManager->IsDesigning() || !Bar->Predefined()));
    // At design time the designer decides, the main menu included; at run time the user may
    // delete only what he may close.
    FBBarDelete->SetEnabled(
        Bar != nullptr &&
        (Designer != nullptr ? Designer->CanDeleteComponent(*FBarManager, Bar) : Bar->CanClose()));
    // Reset needs a selection and the bar's consent.
    FBBarReset->SetEnabled(Bar != nullptr && Bar->IsResetAllowed());
    // The designer's selection follows the list, the manager itself when no bar is selected.
    if (Designer)
        Designer->SelectComponent(*FBarManager, Bar ? static_cast<pc::TPersistent*>(Bar)
                                                    : static_cast<pc::TPersistent*>(FBarManager));
}

void TdxBarCustomizingForm::BarsPageChanged() {
    if (FPageControl->ActivePage() == FTabSheet1) BarsListBoxClick();
    CustomizingPageChanged(*this);
}

void TdxBarCustomizingForm::BBarNewClick() {
    std::string Name = FBarManager->Bars()->GetUniqueBarName(kCustomBarName);
    // The proposal is numbered from 1 even when the bare text is free.
    if (Name == kCustomBarName) {
        // E.g. with "Custom 1" taken as a caption or a Name, the proposal becomes "Custom 2".
        for (int N = 1;; ++N) {
            Name = kCustomBarName + std::to_string(N);
            bool Taken = false;
            for (int I = 0; I < FBarManager->Bars()->Count() && !Taken; ++I)
                Taken = FBarManager->Bars()->Items(I)->Caption() == Name ||
                        FBarManager->Bars()->Items(I)->Name == Name;
            if (!Taken) break;
        }
    }
    // On cancel nothing is created.
    if (!NameQuery()(nmNewToolbar, Name, nullptr, FBarManager->Bars())) return;
    TdxBar* Bar = FBarManager->Bars()->Add();
    Bar->SetCaption(Name);
    const pg::TRect Own = BoundsRect();
    pw::MONITORINFO Info;
    // The work area of the monitor nearest the dialog.
    pw::GetMonitorInfo(pw::MonitorFromRect(Own, pw::MONITOR_DEFAULTTONEAREST), &Info);
    Bar->SetFloatLeft(Own.Left - 50);
    // E.g. dialog Left 20 and work area Left 0: 20 - 50 = -30 is off the area, so the bar floats
    // at the dialog's Right + 10.
    if (Bar->FloatLeft() < Info.rcWork.Left) Bar->SetFloatLeft(Own.Right + 10);
    // At least 10 pixels below the work area's top.
    Bar->SetFloatTop(std::max(Own.Top, Info.rcWork.Top + 10));
    Bar->SetDockingStyle(dsNone);
    Bar->SetVisible(true);
    // The new bar's row goes last and is selected, and the buttons follow.
    FBarsListBox->AddBar(Bar);
    FBarsListBox->SetItemIndex(FBarsListBox->Items().Count() - 1);
    BarsListBoxClick();
}

void TdxBarCustomizingForm::BBarRenameClick() {
    TdxBar* Bar = SelectedBar();
    if (Bar == nullptr) return;
    std::string Name = Bar->Caption();
    // Taken before the query, so the dialog's end during it can be seen after.
    const auto Life = LifeToken();
    if (!NameQuery()(nmRenameToolbar, Name, Bar, FBarManager->Bars())) return;
    // While the name was asked for the program may have closed the dialog or deleted toolbars,
    // this one among them: the toolbar is looked for anew.
    if (Life.expired() || FBarsListBox->IndexOfBar(Bar) < 0) return;
    Bar->SetCaption(Name);
    // Refreshes the row's text through GCustomizingForm, which holds this dialog.
    UpdateCustomizingBar(Bar);
}

void TdxBarCustomizingForm::BBarDeleteClick() {
    TdxBar* Bar = SelectedBar();
    if (Bar == nullptr) return;
    const auto Life = LifeToken();
    if (pf::MessageBox(tb::cxFormatResourceString(kDeleteBarQuestion, Bar->Caption()), "",
                       pf::MB_OKCANCEL | pf::MB_ICONQUESTION) != pf::IDOK)
        return;
    // While the question was up the program may have closed the dialog or deleted toolbars,
    // this one among them: their rows went with them, and the toolbar is looked for anew.
    if (Life.expired()) return;
    const int Index = FBarsListBox->IndexOfBar(Bar);
    if (Index < 0) return;
    // The row goes before the bar is freed, so the list never holds a freed bar.
    FBarsListBox->DeleteRow(Index);
    // The row at the same position stays selected, or the last: deleting row 2 of 3 leaves 2 rows
    // and selects min(2, 1) = 1; an empty list gives -1.
    FBarsListBox->SetItemIndex(std::min(Index, FBarsListBox->Items().Count() - 1));
    // The bar's index in the manager's bars, not its row, as rows leave out hidden bars at run
    // time.
    FBarManager->Bars()->Delete(Bar->Index());
    BarsListBoxClick();
}

void TdxBarCustomizingForm::BBarResetClick() {
    // The bar asks for confirmation itself.
    if (TdxBar* Bar = SelectedBar()) Bar->ResetWithConfirmation();
}

// --- The unit's routines ---

void ShowCustomizingForm(TdxBarManager& Manager, bool Show) {
    if (Show) {
        // One dialog at a time, whichever manager opened it.
        if (GCustomizingForm != nullptr) return;
        if (Manager.OnShowCustomizingForm) Manager.OnShowCustomizingForm(&Manager);
        // The edited form owns it: the dialog goes with that form at the latest.
        pf::TCustomForm* Owner = Manager.Form();
        if (Owner == nullptr) return;
        // Disabled before the dialog exists, so the dialog is not among them.
        std::vector<pw::HWND> Disabled = DisableOtherForms();
        auto& Dialog = Owner->Own<TdxBarCustomizingForm>(Manager);
        GCustomizingForm = &Dialog;
        // Only the forms with bars, and only while the dialog is on the screen: hidden with a
        // dialog it was opened from, it leaves the user the windows that dialog gives back.
        Dialog.FDisabledList =
            pf::Application().KeepDisabled(std::move(Disabled), [&Dialog](pw::HWND Wnd) {
                return Dialog.HandleAllocated() && pw::IsWindowVisible(Dialog.Handle()) &&
                       IsBarManagerForm(Wnd);
            });
        // Set before Show, so the manager knows the dialog's window while it shows.
        Manager.CustomizingFormHandle = Dialog.Handle();
        Dialog.Show();
        return;
    }
    TdxBarCustomizingForm* Dialog = GCustomizingForm;
    // Only the dialog of this manager is hidden, and not when it is already going.
    if (Dialog == nullptr || &Dialog->BarManager() != &Manager || Dialog->Closing()) return;
    // Finish runs first, so customising has ended before Release frees the form.
    Dialog->Finish();
    Dialog->Release();
}

void CustomizingFormFollowForm(TdxBarManager& Manager, const pw::WINDOWPOS& Pos) {
    TdxBarCustomizingForm* Dialog = GCustomizingForm;
    if (Dialog == nullptr || &Dialog->BarManager() != &Manager || Dialog->Closing() ||
        !Dialog->HandleAllocated())
        return;
    // SW_SHOWNA shows the dialog without taking activation from the form.
    if (Pos.flags & pw::SWP_SHOWWINDOW) pw::ShowWindow(Dialog->Handle(), pw::SW_SHOWNA);
    if (Pos.flags & pw::SWP_HIDEWINDOW) pw::ShowWindow(Dialog->Handle(), pw::SW_HIDE);
}

TdxBarCustomizingForm* GetCustomizingForm() {
    return GCustomizingForm;
}

void UpdateCustomizingBar(TdxBar* Bar) {
    if (GCustomizingForm == nullptr) return;
    TCheckListBox& List = GCustomizingForm->BarsListBox();
    const int Index = List.IndexOfBar(Bar);
    if (Index < 0) return;
    // Only a changed caption is set; the repaint shows the check's state.
    if (List.Items()[Index] != Bar->Caption()) List.Items().SetStrings(Index, Bar->Caption());
    List.Invalidate();
}

void RemoveCustomizingBar(TdxBar* Bar) {
    TdxBarCustomizingForm* Dialog = GCustomizingForm;
    if (Dialog == nullptr) return;
    TCheckListBox& List = Dialog->BarsListBox();
    const int Row = List.IndexOfBar(Bar);
    if (Row < 0) return;
    List.DeleteRow(Row);
    // The buttons follow the selection the row may have taken along.
    if (!Dialog->Closing() && (Dialog->ComponentState() & pc::csDestroying) == 0 &&
        !Dialog->BarManager().IsDestroying())
        Dialog->BarsListBoxClick();
}

pw::HWND BarUnderCustomizingForm(pw::UINT Message, const pw::MOUSEHOOKSTRUCT& Info) {
    // HTERROR is the hit code a disabled window gives, such as a form the dialog disabled.
    if (static_cast<int>(Info.wHitTestCode) != pw::HTERROR) return {};
    TdxBarCustomizingForm* Dialog = GCustomizingForm;
    // Only while the open dialog is active.
    if (Dialog == nullptr || Dialog->Closing() || !Dialog->Active()) return {};
    // Only framework forms, the only windows the dialog disables.
    if (dynamic_cast<pf::TCustomForm*>(pf::FindControl(Info.hwnd)) == nullptr) return {};
    TdxBarManager& Manager = Dialog->BarManager();
    if (!Manager.IsCustomizing()) return {};
    pw::HWND Target{};
    // The first visible bar window whose window rectangle holds the point is taken.
    for (int I = 0; I < Manager.Bars()->Count() && Target == pw::HWND{}; ++I) {
        auto* Window = dynamic_cast<TCustomdxBarControl*>(Manager.Bars()->Items(I)->Control());
        if (Window == nullptr || !Window->HandleAllocated()) continue;
        pw::TRect R;
        pw::GetWindowRect(Window->Handle(), &R);
        if (pw::IsWindowVisible(Window->Handle()) && pg::PtInRect(R, Info.pt))
            Target = Window->Handle();
    }
    if (Target == pw::HWND{}) return {};
    // The bar is asked for its hit code at the point and sets its cursor with it and the client
    // message, as Windows would for an enabled window.
    const pw::LRESULT Hit =
        pc::SendMessage(Target, pw::WM_NCHITTEST, 0, pw::PointToLParam(Info.pt));
    pc::SendMessage(
        Target, pw::WM_SETCURSOR, static_cast<pw::WPARAM>(Target),
        pw::MAKELPARAM(static_cast<int>(Hit), static_cast<int>(ClientMessageOf(Message))));
    return Target;
}

void RedirectToBar(pw::HWND Target, pw::UINT Message, const pw::MOUSEHOOKSTRUCT& Info) {
    const pw::UINT ClientMessage = ClientMessageOf(Message);
    // Any message but a mouse move brings the dialog forward.
    if (ClientMessage != pw::WM_MOUSEMOVE && GCustomizingForm &&
        GCustomizingForm->HandleAllocated())
        pw::SetForegroundWindow(GCustomizingForm->Handle());
    // The hook data carries no key flags, so MK_ flags are built from the current key states; a
    // negative GetKeyState means down.
    pw::WPARAM Keys = 0;
    if (pw::GetKeyState(pw::VK_CONTROL) < 0) Keys |= pw::MK_CONTROL;
    if (pw::GetKeyState(pw::VK_LBUTTON) < 0) Keys |= pw::MK_LBUTTON;
    if (pw::GetKeyState(pw::VK_RBUTTON) < 0) Keys |= pw::MK_RBUTTON;
    if (pw::GetKeyState(pw::VK_MBUTTON) < 0) Keys |= pw::MK_MBUTTON;
    if (pw::GetKeyState(pw::VK_SHIFT) < 0) Keys |= pw::MK_SHIFT;
    pw::TPoint P = Info.pt;
    // Client messages take client coordinates.
    pw::ScreenToClient(Target, &P);
    pc::SendMessage(Target, ClientMessage, Keys, pw::PointToLParam(P));
}

} // namespace toolkit::bars
