/*
 * Lays out toolbar windows docked along one edge of a form, in rows across the site's thickness
 * and columns along its length. A site joins a bar manager, which supplies the bars, painter,
 * colours, backgrounds and the lock that defers layout. InsertBar, RemoveBar and MoveBarTo edit
 * the row and column lists, then UpdateDock runs LayoutRows and AutoSize: each bar gets a start,
 * length and thickness, and the site grows or shrinks to the sum of its rows. The row-band
 * geometry (GetRowBand, GetRowInsertPos, GetInsertMarkPos, GetDockZone) turns a screen point
 * during a drag into a target row, a new-row choice and an insert mark. TdxBarDockControl is the
 * placed variant, with its own sunken border, colour, alignment and hidden-bar handling.
 */
#include "toolkit/bars/windows/dx_bar_dock_control.h"

#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_backgrounds.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/painters/dx_bar_drawing.h"
#include "toolkit/bars/painters/dx_bar_painter.h"
#include "toolkit/bars/windows/dx_bar_control.h"
#include "toolkit/bars/windows/dx_bar_move.h"
#include "toolkit/bars/windows/dx_bar_quick_control.h"
#include "toolkit/bars/windows/dx_bar_quick_customize.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"

#include "platform/forms/forms.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/frame_controls.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <algorithm>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {

// Depth of the band before the first row and after the last one in which a dragged bar still
// docks; GetRowBand and GetDockZone reach this far beyond the rows and the client.
constexpr int kZone = TdxBars::DockingZone;
// Room for the mark a bar shows once items are hidden.
constexpr int kMarkRoom = 11;
// Depth of the strip inside a band that opens a new row instead of joining one.
constexpr int kNewRowStrip = 5;

// Value kept between the sums of the bars before it. A bar whose room for its mark makes its
// minimum longer than its full length crosses the bounds: the minimum sum wins, so that the
// bars before keep their minimum lengths.
int Between(int Value, int MinSum, int FullSum) {
    // Example: Value 300, MinSum 120, FullSum 200 gives 200; if MinSum is 210 and FullSum 200, the
    // result is 210, since the max is taken last.
    return std::max(std::min(Value, FullSum), MinSum);
}

} // namespace

// Any alignment other than bottom, left or right, alClient and alNone included, maps to dsTop.
TdxBarDockingStyle dxAlignToDockingStyle(pf::TAlign Align) {
    switch (Align) {
    case pf::alBottom:
        return dsBottom;
    case pf::alLeft:
        return dsLeft;
    case pf::alRight:
        return dsRight;
    default:
        return dsTop;
    }
}

// dsTop and dsNone both map to alTop.
pf::TAlign dxDockingStyleToAlign(TdxBarDockingStyle Style) {
    switch (Style) {
    case dsLeft:
        return pf::alLeft;
    case dsRight:
        return pf::alRight;
    case dsBottom:
        return pf::alBottom;
    default:
        return pf::alTop;
    }
}

// Records the bar window's current top-left corner as the column's preferred position, which
// LayoutRows then tries to keep.
void TdxDockCol::UpdatePos() {
    const pg::TRect R = BarControl->BoundsRect();
    Pos = {R.Left, R.Top};
}

// TdxDockControl

TdxDockControl::TdxDockControl(pc::TComponent* AOwner) : pf::TCustomControl(AOwner) {
    // The buffer holds painted background; ResetBackgroundBuffer replaces it whenever the site's
    // size, bars or picture change.
    FBackgroundBitmap = std::make_unique<pf::TBitmap>();
    FBackgroundBuffer = std::make_unique<pf::TBitmap>();
    // A new picture shows at once, on the site and behind its bars.
    FBackgroundBitmap->OnChange = [this] {
        Invalidate();
        UpdateDoubleBuffered();
        RepaintBars();
    };
}

// Builds one of the four automatic sites a manager makes for the form's edges; Align follows the
// docking style, so DockingStyle() reads it back.
TdxDockControl::TdxDockControl(TdxBarManager* ABarManager, TdxBarDockingStyle Style)
    : TdxDockControl(static_cast<pc::TComponent*>(nullptr)) {
    FAutomatic = true;
    FDockingStyle = Style;
    SetAlign(dxDockingStyleToAlign(Style));
    // An empty site takes no room until a bar docks.
    if (Horizontal())
        SetHeight(0);
    else
        SetWidth(0);
    SetBarManager(ABarManager);
    // Without a manager form the site has no parent and shows nowhere until one is given.
    if (ABarManager && ABarManager->Form()) SetParent(ABarManager->Form());
}

// The manager's list of sites is left first, so it never holds this site while its rows are being
// freed.
TdxDockControl::~TdxDockControl() {
    LeaveBarManager();
    FRows.clear();
}

// Undoes SetBarManager: off the manager's list, and no free notice from it.
void TdxDockControl::LeaveBarManager() {
    if (!FBarManager) return;
    FBarManager->RemoveDockControl(this);
    RemoveFreeNotification(FBarManager);
    FBarManager = nullptr;
}

// Setting the same manager again does nothing; another one is joined only after the old one is
// left.
void TdxDockControl::SetBarManager(TdxBarManager* Value) {
    if (FBarManager == Value) return;
    LeaveBarManager();
    FBarManager = Value;
    if (!FBarManager) {
        // The manager's dock colour leaves with it: the site shows its parent's again (a colour
        // of its own it keeps).
        UpdateColor();
        return;
    }
    FBarManager->AddDockControl(this);
    // A placed site may outlive its manager (freed first, or on another form): it must hear
    // that it goes. An automatic site goes with its manager, which colours it once it has made
    // all four; a placed site takes the manager's dock colour (its form's while that is
    // automatic) as soon as it joins.
    if (FAutomatic) return;
    // Placed sites only: an automatic site neither asks for the notice nor takes the colour here.
    FreeNotification(FBarManager);
    UpdateColor();
}

void TdxDockControl::Notification(pc::TComponent* Component, pc::TOperation Operation) {
    // The manager's site list is not touched here, unlike in LeaveBarManager, because the
    // departing manager clears it.
    pf::TCustomControl::Notification(Component, Operation);
    // The manager is going: it forgets its sites itself, so it is only let go here.
    if (Operation == pc::opRemove && Component != nullptr && Component == FBarManager)
        FBarManager = nullptr;
}

// Derived from the current alignment, so a site realigned through SetAlign reports its new style
// at once.
TdxBarDockingStyle TdxDockControl::DockingStyle() const {
    return dxAlignToDockingStyle(Align());
}

