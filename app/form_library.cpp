/*
 * Shows one library's elements, or the trash's, as rows in a grid, and runs the window's commands
 * on the rows that are both selected and visible. Each mask button hides one element type. The
 * sort buttons choose the order, and when none is down the order is by creation. TLibraryView is
 * the editor the library points to while the window is open: FormCreate sets the library's Editor
 * and EditorOpen fields, and Detach clears them. In normal mode the window owns the current
 * library through owned_ and frees it when it closes, after asking to save. In trash mode it never
 * takes the library. Drops copy elements in through TakeDrop, and RemoveMoved later erases the
 * originals a move took.
 */
#include "app/form_library.h"

#include "app/app_images.h"
#include "app/form_comment.h"
#include "app/form_morph.h"
#include "app/form_quintaron.h"
#include "app/form_random.h"
#include "app/form_search.h"
#include "editors/place_child_form.h"
#include "model/editing/drag_info.h"
#include "model/editing/selection.h"
#include "model/elements/bank.h"
#include "model/elements/element_factory.h"
#include "model/elements/library.h"
#include "model/preview/preview.h"
#include "model/print/print_routines.h"
#include "model/program/dialog_services.h"
#include "model/program/quintaron.h"
#include "model/program/ui_services.h"
#include "model/transfer/transfer_window.h"
#include "platform/forms/application.h"
#include "platform/forms/place_control.h"
#include "platform/forms/screen.h"

#include <algorithm>

