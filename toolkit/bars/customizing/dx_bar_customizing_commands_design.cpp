/*
 * Adds design-time editing to the customizing form's Commands page. Popup menus for the categories
 * and commands lists open from small drop-down buttons above the lists, by right click, or by key.
 * The constructor makes the menus' buttons as components of the form, puts the menus on a second
 * manager, and wires the lists' events to the handlers. Each menu's OnPopup enables its buttons
 * from the current selection and designer, and the key handlers run that same routine before
 * clicking. Each change updates the edited manager and both lists, and usually tells the designer.
 */
#include "toolkit/bars/customizing/dx_bar_customizing_commands_design.h"

#include "toolkit/bars/customizing/dx_bar_customizing_commands.h"
#include "toolkit/bars/customizing/dx_bar_customizing_design_pages.h"
#include "toolkit/bars/customizing/dx_bar_customizing_form.h"
#include "toolkit/bars/customizing/dx_bar_item_add_editor.h"
#include "toolkit/bars/customizing/dx_bar_sub_menu_editor.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_combo.h"
#include "toolkit/bars/model/dx_bar_designer.h"
#include "toolkit/bars/model/dx_bar_edit.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_list_item.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"
#include "toolkit/base/resource_strings.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/shortcuts.h"
#include "platform/gdi/frame_controls.h"
#include "platform/win/input_state.h"
#include "platform/win/window.h"

#include <algorithm>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;
namespace tb = toolkit::base;

namespace {

const char* const kDeleteCategoryQuestion = "Are you sure you want to delete the '%s' category?";
const char* const kClearCommandsQuestion =
    "Are you sure you want to delete all commands in the '%s' category?";

// Formats Pattern with the caption and asks with OK and Cancel. Only OK counts as yes.
bool Asked(const char* Pattern, const std::string& Caption) {
    return pf::MessageBox(tb::cxFormatResourceString(Pattern, Caption), "",
                          pf::MB_OKCANCEL | pf::MB_ICONQUESTION) == pf::IDOK;
}

// Only these two kinds get the sub-menu editor enabled.
bool HasSubMenu(const TdxBarItem* Item) {
    return dynamic_cast<const TdxBarSubItem*>(Item) != nullptr ||
           dynamic_cast<const TdxBarContainerItem*>(Item) != nullptr;
}

} // namespace

// --- The drop-down button ---

TCheckableButton::TCheckableButton(pc::TComponent* Owner) : pf::TGraphicControl(Owner) {
    // The mouse is not captured on a press.
    SetControlStyle(ControlStyle() & ~pf::csCaptureMouse);
}

void TCheckableButton::SetChecked(bool Value) {
    // Repaints only when the state really changes.
    if (FChecked == Value) return;
    FChecked = Value;
    Invalidate();
}

// A checked button draws a sunken edge and moves the arrow one pixel right and down. On an 18x17
// button, unchecked, CX=9 and CY=7, so the triangle is (6,6), (12,6), (9,9).
void TCheckableButton::Paint() {
    pg::TCanvas& C = Canvas();
    pg::TRect R = ClientRect();
    C.Brush().SetColor(pg::clBtnFace);
    C.FillRect(R);
    if (FChecked) pg::DrawEdge(C.Handle(), &R, pg::BDR_SUNKENOUTER, pg::BF_RECT);
    const int CX = R.Left + R.Width() / 2 + (FChecked ? 1 : 0);
    const int CY = R.Top + R.Height() / 2 - 1 + (FChecked ? 1 : 0);
    // The arrow is grey while the button is disabled.
    const pg::TColor Arrow = Enabled() ? pg::clBtnText : pg::clGrayText;
    C.Brush().SetColor(Arrow);
    C.Pen().SetColor(Arrow);
    C.Polygon({{CX - 3, CY - 1}, {CX + 3, CY - 1}, {CX, CY + 2}});
}

// A left press opens the menu, unless it is the press that just closed the menu. In that case the
// flag is spent and nothing opens.
void TCheckableButton::MouseDown(pf::TMouseButton Button, pf::TShiftState Shift, int X, int Y) {
    pf::TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != pf::mbLeft) return;
    if (FClosedByClick) {
        FClosedByClick = false;
        return;
    }
    DropDown();
}