// Clipping keeps the site's own painting and erasing off the docked bar windows and its sibling
// controls.
void TdxDockControl::CreateParams(TCreateParams& Params) {
    pf::TCustomControl::CreateParams(Params);
    Params.className = "TdxDockControl";
    Params.style |= pw::WS_CLIPSIBLINGS | pw::WS_CLIPCHILDREN;
}

// Out-of-range indexes give nullptr, not an exception; callers such as GetRowThickness treat that
// as an empty row.
TdxDockRow* TdxDockControl::Rows(int Index) const {
    if (Index < 0 || Index >= RowCount()) return nullptr;
    return FRows[static_cast<std::size_t>(Index)].get();
}

// Linear search by pointer; -1 when the row is not on this site.
int TdxDockControl::IndexOfRow(const TdxDockRow* Row) const {
    for (std::size_t I = 0; I < FRows.size(); ++I)
        if (FRows[I].get() == Row) return static_cast<int>(I);
    return -1;
}

// Finds the column holding a given bar window across all rows; nullptr when the bar is not docked
// here.
TdxDockCol* TdxDockControl::FindCol(const TdxDockedBarWindow* Bar) const {
    for (const auto& Row : FRows)
        for (const auto& Col : Row->Cols)
            if (Col->BarControl == Bar) return Col.get();
    return nullptr;
}

// No manager counts as locked, so LayoutRows does nothing on an orphaned site.
bool TdxDockControl::Locked() const {
    if (!FBarManager) return true;
    TdxBars* Bars = FBarManager->Bars();
    return Bars && Bars->LockUpdate;
}

// Along the site: width for top and bottom sites, height for left and right ones; ClientThickness
// is the other axis.
int TdxDockControl::ClientLength() const {
    return Horizontal() ? ClientWidth() : ClientHeight();
}

int TdxDockControl::ClientThickness() const {
    return Horizontal() ? ClientHeight() : ClientWidth();
}

// Non-client size of a bar along the site; AcrossBorder is the same across it. SizeForLength and
// LayoutRows add them to client sizes.
int TdxDockControl::AlongBorder(const TdxBar& Bar) const {
    return Horizontal() ? Bar.GetNonClientWidth(DockingStyle())
                        : Bar.GetNonClientHeight(DockingStyle());
}

int TdxDockControl::AcrossBorder(const TdxBar& Bar) const {
    return Horizontal() ? Bar.GetNonClientHeight(DockingStyle())
                        : Bar.GetNonClientWidth(DockingStyle());
}

// Returns {Length, thickness} whatever the orientation, so callers read the thickness from cy.
// Example: Length 200 with an along-border of 4 leaves 196 for the items; truncated on a painter
// with no hot mark leaves 185 after the mark's 11.
pg::TSize TdxDockControl::SizeForLength(TdxDockCol& Col, int Length, bool Truncated) const {
    const TdxBar& Bar = *Col.BarControl->Bar();
    int Client = Length - AlongBorder(Bar);
    if (Truncated && !FBarManager->Painter().HasHotMark()) Client -= kMarkRoom;
    const pg::TSize Size = Col.BarControl->GetSizeForLength(DockingStyle(), Client);
    const int Across = (Horizontal() ? Size.cy : Size.cx) + AcrossBorder(Bar);
    return {Length, Across};
}

// Rows and bands

int TdxDockControl::GetRowThickness(int RowIndex) const {
    // A row is as thick as its thickest bar window now is; missing or empty rows give 0.
    const TdxDockRow* Row = Rows(RowIndex);
    if (!Row) return 0;
    int Result = 0;
    for (const auto& Col : Row->Cols) {
        const pg::TRect R = Col->BarControl->BoundsRect();
        Result = std::max(Result, Horizontal() ? R.Height() : R.Width());
    }
    return Result;
}

// Sum of all row thicknesses, which AutoSize turns into the site's thickness.
int TdxDockControl::GetRowsSize() const {
    int Result = 0;
    for (int R = 0; R < RowCount(); ++R)
        Result += GetRowThickness(R);
    return Result;
}

// Rows stack from 0, except on a right or bottom site while the manager drags: they then count
// back from the far edge, so the last row ends at the client's thickness. Example: thickness 60,
// rows of 20 and 25: row 1 spans 35–60, row 0 spans 15–35.
pg::TRect TdxDockControl::GetRowRect(int RowIndex) const {
    if (RowIndex < 0 || RowIndex >= RowCount()) return {};
    int Start = 0;
    const bool FarSide = DockingStyle() == dsRight || DockingStyle() == dsBottom;
    if (FarSide && FBarManager && FBarManager->IsDragging()) {
        Start = ClientThickness();
        for (int R = RowIndex; R < RowCount(); ++R)
            Start -= GetRowThickness(R);
    } else
        for (int R = 0; R < RowIndex; ++R)
            Start += GetRowThickness(R);
    const int End = Start + GetRowThickness(RowIndex);
    if (Horizontal()) return {0, Start, ClientWidth(), End};
    return {Start, 0, End, ClientHeight()};
}

// Gives a range across the site for one of three parts of a row's band: 0 before the new-row
// strip, 1 the strip, 2 after it. Index -1 is the zone before the rows, and RowCount() or more the
// zone after them.
void TdxDockControl::GetRowBand(int RowIndex, int Part, int& From, int& To) const {
    const bool Near = DockingStyle() == dsLeft || DockingStyle() == dsTop;
    const int S = ClientThickness();
    const int R = GetRowsSize();
    if (RowIndex < 0) {
        // On a far-side site the rows are taken to end at the client edge, so the zone before them
        // ends where they start, S − R.
        From = Near ? -kZone : S - R - kZone;
        To = Near ? 0 : S - R;
    } else if (RowIndex >= RowCount()) {
        From = Near ? R : S;
        To = From + kZone;
    } else {
        const pg::TRect Row = GetRowRect(RowIndex);
        From = Horizontal() ? Row.Top : Row.Left;
        To = Horizontal() ? Row.Bottom : Row.Right;
    }
    // The strip starts Indent in from the band's near edge on a top or left site, and Indent in
    // from its far edge otherwise, so it lies on the same side relative to the rows as the site's
    // own edge.
    const int Indent = (kZone - kNewRowStrip) / 2;
    const int Strip = Near ? From + Indent : To - Indent - kNewRowStrip;
    switch (Part) {
    case 0:
        To = Strip;
        break;
    case 1:
        From = Strip;
        To = Strip + kNewRowStrip;
        break;
    default:
        From = Strip + kNewRowStrip;
        break;
    }
}

