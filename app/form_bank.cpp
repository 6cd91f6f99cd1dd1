/*
 * Shows one bank in a grid where each row is the entry at the same index, drawn with its icon,
 * name, position counted from 1 and modified date. Creation links the bank to the view and
 * restores the bank's saved size and place. Showing redraws and lays the window out, then records
 * that place through KeepPlace. A drop overwrites a run of entries starting at the drop row, and
 * the bank's own dragged entries are read from copies taken first. Clicking for a preview selects
 * an entry and transmits it.
 */
#include "app/form_bank.h"

#include "editors/place_child_form.h"
#include "model/editing/drag_info.h"
#include "model/editing/selection.h"
#include "model/editing/text_routines.h"
#include "model/elements/element_factory.h"
#include "model/preview/preview.h"
#include "platform/forms/screen.h"

#include <algorithm>
#include <memory>

namespace app {

namespace gdi = platform::gdi;

namespace {

constexpr int HelpBank = 13;
constexpr int DefaultHeight = 400;
// A rhythm bank's two entries need no more: the height it is made with, then the one it keeps.
constexpr int TwoEntryCreateHeight = 112;
constexpr int TwoEntryHeight = 114;
// Where a row's modified date starts.
constexpr int DateLeft = 212;
// The saved size FFFFh: the window was never sized.
constexpr std::int16_t NeverSized = -1;

} // namespace

TFormBank::TFormBank(forms::TComponent* owner, model::TBank& bank)
    : TEntryListForm(
          owner, bank, [this] { UpDateView(); },
          {{"Type", 32}, {"  Name", 110}, {"  Number", 60}, {"  Modified Date", 90}}, DateLeft) {
    Name = "FormBank";
    DrawGrid.SetScrollBars(forms::ssVertical);
    // The width follows the panel, as FormResize keeps it; only the height can differ.
    SetBounds(0, 0, Panel.Width() + 23, DefaultHeight);
    OnCreate = [this](forms::TObject*) { FormCreate(); };
    OnShow = [this](forms::TObject*) { FormShow(); };
    OnResize = [this](forms::TObject*) { FormResize(); };
}

TFormBank::~TFormBank() = default;

void TFormBank::FormCreate() {
    HelpContext = HelpBank;
    list_.Editor = &view_;
    list_.EditorOpen = true;
    DrawGrid.SetRowCount(list_.Count());
    if (list_.Height != NeverSized) SetHeight(list_.Height);
    if (list_.Width != NeverSized) SetWidth(list_.Width);
    // Checked after the saved height, so a two-entry bank ignores that height.
    if (list_.Count() == 2) SetHeight(TwoEntryCreateHeight);
    // The saved place is read as unsigned 16-bit, so a stored -1 reaches PlaceChildForm as 65535.
    auto left = static_cast<std::uint16_t>(list_.EditorLeft);
    auto top = static_cast<std::uint16_t>(list_.EditorTop);
    editors::PlaceChildForm(left, top, *this);
    DrawGrid.SetDefaultColWidth(DrawGrid.ClientWidth());
}

void TFormBank::FormShow() {
    mouse_.Reset();
    UpDateView();
    // Layout runs before KeepPlace, so the size recorded is the one the window actually takes.
    FormResize();
    KeepPlace();
}

void TFormBank::FormResize() {
    SetWidth(Panel.Width() + 23);
    if (list_.Count() == 2) SetHeight(TwoEntryHeight);
    Panel.SetHeight(ClientHeight() - 8);
    // The grid is the panel height less 16, the header and 1: a client height of 400 with a
    // 20-pixel header gives a panel of 392 and a grid of 355.
    DrawGrid.SetHeight(Panel.Height() - 16 - Header.Height() - 1);
    DrawGrid.SetDefaultColWidth(DrawGrid.ClientWidth());
}

void TFormBank::UpDateView() {
    SetCaption(ViewCaption());
    DrawGrid.Invalidate();
}

bool TFormBank::PreviewGridHit(const forms::TWinControl& under) const {
    return &under == &DrawGrid && list_.Type == model::etPatchBank;
}

int TFormBank::EntryOfRow(int Row) const {
    return Row >= 0 && Row < list_.Count() ? Row : -1;
}

void TFormBank::DrawEntry(gdi::TCanvas& Canvas, model::TLibElem& Elem, int Row, int Top) {
    rowIcons_.Draw(Canvas, Elem.Type, 5, Top);
    DrawRowTexts(Canvas, Top,
                 {{42, Elem.GetName()},
                  {152, "  " + model::ZeroPad(Row + 1, 3)},
                  {DateLeft, ModifiedText(Elem)}});
}

// Drag and drop.

void TFormBank::BuildDragList(model::TDragInfo& Info) {
    Info.BuildFromBank(list_);
}

bool TFormBank::AcceptDrop(const model::TDragInfo& Info, forms::TPoint Point) {
    const int count = static_cast<int>(Info.Elems.size());
    const TElemListForm* source = DragSourceWindow(Info);
    if (count == 0 || list_.Count() == 0 || source == nullptr) return false;
    bool accept = false;
    if (source->ShowsLibrary()) {
        // From the library, every dragged element must have the type of the bank's first entry,
        // and there may be no more of them than the bank holds.
        const std::int16_t type = list_.Elem(0).Type;
        accept = count <= list_.Count() && std::all_of(Info.Elems.begin(), Info.Elems.end(),
                                                       [type](const model::TDragElem& dragged) {
                                                           return dragged.Elem != nullptr &&
                                                                  dragged.Elem->Type == type;
                                                       });
    } else {
        // A global set is no bank of this kind: its type code is its own.
        accept = source->ListElem().Type == list_.Type;
    }
    // The whole run must fit from the drop row down: with 128 entries, three elements dropped on
    // row 126 would need rows 126 to 128 and are refused.
    return accept && RowAt(Point.Y) + count - 1 < list_.Count();
}

std::optional<forms::TPoint> TFormBank::CopyMoveAt(forms::TPoint Point) const {
    return forms::TPoint{Point.X, Point.Y - 40};
}

std::vector<model::TLibElem*> TFormBank::TakeDrop(const model::TDragInfo& Info,
                                                  forms::TPoint Point) {
    std::vector<model::TLibElem*> taken;
    const int dropRow = RowAt(Point.Y);
    if (dropRow < 0) return taken;
    const std::vector<model::TDragElem>& dragged = Info.Elems;
    const int count = list_.Count();
    // Rows past the end of the bank are cut off.
    const int last = std::min(count, dropRow + static_cast<int>(dragged.size()));

    // Dropped on the very rows it came from: nothing to do.
    bool sameRows = !dragged.empty() && dropRow + static_cast<int>(dragged.size()) <= count;
    for (int j = dropRow; j < last && sameRows; ++j)
        sameRows = dragged[static_cast<std::size_t>(j - dropRow)].Elem == &list_.Elem(j);
    if (sameRows) return taken;

    // Entries of this bank are read as they stood before the drop, as a block move reads them:
    // an overlapping drop shifts them rather than repeating the first ones.
    std::vector<std::unique_ptr<model::TLibElem>> before(dragged.size());
    for (std::size_t k = 0; k < dragged.size(); ++k) {
        model::TLibElem* elem = dragged[k].Elem;
        if (elem == nullptr || elem->Owner != &list_) continue;
        // The copies have no owner; if the factory returns none, the live element is read instead
        // in the loop below.
        before[k] = model::CreateElemByType(elem->Type, nullptr);
        if (before[k] != nullptr) before[k]->Assign(*elem);
    }

    // Every written entry takes the bank's memory flag, whatever the source had.
    const bool memory = list_.Memory;
    model::ClearSelection(list_.Elems);
    for (int j = dropRow; j < last; ++j) {
        const auto k = static_cast<std::size_t>(j - dropRow);
        const model::TLibElem* from = before[k] != nullptr ? before[k].get() : dragged[k].Elem;
        if (from == nullptr) continue;
        model::TLibElem& entry = list_.Elem(j);
        entry.Assign(*from);
        entry.Temporary = false;
        // Numbers follow the row: an element dropped on row 4 becomes number 5.
        entry.Number = static_cast<std::int16_t>(j + 1);
        entry.Memory = memory;
        entry.BuildHeaders();
        // The returned list holds the dragged source elements, not the bank entries written.
        taken.push_back(dragged[k].Elem);
    }
    DrawGrid.Invalidate();
    return taken;
}

// The preview.

void TFormBank::PreviewEntry(int Entry) {
    if (Entry < 0) return;
    model::SelectByClick(list_.Elems, Entry, model::scPlain);
    DrawGrid.Repaint();
    list_.Elem(Entry).Transmit(true);
    // The preview timer starts only when the main window exists; the cursor changes either way.
    if (TFormquintaron* main = MainWindow()) main->TimerPreview.SetEnabled(true);
    forms::Screen().SetCursor(model::crHelp);
}

} // namespace app