void TCheckableButton::DropDown() {
    // Does nothing without a menu or while the menu is already shown.
    if (PopupMenu == nullptr || PopupMenu->Shown()) return;
    FClosedByClick = false;
    // The button shows as checked while Popup runs and unchecked once it returns.
    SetChecked(true);
    // The menu opens at the button's bottom-left corner, in screen coordinates.
    const pg::TPoint P = ClientToScreen({0, Height()});
    PopupMenu->Popup(P.X, P.Y);
    SetChecked(false);
    // The click that closed the menu still reaches this button: it must not open it again.
    pg::TPoint Cursor;
    pw::GetCursorPos(&Cursor);
    const pg::TPoint Origin = ClientToScreen({0, 0});
    // Set only while the left button is still down over this button; GetKeyState reports a pressed
    // key as negative.
    FClosedByClick =
        pw::GetKeyState(pw::VK_LBUTTON) < 0 &&
        pg::PtInRect({Origin.X, Origin.Y, Origin.X + Width(), Origin.Y + Height()}, Cursor);
}

// --- The editing ---

TdxBarCustomizingCommandsDesign::TdxBarCustomizingCommandsDesign(TdxBarCustomizingForm& Form)
    : FForm(Form), FBarManager(Form.BarManager()) {
    // Both popup menus use this manager, which the form owns, instead of the manager being edited.
    FDialogManager = &Form.Own<TdxBarManager>();
    // Each button is owned by the form. Shortcut text such as "Ctrl+Up" is parsed into its key.
    const auto Button = [this](const char* Caption, const char* ShortCut) {
        auto& Item = FForm.Own<TdxBarButton>();
        Item.SetCaption(Caption);
        if (ShortCut != nullptr) Item.SetShortCut(pf::TextToShortCut(ShortCut));
        return &Item;
    };
    FCategoriesAdd = Button("Add...", nullptr);
    FCategoriesInsert = Button("Insert...", "Ins");
    FCategoriesRename = Button("Rename...", nullptr);
    FCategoriesVisible = Button("Visible", nullptr);
    // Visible is a check button: its Down state shows the category's visibility and is copied to
    // it on click.
    FCategoriesVisible->SetButtonStyle(bsChecked);
    FCategoriesItemsVisible = &FForm.Own<TdxBarCombo>();
    FCategoriesItemsVisible->SetCaption("Items Visible:");
    FCategoriesItemsVisible->SetShowCaption(true);
    FCategoriesItemsVisible->ShowEditor = false;
    FCategoriesItemsVisible->SetWidth(170);
    // In the order of TdxBarItemVisible.
    for (const char* Entry : {"Never", "InCustomizing", "Always"})
        FCategoriesItemsVisible->Items().Add(Entry);
    FCategoriesDelete = Button("Delete", "Del");
    FCommandsAdd = Button("Add...", "Ins");
    FCommandsDelete = Button("Delete", "Del");
    FCommandsClear = Button("Clear", nullptr);
    FCommandsMoveUp = Button("Move Up", "Ctrl+Up");
    FCommandsMoveDown = Button("Move Down", "Ctrl+Down");
    FCommandsSubMenuEditor = Button("SubMenu Editor...", nullptr);

    FCategoriesAdd->OnClick = [this](pc::TObject*) { CategoriesAddClick(); };
    FCategoriesInsert->OnClick = [this](pc::TObject*) { CategoriesInsertClick(); };
    FCategoriesRename->OnClick = [this](pc::TObject*) { CategoriesRenameClick(); };
    FCategoriesVisible->OnClick = [this](pc::TObject*) { CategoriesVisibleClick(); };
    FCategoriesItemsVisible->OnChange = [this](pc::TObject*) { CategoriesItemsVisibleChange(); };
    FCategoriesDelete->OnClick = [this](pc::TObject*) { CategoriesDeleteClick(); };
    FCommandsAdd->OnClick = [this](pc::TObject*) { CommandsAddClick(); };
    FCommandsDelete->OnClick = [this](pc::TObject*) { CommandsDeleteClick(); };
    FCommandsClear->OnClick = [this](pc::TObject*) { CommandsClearClick(); };
    FCommandsMoveUp->OnClick = [this](pc::TObject*) { CommandsMoveUpClick(); };
    FCommandsMoveDown->OnClick = [this](pc::TObject*) { CommandsMoveDownClick(); };
    FCommandsSubMenuEditor->OnClick = [this](pc::TObject*) { CommandsSubMenuEditorClick(); };

    // Each menu lists its buttons in order, and SetBeginGroup starts a new group at that link.
    FCategoriesPopupMenu = &FForm.Own<TdxBarPopupMenu>();
    FCategoriesPopupMenu->SetBarManager(FDialogManager);
    TdxBarItemLinks& Categories = FCategoriesPopupMenu->ItemLinks();
    Categories.Add(FCategoriesAdd);
    Categories.Add(FCategoriesInsert);
    Categories.Add(FCategoriesRename);
    Categories.Add(FCategoriesVisible)->SetBeginGroup(true);
    Categories.Add(FCategoriesItemsVisible);
    Categories.Add(FCategoriesDelete)->SetBeginGroup(true);
    // OnPopup refreshes the enabling just before the menu shows.
    FCategoriesPopupMenu->OnPopup = [this](pc::TObject*) { CategoriesPopupMenuPopup(); };

    FCommandsPopupMenu = &FForm.Own<TdxBarPopupMenu>();
    FCommandsPopupMenu->SetBarManager(FDialogManager);
    TdxBarItemLinks& Commands = FCommandsPopupMenu->ItemLinks();
    Commands.Add(FCommandsAdd);
    Commands.Add(FCommandsDelete);
    Commands.Add(FCommandsClear);
    Commands.Add(FCommandsMoveUp)->SetBeginGroup(true);
    Commands.Add(FCommandsMoveDown);
    Commands.Add(FCommandsSubMenuEditor)->SetBeginGroup(true);
    FCommandsPopupMenu->OnPopup = [this](pc::TObject*) { CommandsPopupMenuPopup(); };

    // Each drop-down button sits above its list's top-right corner, 18x17, with its right edge at
    // the list's right edge and 19 pixels above its top. A list at Left 8, Width 150, Top 40 gives
    // bounds 140, 21.
    const auto PopupButton = [this](TdxBarPopupMenu* Menu, const pf::TListBox& Under) {
        auto& B = FForm.Own<TCheckableButton>();
        B.SetParent(&FForm.CommandsPage());
        B.SetBounds(Under.Left() + Under.Width() - 18, Under.Top() - 19, 18, 17);
        B.PopupMenu = Menu;
        return &B;
    };
    FCategoriesPopupButton = PopupButton(FCategoriesPopupMenu, Page().LCategories());
    FCommandsPopupButton = PopupButton(FCommandsPopupMenu, Page().LCommands());

    pf::TListBox& LCategories = Page().LCategories();
    LCategories.OnMouseDown = [this](pc::TObject*, pf::TMouseButton Button, pf::TShiftState, int X,
                                     int Y) { CategoriesMouseDown(Button, X, Y); };
    LCategories.OnDragOver = [this](pc::TObject*, pc::TObject* Source, int X, int Y, pf::TDragState,
                                    bool& Accept) { CategoriesDragOver(Source, X, Y, Accept); };
    // Ending a drag, with or without a drop, clears the dragged row, so DragOver accepts nothing
    // until the next left press.
    LCategories.OnEndDrag = [this](pc::TObject*, pc::TObject*, int, int) { FDraggedCategory = -1; };
    LCategories.OnKeyDown = [this](pc::TObject*, pf::WORD& Key, pf::TShiftState Shift) {
        CategoriesKeyDown(Key, Shift);
    };
    // The commands list hands its design popups and keys here. The key handler's result tells the
    // list whether the key was used.
    Page().LCommands().OnDesignPopup = [this](pg::TPoint Screen) {
        FCommandsPopupMenu->Popup(Screen.X, Screen.Y);
    };
    Page().LCommands().OnDesignKeyDown = [this](pf::WORD Key, pf::TShiftState Shift) {
        return CommandsKeyDown(Key, Shift);
    };

    // The sub-menu editor shows the owner of the links it edits on this page.
    SetdxBarSelectLinksOwner([this](TdxBarItemLinks& Links) {
        TdxBarItemLinksOwner* Owner = Links.Owner();
        auto* Item = Owner ? dynamic_cast<TdxBarItem*>(Owner->LinksOwnerComponent()) : nullptr;
        if (Item == nullptr) return;
        FForm.PageControl().SetActivePage(&FForm.CommandsPage());
        SelectCustomizingBarItem(Item, false);
    });
}