// The strip inside a row's band opens a new row after that row, where GetInsertMarkPos shows
// it under the cursor; the band's part before the strip keeps the row, the part after it goes
// to the next row.
int TdxDockControl::GetRowInsertPos(pg::TPoint ScreenPos, bool& NewRow) const {
    // An empty site has only one place to go: row 0, new.
    NewRow = true;
    if (RowCount() == 0) return 0;
    const pg::TPoint P = ScreenToClient(ScreenPos);
    const int C = Horizontal() ? P.Y : P.X;
    // Bands are tried from the zone before the first row to the last row, parts in order, and the
    // first range holding the coordinate wins; the zone after the last row is never tested, so
    // coordinates past the rows drop to the fallback below.
    for (int R = -1; R < RowCount(); ++R)
        for (int Part = 0; Part <= 2; ++Part) {
            int From = 0;
            int To = 0;
            GetRowBand(R, Part, From, To);
            if (C >= From && C < To) {
                // Part 0 joins row R, part 1 opens a new row after R, part 2 joins R+1. From the
                // zone before the rows, part 0 gives -1, which InsertBar clamps to 0.
                NewRow = Part == 1;
                const int Result = Part == 0 ? R : R + 1;
                if (Result >= RowCount()) NewRow = true;
                return Result;
            }
        }
    // Outside every band: before the rows' end goes to row 0, past it to a new row at the end.
    return C < GetRowsSize() ? 0 : RowCount();
}

// The bar goes before the first column that starts at or after the cursor's coordinate along the
// row, or after all of them.
int TdxDockControl::GetColInsertIndex(int RowIndex, pg::TPoint ScreenPos) const {
    const TdxDockRow* Row = Rows(RowIndex);
    if (!Row) return 0;
    const pg::TPoint P = ScreenToClient(ScreenPos);
    int C = Horizontal() ? P.X : P.Y;
    // A docked bar dragged along its row takes a neighbour's place only once the cursor has
    // gone its own length past that neighbour's start.
    if (TdxBars* Bars = FBarManager ? FBarManager->Bars() : nullptr; Bars && Bars->Moving())
        if (const TdxBar& Dragged = Bars->Moving()->Bar(); Dragged.DockingStyle() != dsNone) {
            const pg::TSize Size = Bars->Moving()->StyleSize(DockingStyle());
            // Example: dragged bar 100 long, cursor at 250, columns starting at 0, 120 and 300: C
            // becomes 150, and index 2 is returned.
            C -= Horizontal() ? Size.cx : Size.cy;
        }
    for (int I = 0; I < Row->ColCount(); ++I) {
        const pg::TRect R = Row->Col(I)->BarControl->BoundsRect();
        if ((Horizontal() ? R.Left : R.Top) >= C) return I;
    }
    return Row->ColCount();
}

// Sets only the coordinate across the site, in screen terms; the other coordinate of P keeps the
// caller's value.
void TdxDockControl::GetInsertMarkPos(int RowIndex, bool NewRow, pg::TPoint& P) const {
    int Cross = 0;
    int From = 0;
    int To = 0;
    if (NewRow) {
        // A new row is marked in the middle of the new-row strip of the band before it.
        GetRowBand(RowIndex - 1, 1, From, To);
        Cross = (From + To) / 2;
    } else {
        int PrevEnd = 0;
        int Dummy = 0;
        GetRowBand(RowIndex - 1, 2, Dummy, PrevEnd);
        int Start = 0;
        GetRowBand(RowIndex, 0, Start, Dummy);
        // Joining a row: the mark goes midway between the end of the previous band's last part and
        // the start of this row's first part; both branches give that midpoint.
        Cross = PrevEnd <= Start ? (PrevEnd + Start) / 2 : Start + (PrevEnd - Start) / 2;
    }
    const pg::TPoint Origin = ClientToScreen({0, 0});
    if (Horizontal())
        P.Y = Origin.Y + Cross;
    else
        P.X = Origin.X + Cross;
}

// Screen rectangle in which a dragged bar may dock: the client widened by kZone left and right,
// and above and below too on a top or bottom site.
void TdxDockControl::GetDockZone(pg::TRect& R) const {
    const pg::TPoint Origin = ClientToScreen({0, 0});
    R = {Origin.X - kZone, Origin.Y, Origin.X + ClientWidth() + kZone, Origin.Y + ClientHeight()};
    if (Horizontal()) {
        R.Top -= kZone;
        R.Bottom += kZone;
    }
}

// Inserting and removing

void TdxDockControl::InsertBar(TdxDockedBarWindow* Bar, pg::TPoint ScreenPos, bool Apply) {
    if (!FBarManager || !Bar) return;
    const TdxBar& Def = *Bar->Bar();
    TdxBars* Bars = FBarManager->Bars();
    // A bar window being recreated goes back to the row and new-row flag stored on its bar;
    // Restoring is that case while the manager's bars are locked or their windows are being
    // created.
    const bool Recreating = Bar->RecreateCount() != 0;
    const bool Restoring = Recreating && Bars && (Bars->LockUpdate || Bars->CreatingBarWindows);

    bool NewRow = false;
    int RowIndex = 0;
    if (Recreating) {
        RowIndex = Def.Row();
        NewRow = Def.OneOnRow;
    } else
        RowIndex = GetRowInsertPos(ScreenPos, NewRow);
    if (Def.WholeRow()) NewRow = true;

    // When restoring, empty rows are added up to the saved index, so a bar restored before those
    // of lower rows keeps its row; LayoutRows skips such rows while they stay empty.
    if (Restoring && RowIndex > RowCount() - 1) {
        while (RowCount() < RowIndex)
            FRows.push_back(std::make_unique<TdxDockRow>(this));
    } else {
        // Otherwise the index is clamped. Example: with 2 rows and index 5, a bar joining a row
        // goes to row 1, and one wanting a new row gets row 2, appended.
        const int Last = RowCount() - 1 + (NewRow ? 1 : 0);
        if (RowIndex > Last) RowIndex = Last;
        if (RowIndex < 0) RowIndex = 0;
    }
    if (RowIndex >= RowCount()) NewRow = true;
    // A row holding another bar that takes a whole row accepts no second bar.
    if (!NewRow)
        for (const auto& Col : Rows(RowIndex)->Cols)
            if (Col->BarControl != Bar && Col->BarControl->Bar()->WholeRow()) NewRow = true;

    TdxDockCol* Col = nullptr;
    if (NewRow) {
        TdxDockRow* Row = nullptr;
        // When restoring, an existing row at that index, such as one of the padded ones, takes the
        // bar at its end instead of a new row being inserted.
        if (Restoring && RowIndex < RowCount())
            Row = Rows(RowIndex);
        else {
            FRows.insert(FRows.begin() + RowIndex, std::make_unique<TdxDockRow>(this));
            Row = Rows(RowIndex);
        }
        Row->Cols.push_back(std::make_unique<TdxDockCol>(Row, Bar));
        Col = Row->Cols.back().get();
    } else {
        TdxDockRow* Row = Rows(RowIndex);
        const int Index = GetColInsertIndex(RowIndex, ScreenPos);
        Row->Cols.insert(Row->Cols.begin() + Index, std::make_unique<TdxDockCol>(Row, Bar));
        Col = Row->Col(Index);
    }

    pg::TPoint P = ScreenPos;
    if (!Recreating) {
        // The grab offset is taken off so the bar keeps the point it was grabbed at under the
        // cursor rather than its corner.
        const pg::TPoint Grab = Bar->GetGrabOffset(DockingStyle());
        P = {P.X - Grab.X, P.Y - Grab.Y};
    }
    P = ScreenToClient(P);
    // A bar may not start before the site's client along its length.
    if (Horizontal())
        P.X = std::max(P.X, 0);
    else
        P.Y = std::max(P.Y, 0);
    // Pos is only a wish: LayoutRows may move the bar to fit its row.
    Col->Pos = P;

    // With Apply false the column is recorded but neither the window nor the layout is touched.
    if (!Apply) return;
    // A window being dragged keeps its place under the cursor.
    if (!Bar->Dragging()) {
        const pg::TRect R = Bar->BoundsRect();
        Bar->SetBoundsRect({P.X, P.Y, P.X + R.Width(), P.Y + R.Height()});
    }
    UpdateDock();
    // While locked the layout has not run, so the requested Pos is kept instead of being read back
    // from the window.
    if (!(Bars && (Bars->LockUpdate || Bars->CreatingBarWindows))) Col->UpdatePos();
}

