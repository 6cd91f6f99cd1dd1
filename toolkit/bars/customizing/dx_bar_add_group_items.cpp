/*
 * Builds the add-group-items dialog with its owner-drawn list, and routes the Groups page's
 * question through a replaceable query. dxBarAddGroupItems calls the current query. By default
 * that query makes a dialog, lets Prepare fill the list with the manager's other groups and its
 * items headed by category, and shows it modally. On OK, btnOkClick appends each selected row that
 * has an object to the caller's vector. The list keeps a vector of objects parallel to its
 * strings, so rows must change only through AddHeading, AddEntry and ClearEntries, or Objects
 * stops matching the rows.
 */
#include "toolkit/bars/customizing/dx_bar_add_group_items.h"

#include "toolkit/bars/model/dx_bar_categories.h"
#include "toolkit/bars/model/dx_bar_group.h"
#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_manager.h"

#include "platform/forms/place_control.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/text_out.h"
#include "platform/win/messages.h"

#include <memory>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {

// Each question gets a fresh dialog, freed on return. Result is appended to only by btnOkClick, so
// Cancel or closing the window leaves it as it was, and only mrOk counts as true.
bool AskWithDialog(TdxBarManager* Manager, TdxBarGroup* Group,
                   std::vector<pc::TComponent*>& Result) {
    auto Dialog = std::make_unique<TfrmAddGroupItems>(nullptr);
    Dialog->AfterConstruction();
    Dialog->Prepare(Manager, Group, &Result);
    return Dialog->ShowModal() == pf::mrOk;
}

// A function-local static is made on first use and starts as the dialog, so it exists before any
// caller sets or asks it.
TdxBarAddGroupItemsQuery& Query() {
    static TdxBarAddGroupItemsQuery Current = AskWithDialog;
    return Current;
}

} // namespace

// Measures one line of text in a memory context made compatible with the screen, with Font
// selected, so rows fit that font. The 2 extra pixels separate the rows: an extent of 13 gives
// rows of 15.
int dxBarGroupListRowHeight(pg::TFont& Font) {
    const pg::HDC DC = pg::CreateCompatibleDC(pg::NullDC);
    pg::SelectObject(DC, Font.Handle());
    pg::TSize Size{};
    pg::GetTextExtentPoint32(DC, "Qq", 2, &Size);
    pg::DeleteDC(DC);
    return Size.cy + 2;
}

// --- The list ---

TdxBarAddGroupItemsList::TdxBarAddGroupItemsList(pc::TComponent* AOwner) : pf::TListBox(AOwner) {
    // Owner-drawn with fixed heights, so DrawItem paints every row and SetItemHeight sets their
    // size. Several rows may be selected at once for btnOkClick.
    Style = pf::lbOwnerDrawFixed;
    MultiSelect = true;
}

void TdxBarAddGroupItemsList::AddHeading(const std::string& Text) {
    // A heading holds nullptr in FObjects and a "~" before its text, so Objects and IsHeading
    // agree on it. Any caption that itself starts with "~" is also drawn as a heading.
    FObjects.push_back(nullptr);
    Items().Add("~" + Text);
}

void TdxBarAddGroupItemsList::AddEntry(const std::string& Text, pc::TComponent* Entry) {
    // The Nth push pairs with the Nth added row. A null Entry gives a row that btnOkClick skips,
    // just like a heading.
    FObjects.push_back(Entry);
    Items().Add(Text);
}

void TdxBarAddGroupItemsList::ClearEntries() {
    // Both are cleared together so that indexes stay paired.
    FObjects.clear();
    Clear();
}

pc::TComponent* TdxBarAddGroupItemsList::Objects(int Index) const {
    // Out-of-range indexes, including -1 for no row, give nullptr instead of reading past
    // FObjects.
    if (Index < 0 || Index >= static_cast<int>(FObjects.size())) return nullptr;
    return FObjects[static_cast<std::size_t>(Index)];
}

