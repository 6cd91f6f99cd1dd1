/*
 * Builds the "Select Name" dialog in code: a panel holding the name grid, with OK and Cancel
 * buttons below it, all sized from the column and row constants. Making the window registers it as
 * this module's instance and as the editors' names window. The destructor clears each of these
 * only while it still points at this window. FormCreate reads the lists. Choose stores the
 * caller's index, fills the grid through SetType and shows the window modally. It then returns
 * ChosenIndex, which OK changes only when the selected cell lies within the list.
 */
#include "app/form_names.h"

#include "platform/forms/application.h"
#include "platform/forms/place_control.h"

#include <algorithm>
#include <exception>

namespace app {

namespace {

TFormNames* formNames = nullptr;

constexpr int ColWidth = 96;
constexpr int RowHeight = 18;
// The columns, their lines and room for the scroll bar.
constexpr int GridWidth = TFormNames::GridCols * (ColWidth + 1) + 20;
// Each row is 18 pixels plus a 1-pixel line: 12 × 19 = 228. The grid is 6 × 97 + 20 = 602 wide.
// The panel adds 8 on each side (618 by 244), and the buttons start 8 below it, at 252.
constexpr int GridHeight = TFormNames::ShownRows * (RowHeight + 1);
constexpr int PanelWidth = GridWidth + 16;
constexpr int PanelHeight = GridHeight + 16;
constexpr int ButtonTop = PanelHeight + 8;

// Answered for type numbers out of range, so List always returns a reference that outlives the
// call.
const platform::core::TStringList& EmptyList() {
    static const platform::core::TStringList empty;
    return empty;
}

} // namespace

TFormNames* FormNames() {
    return formNames;
}

TFormNames::TFormNames(forms::TComponent* owner)
    : TForm(owner), FormWaveSelect(forms::PlaceControl<forms::TPanel>(
                        *this, *this, 0, 0, PanelWidth, PanelHeight, "Wave List")),
      StringGrid1(forms::PlaceControl<forms::TStringGrid>(*this, FormWaveSelect, 8, 8, GridWidth,
                                                          GridHeight)),
      BitBtn3(
          forms::PlaceControl<forms::TBitBtn>(*this, *this, PanelWidth - 176, ButtonTop, 75, 25)),
      BitBtn1(
          forms::PlaceControl<forms::TBitBtn>(*this, *this, PanelWidth - 88, ButtonTop, 75, 25)) {
    Name = "FormNames";
    SetCaption("Select Name");
    SetBorderStyle(forms::bsDialog);
    Position = forms::poScreenCenter;
    HelpContext = 32;
    SetClientWidth(PanelWidth);
    // Room for the 25-pixel buttons and an 8-pixel margin below them.
    SetClientHeight(ButtonTop + 33);
    StringGrid1.SetColCount(GridCols);
    StringGrid1.SetRowCount(GridRows);
    StringGrid1.SetFixedCols(0);
    StringGrid1.SetFixedRows(0);
    StringGrid1.SetDefaultColWidth(ColWidth);
    StringGrid1.SetDefaultRowHeight(RowHeight);
    StringGrid1.SetScrollBars(forms::ssVertical);
    StringGrid1.SetOptions(StringGrid1.Options() | forms::goDrawFocusSelected);
    BitBtn3.SetKind(forms::bkOK);
    // OK closes only on a cell that holds a name.
    BitBtn3.ModalResult = forms::mrNone;
    BitBtn1.SetKind(forms::bkCancel);
    formNames = this;
    editors::SetNamesWindow(this);

    OnCreate = [this](forms::TObject* sender) { FormCreate(sender); };
    BitBtn3.OnClick = [this](forms::TObject* sender) { BitBtn3Click(sender); };
    BitBtn1.OnClick = [this](forms::TObject* sender) { BitBtn1Click(sender); };
}

TFormNames::~TFormNames() {
    if (editors::NamesWindow() == this) editors::SetNamesWindow(nullptr);
    if (formNames == this) formNames = nullptr;
}

void TFormNames::FormCreate(forms::TObject*) {
    // A file it cannot read is told, by name, as the application tells an error; the window is
    // made all the same, with the lists read before it, and the start-up goes on.
    try {
        Load();
    } catch (...) {
        forms::Application().HandleException(this, std::current_exception());
    }
}

void TFormNames::Load() {
    lists_.Load();
}

const platform::core::TStringList& TFormNames::List(int type) const {
    // List types run from 1 to NameListCount. Type 0, which type_ holds before the first SetType,
    // gets the empty list too.
    if (type < 1 || type > model::NameListCount) return EmptyList();
    return lists_.List(type);
}

void TFormNames::SetType(int type) {
    type_ = type;
    // Every cell is cleared first, so a shorter list leaves no names behind from the one shown
    // before.
    for (int row = 0; row < GridRows; ++row)
        for (int col = 0; col < GridCols; ++col)
            StringGrid1.SetCells(col, row, {});
    const platform::core::TStringList& list = List(type);
    // A list longer than the grid shows what fits.
    for (int i = 0; i < list.Count() && i < GridCols * GridRows; ++i)
        StringGrid1.SetCells(i % GridCols, i / GridCols, list[i]);
    // The index is clamped to the 258 cells (0..257). For example, ChosenIndex 20 selects column
    // 2, row 3.
    const int chosen = std::clamp(ChosenIndex, 0, GridCols * GridRows - 1);
    const int col = chosen % GridCols;
    const int row = chosen / GridCols;
    StringGrid1.SetSelection({col, row, col, row});
    // The top row is capped at 43 − 12 = 31. For example, chosen 250 is row 41, so the grid
    // scrolls to 31 and rows 31..42 fill the view.
    StringGrid1.SetTopRow(std::min(row, GridRows - ShownRows));
}

int TFormNames::Choose(int type, int chosen) {
    ChosenIndex = chosen;
    SetType(type);
    ShowModal();
    return ChosenIndex;
}

void TFormNames::BitBtn3Click(forms::TObject*) {
    // The index is row × 6 + column, so row 3, column 2 gives 20. A cell at or past the list's
    // count was left blank by SetType, and since OK's ModalResult is mrNone, the window stays
    // open.
    const int index = StringGrid1.Row() * GridCols + StringGrid1.Col();
    if (index >= List(type_).Count()) return;
    ChosenIndex = index;
    SetModalResult(forms::mrOk);
}

void TFormNames::BitBtn1Click(forms::TObject*) {
    SetModalResult(forms::mrCancel);
}

} // namespace app