// Removes the first column holding the bar and drops its row when that row becomes empty.
void TdxDockControl::RemoveBar(TdxDockedBarWindow* Bar, bool Apply) {
    for (std::size_t R = 0; R < FRows.size(); ++R) {
        auto& Cols = FRows[R]->Cols;
        const auto It = std::find_if(Cols.begin(), Cols.end(),
                                     [&](const auto& Col) { return Col->BarControl == Bar; });
        if (It == Cols.end()) continue;
        Cols.erase(It);
        if (Cols.empty()) FRows.erase(FRows.begin() + static_cast<std::ptrdiff_t>(R));
        break;
    }
    if (Apply) UpdateDock();
}

void TdxDockControl::MoveBarTo(TdxDockedBarWindow* Bar, pg::TPoint ScreenPos) {
    RemoveBar(Bar, false);
    InsertBar(Bar, ScreenPos);
    // The bars show the site's background through them, so each must repaint from a fresh buffer
    // once their places change.
    if (HasBackground()) {
        ResetBackgroundBuffer();
        RepaintBars();
    }
}

// Layout

void TdxDockControl::UpdateDock() {
    // A manager that goes is asked first: its form may be half gone already.
    if (!FBarManager || FUpdating || FBarManager->IsDestroying()) return;
    // While the manager loads, the site keeps the size its form gave it (DockControlHeights);
    // the manager's Loaded lays every site out.
    if (FBarManager->IsLoading()) return;
    // A form on its way out is not laid out again.
    pf::TCustomForm* Form = FBarManager->Form();
    if (Form && Form->Destroying()) return;
    // Under the manager's lock nothing is laid out; the manager is told a layout is owed.
    if (FBarManager->LockUpdate()) {
        FBarManager->LayoutHeld();
        return;
    }
    // FUpdating stops the re-entry that AutoSize's own resizing would cause through Resize and
    // AlignControls.
    FUpdating = true;
    LayoutRows();
    AutoSize();
    FUpdating = false;
}