// A heading fills its row with the button face and draws its text without the "~". Other rows use
// the highlight only when selected and not already in Group. An item row is split at the middle:
// caption on the left, a vertical line, then the item's Name clipped to the right half. For a row
// from x=0 to 300, the line is at 150 and the name starts at 152.
void TdxBarAddGroupItemsList::DrawItem(int Index, const pg::TRect& Rect,
                                       pf::TOwnerDrawState State) {
    pg::TCanvas& C = Canvas();
    const std::string Text = Items()[Index];
    C.Brush().SetStyle(pg::TBrushStyle::bsSolid);
    if (IsHeading(Text)) {
        C.Brush().SetColor(pg::clBtnFace);
        C.FillRect(Rect);
        C.Font().SetColor(pg::clBtnText);
        // A clear brush lets the text leave the filled background showing.
        C.Brush().SetStyle(pg::TBrushStyle::bsClear);
        C.TextOut(Rect.Left + 2, Rect.Top + 1, Text.substr(1));
        return;
    }
    pc::TComponent* Entry = Objects(Index);
    const bool Selected = (State & pf::odSelected) != 0;
    // IndexOf >= 0 means the edited group already holds this entry.
    const bool Member = Group != nullptr && Entry != nullptr && Group->IndexOf(Entry) >= 0;
    // A member cannot be chosen again: it stays greyed on the window colour, selected or not.
    C.Brush().SetColor(Selected && !Member ? pg::clHighlight : pg::clWindow);
    C.FillRect(Rect);
    C.Font().SetColor(Member ? pg::clBtnFace : Selected ? pg::clHighlightText : pg::clWindowText);
    C.Brush().SetStyle(pg::TBrushStyle::bsClear);
    // Only items get two columns. A group row keeps the full width for its text.
    auto* Item = dynamic_cast<TdxBarItem*>(Entry);
    pg::TRect Left = Rect;
    if (Item != nullptr) Left.Right = (Rect.Left + Rect.Right) / 2;
    // The leading spaces indent entries under their headings.
    const std::string Shown = "   " + Text;
    // DrawText writes with what the context holds: the list's font and this row's colour.
    C.Require(pg::TCanvas::FontValid | pg::TCanvas::BrushValid);
    // DT_NOPREFIX draws an "&" in a caption as itself instead of an accelerator mark. DT_VCENTER
    // centres the text vertically, which it does only together with DT_SINGLELINE.
    pg::DrawText(C.Handle(), Shown.c_str(), static_cast<int>(Shown.size()), &Left,
                 pg::DT_SINGLELINE | pg::DT_VCENTER | pg::DT_NOPREFIX);
    if (Item == nullptr) return;
    C.Pen().SetColor(Selected ? pg::clHighlightText : pg::clWindowText);
    C.MoveTo(Left.Right, Rect.Top);
    C.LineTo(Left.Right, Rect.Bottom);
    // TextRect clips the name to the right half, so a long name stays inside its row.
    C.TextRect({Left.Right + 1, Rect.Top, Rect.Right, Rect.Bottom}, Left.Right + 2, Rect.Top + 1,
               Item->Name);
}

// The list paints its rows first, then this fills the space between the last row and the client
// bottom. When no row is at or below TopIndex, including an empty list, the fill starts at the
// client top. For 10 rows of 15 from the top in a client 250 high, the fill covers 150 to 250.
void TdxBarAddGroupItemsList::Paint() {
    pf::TListBox::Paint();
    // The rest of the list below the last row shows the button face, not the window.
    const int Count = Items().Count();
    const pg::TRect Inner = ClientRect();
    int Top = Inner.Top;
    if (Count > TopIndex()) Top = ItemRect(Count - 1).Bottom;
    if (Top >= Inner.Bottom) return;
    const int Right = Count > 0 ? ItemRect(0).Right : Inner.Right;
    Canvas().Brush().SetStyle(pg::TBrushStyle::bsSolid);
    Canvas().Brush().SetColor(pg::clBtnFace);
    Canvas().FillRect({Inner.Left, Top, Right, Inner.Bottom});
}

void TdxBarAddGroupItemsList::CreateParams(TCreateParams& Params) {
    pf::TListBox::CreateParams(Params);
    Params.classStyle |= pw::CS_HREDRAW;
}

void TdxBarAddGroupItemsList::Dispatch(pf::TMessage& Message) {
    if (Message.Msg == pw::WM_ERASEBKGND) {
        Message.Result = 1;
        return;
    }
    pf::TListBox::Dispatch(Message);
}

// --- The dialog ---