TdxBarCustomizingCommandsDesign::~TdxBarCustomizingCommandsDesign() {
    // Clears the hook the constructor installed, so the page can no longer call into this freed
    // object.
    SetdxBarSelectLinksOwner({});
}

TdxBarCustomizingCommands& TdxBarCustomizingCommandsDesign::Page() const {
    return FForm.Commands();
}

int TdxBarCustomizingCommandsDesign::SelectedCategory() const {
    // Maps the selected list row to the manager's category index. Callers treat a negative result
    // as no category.
    return GetCategoryRealIndex(FBarManager, Page().LCategories().ItemIndex());
}

TdxBarItem* TdxBarCustomizingCommandsDesign::SelectedCommand() const {
    return Page().LCommands().SelectedItem();
}

bool TdxBarCustomizingCommandsDesign::CanDeleteCategoryItems() const {
    // True only with a designer and a category whose visible items can all be deleted. An empty
    // category gives true.
    TdxBarDesigner* Designer = dxBarDesignerOf(FBarManager);
    const int Category = SelectedCategory();
    if (Designer == nullptr || Category < 0) return false;
    for (TdxBarItem* Item : GetVisibleItemsByCategory(FBarManager, Category))
        if (!Designer->CanDeleteComponent(FBarManager, Item)) return false;
    return true;
}