void TdxDockControl::LayoutRows() {
    if (!FBarManager || Locked() || FBarManager->IsDestroying()) return;
    pf::TCustomForm* Form = FBarManager->Form();
    if (Form && Form->Destroying()) return;
    // Alignment is held while bars are moved one by one; FLayingOut below makes the realign at the
    // end skip another UpdateDock.
    DisableAlign();
    // At run time the site is raised to the top of its siblings' order.
    if (!FBarManager->IsDesigning() && HandleAllocated())
        pw::SetWindowPos(handle_, pw::HWND_TOP, 0, 0, 0, 0,
                         pw::SWP_NOSIZE | pw::SWP_NOMOVE | pw::SWP_NOACTIVATE);
    const TdxBarDockingStyle Style = DockingStyle();
    const bool Horz = Horizontal();
    const TdxBarItemControlPainter& Painter = FBarManager->Painter();
    const int L = ClientLength();
    auto Along = [Horz](pg::TSize S) { return Horz ? S.cx : S.cy; };
    auto AlongPos = [Horz](pg::TPoint P) { return Horz ? P.X : P.Y; };

    // For each row the lengths are chosen from the last bar back to the first; the first bar takes
    // what is left.
    for (int RowIndex = 0; RowIndex < RowCount(); ++RowIndex) {
        TdxDockRow& Row = *Rows(RowIndex);
        const int N = Row.ColCount();
        if (N == 0) continue;
        std::vector<int> Start(static_cast<std::size_t>(N));
        std::vector<int> Length(static_cast<std::size_t>(N));
        std::vector<bool> Truncated(static_cast<std::size_t>(N), false);
        int Total = 0;
        for (int I = 0; I < N; ++I) {
            TdxDockCol& Col = *Row.Col(I);
            TdxBar& Def = *Col.BarControl->Bar();
            // Truncation is worked out afresh on each layout.
            Col.BarControl->SetTruncated(false);
            Def.ItemLinks().SetRecentItemCount(-1);
            Col.MinLength = Along(Col.BarControl->GetMinSize(Style)) + AlongBorder(Def);
            Col.FullLength = Along(Col.BarControl->GetFullSize(Style)) + AlongBorder(Def);
            const bool ShowsMark =
                Def.ShowMark() && Def.AllowQuickCustomizing() && Painter.HasHotMark();
            // A bar that can shrink but shows no hot mark needs room for the drawn mark once
            // truncated, so its minimum grows by 11.
            if (!ShowsMark && Col.MinLength != Col.FullLength) Col.MinLength += kMarkRoom;
            Total += Col.FullLength;
        }
        const pg::TRect RowRect = GetRowRect(RowIndex);
        const int Offset = Horz ? RowRect.Top : RowRect.Left;
        auto MinBefore = [&](int I) {
            int S = 0;
            for (int J = 0; J < I; ++J)
                S += Row.Col(J)->MinLength;
            return S;
        };
        auto FullBefore = [&](int I) {
            int S = 0;
            for (int J = 0; J < I; ++J)
                S += Row.Col(J)->FullLength;
            return S;
        };
        auto SingleLine = [&](int I) { return !Row.Col(I)->BarControl->Bar()->MultiLine(); };

        TdxDockCol& First = *Row.Col(0);
        // A first bar that takes a whole row gets the full row length, or its minimum if longer.
        if (First.BarControl->Bar()->WholeRow()) {
            Start[0] = 0;
            Length[0] = std::max(L, First.MinLength);
            Truncated[0] = Length[0] < First.FullLength && SingleLine(0);
        } else if (L < Total) {
            int Avail = L;
            for (int I = N - 1; I >= 0; --I) {
                TdxDockCol& Col = *Row.Col(I);
                const int Lo = MinBefore(I);
                const int Hi = FullBefore(I);
                int Pos = Between(AlongPos(Col.Pos), Lo, Hi);
                // The bar after one being dragged follows it back along the row, and stays
                // there: the dragged bar's room would otherwise stay that bar's.
                if (const TdxDockCol* Prev = I > 0 ? Row.Col(I - 1) : nullptr;
                    Prev && Prev->BarControl->Dragging()) {
                    // End of the dragged bar: its position (at least the minimum sum before it)
                    // plus its full length.
                    const int End =
                        std::max(AlongPos(Prev->Pos), MinBefore(I - 1)) + Prev->FullLength;
                    if (Pos > End) {
                        Pos = End;
                        (Horz ? Col.Pos.X : Col.Pos.Y) = End;
                    }
                }
                const int Room = Avail - Pos;
                if (Col.FullLength > Room) {
                    Truncated[static_cast<std::size_t>(I)] =
                        SingleLine(I) && Col.MinLength != Col.FullLength;
                    Length[static_cast<std::size_t>(I)] = std::max(Room, Col.MinLength);
                } else
                    Length[static_cast<std::size_t>(I)] = Col.FullLength;
                // The first bar takes all the room left, at least its minimum.
                if (I == 0) Length[0] = std::max(Avail, Col.MinLength);
                Start[static_cast<std::size_t>(I)] =
                    Between(Avail - Length[static_cast<std::size_t>(I)], Lo, Hi);
                Avail -= Length[static_cast<std::size_t>(I)];
            }
        } else {
            // Everything fits: each bar keeps its position unless it would run into the bar after
            // it or the row's end, and none starts before the full lengths of the bars before it.
            // Example: row 500, bars 150 and 200 at 0 and 400: the second moves to 300, the first
            // stays at 0.
            int Limit = L;
            for (int I = N - 1; I >= 0; --I) {
                TdxDockCol& Col = *Row.Col(I);
                Length[static_cast<std::size_t>(I)] = Col.FullLength;
                int S = AlongPos(Col.Pos);
                if (S + Col.FullLength > Limit) S = Limit - Col.FullLength;
                S = std::max(S, FullBefore(I));
                Start[static_cast<std::size_t>(I)] = S;
                Limit = S;
            }
        }
        // A bar using the rest of the row starts where the bar before ends and stretches to the
        // next bar's start, or to the row's end for the last bar, at least its minimum.
        for (int I = 0; I < N; ++I) {
            if (!Row.Col(I)->BarControl->Bar()->UseRestSpace()) continue;
            const auto U = static_cast<std::size_t>(I);
            Start[U] = I == 0 ? 0 : Start[U - 1] + Length[U - 1];
            const int End = I == N - 1 ? L : Start[U + 1];
            Length[U] = std::max(End - Start[U], Row.Col(I)->MinLength);
        }
        int Thickness = 0;
        for (int I = 0; I < N; ++I) {
            const auto U = static_cast<std::size_t>(I);
            // The row is as thick as its thickest bar at the length it was given.
            Thickness = std::max(Thickness, SizeForLength(*Row.Col(I), Length[U], Truncated[U]).cy);
        }
        // A truncated last bar is stretched to the row's end, at least to its minimum length.
        if (Truncated[static_cast<std::size_t>(N - 1)]) {
            const auto U = static_cast<std::size_t>(N - 1);
            Length[U] = std::max(L - Start[U], Row.Col(N - 1)->MinLength);
        }
        for (int I = 0; I < N; ++I) {
            const auto U = static_cast<std::size_t>(I);
            TdxDockCol& Col = *Row.Col(I);
            Col.BarControl->SetTruncated(Truncated[U]);
            SizeForLength(Col, Length[U], Truncated[U]);
            // LayoutRect is kept in horizontal terms, along as X and across as Y; for a left or
            // right site the window rectangle is the transposed one.
            Col.LayoutRect = {Start[U], Offset, Start[U] + Length[U], Offset + Thickness};
            const pg::TRect R =
                Horz ? Col.LayoutRect
                     : pg::TRect{Offset, Start[U], Offset + Thickness, Start[U] + Length[U]};
            // A window is moved only when its rectangle changes, but its item rectangles are
            // recomputed in every case.
            if (!(R == Col.BarControl->BoundsRect())) Col.BarControl->SetBoundsRect(R);
            Col.BarControl->CalcItemRects();
        }
    }
    // FLayingOut makes AlignControls skip the UpdateDock this realign would ask for.
    FLayingOut = true;
    EnableAlign();
    FLayingOut = false;
}

void TdxDockControl::AutoSize() {
    int Size = GetRowsSize();
    // The sunken border adds one pixel on each side, but only once there are rows; an empty site
    // stays 0.
    if (HasSunkenBorder() && Size >= 1) Size += 2;
    const int Border = Horizontal() ? Height() - ClientHeight() : Width() - ClientWidth();
    // The measured non-client border already holds the sunken border's 2 pixels, so they are not
    // counted twice. Example: rows 50, sunken, measured border 2 gives 52.
    Size += std::max(Border - (HasSunkenBorder() ? 2 : 0), 0);
    // Menus close before the size changes, while their openers are still where they were.
    if ((Horizontal() ? Height() : Width()) != Size) CloseMovedMenus();
    switch (DockingStyle()) {
    case dsBottom:
        // A bottom or right site keeps its far edge and moves its origin; top and left sites keep
        // their origin.
        if (Height() != Size) SetBounds(Left(), Top() + Height() - Size, Width(), Size);
        break;
    case dsRight:
        if (Width() != Size) SetBounds(Left() + Width() - Size, Top(), Size, Height());
        break;
    case dsLeft:
        if (Width() != Size) SetWidth(Size);
        break;
    default:
        if (Height() != Size) SetHeight(Size);
        break;
    }
}

