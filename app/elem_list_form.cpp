/*
 * Implements the shared list window. The constructor builds the panel, grid, header and popup from
 * a layout, widens them to fit the date column, and wires grid and panel events to private
 * handlers. Each handler maps a grid row to a list entry through the subclass's EntryOfRow, with
 * -1 meaning no entry, and then selects, previews, opens the popup or starts a drag. The drag's
 * state lives in the main window's DragInfo. DrawGridDragOver records Accept there, and
 * DrawGridEndDrag reads it to hand the drop to a bin, to the target's TakeDrop, or to ProcMove.
 */
#include "app/elem_list_form.h"

#include "app/form_quintaron.h"
#include "model/editing/drag_info.h"
#include "model/editing/selection.h"
#include "model/preview/preview.h"
#include "platform/forms/place_control.h"
#include "platform/forms/screen.h"
#include "platform/gdi/colors.h"

#include <algorithm>

namespace app {

namespace gdi = platform::gdi;

namespace {

// Unpacks a TBounds into the left, top, width and height arguments of PlaceControl.
template <class T>
T& PlaceAt(forms::TComponent& owner, forms::TWinControl& parent,
           const TElemListForm::TBounds& bounds) {
    return forms::PlaceControl<T>(owner, parent, bounds.left, bounds.top, bounds.width,
                                  bounds.height);
}

} // namespace

// Members initialise in declaration order. Panel is placed before DrawGrid and Header, which lie
// on it, and DrawGrid before PopupMenu, which takes it. The menu item references alias the popup's
// own items.
TElemListForm::TElemListForm(forms::TComponent* owner, model::TLibElem& List,
                             std::vector<std::unique_ptr<model::TLibElem>>& Elems, bool Library,
                             const TGridLayout& Layout, std::initializer_list<TSection> Sections)
    : TForm(owner, forms::fsMDIChild), Panel(PlaceAt<forms::TPanel>(*this, *this, Layout.panel)),
      DrawGrid(PlaceAt<forms::TDrawGrid>(*this, Panel, Layout.grid)),
      Header(PlaceAt<forms::THeaderControl>(*this, Panel, Layout.header)),
      PopupMenu(Own<TElemPopup>(DrawGrid, Layout.popupDown, [this] { EntryLoaded(); })),
      LoadSysex(PopupMenu.LoadSysex), SaveSysex(PopupMenu.SaveSysex), N1(PopupMenu.N1),
      ImportFrom(PopupMenu.ImportFrom), ExportTo(PopupMenu.ExportTo), N2(PopupMenu.N2),
      Send(PopupMenu.Send), Receive(PopupMenu.Receive), N3(PopupMenu.N3), edit(PopupMenu.edit),
      Print(PopupMenu.Print), Open(PopupMenu.Open), mouse_(DrawGrid), listElem_(List),
      elems_(Elems), showsLibrary_(Library) {
    // A window never placed keeps the place the platform gives a new child.
    Position = forms::poDefaultPosOnly;
    // A library's popup names its file items after the subject; bank and global popups keep their
    // captions.
    PopupMenu.SetNamesFiles(Library);
    // The sum of the section widths, used when the window fits its header.
    int width = 0;
    for (const TSection& section : Sections) {
        Header.AddSection(section.text, section.width);
        width += section.width;
    }
    // For example, sections of 200 and 100 give a width of 300, so the header and grid become 320
    // wide and the panel 336.
    if (Layout.fitsHeader) {
        SetBorderStyle(forms::bsDialog);
        SetBorderIcons(forms::biSystemMenu | forms::biMinimize);
        // The grid is as wide as the header, with room for its frame and the scroll bar.
        Header.SetWidth(width + 20);
        DrawGrid.SetWidth(width + 20);
        Panel.SetWidth(width + 36);
    }
    // The date's format is the user's, so its width is known only here.
    const int frame = DrawGrid.Width() - DrawGrid.ClientWidth();
    // For example, with dateLeft 250, a text width of 120, a frame of 4 and a scroll bar of 17,
    // room is 395. A grid 380 wide is then widened by 15, and a grid 400 wide by 0, because max
    // clamps the difference.
    const int room = Layout.dateLeft + WidestModifiedText(DrawGrid.Font()) + 4 + frame +
                     gdi::GetSystemMetrics(gdi::SM_CXVSCROLL);
    gridWidened_ = std::max(0, room - DrawGrid.Width());
    // Grid, header and panel grow by the same amount so they stay aligned; subclasses read
    // GridWidened to shift what lies to their right.
    for (forms::TControl* control :
         {static_cast<forms::TControl*>(&DrawGrid), static_cast<forms::TControl*>(&Header),
          static_cast<forms::TControl*>(&Panel)})
        control->SetWidth(control->Width() + gridWidened_);
    SetUpElemGrid(DrawGrid);
    DrawGrid.OnDrawCell = [this](forms::TObject*, int, int row, forms::TRect rect,
                                 forms::TGridDrawState) { DrawLine(row, rect); };
    DrawGrid.OnMouseDown = [this](forms::TObject*, forms::TMouseButton button,
                                  forms::TShiftState shift, int x,
                                  int y) { DrawGridMouseDown(button, shift, x, y); };
    DrawGrid.OnMouseUp = [this](forms::TObject*, forms::TMouseButton button,
                                forms::TShiftState shift, int,
                                int) { DrawGridMouseUp(button, shift); };
    DrawGrid.OnDblClick = [this](forms::TObject*) { DrawGridDblClick(); };
    DrawGrid.OnDragOver = [this](forms::TObject*, forms::TObject*, int x, int y,
                                 forms::TDragState state,
                                 bool& accept) { DrawGridDragOver(state, x, y, accept); };
    DrawGrid.OnEndDrag = [this](forms::TObject*, forms::TObject* target, int x, int y) {
        DrawGridEndDrag(target, x, y);
    };
    Panel.OnClick = [this](forms::TObject*) { PanelClick(); };
    // A drop on the panel outside the grid is refused. The refusal is also written into DragInfo,
    // so DrawGridEndDrag later ignores it.
    Panel.OnDragOver = [](forms::TObject*, forms::TObject*, int, int, forms::TDragState,
                          bool& accept) {
        accept = false;
        if (TFormquintaron* main = MainWindow()) main->DragInfo().Accept = false;
    };
}

// Null when the drag's source is not a list window.
TElemListForm* DragSourceWindow(const model::TDragInfo& Info) {
    return dynamic_cast<TElemListForm*>(Info.Source);
}

// Rows.

void TElemListForm::DrawLine(int Row, const forms::TRect& Rect) {
    gdi::TCanvas& canvas = DrawGrid.Canvas();
    const int entry = EntryOfRow(Row);
    // Entry -1 gives no element. FillElemRow then paints white and returns false, so DrawEntry is
    // skipped.
    model::TLibElem* elem = entry < 0 ? nullptr : elems_[static_cast<std::size_t>(entry)].get();
    if (FillElemRow(canvas, Rect.Top, DrawGrid.ClientWidth(), elem))
        DrawEntry(canvas, *elem, Row, Rect.Top);
}

// Mouse.

void TElemListForm::DrawGridMouseDown(forms::TMouseButton Button, forms::TShiftState Shift, int X,
                                      int Y) {
    // Presses that mouse_ rejects are ignored entirely.
    if (!mouse_.Press(Y)) return;
    const int entry = EntryOfRow(RowAt(Y));
    if (Button == forms::mbLeft) {
        if (entry < 0) return;
        const int mode = TElemGridMouse::ClickMode(Shift);
        mouse_.Select(elems_, entry, mode);
        // Only a plain-mode click goes on to start a drag; other modes only change the selection.
        if (mode != model::scPlain) return;
        // StartDrag may give null, and then no drag list is built.
        if (model::TDragInfo* info = mouse_.StartDrag(this)) BuildDragList(*info);
    } else if (Button == forms::mbRight && (Shift & forms::ssShift) != 0) {
        // Shift with the right button previews even on an empty row, passing -1, while a plain
        // right click opens the popup only on an entry.
        PreviewEntry(entry);
    } else if (Button == forms::mbRight && entry >= 0) {
        PopupMenu.PopupOn(elems_, entry, X, Y);
    }
}

void TElemListForm::DrawGridMouseUp(forms::TMouseButton Button, forms::TShiftState Shift) {
    // The main window's preview hook usually takes this release first; without it the grid
    // ends the preview that it began.
    if (Button != forms::mbRight || (Shift & forms::ssShift) == 0 ||
        forms::Screen().Cursor() != model::crHelp)
        return;
    // The preview timer, the note and the cursor are reset in turn; the note-off is sent even
    // without a main window.
    if (TFormquintaron* main = MainWindow()) main->TimerPreview.SetEnabled(false);
    model::PreviewNoteOff();
    forms::Screen().SetCursor(forms::crDefault);
}

void TElemListForm::DrawGridDblClick() {
    // The double click carries no position, so the row of the last press is used.
    const int entry = EntryOfRow(RowAt(mouse_.PressY()));
    mouse_.DoubleClick(entry < 0 ? nullptr : elems_[static_cast<std::size_t>(entry)].get());
}

void TElemListForm::PanelClick() {
    // Clicking beside the grid clears the selection, and the redraw paints every row white.
    model::ClearSelection(elems_);
    DrawGrid.Invalidate();
}

// Drag and drop.

void TElemListForm::DrawGridDragOver(forms::TDragState State, int X, int Y, bool& Accept) {
    TFormquintaron* main = MainWindow();
    // dsDragLeave gives false, so leaving the grid also clears Accept in the shared DragInfo.
    Accept = main != nullptr && State != forms::dsDragLeave &&
             AcceptDrop(main->DragInfo(), forms::TPoint{X, Y});
    if (main != nullptr) main->DragInfo().Accept = Accept;
}

void TElemListForm::DrawGridEndDrag(forms::TObject* Target, int X, int Y) {
    TFormquintaron* main = MainWindow();
    // Nothing happens on a refused drop, without a target or main window, or while
    // main->DoubleClick is set.
    if (Target == nullptr || main == nullptr || !main->DragInfo().Accept || main->DoubleClick)
        return;
    model::TDragInfo& info = main->DragInfo();
    info.Target = Target;
    // Either bin sends the drop to DropInBin, which does nothing unless overridden.
    if (Target == &main->TrashPieno || Target == &main->TrashVuoto) {
        DropInBin();
        return;
    }
    // The window under the pointer: the target grid lies on a panel of it.
    auto* grid = dynamic_cast<forms::TControl*>(Target);
    // The window is the grid's grandparent (grid, panel, window). A target not nested so, or a
    // window that is no TDropTarget, ends the drop silently.
    forms::TWinControl* panel = grid != nullptr ? grid->Parent() : nullptr;
    auto* target = dynamic_cast<TDropTarget*>(panel != nullptr ? panel->Parent() : nullptr);
    if (target == nullptr) return;
    const forms::TPoint point{X, Y};
    // Only a library's elements may move; the others are copied at once.
    if (!showsLibrary_) {
        target->TakeDrop(info, point);
        return;
    }
    // An empty result moves at once. Otherwise the main window offers copy or move at that point:
    // move goes through ProcMove, and copy calls only TakeDrop, so the source keeps its elements.
    const std::optional<forms::TPoint> choice = target->CopyMoveAt(point);
    if (!choice) {
        ProcMove(*target, point);
        return;
    }
    main->ShowPopUpCopyMove(
        choice->X, choice->Y, [this, target, point] { ProcMove(*target, point); },
        [target, point] {
            // The main window is looked up again when the choice is made rather than captured.
            if (TFormquintaron* main = MainWindow()) target->TakeDrop(main->DragInfo(), point);
        });
}

void TElemListForm::ProcMove(TDropTarget& Target, forms::TPoint Point) {
    TFormquintaron* main = MainWindow();
    if (main == nullptr) return;
    model::TDragInfo& info = main->DragInfo();
    // What the target refused stays here: a move never loses an element.
    RemoveMoved(Target.TakeDrop(info, Point));
    info.Clear();
}

} // namespace app