void TdxBarCustomizingCommandsDesign::DesignerModified() {
    // Without a designer, nobody is told.
    if (TdxBarDesigner* Designer = dxBarDesignerOf(FBarManager)) Designer->Modified(FBarManager);
}

void TdxBarCustomizingCommandsDesign::RunIfEnabled(TdxBarButton& Item) {
    // Key commands pass through here, so a disabled button does nothing, just as in the menu.
    if (Item.Enabled()) Item.Click();
}

// --- Categories ---

void TdxBarCustomizingCommandsDesign::CategoriesPopupMenuPopup() {
    const int Category = SelectedCategory();
    const bool Selected = Category >= 0;
    // The Visible and Items Visible handlers return while FPreparing is set, so showing the
    // category's state here changes nothing in the manager.
    FPreparing = true;
    FCategoriesInsert->SetEnabled(Selected);
    FCategoriesRename->SetEnabled(Selected);
    FCategoriesVisible->SetEnabled(Selected);
    FCategoriesItemsVisible->SetEnabled(Selected);
    FCategoriesVisible->SetDown(Selected && FBarManager.GetCategoryVisible(Category));
    // The combo's rows follow the enum order. Without a category it shows no row (-1).
    FCategoriesItemsVisible->SetItemIndex(
        Selected ? static_cast<int>(FBarManager.GetCategoryItemsVisible(Category)) : -1);
    // The only category stays all the same: its deleting refuses.
    FCategoriesDelete->SetEnabled(CanDeleteCategoryItems());
    FPreparing = false;
}

void TdxBarCustomizingCommandsDesign::EditCategory(int At, bool Rename) {
    TdxBarManagerCategories& Categories = FBarManager.Categories();
    // At < 0 adds at the end; otherwise the new category is inserted before At, or At is renamed.
    std::string Name = Rename ? Categories[At] : std::string();
    const TdxBarNameMode Mode = Rename   ? nmRenameCategory
                                : At < 0 ? nmNewCategory
                                         : nmInsertCategory;
    // Cancelling the name question changes nothing.
    if (!dxBarAskName(Mode, Name, nullptr, nullptr)) return;
    pf::TListBox& List = Page().LCategories();
    // The manager and the list change at the same row. For an insert at 2, the new category
    // becomes row 2 and the old row 2 moves to 3.
    int Index = At;
    if (Rename) {
        Categories.SetStrings(At, Name);
        List.Items().SetStrings(At, Name);
    } else if (At < 0) {
        // Add returns the new category's index, which is then selected.
        Index = Categories.Add(Name);
        List.Items().Add(Name);
    } else {
        Categories.Insert(At, Name);
        List.Items().Insert(At, Name);
    }
    List.SetItemIndex(Index);
    // Reloads the commands list for the newly selected category.
    Page().LCategoriesClick();
    DesignerModified();
}