// The form's layout is about to change under an open menu, which would be left where its
// opener no longer is: the menus close. Not the quick-customise window, nor a window that holds
// the mouse (the user drags in it); a placed site leaves the menus of bars on the form's own
// sites alone.
void TdxDockControl::CloseMovedMenus() {
    // The chain of open menus is walked from the active one to its root, whose kind decides
    // whether to close.
    TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl();
    if (Active == nullptr || !FBarManager) return;
    if (Active->HandleAllocated() && pw::GetCapture() == Active->Handle()) return;
    TCustomdxBarControl* Root = Active;
    while (Root->ParentBarControl())
        Root = Root->ParentBarControl();
    if (dynamic_cast<TdxBarQuickControl*>(Root)) return;
    auto* Toolbar = dynamic_cast<TdxBarControl*>(Root);
    if (Toolbar) {
        const bool Ours = Toolbar->BarManager() == FBarManager ||
                          (Toolbar->GetOwnerForm() && Toolbar->GetOwnerForm() == GetOwnerForm());
        if (!Ours) return;
        if (!FAutomatic && !dynamic_cast<TdxBarDockControl*>(Toolbar->DockSite())) return;
    }
    Active->HideAll();
}

// Each bar's own layout is refreshed first, then the rows are laid out on the new sizes.
void TdxDockControl::RecalcAllBars() {
    for (const auto& Row : FRows)
        for (const auto& Col : Row->Cols)
            Col->BarControl->RefreshLayout();
    UpdateDock();
}

void TdxDockControl::RepaintBars() {
    for (const auto& Row : FRows)
        for (const auto& Col : Row->Cols)
            Col->BarControl->RepaintBar();
}

void TdxDockControl::Resize() {
    pf::TCustomControl::Resize();
    // The buffer's picture fits the old size, so it is dropped before the layout repaints.
    ResetBackgroundBuffer();
    UpdateDock();
}

void TdxDockControl::AlignControls(pf::TControl* Control, pg::TRect& Rect) {
    pf::TCustomControl::AlignControls(Control, Rect);
    // A bar window the layout moves asks its site to realign, as does the layout's own end:
    // both are the layout's work already. While the manager loads, the sites keep the sizes its
    // form gave them until its Loaded lays them out.
    if (Control || FLayingOut || !FBarManager || FBarManager->IsLoading()) return;
    UpdateDock();
}

void TdxDockControl::InitiateAction() {
    if (!FBarManager) return;
    // An update may show or hide bars: the count is read again at each step.
    TdxBars* Bars = FBarManager->Bars();
    for (int I = 0; Bars && I < Bars->Count(); ++I)
        if (TdxBar* Bar = Bars->Items(I); Bar && Bar->Visible()) Bar->ItemLinks().UpdateActions();
}

// Appearance

void TdxDockControl::ResetAppearance() {
    ResetBackgroundBuffer();
}

// The base site only checks AllowDocking; TdxBarDockControl adds the ancestry check.
bool TdxDockControl::CanDock(TdxBar*) const {
    return AllowDocking;
}

// With no manager or an automatic dock colour the site takes its parent's colour, otherwise the
// manager's DockColor.
void TdxDockControl::UpdateColor() {
    if (!FBarManager || FBarManager->AutoDockColor())
        SetParentColor(true);
    else
        SetColor(FBarManager->DockColor());
}

bool TdxDockControl::HasSunkenBorder() const {
    return FBarManager && FBarManager->SunkenBorder();
}

pf::TCustomForm* TdxDockControl::GetOwnerForm() const {
    return FBarManager ? FBarManager->Form() : nullptr;
}

// A picture of the site's own, which takes precedence over the manager's bar background and the
// painter.
bool TdxDockControl::HasBackgroundBitmap() const {
    return !FBackgroundBitmap->Empty();
}

// True when anything is drawn behind the bars: the site's picture, a painter that paints sites, or
// the manager's bar background.
bool TdxDockControl::HasBackground() const {
    if (HasBackgroundBitmap()) return true;
    if (!FBarManager) return false;
    return FBarManager->Painter().IsDockControlBackgroundPainted() ||
           (FBarManager->Backgrounds() && !FBarManager->Backgrounds()->Bar().Empty());
}

// A fresh empty bitmap; the old buffered picture goes with the old pointer.
void TdxDockControl::ResetBackgroundBuffer() {
    FBackgroundBuffer = std::make_unique<pf::TBitmap>();
}

// Refills the cached state on every call and returns a reference to it, valid until the next call.
const TdxDockControlState& TdxDockControl::PaintState() {
    FPaintState.Manager = FBarManager;
    FPaintState.DockingStyle = DockingStyle();
    FPaintState.ClientRect = ClientRect();
    FPaintState.BackgroundBuffer = FBackgroundBuffer.get();
    FPaintState.Vertical = !Horizontal();
    FPaintState.RowStarts.clear();
    // Only the boundaries between rows are recorded, so the first row's start is not listed.
    for (int I = 1; I < RowCount(); ++I) {
        const pg::TRect Row = GetRowRect(I);
        FPaintState.RowStarts.push_back(Horizontal() ? Row.Top : Row.Left);
    }
    // What FillBackground tiles: a docked bar continues it.
    FPaintState.BackgroundBitmap = HasBackgroundBitmap() ? FBackgroundBitmap.get() : nullptr;
    if (!FPaintState.BackgroundBitmap && FBarManager && FBarManager->Backgrounds() &&
        !FBarManager->Backgrounds()->Bar().Empty())
        FPaintState.BackgroundBitmap = &FBarManager->Backgrounds()->Bar();
    return FPaintState;
}

void TdxDockControl::FillBackground(pg::HDC DC, const pg::TRect& R, pg::HBRUSH Brush) {
    // The site's own picture, or no manager: FillBackground fills from the site's bitmap and the
    // brush.
    if (HasBackgroundBitmap() || !FBarManager) {
        toolkit::bars::FillBackground(DC, R, R, FBackgroundBitmap.get(), pg::COLOR_BTNFACE, Brush);
        return;
    }
    // Next the manager's bar background, tiled the same way.
    if (FBarManager->Backgrounds() && !FBarManager->Backgrounds()->Bar().Empty()) {
        toolkit::bars::FillBackground(DC, R, R, &FBarManager->Backgrounds()->Bar(),
                                      pg::COLOR_BTNFACE, Brush);
        return;
    }
    // Otherwise the painter draws the site, but only while the client has area.
    if (!pg::IsRectEmpty(ClientRect())) {
        FPaintState.BkBrush = Brush;
        FBarManager->Painter().DrawDockControlBackground(PaintState(), DC, R, Brush);
    }
}