namespace app {

namespace pc = platform::core;
namespace gdi = platform::gdi;
namespace pw = platform::win;

namespace {

// Help topics for the two modes: DisableVisible chooses one of them for F1, while HelpClick always
// asks for the library's.
constexpr int HelpLibrary = 23;
constexpr int HelpTrash = 63;
// The first size given to the window; a size the library has saved replaces it in FormCreate.
constexpr int DefaultWidth = 583;
constexpr int DefaultHeight = 420;
// The lowest value LeastHeight returns, however few controls the right-hand column shows.
constexpr int MinHeight = 240;
// The saved size FFFFh: the window was never sized.
constexpr std::int16_t NeverSized = -1;
// The side of each square toolbar button.
constexpr int ButtonSize = 28;
// The column of the New and Mask buttons, right of the grid.
constexpr int SideLeft = 462;
// The width of the right-hand column's bevels and of its wide buttons (Close, Unmask All, Empty).
constexpr int SideWidth = 92;
constexpr int PopupDown = 60;
// Where a row's modified date starts.
constexpr int DateLeft = 337;

// Shown when the selection holds fewer or more than two patches, or no single patch bank.
const char* const MorphError = "You Must Select two Patch.";
const char* const RandomError = "You Must Select One Patch Bank.";

// Called after any change that can alter what the main menus allow; it does nothing when there is
// no main window.
void EnableMainMenus() {
    if (TFormquintaron* main = MainWindow()) main->EnableMenuItems();
}

} // namespace

// The library sees this view as its editor, and the callback keeps the window in step with the
// library's name and rows.
TLibraryView::TLibraryView(TFormLibrary& window)
    : editors::TFormView(
          window,
          [&window] {
              // The caption carries the library's file name, which a save under a new name
              // changes; the rows show the elements' names and dates.
              window.Updateview();
              window.DrawGrid.Invalidate();
          },
          true),
      window_(window) {}

// Marks the library gone before the base close runs, so that a later Detach, from the destructor
// or from FormClose, never writes into a library that its owner is closing.
void TLibraryView::CloseByOwner() {
    window_.libraryGone_ = true;
    editors::TFormView::CloseByOwner();
}

TFormLibrary::TFormLibrary(forms::TComponent* owner, bool trashMode)
    : TElemListForm(
          owner, *model::AppState()->CurrentLibrary, model::AppState()->CurrentLibrary->Elems, true,
          {{4, 4, SideLeft + SideWidth + 6, 380},
           {8, 60, 450, 200},
           {8, 42, 450, 18},
           PopupDown,
           false,
           DateLeft},
          {{"    Type", 100}, {"    Name", 100}, {"    Src/Dst", 100}, {"    Modified Date", 100}}),
      library_(*model::AppState()->CurrentLibrary), trashMode_(trashMode), view_(*this) {
    // Only a normal window owns its library. In trash mode owned_ stays empty, and the library is
    // never freed here.
    if (!trashMode_) owned_.reset(&library_);
    Name = "FormLibrary";
    ShowHint = true;
    KeyPreview = true;
    SetBounds(0, 0, DefaultWidth, DefaultHeight);

    constexpr int b = ButtonSize;
    // The right-hand column follows the grid's extra width, so its buttons stay clear of a widened
    // grid.
    const int side = SideLeft + GridWidened();
    // The mask buttons change only which rows are visible. The order does not change, so they
    // refresh without sorting.
    const auto refresh = [this] { RefreshList(false, false); };
    // The sort buttons change only the order: the number of visible rows is the same, so a repaint
    // is enough.
    const auto sort = [this] {
        SortElem();
        DrawGrid.Invalidate();
    };
    // Every control on the panel: bounds, caption, hint, click.
    forms::PlaceControls(
        Panel,
        {
            {&BevelNew, side, 58, SideWidth, 92},
            {&LabelNew, side + 2, 42, 40, 14, "New"},
            {&Speedcomment, 40, 6, b, b, "", "Comment", [this] { CommentClick(); }},
            {&SpeedPrint, 72, 6, b, b, "", "Print Selected", [this] { PrintClick(); }},
            {&SpeedDelete, 104, 6, b, b, "", "Delete Selected", [this] { SpeedDeleteClick(); }},
            {&NewPatch, side + 6, 62, 36, 22, "", "New Patch", [this] { New(model::etPatch); }},
            {&NewPerformance, side + 6, 84, 36, 22, "", "New Performance",
             [this] { New(model::etPerformance); }},
            {&NewRhythm, side + 6, 106, 36, 22, "", "New Rhythm", [this] { New(model::etRhythm); }},
            {&NewSystem, side + 6, 128, 36, 22, "", "New System", [this] { New(model::etSystem); }},
            {&Bevelmask, side, 174, SideWidth, 96},
            {&Labelmask, side + 2, 154, 40, 14, "Mask"},
            {&SpeedSearch, 216, 6, b, b, "", "Search", [this] { SearchLibrary(library_, false); }},
            {&btnClose, side, 300, SideWidth, 30, "&Close", "Close This Library",
             [this] { Close(); }},
            {&BevelSort, 8, 300, 200, 36},
            {&SpeedType, 14, 307, 60, 22, "Type", "Sort By Type", sort},
            {&SpeedName, 76, 307, 60, 22, "Name", "Sort By Name", sort},
            {&SpeedDate, 138, 307, 60, 22, "Date", "Sort By Modified Date", sort},
            {&Labelsort, 10, 284, 40, 14, "Sort By"},
            {&SpeedNuovo, 8, 6, b, b, "", "New", [this] { EmptyClick(); }},
            {&speedtransmet, 144, 6, b, b, "", "Send Selected", [this] { TransmetClick(); }},
            {&speedreceive, 176, 6, b, b, "", "Receive Selected", [this] { ReceiveClick(); }},
            {&SpeedHelp, 438, 6, b, b, "", "Help", [this] { HelpClick(); }},
            {&Speeddebug, 248, 6, b, b, "", "Find Duplicate",
             [this] { SearchLibrary(library_, true); }},
            {&NewPatchBank, side + 46, 62, 40, 22, "", "New Patch Bank",
             [this] { New(model::etPatchBank); }},
            {&NewPerformanceBank, side + 46, 84, 40, 22, "", "New Performance Bank",
             [this] { New(model::etPerformanceBank); }},
            {&NewRhythmBank, side + 46, 106, 40, 22, "", "New Rhythm Bank",
             [this] { New(model::etRhythmBank); }},
            {&Newglobal, side + 46, 128, 40, 22, "", "New Global",
             [this] { New(model::etGlobal); }},
            {&SpeedPatch, side + 6, 180, 36, 22, "", "Mask Patch", refresh},
            {&SpeedPatchBank, side + 46, 180, 40, 22, "", "Mask Patch Bank", refresh},
            {&speedPerformance, side + 6, 201, 36, 22, "", "Mask Performance", refresh},
            {&speedPerformancebank, side + 46, 201, 40, 22, "", "Mask Performance Bank", refresh},
            {&SpeedRhythm, side + 6, 222, 36, 22, "", "Mask Rhythm", refresh},
            {&speedRhythmbank, side + 46, 222, 40, 22, "", "Mask Rhythm Bank", refresh},
            {&Speedsystem, side + 6, 243, 36, 22, "", "Mask System", refresh},
            {&speedMorph, 288, 6, b, b, "", "Patch Morphing", [this] { MorphClick(); }},
            {&BtnUnmask, side, 276, SideWidth, 22, "Unmask All", "Unmask All",
             [this] { UnmaskClick(); }},
            {&BtnEmpty, side, 160, SideWidth, 22, "Empty", "Empty", [this] { EmptyClick(); }},
            {&RandomBtn, 320, 6, b, b, "", "Patch Bank Random", [this] { RandomClick(); }},
            {&speedGlobal, side + 46, 243, 40, 22, "", "Mask Global", refresh},
        });
    // The popup's Delete acts on the popup's subject alone, not on the selection.
    Delete.OnClick = [this](forms::TObject*) { DeleteClick(); };

    DrawGrid.SetScrollBars(forms::ssVertical);
    // A drag over the bare form is judged as if it were over the panel.
    OnDragOver = Panel.OnDragOver;

    // At most one sort button is down, and all may be up; each mask button stands alone.
    for (forms::TSpeedButton* sort : {&SpeedType, &SpeedName, &SpeedDate}) {
        // With one group index and AllowAllUp, at most one sort button is down, and all of them up
        // makes SortElem sort by creation.
        sort->SetGroupIndex(1);
        sort->SetAllowAllUp(true);
    }
    // The index in this array is the element type: Visible and DrawGlyphs look a button up by
    // elem.Type. Each single type stands next to its bank type, which is odd, so DisableVisible
    // can set them out in pairs.
    maskButtons_ = {&SpeedPatch,  &SpeedPatchBank,  &speedPerformance, &speedPerformancebank,
                    &SpeedRhythm, &speedRhythmbank, &Speedsystem,      &speedGlobal};
    newButtons_ = {&NewPatch,  &NewPatchBank,  &NewPerformance, &NewPerformanceBank,
                   &NewRhythm, &NewRhythmBank, &NewSystem,      &Newglobal};
    // Giving each mask button its own group (2 to 9) with AllowAllUp lets it toggle on its own,
    // without freeing the others.
    for (int type = 0; type < 8; ++type) {
        maskButtons_[type]->SetGroupIndex(2 + type);
        maskButtons_[type]->SetAllowAllUp(true);
    }
    DrawGlyphs();

    OnCreate = [this](forms::TObject* sender) { FormCreate(sender); };
    OnShow = [this](forms::TObject* sender) { FormShow(sender); };
    OnResize = [this](forms::TObject* sender) { FormResize(sender); };
    OnKeyDown = [this](forms::TObject* sender, forms::WORD& key, forms::TShiftState shift) {
        FormKeyDown(sender, key, shift);
    };
    OnClose = [this](forms::TObject* sender, forms::TCloseAction& action) {
        FormClose(sender, action);
    };
}

TFormLibrary::~TFormLibrary() {
    // The window goes before its library (at the program's end): the library must not close it
    // a second time.
    Detach();
    // Detach must run first: it reads owned_, and once owned_ is reset it returns without touching
    // the library.
    owned_.reset();
}

// Clears the library's editor link only when it still points at this window's view, so that
// another editor that holds the library is left alone.
void TFormLibrary::Detach() {
    // A library that went (with the close handling, or the trash at the program's end) is not
    // there to ask.
    if (libraryGone_ || (!trashMode_ && !owned_)) return;
    if (library_.Editor == &view_) {
        library_.Editor = nullptr;
        library_.EditorOpen = false;
    }
}

// Rows are sized by the visible count: MaxVis() is the last visible row, so MaxVis()+1 is the
// number of rows.
void TFormLibrary::FormCreate(forms::TObject*) {
    HelpContext = HelpLibrary;
    library_.Editor = &view_;
    library_.EditorOpen = true;
    DrawGrid.SetRowCount(MaxVis() + 1);
    // A saved size of FFFFh keeps the default size.
    if (library_.Height != NeverSized) SetHeight(library_.Height);
    if (library_.Width != NeverSized) SetWidth(library_.Width);
    // The library keeps the place its window was given, so that closing an unmoved window of a
    // library never placed does not count as a change.
    auto left = static_cast<std::uint16_t>(library_.EditorLeft);
    auto top = static_cast<std::uint16_t>(library_.EditorTop);
    // PlaceChildForm may move the position it is given, and the adjusted place is written back in
    // the library's signed 16-bit fields.
    editors::PlaceChildForm(left, top, *this);
    library_.EditorLeft = static_cast<std::int16_t>(left);
    library_.EditorTop = static_cast<std::int16_t>(top);
    // The grid has a single column as wide as the grid itself, and DrawEntry draws all four texts
    // inside it.
    DrawGrid.SetDefaultColWidth(DrawGrid.ClientWidth());
    const int widths[] = {152, 110, 70, 90};
    for (int i = 0; i < 4; ++i)
        Header.SetSectionWidth(i, widths[i]);
}

void TFormLibrary::FormShow(forms::TObject*) {
    // Clears any mouse state left over from an earlier showing before the window is used again.
    mouse_.Reset();
    Updateview();
}

void TFormLibrary::Updateview() {
    // For example, a library named "Strings" gets the caption "Library : Strings". The trash
    // always gets "Trash Library".
    SetCaption(trashMode_ ? "Trash Library" : "Library : " + library_.GetName());
}

// Sets the window out for its mode. The trash hides the toolbar and the New column, shows Empty,
// moves Help to the lower right and lifts the mask column up to the header's top.
void TFormLibrary::DisableVisible() {
    const bool normal = !trashMode_;
    for (forms::TControl* control : std::initializer_list<forms::TControl*>{
             &SpeedNuovo, &Speedcomment, &SpeedPrint, &speedtransmet, &speedreceive, &speedMorph,
             &SpeedSearch, &Speeddebug, &SpeedDelete, &LabelNew, &BevelNew, &RandomBtn})
        control->SetVisible(normal);
    for (forms::TSpeedButton* button : newButtons_)
        button->SetVisible(normal);
    BtnEmpty.SetVisible(trashMode_);
    if (normal)
        SpeedHelp.SetBounds(438, 6, SpeedHelp.Width(), SpeedHelp.Height());
    else
        SpeedHelp.SetBounds(506, 292, SpeedHelp.Width(), SpeedHelp.Height());
    FormResize(this);
    if (normal) {
        Labelmask.SetTop(154);
        Bevelmask.SetTop(174);
    } else {
        Labelmask.SetTop(Header.Top());
        Bevelmask.SetTop(DrawGrid.Top());
    }
    // Four rows, each holding a single type and its bank, and each row overlaps the one above by
    // one pixel. For example, with the bevel at 174 and buttons 22 high, the rows stand at 180,
    // 201, 222 and 243, the same places the constructor gave them.
    int top = Bevelmask.Top() + 6;
    for (int row = 0; row < 4; ++row) {
        maskButtons_[2 * row]->SetTop(top);
        maskButtons_[2 * row + 1]->SetTop(top);
        top += maskButtons_[2 * row]->Height() - 1;
    }
    BtnUnmask.SetTop(Bevelmask.Top() + Bevelmask.Height() + 6);
    BtnEmpty.SetTop(BtnUnmask.Top() + BtnUnmask.Height() + 6);
    HelpContext = trashMode_ ? HelpTrash : HelpLibrary;
    // The window stands whole now, framed and laid out, and may not have taken the size the
    // file holds (never sized, or a size it does not take): the library keeps the one it was
    // given, so that closing the window unsized is no change and does not ask to save.
    library_.Width = static_cast<std::int16_t>(Width());
    library_.Height = static_cast<std::int16_t>(Height());
}

// Only the visible controls standing in the right-hand column count; the toolbar and the grid lie
// left of SideLeft.
int TFormLibrary::LeastHeight() const {
    // The Close button stands at the bottom of the right-hand column, under the mask buttons
    // (or the trash's Empty and Help buttons): the window is at least as high as keeps it clear
    // of them.
    int lowest = 0;
    for (int i = 0; i < Panel.ControlCount(); ++i) {
        const forms::TControl* control = Panel.Controls(i);
        if (control == &btnClose || !control->Visible() || control->Left() < SideLeft) continue;
        lowest = std::max(lowest, control->Top() + control->Height());
    }
    // For example, in normal mode Unmask All ends at 276+22=298, so the panel needs 298+6+36+6=346
    // pixels of client height. The panel's border, 8 pixels and the form's frame are then added on
    // top of that.
    const int panelClient = lowest + 6 + BevelSort.Height() + 6;
    const int panel = panelClient + Panel.Height() - Panel.ClientHeight();
    return std::max(MinHeight, panel + 8 + Height() - ClientHeight());
}

// The height is never less than LeastHeight. The width always follows the panel, so the window
// does not grow sideways.
void TFormLibrary::FormResize(forms::TObject*) {
    if (const int least = LeastHeight(); Height() < least) SetHeight(least);
    SetWidth(Panel.Width() + 23);
    Panel.SetHeight(ClientHeight() - 8);
    // The sort row is anchored to the panel's bottom, and the Close button and the sort label
    // follow it.
    BevelSort.SetTop(Panel.ClientHeight() - BevelSort.Height() - 6);
    Labelsort.SetTop(BevelSort.Top() - Labelsort.Height() - 2);
    for (forms::TSpeedButton* sort : {&SpeedType, &SpeedName, &SpeedDate})
        sort->SetTop(BevelSort.Top() + 7);
    btnClose.SetTop(BevelSort.Top());
    Header.SetTop(trashMode_ ? 8 : 42);
    DrawGrid.SetTop(Header.Top() + Header.Height());
    // The grid holds whole rows only, plus 4 pixels. When there is no room it gets zero rows
    // rather than a negative height.
    const int rows = std::max(0, (Labelsort.Top() - DrawGrid.Top() - 4) / ElemRowHeight);
    DrawGrid.SetHeight(rows * ElemRowHeight + 4);
}

// Tried in a fixed order; at most one of the three is down, because they share one group.
void TFormLibrary::SortElem() {
    if (SpeedType.Down())
        library_.Sort(model::skType);
    else if (SpeedDate.Down())
        library_.Sort(model::skModified);
    else if (SpeedName.Down())
        library_.Sort(model::skName);
    else
        library_.Sort(model::skCreated);
}

bool TFormLibrary::Visible(const model::TLibElem& elem) const {
    // A type outside the mask array's range is always shown, since no button can hide it.
    if (elem.Type < 0 || elem.Type >= static_cast<int>(maskButtons_.size())) return true;
    return !maskButtons_[static_cast<std::size_t>(elem.Type)]->Down();
}

// Maps a visible row to its index in Elems. For example, with Elems holding a patch, a patch bank
// and a patch, and the bank mask down, row 1 skips index 1 and returns 2. It returns -1 for a row
// past the last visible one.
int TFormLibrary::CalcIndex(int Row) const {
    int count = -1;
    for (int i = 0; i < library_.Count(); ++i)
        if (Visible(*library_.Elems[static_cast<std::size_t>(i)]) && ++count == Row) return i;
    return -1;
}

// Returns -1 when nothing is visible, so that MaxVis()+1 is a row count of zero.
int TFormLibrary::MaxVis() const {
    int count = 0;
    for (const auto& elem : library_.Elems)
        if (Visible(*elem)) ++count;
    return count - 1;
}

// Scrolls so that the last rows show, which is where a new element lands, except when a type or
// name sort has placed it elsewhere. For example, with 10 rows fitting and MaxVis() at 24, the top
// row becomes 15.
void TFormLibrary::PosizionaOtt() {
    if (SpeedType.Down() || SpeedName.Down()) return;
    const int v = DrawGrid.Height() / ElemRowHeight;
    DrawGrid.SetTopRow(v <= MaxVis() ? MaxVis() - v + 1 : 0);
}

void TFormLibrary::RefreshList(bool sort, bool menus) {
    // The row count is set before sorting and painting, so the repaint covers the new number of
    // rows.
    DrawGrid.SetRowCount(MaxVis() + 1);
    DrawGrid.SetDefaultColWidth(DrawGrid.ClientWidth());
    if (sort) SortElem();
    DrawGrid.Invalidate();
    if (menus) EnableMainMenus();
}

// Only a press on the grid itself can start a preview.
bool TFormLibrary::PreviewGridHit(const forms::TWinControl& under) const {
    return &under == &DrawGrid;
}

// A selected row that a mask hides takes no part in send, receive, print, morph or random.
std::vector<model::TLibElem*> TFormLibrary::SelectedVisible() const {
    std::vector<model::TLibElem*> selected;
    for (const auto& elem : library_.Elems)
        if (elem->Selected && Visible(*elem)) selected.push_back(elem.get());
    return selected;
}

// Rows.

void TFormLibrary::DrawGlyphs() {
    // Each toolbar button paired with the glyph drawn into it.
    const std::pair<forms::TSpeedButton*, TLibraryGlyph> tools[] = {
        {&SpeedNuovo, TLibraryGlyph::New},     {&Speedcomment, TLibraryGlyph::Comment},
        {&SpeedPrint, TLibraryGlyph::Print},   {&SpeedDelete, TLibraryGlyph::Delete},
        {&speedtransmet, TLibraryGlyph::Send}, {&speedreceive, TLibraryGlyph::Receive},
        {&SpeedSearch, TLibraryGlyph::Search}, {&Speeddebug, TLibraryGlyph::Duplicate},
        {&speedMorph, TLibraryGlyph::Morph},   {&RandomBtn, TLibraryGlyph::Random},
        {&SpeedHelp, TLibraryGlyph::Help}};
    for (const auto& [button, glyph] : tools)
        DrawLibraryGlyph(button->Glyph(), glyph);
    // The New button and the Mask button of each of the eight types show that type's icon.
    for (std::int16_t type = 0; type < 8; ++type) {
        DrawElemIcon(NewButton(type).Glyph(), type);
        DrawElemIcon(MaskButton(type).Glyph(), type);
    }
}

void TFormLibrary::DrawEntry(gdi::TCanvas& Canvas, model::TLibElem& Elem, int, int Top) {
    // Banks are twice as wide as single elements; both end at the same place.
    const bool bank = Elem.Type % 2 == 1;
    rowIcons_.Draw(Canvas, Elem.Type, bank ? 10 : 26, Top);
    // Four texts at fixed left positions; the date starts at DateLeft, the same value the layout
    // passed to the base class.
    DrawRowTexts(Canvas, Top,
                 {{47, Elem.GetTypeName()},
                  {157, Elem.GetName()},
                  {267, Elem.GetLocation()},
                  {DateLeft, ModifiedText(Elem)}});
}

// Mouse and keys.

void TFormLibrary::PreviewEntry(int Entry) {
    // With no entry, or an entry that is not a patch, only the preview note is played, with no
    // patch sent first.
    if (Entry < 0 || library_.Elem(Entry).Type != model::etPatch) {
        model::PreviewNoteOn();
        return;
    }
    // A patch is first made the only selection and sent. The main window's preview timer is then
    // started, and the cursor changes to show that a preview is running.
    model::SelectByClick(library_.Elems, Entry, model::scPlain);
    DrawGrid.Repaint();
    library_.Elem(Entry).Transmit(true);
    if (TFormquintaron* main = MainWindow()) main->TimerPreview.SetEnabled(true);
    forms::Screen().SetCursor(forms::crHelp);
}

void TFormLibrary::FormKeyDown(forms::TObject*, forms::WORD& Key, forms::TShiftState) {
    // KeyPreview lets the form see Delete before the grid does. Zeroing the key keeps it from
    // being handled a second time.
    if (Key == pw::VK_DELETE) {
        Key = 0;
        SpeedDeleteClick();
    }
}

// Commands.

void TFormLibrary::New(int Type) {
    // CreateElemByType can return null for a type it does not make, and then nothing changes.
    std::unique_ptr<model::TLibElem> elem =
        model::CreateElemByType(static_cast<std::int16_t>(Type), &library_);
    if (elem == nullptr) return;
    library_.Add(std::move(elem));
    library_.Saved = false;
    RefreshList(true, false);
    PosizionaOtt();
    EnableMainMenus();
}

// Drag and drop.

void TFormLibrary::BuildDragList(model::TDragInfo& Info) {
    // Only visible rows can be dragged.
    Info.BuildFromLibrary(library_, [this](const model::TLibElem& elem) { return Visible(elem); });
}

// A drop is accepted only from another element list window. From a library window it is taken
// unless that window is this one.
bool TFormLibrary::AcceptDrop(const model::TDragInfo& Info, forms::TPoint) {
    const TElemListForm* source = DragSourceWindow(Info);
    if (source == nullptr) return false;
    if (source->ShowsLibrary()) return source != this;
    // A bank or global never goes into the trash by a drag.
    return !trashMode_;
}

std::optional<forms::TPoint> TFormLibrary::CopyMoveAt(forms::TPoint Point) const {
    if (trashMode_) return std::nullopt;
    return Point;
}

// Each dragged element is copied into a new element of its own type in this library, and the new
// copies are the only ones left selected. The originals that were taken are returned, so that a
// move can remove them through RemoveMoved.
std::vector<model::TLibElem*> TFormLibrary::TakeDrop(const model::TDragInfo& Info, forms::TPoint) {
    model::ClearSelection(library_.Elems);
    std::vector<model::TLibElem*> taken;
    for (const model::TDragElem& dragged : Info.Elems) {
        if (dragged.Elem == nullptr) continue;
        std::unique_ptr<model::TLibElem> elem =
            model::CreateElemByType(dragged.Elem->Type, &library_);
        if (elem == nullptr) continue;
        elem->Assign(*dragged.Elem);
        library_.Add(std::move(elem));
        taken.push_back(dragged.Elem);
    }
    library_.Saved = false;
    RefreshList(true, false);
    PosizionaOtt();
    EnableMainMenus();
    return taken;
}

// Elements are found by identity, and one that is already gone is skipped. The popup forgets an
// element before it is erased, so it is never left holding a freed element.
void TFormLibrary::RemoveMoved(const std::vector<model::TLibElem*>& Taken) {
    for (model::TLibElem* elem : Taken) {
        const auto found = std::find_if(library_.Elems.begin(), library_.Elems.end(),
                                        [elem](const auto& owned) { return owned.get() == elem; });
        if (found == library_.Elems.end()) continue;
        if (PopupMenu.Subject() == elem) PopupMenu.ForgetSubject();
        library_.Elems.erase(found);
        library_.Saved = false;
    }
    RefreshList(true, false);
    EnableMainMenus();
}

// Moves each selected visible element into the trash library, closing any editor open on it first.
// i advances only past an element that is kept, because TakeElem takes the element at i out of
// this library. Nothing happens without a main window.
void TFormLibrary::DeleteSelected() {
    TFormquintaron* main = MainWindow();
    if (main == nullptr) return;
    model::TLibrary& trash = main->TrashLibrary();
    int i = 0;
    while (i <= library_.Count() - 1) {
        model::TLibElem& elem = library_.Elem(i);
        if (elem.Selected && Visible(elem)) {
            if (elem.EditorOpen && elem.Editor != nullptr) elem.Editor->CloseByOwner();
            trash.TakeElem(library_, i);
            main->SecchioPieno();
            library_.Saved = false;
        } else {
            ++i;
        }
    }
}

void TFormLibrary::SpeedDeleteClick() {
    DeleteSelected();
    RefreshList(true, false);
    // The trash window, when open and not this one, lists what just arrived.
    if (TFormquintaron* main = MainWindow())
        if (main->TrashWindow != nullptr && main->TrashWindow != this)
            main->TrashWindow->RefreshList(true, false);
    EnableMainMenus();
}

void TFormLibrary::EmptyClick() {
    // Anything but Yes leaves the library untouched. Yes removes every element, masked ones too,
    // and clears the comment.
    if (model::MessageDlg("Are You Sure ?", model::TMsgDlgType::mtConfirmation,
                          model::mbYes | model::mbNo) != model::mrYes)
        return;
    library_.Elems.clear();
    library_.Comment.Clear();
    library_.Saved = false;
    DrawGrid.SetRowCount(0);
    DrawGrid.Invalidate();
    EnableMainMenus();
}

void TFormLibrary::UnmaskClick() {
    // Every type becomes visible again; the order is not changed.
    for (forms::TSpeedButton* button : maskButtons_)
        button->SetDown(false);
    RefreshList(false, false);
}

void TFormLibrary::TransmetClick() {
    const std::vector<model::TLibElem*> selected = SelectedVisible();
    // Nothing is sent when no row is chosen or MIDI is not ready.
    if (selected.empty() || !model::MidiReady()) return;
    for (model::TLibElem* elem : selected)
        elem->Transmit(false);
}

void TFormLibrary::ReceiveClick() {
    const std::vector<model::TLibElem*> selected = SelectedVisible();
    // Receives the chosen rows in order and repaints after each. It stops at the first transfer
    // that is not done, or when there is no transfer window to ask.
    if (selected.empty() || !model::MidiReady()) return;
    for (model::TLibElem* elem : selected) {
        elem->Receive(false);
        DrawGrid.Repaint();
        model::TUiServices* ui = model::UiServices();
        model::TTransferWindow* window = ui != nullptr ? ui->TransferWindow() : nullptr;
        if (window == nullptr || !window->Done()) break;
    }
}

void TFormLibrary::PrintClick() {
    const std::vector<model::TLibElem*> selected = SelectedVisible();
    // The print job is begun and ended even when no row is chosen. Each element prints at y, which
    // starts at the page top.
    model::PrintBegin(&library_);
    int y = model::PrintPageTop;
    for (model::TLibElem* elem : selected)
        elem->Print(y, false);
    model::PrintEnd();
}

// Only patches count, and collection stops at three: a third patch is enough to show the selection
// is not exactly two.
void TFormLibrary::MorphClick() {
    std::vector<model::TPatch*> patches;
    for (model::TLibElem* elem : SelectedVisible()) {
        if (elem->Type != model::etPatch) continue;
        patches.push_back(static_cast<model::TPatch*>(elem));
        if (patches.size() == 3) break;
    }
    if (patches.size() != 2) {
        model::MessageDlg(MorphError, model::TMsgDlgType::mtError, model::mbOK);
        return;
    }
    MorphPatches(*patches[0], *patches[1], *this);
}

// Other selected types are ignored. Exactly one patch bank must remain, and the random dialog is
// then given that bank and this window before it opens.
void TFormLibrary::RandomClick() {
    std::vector<model::TPatchBank*> banks;
    for (model::TLibElem* elem : SelectedVisible())
        if (elem->Type == model::etPatchBank)
            banks.push_back(static_cast<model::TPatchBank*>(elem));
    if (banks.size() != 1) {
        model::MessageDlg(RandomError, model::TMsgDlgType::mtError, model::mbOK);
        return;
    }
    TFormRandom* random = FormRandom();
    if (random == nullptr) return;
    random->SourceBank = banks.front();
    random->LibraryWindow = this;
    random->ShowModal();
}

void TFormLibrary::CommentClick() {
    // Only a change the dialog reports makes a saved library unsaved; no date is stamped.
    const bool changed = EditComment(library_.Comment);
    // For example, a saved library whose comment changed becomes unsaved; an unsaved library stays
    // unsaved either way.
    library_.Saved = library_.Saved && !changed;
    EnableMainMenus();
}

void TFormLibrary::HelpClick() {
    // The button asks for the library's topic in either mode; F1 in the trash gets the trash's.
    forms::Application().HelpContext(HelpLibrary);
}

// The element popup.

void TFormLibrary::DeleteClick() {
    // Unlike Delete Selected, the popup's element is erased outright rather than moved to the
    // trash.
    model::TLibElem* subject = PopupMenu.Subject();
    if (subject == nullptr) return;
    const auto found = std::find_if(library_.Elems.begin(), library_.Elems.end(),
                                    [subject](const auto& elem) { return elem.get() == subject; });
    // Forgotten before the search, so the popup never keeps a subject, even one already removed.
    PopupMenu.ForgetSubject();
    if (found == library_.Elems.end()) return;
    library_.Elems.erase(found);
    // As Delete Selected does: the library changed.
    library_.Saved = false;
    RefreshList(true, true);
}

// Closing.

void TFormLibrary::FormClose(forms::TObject*, forms::TCloseAction& Action) {
    // The close itself never frees the window: each path either returns with the window open or
    // calls Release.
    Action = forms::caNone;
    // Saved in both modes, before any prompt can cancel the close.
    library_.SaveEditorPosition();
    if (trashMode_) {
        Detach();
        Release();
        if (TFormquintaron* main = MainWindow()) main->TrashClosed();
        return;
    }
    // An unsaved library asks first: No discards the changes, and Cancel or a closed dialog keeps
    // the window open.
    if (!library_.Saved) {
        switch (model::MessageDlg(library_.GetName() + " Was Not Saved, Save It ?",
                                  model::TMsgDlgType::mtInformation,
                                  model::mbYes | model::mbNo | model::mbCancel)) {
        case model::mrYes:
            // A save that was cancelled or failed keeps the window and the library whole, and
            // stops a shut-down as Cancel does.
            if (!library_.SaveFile(false)) {
                model::AppState()->CloseCancelled = true;
                return;
            }
            break;
        case model::mrNo:
            break;
        default:
            model::AppState()->CloseCancelled = true;
            return;
        }
    }
    Detach();
    owned_.reset();
    // With the library freed, the destructor's Detach returns at once.
    libraryGone_ = true;
    Release();
    EnableMainMenus();
}

} // namespace app