void TdxBarCustomizingCommandsDesign::CategoriesAddClick() {
    EditCategory(-1, false);
}

void TdxBarCustomizingCommandsDesign::CategoriesInsertClick() {
    if (const int Category = SelectedCategory(); Category >= 0) EditCategory(Category, false);
}

void TdxBarCustomizingCommandsDesign::CategoriesRenameClick() {
    if (const int Category = SelectedCategory(); Category >= 0) EditCategory(Category, true);
}

void TdxBarCustomizingCommandsDesign::CategoriesVisibleClick() {
    // Copies the button's Down state to the category, unless the menu is being prepared.
    if (const int Category = SelectedCategory(); Category >= 0 && !FPreparing)
        FBarManager.SetCategoryVisible(Category, FCategoriesVisible->Down());
}

void TdxBarCustomizingCommandsDesign::CategoriesItemsVisibleChange() {
    const int Category = SelectedCategory();
    const int Value = FCategoriesItemsVisible->ItemIndex();
    // Ignores the -1 of an empty combo and any index outside Never..Always.
    if (FPreparing || Category < 0 || Value < ivNever || Value > ivAlways) return;
    FBarManager.SetCategoryItemsVisible(Category, static_cast<TdxBarItemVisible>(Value));
}

void TdxBarCustomizingCommandsDesign::CategoriesDeleteClick() {
    TdxBarManagerCategories& Categories = FBarManager.Categories();
    const int Category = SelectedCategory();
    // Refuses when no category is selected or only one is left.
    if (Category < 0 || Categories.Count() <= 1) return;
    if (!Asked(kDeleteCategoryQuestion, Categories[Category])) return;
    pf::TListBox& List = Page().LCategories();
    // The commands list holds the items that go with the category.
    Page().LCommands().SetCommands({});
    Categories.Delete(Category);
    List.Items().Delete(Category);
    // The selection stays on the same row, or moves to the new last row. Deleting row 4 of 5
    // selects row 3.
    List.SetItemIndex(std::min(Category, List.pf::TListBox::Items().Count() - 1));
    Page().LCategoriesClick();
    DesignerModified();
}

void TdxBarCustomizingCommandsDesign::CategoriesMouseDown(pf::TMouseButton Button, int X, int Y) {
    pf::TListBox& List = Page().LCategories();
    // Passing true gives -1 for a point below the last row.
    const int Index = List.ItemAtPos({X, Y}, true);
    if (Button == pf::mbLeft) {
        FDraggedCategory = Index;
        if (Index < 0) return;
        // The drag takes the release that would have told of the new selection.
        Page().LCategoriesClick();
        // With false, the drag starts only after the mouse has moved a little, so a plain click
        // still just selects.
        List.BeginDrag(false);
        return;
    }
    if (Button != pf::mbRight) return;
    // A right press on a row selects it first, so the menu acts on the row under the mouse.
    if (Index >= 0) List.SetItemIndex(Index);
    Page().LCategoriesClick();
    const pg::TPoint P = List.ClientToScreen({X, Y});
    FCategoriesPopupMenu->Popup(P.X, P.Y);
}

void TdxBarCustomizingCommandsDesign::CategoriesDragOver(pc::TObject* Source, int X, int Y,
                                                         bool& Accept) {
    pf::TListBox& List = Page().LCategories();
    // Accepts only a drag of one of this list's own rows.
    Accept = Source == &List && FDraggedCategory >= 0;
    if (!Accept) return;
    const int Index = List.ItemAtPos({X, Y}, true);
    if (Index < 0 || Index == FDraggedCategory) return;
    // Each hover over another row moves the category there at once, in the manager and the list,
    // and the dragged index follows. Dragging row 1 over row 3 moves it to 3; hovering row 2 next
    // moves it back to 2. The drop itself has nothing left to do.
    FBarManager.Categories().Move(FDraggedCategory, Index);
    const std::string Name = List.Items()[FDraggedCategory];
    List.Items().Delete(FDraggedCategory);
    List.Items().Insert(Index, Name);
    List.SetItemIndex(Index);
    FDraggedCategory = Index;
    DesignerModified();
}