void TdxDockControl::WndProc(pf::TMessage& Message) {
    switch (Message.Msg) {
    case pw::WM_ERASEBKGND: {
        const pg::TRect R = ClientRect();
        // A zero wParam carries no device context, so the default handling runs.
        if (Message.WParam == 0) break;
        // The site's colour (its own, or the manager's dock colour) where no picture lies;
        // the docked bars read the brush while they paint, so it stays.
        if (!FColorBrush || FColorBrushColor != Color()) {
            FColorBrush.Reset(pg::CreateSolidBrush(pg::ColorToRGB(Color())));
            FColorBrushColor = Color();
        }
        FillBackground(static_cast<pg::HDC>(Message.WParam), R, FColorBrush.Get());
        Message.Result = 1;
        return;
    }
    case pw::WM_MOUSEACTIVATE:
        // At run time a click neither activates the site nor takes focus, but brings the owner
        // form to the top of the window order.
        if (FBarManager && !FBarManager->IsDesigning()) {
            Message.Result = pw::MA_NOACTIVATE;
            if (pf::TCustomForm* Form = GetOwnerForm(); Form && Form->HandleAllocated())
                pw::SetWindowPos(Form->Handle(), pw::HWND_TOP, 0, 0, 0, 0,
                                 pw::SWP_NOSIZE | pw::SWP_NOMOVE);
            return;
        }
        break;
    case pw::WM_LBUTTONDBLCLK:
        pf::TCustomControl::WndProc(Message);
        // A double click on the empty site starts customizing where the manager allows it.
        if (FBarManager && FBarManager->CanCustomize) FBarManager->Customizing(true);
        return;
    case pw::WM_DESTROY:
        // The manager is told before the window goes, so it stops using this site.
        if (FBarManager) FBarManager->DockControlDestroyed(this);
        break;
    case pw::WM_RBUTTONDOWN:
        pf::TCustomControl::WndProc(Message);
        // The toolbars popup opens at the click in screen coordinates, except while customizing.
        if (FBarManager && !FBarManager->IsCustomizing())
            ShowToolbarsPopup(*FBarManager, ClientToScreen(pw::LParamToPoint(Message.LParam)));
        return;
    case pw::WM_NCCALCSIZE:
        pf::TCustomControl::WndProc(Message);
        if (HasSunkenBorder()) {
            auto* Params = reinterpret_cast<pw::NCCALCSIZE_PARAMS*>(Message.LParam);
            pg::TRect& R = Params->rgrc[0];
            // The client shrinks by one pixel on each side to make room for the sunken edge drawn
            // on WM_NCPAINT; AutoSize adds the same 2 pixels.
            R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        }
        return;
    case pw::WM_NCPAINT:
        pf::TCustomControl::WndProc(Message);
        if (HasSunkenBorder() && HandleAllocated()) {
            const pg::HDC DC = pw::GetWindowDC(handle_);
            pg::TRect R{0, 0, Width(), Height()};
            pg::DrawEdge(DC, &R, pg::BDR_SUNKENOUTER, pg::BF_RECT);
            pw::ReleaseDC(handle_, DC);
        }
        return;
    case pw::WM_WINDOWPOSCHANGED: {
        pf::TCustomControl::WndProc(Message);
        const auto* Pos = reinterpret_cast<const pw::WINDOWPOS*>(Message.LParam);
        // Calls that neither moved nor sized the window are ignored.
        if (!FBarManager || !Pos || (Pos->flags & pw::SWP_NOMOVE && Pos->flags & pw::SWP_NOSIZE))
            return;
        // The bars follow the site without each of them re-laying out the rows.
        const bool Locked = FBarManager->LockUpdate();
        FBarManager->SetLockUpdate(true);
        if (DockingStyle() == dsBottom)
            for (const auto& Row : FRows)
                for (const auto& Col : Row->Cols)
                    if (Col->BarControl->Bar()->IsStatusBar()) Col->BarControl->RepaintBar();
        if (HasBackground()) RepaintBars();
        FBarManager->SetLockUpdate(Locked);
        return;
    }
    default:
        break;
    }
    pf::TCustomControl::WndProc(Message);
}

// TdxBarDockControl

TdxBarDockControl::TdxBarDockControl(pc::TComponent* AOwner) : TdxDockControl(AOwner) {
    // A placed site starts aligned to the top.
    SetAlign(pf::alTop);
}

// Every bar of the manager, not only those docked here, is told the site goes.
TdxBarDockControl::~TdxBarDockControl() {
    // Bars docked here must not keep a site that is gone.
    TdxBars* Bars = FBarManager ? FBarManager->Bars() : nullptr;
    if (!Bars) return;
    for (int I = 0; I < Bars->Count(); ++I)
        Bars->Items(I)->DockControlGoing(this);
}

void TdxBarDockControl::CreateParams(TCreateParams& Params) {
    TdxDockControl::CreateParams(Params);
    Params.className = "TdxBarDockControl";
    // At design time the whole window is redrawn on any resize.
    if ((ComponentState() & pc::csDesigning) != 0)
        Params.classStyle |= pw::CS_VREDRAW | pw::CS_HREDRAW;
}

// Setting the border makes it the site's own, so the manager's setting no longer applies.
void TdxBarDockControl::SetSunkenBorder(bool Value) {
    if (FSunkenBorder == Value) return;
    FSunkenBorder = Value;
    FUseOwnSunkenBorder = true;
    SunkenBorderChanged();
}

void TdxBarDockControl::SetUseOwnSunkenBorder(bool Value) {
    if (FUseOwnSunkenBorder == Value) return;
    FUseOwnSunkenBorder = Value;
    SunkenBorderChanged();
}

void TdxBarDockControl::SunkenBorderChanged() {
    // The window keeps the frame it measured until it is told to measure again: without that, a
    // border taken away would leave its room, and the site would stay thicker than its rows.
    if (HandleAllocated())
        pw::SetWindowPos(Handle(), pw::NullHWnd, 0, 0, 0, 0,
                         pw::SWP_NOMOVE | pw::SWP_NOSIZE | pw::SWP_NOZORDER | pw::SWP_NOACTIVATE |
                             pw::SWP_FRAMECHANGED);
    RecalcAllBars();
}

// Taking the manager's colour again applies it at once.
void TdxBarDockControl::SetUseOwnColor(bool Value) {
    if (FUseOwnColor == Value) return;
    FUseOwnColor = Value;
    UpdateColor();
}

void TdxBarDockControl::ResetAppearance() {
    TdxDockControl::ResetAppearance();
    // A site being destroyed skips the recolour and relayout.
    if ((ComponentState() & pc::csDestroying) != 0) return;
    UpdateColor();
    RecalcAllBars();
}