TfrmAddGroupItems::TfrmAddGroupItems(pc::TComponent* AOwner)
    : pf::TForm(AOwner),
      lbGroupItems(pf::PlaceControl<TdxBarAddGroupItemsList>(*this, *this, 8, 8, 304, 250)),
      btnOk(pf::PlaceControl<pf::TButton>(*this, *this, 156, 266, 75, 25, "OK")),
      btnCancel(pf::PlaceControl<pf::TButton>(*this, *this, 237, 266, 75, 25, "Cancel")) {
    // Sizeable, with only the system menu among the title icons, and centred on the screen. A
    // negative font height picks the font by character height in pixels.
    SetBorderStyle(pf::bsSizeable);
    SetBorderIcons(pf::biSystemMenu);
    Position = pf::poScreenCenter;
    SetCaption("Add Group Items");
    Font().SetHeight(-11);
    // The client size frames the controls with an 8-pixel margin. The list spans 8 to 312 across,
    // giving a width of 320. The buttons end at 266+25=291, giving a height of 299.
    SetClientWidth(320);
    SetClientHeight(299);
    // Enter presses OK and Escape presses Cancel. Cancel closes with mrCancel directly, while OK
    // goes through btnOkClick, which fills the result before setting mrOk.
    btnOk.Default = true;
    btnCancel.Cancel = true;
    btnCancel.ModalResult = pf::mrCancel;
    btnOk.OnClick = [this](pc::TObject*) { btnOkClick(); };
}

void TfrmAddGroupItems::Prepare(TdxBarManager* ABarManager, TdxBarGroup* AGroup,
                                std::vector<pc::TComponent*>* AResult) {
    // Stores the targets, then empties the list. Without a manager the list stays empty and OK
    // appends nothing.
    FBarManager = ABarManager;
    FGroup = AGroup;
    FResult = AResult;
    lbGroupItems.Group = AGroup;
    lbGroupItems.ClearEntries();
    if (ABarManager == nullptr) return;
    // The font is copied before the row height is measured from it.
    lbGroupItems.Font().Assign(ABarManager->Font());
    lbGroupItems.SetItemHeight(dxBarGroupListRowHeight(lbGroupItems.Font()));
    // The "< Groups >" heading appears only when there is another group to list. Every group
    // except AGroup gets an entry.
    if (ABarManager->GetGroupCount() > 1) {
        lbGroupItems.AddHeading("< Groups >");
        for (int I = 0; I < ABarManager->GetGroupCount(); ++I)
            if (TdxBarGroup* Group = ABarManager->GetGroup(I); Group != AGroup)
                lbGroupItems.AddEntry(Group->Name, Group);
    }
    const TdxBarManagerCategories& Categories = ABarManager->Categories();
    for (int C = 0; C < Categories.Count(); ++C) {
        bool Headed = false;
        // All items are scanned once per category, so entries keep the manager's order under their
        // heading. A heading is added only before a category's first item, so empty categories
        // show nothing.
        for (int I = 0; I < ABarManager->GetItemCount(); ++I) {
            TdxBarItem* Item = ABarManager->GetItem(I);
            if (Item->Category() != C) continue;
            if (!Headed) lbGroupItems.AddHeading(Categories[C]);
            Headed = true;
            // The row's object is what GetItemComponent returns for index I. DrawItem shows the
            // name column only when that object is a TdxBarItem.
            lbGroupItems.AddEntry(Item->Caption(), ABarManager->GetItemComponent(I));
        }
    }
    SetActiveControl(&lbGroupItems);
}

void TfrmAddGroupItems::btnOkClick() {
    // Walks the rows in list order and appends each selected row that has an object, so headings
    // never reach the result. The caller's vector is appended to, not cleared.
    if (FResult != nullptr)
        for (int I = 0; I < lbGroupItems.Items().Count(); ++I)
            if (pc::TComponent* Entry = lbGroupItems.Objects(I); Entry && lbGroupItems.Selected(I))
                FResult->push_back(Entry);
    // Setting the modal result ends ShowModal with mrOk, which AskWithDialog turns into true.
    SetModalResult(pf::mrOk);
}

TdxBarAddGroupItemsQuery SetdxBarAddGroupItemsQuery(TdxBarAddGroupItemsQuery Query) {
    // The stored query is moved out to be returned, then replaced by the new one or by the dialog.
    // The stored query is therefore never empty, and dxBarAddGroupItems can call it without a
    // check.
    TdxBarAddGroupItemsQuery Previous = std::move(::toolkit::bars::Query());
    ::toolkit::bars::Query() = Query ? std::move(Query) : TdxBarAddGroupItemsQuery(AskWithDialog);
    return Previous;
}

bool dxBarAddGroupItems(TdxBarManager* Manager, TdxBarGroup* Group,
                        std::vector<pc::TComponent*>& Result) {
    // Whatever query is current decides both the answer and what is appended to Result.
    return Query()(Manager, Group, Result);
}

} // namespace toolkit::bars