void TdxBarCustomizingCommandsDesign::CategoriesKeyDown(pf::WORD& Key, pf::TShiftState Shift) {
    // Acts only while designing and with no modifier held.
    if (!FBarManager.IsDesigning() || (Shift & (pf::ssShift | pf::ssCtrl | pf::ssAlt)) != 0) return;
    if (Key != pw::VK_INSERT && Key != pw::VK_DELETE) return;
    // Enabling is refreshed first, so the key obeys the same rules as the menu.
    CategoriesPopupMenuPopup();
    RunIfEnabled(Key == pw::VK_INSERT ? *FCategoriesInsert : *FCategoriesDelete);
    // Zero keeps the list from handling the key further.
    Key = 0;
}

// --- Commands ---

void TdxBarCustomizingCommandsDesign::CommandsPopupMenuPopup() {
    TdxBarDesigner* Designer = dxBarDesignerOf(FBarManager);
    TCommandsListBox& List = Page().LCommands();
    TdxBarItem* Item = SelectedCommand();
    const int Index = List.ItemIndex();
    // Delete and the sub-menu editor both need the designer to allow deleting the selected item.
    const bool CanDelete =
        Designer != nullptr && Item != nullptr && Designer->CanDeleteComponent(FBarManager, Item);
    // Without a selected category the new-item dialog offers the first one.
    FCommandsAdd->SetEnabled(Designer != nullptr && Designer->CanAddComponent(FBarManager));
    FCommandsDelete->SetEnabled(CanDelete);
    FCommandsClear->SetEnabled(CanDeleteCategoryItems());
    // Move Up needs a row above and Move Down a row below: in 5 rows, row 0 cannot move up and row
    // 4 cannot move down.
    FCommandsMoveUp->SetEnabled(Item != nullptr && Index > 0);
    FCommandsMoveDown->SetEnabled(Item != nullptr &&
                                  Index < List.pf::TListBox::Items().Count() - 1);
    FCommandsSubMenuEditor->SetEnabled(CanDelete && HasSubMenu(Item));
}

void TdxBarCustomizingCommandsDesign::CommandsAddClick() {
    // The add editor gets the selected category, and nullptr means nothing was added.
    TdxBarItem* Item = dxBarItemAddEditor(&FBarManager, SelectedCategory());
    if (Item == nullptr) return;
    // Force reloads the category row even when it is already selected, so the new item appears in
    // the list before it is selected.
    SelectCustomizingBarItem(Item, true);
    Page().LCommandsClick();
    if (TdxBarCustomizingDesignPages* Pages = FForm.DesignPages()) Pages->UpdateAllCommands();
    if (Page().LCommands().CanFocus()) Page().LCommands().SetFocus();
}

void TdxBarCustomizingCommandsDesign::CommandsDeleteClick() {
    TdxBarDesigner* Designer = dxBarDesignerOf(FBarManager);
    TCommandsListBox& List = Page().LCommands();
    // The row is kept so the selection can stay there after the delete.
    const int Index = List.ItemIndex();
    TdxBarItem* Item = SelectedCommand();
    if (Designer == nullptr || Item == nullptr) return;
    std::vector<TdxBarItem*> Rest = GetVisibleItemsByCategory(FBarManager, SelectedCategory());
    Rest.erase(std::find(Rest.begin(), Rest.end(), Item));
    // The list lets go of the item before it is freed.
    List.SetCommands(Rest);
    // FDeleting is set only around the designer's delete.
    FDeleting = true;
    Designer->DeleteComponent(FBarManager, Item);
    FDeleting = false;
    Page().LCategoriesClick();
    Designer->Modified(FBarManager);
    // Selects the same row, or the new last one when the last row was deleted.
    List.SetItemIndex(std::min(Index, List.pf::TListBox::Items().Count() - 1));
    Page().LCommandsClick();
    if (TdxBarCustomizingDesignPages* Pages = FForm.DesignPages()) Pages->UpdateAllCommands();
}