// The base rule first, then the bar's own window may not be among this site's parents.
bool TdxBarDockControl::CanDock(TdxBar* Bar) const {
    if (!TdxDockControl::CanDock(Bar)) return false;
    // A site inside the bar's own window would dock the bar into itself.
    const auto* Window = Bar ? dynamic_cast<const pf::TControl*>(Bar->Control()) : nullptr;
    if (!Window) return true;
    for (const pf::TControl* C = Parent(); C; C = C->Parent())
        if (C == Window) return false;
    return true;
}

// Rotating a site rotates every bar docked on it.
void TdxBarDockControl::SetAlign(pf::TAlign Value) {
    if (Value == Align()) return;
    if (!FBarManager) {
        TdxDockControl::SetAlign(Value);
        return;
    }
    const bool Locked = FBarManager->LockUpdate();
    // The lock holds off a relayout per bar while each is told its new style; the bars are
    // gathered first, so the loop does not depend on the rows while they change.
    FBarManager->SetLockUpdate(true);
    const TdxBarDockingStyle Style = dxAlignToDockingStyle(Value);
    std::vector<TdxDockedBarWindow*> Docked;
    for (int R = 0; R < RowCount(); ++R)
        for (const auto& Col : Rows(R)->Cols)
            Docked.push_back(Col->BarControl);
    for (TdxDockedBarWindow* Bar : Docked) {
        Bar->Bar()->DockSiteTurned(Style);
        Bar->SetDockSite(this, Style);
    }
    TdxDockControl::SetAlign(Value);
    // The previous lock state is restored before the bars relayout, so the relayout runs only if
    // no outer lock holds.
    FBarManager->SetLockUpdate(Locked);
    for (TdxDockedBarWindow* Bar : Docked)
        Bar->RefreshLayout();
    UpdateDock();
    // The parent realigns its controls around the site's new edge.
    if (Parent()) Parent()->AlignControls();
}

void TdxBarDockControl::WndProc(pf::TMessage& Message) {
    // The base handler runs first for every message; the cases below add to it.
    TdxDockControl::WndProc(Message);
    // Bars shown on the site before it could have a window wait for this one.
    if (Message.Msg == pw::WM_CREATE && FBarManager) {
        FBarManager->DockControlCreated(this);
        return;
    }
    if (Message.Msg == pf::CM_VISIBLECHANGED) {
        VisibleChanged(Message.WParam != 0);
        return;
    }
    // Only WM_SIZE on an empty site with a manager gets this far.
    if (Message.Msg != pw::WM_SIZE || RowCount() != 0 || !FBarManager) return;
    if ((ComponentState() & pc::csLoading) != 0 || Locked()) return;
    // An empty placed site takes no room (a sliver at design time, so that it can be found).
    const int Size = FBarManager->IsDesigning() && !AllowZeroSizeInDesignTime ? 3 : 0;
    if (Horizontal() && Height() != Size)
        SetHeight(Size);
    else if (!Horizontal() && Width() != Size)
        SetWidth(Size);
}

// Hiding the site hides its visible bars and records them with the manager; showing it again lets
// the manager bring them back.
void TdxBarDockControl::VisibleChanged(bool Shown) {
    TdxBarManager* Manager = FBarManager;
    if (Manager == nullptr || Manager->IsDesigning() || Manager->IsLoading() ||
        Manager->IsDestroying() || (ComponentState() & pc::csLoading) != 0)
        return;
    if (Shown) {
        Manager->ShowHiddenBars(this);
        // Hidden-bars mode ends once the manager has no hidden bar left.
        if (Manager->GetHiddenBarCount() == 0) Manager->EndHiddenBars();
        return;
    }
    Manager->BeginHiddenBars();
    TdxBars& Bars = *Manager->Bars();
    for (int I = 0; I < Bars.Count(); ++I)
        if (TdxBar* Bar = Bars.Items(I); Bar->Visible() && Bar->DockControl() == this) {
            Manager->AddHiddenBar(Bar);
            Bar->SetVisible(false);
        }
}

// A colour of the site's own is kept; FUpdatingColor marks the change as the manager's, so
// SetColor and SetParentColor do not take it for the user's.
void TdxBarDockControl::UpdateColor() {
    if (FUseOwnColor) return;
    FUpdatingColor = true;
    TdxDockControl::UpdateColor();
    FUpdatingColor = false;
}

// Not the site's own update, nor loading, nor while the toolbars are locked. A site with no
// manager yet has no toolbars to lock: a colour given then stays its own once a manager comes.
bool TdxBarDockControl::ColorSetByUser() const {
    // Changes from the manager or made while loading leave the colour the manager's.
    if (FUpdatingColor || (ComponentState() & pc::csLoading) != 0) return false;
    TdxBars* Bars = BarManager() ? BarManager()->Bars() : nullptr;
    return !(Bars && Bars->LockUpdate);
}

void TdxBarDockControl::SetColor(pg::TColor Value) {
    // A colour the user sets becomes the site's own, so UpdateColor leaves it alone from then on.
    if (ColorSetByUser()) FUseOwnColor = true;
    TdxDockControl::SetColor(Value);
}

void TdxBarDockControl::SetParentColor(bool Value) {
    if (ColorSetByUser()) FUseOwnColor = true;
    TdxDockControl::SetParentColor(Value);
}

void TdxBarDockControl::Paint() {
    TdxDockControl::Paint();
    // Only at design time: a dashed outline in the shadow colour shows where the site is.
    if (!FBarManager || !FBarManager->IsDesigning()) return;
    const pg::HDC DC = canvas_.Handle();
    const pg::HPEN Pen = pg::CreatePen(pg::PS_DASH, 1, pg::GetSysColor(pg::COLOR_BTNSHADOW));
    const pg::HGDIOBJ OldPen = pg::SelectObject(DC, Pen);
    // The null brush leaves the inside unfilled; both old objects are selected back before the pen
    // is deleted.
    const pg::HGDIOBJ OldBrush = pg::SelectObject(DC, pg::GetStockObject(pg::NULL_BRUSH));
    const pg::TRect R = ClientRect();
    pg::Rectangle(DC, R.Left, R.Top, R.Right, R.Bottom);
    pg::SelectObject(DC, OldBrush);
    pg::SelectObject(DC, OldPen);
    pg::DeleteObject(Pen);
}

bool TdxBarDockControl::HasSunkenBorder() const {
    // The site's own setting once given, otherwise the manager's.
    return FUseOwnSunkenBorder ? FSunkenBorder : TdxDockControl::HasSunkenBorder();
}

// The form the site sits on comes first; the manager's form only when it has none.
pf::TCustomForm* TdxBarDockControl::GetOwnerForm() const {
    if (pf::TCustomForm* Form = ParentForm()) return Form;
    return TdxDockControl::GetOwnerForm();
}

} // namespace toolkit::bars