void TdxBarCustomizingCommandsDesign::CommandsClearClick() {
    TdxBarDesigner* Designer = dxBarDesignerOf(FBarManager);
    const int Category = SelectedCategory();
    if (Designer == nullptr || Category < 0) return;
    if (!Asked(kClearCommandsQuestion, FBarManager.Categories()[Category])) return;
    // The items are collected before any delete, and the list lets go of them before they are
    // freed.
    const std::vector<TdxBarItem*> Items = GetVisibleItemsByCategory(FBarManager, Category);
    Page().LCommands().SetCommands({});
    FDeleting = true;
    for (TdxBarItem* Item : Items)
        Designer->DeleteComponent(FBarManager, Item);
    FDeleting = false;
    Designer->Modified(FBarManager);
    Page().LCategoriesClick();
    Page().LCommandsClick();
    if (TdxBarCustomizingDesignPages* Pages = FForm.DesignPages()) Pages->UpdateAllCommands();
}

void TdxBarCustomizingCommandsDesign::MoveCommand(int Delta) {
    TCommandsListBox& List = Page().LCommands();
    TdxBarItem* Item = SelectedCommand();
    // Delta is -1 or +1. Nothing moves without both a selected item and a neighbour row.
    TdxBarItem* Neighbour = List.Items(List.ItemIndex() + Delta);
    if (Item == nullptr || Neighbour == nullptr) return;
    // Swaps the two items in the manager's order, then reloads the lists.
    FBarManager.ExchangeItems(FBarManager.IndexOfItem(Item), FBarManager.IndexOfItem(Neighbour));
    Page().LCategoriesClick();
    // The item's new row is found by lookup, since the reload rebuilds the list.
    List.SetItemIndex(List.IndexOfItem(Item));
    Page().LCommandsClick();
    if (TdxBarCustomizingDesignPages* Pages = FForm.DesignPages()) Pages->UpdateAllCommands();
}

void TdxBarCustomizingCommandsDesign::CommandsSubMenuEditorClick() {
    // Opens the editor on the selected sub item's own links.
    if (auto* Sub = dynamic_cast<TCustomdxBarSubItem*>(SelectedCommand()); Sub && HasSubMenu(Sub))
        ShowSubMenuEditor(&Sub->ItemLinks());
}

bool TdxBarCustomizingCommandsDesign::CommandsKeyDown(pf::WORD Key, pf::TShiftState Shift) {
    // Only the exact modifiers count, so Shift+Ins and Ctrl+Shift+Up do nothing here.
    const pf::TShiftState Modifiers = Shift & (pf::ssShift | pf::ssCtrl | pf::ssAlt);
    TdxBarButton* Run = nullptr;
    if (Modifiers == pf::ssCtrl && Key == pw::VK_UP)
        Run = FCommandsMoveUp;
    else if (Modifiers == pf::ssCtrl && Key == pw::VK_DOWN)
        Run = FCommandsMoveDown;
    else if (Modifiers == 0 && Key == pw::VK_INSERT)
        Run = FCommandsAdd;
    else if (Modifiers == 0 && Key == pw::VK_DELETE)
        Run = FCommandsDelete;
    // True means the key was taken, even if its button turned out disabled.
    if (Run == nullptr) return false;
    CommandsPopupMenuPopup();
    RunIfEnabled(*Run);
    return true;
}

// --- The unit's routine ---

void SelectCustomizingBarItem(TdxBarItem* Item, bool Force) {
    TdxBarCustomizingForm* Dialog = GetCustomizingForm();
    // Does nothing while no customizing form is open.
    if (Dialog == nullptr || Item == nullptr) return;
    TdxBarCustomizingCommands& Page = Dialog->Commands();
    TdxBarManager& Manager = Dialog->BarManager();
    // Updating stays set while the selection is made.
    Page.Updating = true;
    pf::TListBox& Categories = Page.LCategories();
    int Row = -1;
    // Finds the first list row whose category is the item's.
    for (int I = 0; I < Categories.Items().Count() && Row < 0; ++I)
        if (GetCategoryRealIndex(Manager, I) == Item->Category()) Row = I;
    // The category row is changed and the commands reloaded only when the row differs or Force is
    // set.
    if (Row >= 0 && (Row != Categories.ItemIndex() || Force)) {
        Categories.SetItemIndex(Row);
        Page.LCategoriesClick();
    }
    TCommandsListBox& Commands = Page.LCommands();
    // Then selects the item's row in the commands list and announces it.
    Commands.SetItemIndex(Commands.IndexOfItem(Item));
    Page.LCommandsClick();
    Page.Updating = false;
}

} // namespace toolkit::bars
