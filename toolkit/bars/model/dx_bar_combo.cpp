/*
 * Implements the combo bar items' behaviour: TCustomdxBarCombo opens a window that
 * OnGetDropDownWindow supplies at a screen point, flipping it above or to the left of the control
 * when there is more room there. TdxBarCustomCombo supplies its own list box, FList, when no
 * window is given. It fills and sizes FList in PrepareDropDownWindow and keeps it in step with
 * typed text through CurChange and SynchronizeList. Rows are drawn through OnDrawItem or the
 * manager's frame painter on GetItemCanvas. FEditorCanvas and FDrawingInEditor are set only while
 * DrawEditorArea runs, and ItemsChanged marks the painter's copy of the entries stale until
 * PaintedCombo rebuilds it.
 */
#include "toolkit/bars/model/dx_bar_combo.h"

#include "toolkit/bars/model/dx_bar_drop_down_list_box.h"
#include "toolkit/bars/model/dx_bar_frame_painter.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/model/dx_bar_window_item_control.h"
#include "toolkit/bars/model/dx_bar_window_services.h"
#include "toolkit/base/cx_controls_routines.h"
#include "toolkit/base/object_links.h"

#include "platform/core/filer.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/win/input_state.h"
#include "platform/win/window.h"

#include <algorithm>
#include <cctype>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {

// The cast to unsigned char keeps std::tolower defined for characters with the high bit set.
char Lower(char C) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
}

// Case-insensitive equality: "Abc" and "aBC" match, while strings of different lengths never do.
bool SameText(const std::string& A, const std::string& B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(),
                                              [](char X, char Y) { return Lower(X) == Lower(Y); });
}

} // namespace

// The class record is built on the first call, with TdxBarEdit's record as its parent.
const pc::TComponentClass& TCustomdxBarCombo::ClassRef() {
    static const pc::TComponentClass cls(
        "TCustomdxBarCombo", &TdxBarEdit::ClassRef(),
        pc::ConstructorOf<TCustomdxBarCombo, pc::TComponent, pc::TComponent*>());
    return cls;
}

const pc::TComponentClass& TdxBarCustomCombo::ClassRef() {
    static const pc::TComponentClass cls(
        "TdxBarCustomCombo", &TCustomdxBarCombo::ClassRef(),
        pc::ConstructorOf<TdxBarCustomCombo, pc::TComponent, pc::TComponent*>());
    return cls;
}

const pc::TComponentClass& TdxBarCombo::ClassRef() {
    static const pc::TComponentClass cls(
        "TdxBarCombo", &TdxBarCustomCombo::ClassRef(),
        pc::ConstructorOf<TdxBarCombo, pc::TComponent, pc::TComponent*>());
    return cls;
}

// ---- TCustomdxBarCombo ----

bool TCustomdxBarCombo::GetDroppedDown() const {
    TdxBarWindowItemControl* Control = ActiveEditorControl();
    return Control && Control->IsComboControl() && Control->IsDroppedDown();
}

bool TCustomdxBarCombo::CheckKeyForDropDownWindow(std::uint16_t Key, pf::TShiftState Shift) {
    // By default navigation keys such as VK_DOWN go to the window, and Escape, Enter and Tab stay
    // with the editor; the handler sees this default in Accept and may overwrite it.
    bool Accept = Key != pw::VK_ESCAPE && Key != pw::VK_RETURN && Key != pw::VK_TAB;
    if (OnCheckKeyForDropDownWindow) OnCheckKeyForDropDownWindow(this, Key, Shift, Accept);
    return Accept;
}

pc::HWND TCustomdxBarCombo::GetDropDownWindow() {
    // Stays NullHWnd unless the handler assigns a window.
    pc::HWND Window{};
    if (OnGetDropDownWindow) OnGetDropDownWindow(this, Window);
    return Window;
}

void TCustomdxBarCombo::DropDown(int X, int Y) {
    // OnDropDown fires even when no window follows.
    if (OnDropDown) OnDropDown(this);
    const pc::HWND Window = GetDropDownWindow();
    if (Window == pc::NullHWnd) return;
    // Preparing comes before GetWindowRect, so W and H are the size just set; TdxBarCustomCombo
    // resizes its list there.
    PrepareDropDownWindow();
    pg::TRect Bounds{};
    pw::GetWindowRect(Window, &Bounds);
    const int W = Bounds.Width(), H = Bounds.Height();
    // Without an active editor control, the control's size counts as zero and the layout as
    // horizontal.
    int ControlWidth = 0, ControlHeight = 0;
    bool Horizontal = true;
    if (TdxBarWindowItemControl* Control = ActiveEditorControl()) {
        const pg::TRect R = Control->GetScreenRect();
        ControlWidth = R.Width();
        ControlHeight = R.Height();
        Horizontal = Control->InHorizontalToolbar();
    }
    const pg::TRect Area = toolkit::base::cxGetWorkAreaFromPoint({X, Y});
    // Example of the flip: with a work area from 0 to 1080, Y 1000, H 300 and ControlHeight 22,
    // the room below is 80 and the room above is 978, so Y becomes 1000 - 322 = 678.
    if (Horizontal) {
        // With Area.Right 1920, X 1800 and W 200, X becomes 1720 so the window ends at the work
        // area's edge.
        if (X + W > Area.Right) X = Area.Right - W;
        // Above the control only where there is more room than below it.
        if (Y + H > Area.Bottom && Area.Bottom - Y < Y - ControlHeight - Area.Top)
            Y -= ControlHeight + H;
    } else {
        // In a vertical bar the window moves to the left of the control when the left side has
        // more room; the shift of W + ControlWidth carries it past the control itself.
        if (X + W > Area.Right && Area.Right - X < X - ControlWidth - Area.Left)
            X -= W + ControlWidth;
        if (Y + H > Area.Bottom) Y = Area.Bottom - H;
    }
    // These clamps come last, so the top-left corner always stays on the work area, even if the
    // window then runs past the right or bottom edge.
    X = std::max(X, Area.Left);
    Y = std::max(Y, Area.Top);
    // This only moves the window: size and z-order are kept, and it is not activated, so focus
    // stays in the editor.
    pw::SetWindowPos(Window, pc::NullHWnd, X, Y, 0, 0,
                     pw::SWP_NOSIZE | pw::SWP_NOZORDER | pw::SWP_NOACTIVATE);
    pw::ShowWindow(Window, pw::SW_SHOWNA);
    AfterDropDown();
}

void TCustomdxBarCombo::CloseUp() {
    // The window is hidden only if there is one, but OnCloseUp fires either way.
    if (const pc::HWND Window = GetDropDownWindow(); Window != pc::NullHWnd)
        pw::ShowWindow(Window, pw::SW_HIDE);
    if (OnCloseUp) OnCloseUp(this);
}

// ---- TdxBarCustomCombo ----

TdxBarCustomCombo::TdxBarCustomCombo(pc::TComponent* AOwner)
    : TCustomdxBarCombo(AOwner), FList(std::make_unique<TdxBarDropDownListBox>(nullptr, *this)) {
    // Every change to the entries goes through ItemsChanged.
    FItems.OnChange = [this] { ItemsChanged(); };
}

TdxBarCustomCombo::~TdxBarCustomCombo() {
    // The list, which holds a reference to this combo, is destroyed here while every member and
    // base is still alive.
    FList.reset();
}

void TdxBarCustomCombo::ItemsChanged() {
    // PaintedCombo rebuilds its copy of the entries on its next call.
    FPaintedEntriesStale = true;
    // A selection that still falls among the entries only repaints. With 5 entries and index 4,
    // removing one entry leaves 4 entries, so the selection drops to -1 and the text is cleared.
    if (FItemIndex < FItems.Count())
        RepaintControls();
    else
        SetItemIndex(-1);
}

void TdxBarCustomCombo::SetItemIndex(int Value) {
    if (Value == FItemIndex) return;
    // An index past the end, such as 10 with 3 entries, becomes -1.
    if (Value < 0 || Value >= FItems.Count()) Value = -1;
    FItemIndex = Value;
    const std::string NewText = Value >= 0 ? FItems[Value] : std::string();
    // When the text already equals the entry, no text is stored, so the combo repaints and calls
    // Change itself to report the new index.
    if (Text() == NewText) {
        RepaintControls();
        // The change handler may free the combo (with the form that holds its manager).
        auto Link = toolkit::base::cxAddObjectLink(this);
        Change();
        // Ref is null once the combo has been freed, and then nothing more is touched.
        if (Link->Ref) RepaintControls();
    } else {
        // Stores through TdxBarEdit's SetText, which skips this class's override and its second
        // lookup of the entry.
        TdxBarEdit::SetText(NewText);
    }
}

void TdxBarCustomCombo::SetSorted(bool Value) {
    if (Value == FItems.Sorted()) return;
    FItems.SetSorted(Value);
    // The chosen entry may have moved: a caller hears of its new place as of any other choice.
    SetItemIndex(FItems.IndexOf(Text()));
}

void TdxBarCustomCombo::SetText(const std::string& Value) {
    // The lookup is skipped when the current entry already equals Value exactly.
    if (!(FItemIndex >= 0 && FItemIndex < FItems.Count() && FItems[FItemIndex] == Value)) {
        // The entry's change handler may free the combo (with the form that holds its manager).
        auto Link = toolkit::base::cxAddObjectLink(this);
        SetItemIndex(FItems.IndexOf(Value));
        // If the combo was freed, none of its members are touched.
        if (!Link->Ref) return;
    }
    TdxBarEdit::SetText(Value);
}

// Example: with entries "apple", "Apricot" and "apricots" and Typed "apr", "apple" first sets Best
// to 2. "Apricot" then reaches 3, which equals Typed's length, so the loop stops and returns 1. An
// empty Typed returns -1.
int TdxBarCustomCombo::FindPrefix(const std::string& Typed) const {
    std::size_t Best = 0;
    int BestIndex = -1;
    for (int I = 0; I < FItems.Count(); ++I) {
        const std::string& Entry = FItems[I];
        std::size_t L = 0;
        // An entry must match the first Best characters to beat the current best; otherwise it is
        // skipped.
        while (L < Best && L < Entry.size() && Lower(Entry[L]) == Lower(Typed[L]))
            ++L;
        if (L < Best) continue;
        while (L < Typed.size() && L < Entry.size() && Lower(Entry[L]) == Lower(Typed[L]))
            ++L;
        // Only a strictly longer match wins, so on a tie the earlier entry is kept.
        if (L > Best) {
            Best = L;
            BestIndex = I;
        }
        // A match of the whole of Typed cannot be beaten, so the search stops.
        if (Best == Typed.size() && BestIndex == I) break;
    }
    return BestIndex;
}

// The list lights the entry the text names (whatever its case); an entry the text only begins
// goes to the top of the list unlit.
void TdxBarCustomCombo::SynchronizeList(const std::string& Typed, int Index) {
    // Because SameText ignores case, typing "APPLE" lights the entry "apple".
    if (Index >= 0 && Index < FItems.Count() && SameText(FItems[Index], Typed)) {
        FList->SetItemIndex(Index);
        return;
    }
    FList->SetItemIndex(-1);
    // With Index -1 the list keeps its scroll position.
    if (Index >= 0) FList->SetTopIndex(Index);
}

void TdxBarCustomCombo::CurChange() {
    TCustomdxBarCombo::CurChange();
    TdxBarWindowItemControl* Control = ActiveEditorControl();
    if (Control == nullptr || !Control->IsComboControl()) return;
    const std::string Typed = Control->GetCurText();
    int Index = Control->GetListIndex();
    // The control's index is kept only if its entry equals the text exactly, case included.
    // Otherwise the prefix search picks it, so the index may point at an entry the text only
    // begins.
    if (!(Index >= 0 && Index < FItems.Count() && FItems[Index] == Typed))
        Index = FindPrefix(Typed);
    Control->SetListIndex(Index);
    if (Control->IsDroppedDown()) SynchronizeList(Typed, Index);
}

bool TdxBarCustomCombo::CheckKeyForDropDownWindow(std::uint16_t Key, pf::TShiftState Shift) {
    // The base is not called, so OnCheckKeyForDropDownWindow is never asked here.
    const bool Plain = (Shift & (pf::ssShift | pf::ssAlt | pf::ssCtrl)) == 0;
    return Plain &&
           (Key == pw::VK_UP || Key == pw::VK_DOWN || Key == pw::VK_PRIOR || Key == pw::VK_NEXT);
}

pc::HWND TdxBarCustomCombo::GetDropDownWindow() {
    const pc::HWND Window = TCustomdxBarCombo::GetDropDownWindow();
    return Window != pc::NullHWnd ? Window : FList->Handle();
}

void TdxBarCustomCombo::PrepareDropDownWindow() {
    FList->Items().Clear();
    FList->Items().Assign(FItems.List());
    const int Width = GetDropDownWidth();
    // Starts from 4 and adds each shown row's height: with DropDownCount 8, 20 entries and
    // 16-pixel rows, the height is 4 + 8 × 16 = 132, while 3 entries give 52.
    int Height = 4;
    for (int I = 0; I < std::min(FItems.Count(), DropDownCount); ++I) {
        int RowHeight = 0;
        MeasureItemHeight(I, RowHeight);
        Height += RowHeight;
    }
    // Only the size is set here; the base DropDown places the list afterwards.
    pw::SetWindowPos(FList->Handle(), pc::NullHWnd, 0, 0, Width, Height,
                     pw::SWP_NOMOVE | pw::SWP_NOZORDER | pw::SWP_NOACTIVATE);
}

void TdxBarCustomCombo::DropDown(int X, int Y) {
    TdxBarWindowItemControl* Control = ActiveEditorControl();
    // The parent is set before the base DropDown prepares and places the list.
    FList->SetParentWindow(Control ? Control->BarWindowHandle() : pc::NullHWnd);
    // OnDropDown, called inside the base DropDown, may free the combo.
    auto Alive = toolkit::base::cxAddObjectLink(this);
    TCustomdxBarCombo::DropDown(X, Y);
    if (Alive->Ref == nullptr) return;
    // The control is read again because the handlers may have changed it.
    Control = ActiveEditorControl();
    if (Control && Control->IsComboControl())
        SynchronizeList(Control->GetCurText(), Control->GetListIndex());
    else
        SynchronizeList(Text(), FItemIndex);
}

void TdxBarCustomCombo::AfterDropDown() {
    TCustomdxBarCombo::AfterDropDown();
    if (IsPrimaryMouseButtonDown()) FList->CaptureAtDropDown();
}

void TdxBarCustomCombo::CloseUp() {
    TCustomdxBarCombo::CloseUp();
    // The list is detached from the bar window only after it has been hidden.
    FList->SetParentWindow(pc::NullHWnd);
}

void TdxBarCustomCombo::DrawEditorArea(pg::TCanvas& Canvas, const TRect& R,
                                       TdxBarItemControl* LinkControl) {
    // While a control is editing, its own list index is drawn rather than FItemIndex.
    int Index = FItemIndex;
    if (TdxBarWindowItemControl* Editor = EditingControl(LinkControl))
        Index = Editor->GetListIndex();
    // The guard clears the editor canvas and flag even if DrawItem throws, so later measuring goes
    // back to the list's canvas.
    struct EditorDrawing {
        TdxBarCustomCombo& Combo;
        ~EditorDrawing() {
            Combo.FEditorCanvas = nullptr;
            Combo.FDrawingInEditor = false;
        }
    } Drawing{*this};
    FEditorCanvas = &Canvas;
    FDrawingInEditor = true;
    // The editor area is the edit's own colour under the entry: some painters write the
    // entry's text alone.
    Canvas.FillRect(R);
    // The editor row is drawn with an empty state, so it never gets a focus rectangle.
    DrawItem(Index, R, 0);
}

void TdxBarCustomCombo::DrawItem(int Index, const TRect& Rect, pf::TOwnerDrawState State) {
    // OnDrawItem replaces the painter entirely; the focus rectangle below is drawn either way.
    if (OnDrawItem)
        OnDrawItem(this, Index, Rect, State);
    else if (TdxBarManager* Manager = BarManager())
        Manager->FramePainter().DrawComboListItem(PaintedCombo(), GetItemCanvas(), Index, Rect,
                                                  FDrawingInEditor ? 1 : 0);
    if (State & pf::odFocused) GetItemCanvas().DrawFocusRect(Rect);
}

pg::TCanvas& TdxBarCustomCombo::GetItemCanvas() {
    return FEditorCanvas ? *FEditorCanvas : FList->Canvas();
}

pg::TSize TdxBarCustomCombo::ItemTextExtent(const std::string& Text) {
    pg::TCanvas& Canvas = GetItemCanvas();
    // While drawing, the canvas already has a context and measures directly.
    if (Canvas.HandleAllocated()) return Canvas.TextExtent(Text);
    // Outside drawing the list's canvas has no context: a screen one measures in its font.
    const pg::HDC DC = pg::CreateCompatibleDC(pg::NullDC);
    Canvas.SetHandle(DC);
    Canvas.Font().Assign(FList->Font());
    const pg::TSize Size = Canvas.TextExtent(Text);
    // The handle is detached before DeleteDC, so the canvas is not left holding a deleted context.
    Canvas.SetHandle(pg::NullDC);
    pg::DeleteDC(DC);
    return Size;
}

int TdxBarCustomCombo::GetDropDownWidth() {
    // A width of 0 or less means the width is computed.
    if (DropDownWidth >= 1) return DropDownWidth;
    int Width = 0;
    if (TdxBarWindowItemControl* Control = ActiveEditorControl())
        Width = Control->GetScreenRect().Width() - Control->GetDropDownButtonWidth() - 4;
    const bool Scrolls = FItems.Count() > DropDownCount;
    const int ScrollBarWidth = pg::GetSystemMetrics(pg::SM_CXVSCROLL);
    // Example: a 150-pixel control with a 16-pixel button gives 130, then 113 after a 17-pixel
    // scroll bar. A 140-pixel widest entry raises this to 140, and the two additions below give
    // 161. With narrower entries the result is back at 150 - 16.
    if (Scrolls) Width -= ScrollBarWidth;
    for (int I = 0; I < FItems.Count(); ++I) {
        int EntryWidth = 0;
        MeasureItemWidth(I, EntryWidth);
        Width = std::max(Width, EntryWidth);
    }
    Width += 4;
    if (Scrolls) Width += ScrollBarWidth;
    return Width;
}

void TdxBarCustomCombo::MeasureItemHeight(int Index, int& Height) {
    // The handler may change the height of each row in turn.
    Height = ItemHeight >= 1 ? ItemHeight : ItemTextExtent("Qq").cy;
    if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TdxBarCustomCombo::MeasureItemWidth(int Index, int& Width) {
    Width = ItemTextExtent(FItems[Index]).cx + 2;
}

const TdxBarItemControlState& TdxBarCustomCombo::PaintedCombo() {
    // The entries are copied only after ItemsChanged; the other fields are refreshed on every
    // call.
    if (FPaintedEntriesStale) {
        FPainted.Entries.clear();
        for (int I = 0; I < FItems.Count(); ++I)
            FPainted.Entries.push_back(FItems[I]);
        FPaintedEntriesStale = false;
    }
    FPainted.Item = this;
    FPainted.Link = GetActiveLink();
    FPainted.Text = Text();
    FPainted.ItemIndex = FItemIndex;
    return FPainted;
}

// --- Form streams ---

void TCustomdxBarCombo::DefinePublishedProperties(pc::TFiler& Filer) {
    TdxBarEdit::DefinePublishedProperties(Filer);
    // ShowEditor is written only when false.
    Filer.DefineBoolean(
        "ShowEditor", ShowEditor, [this](bool Value) { ShowEditor = Value; }, !ShowEditor);
}

void TdxBarCustomCombo::DefinePublishedProperties(pc::TFiler& Filer) {
    TCustomdxBarCombo::DefinePublishedProperties(Filer);
    // DropDownCount is written only when it differs from 8, and DropDownWidth only when it is not
    // 0.
    Filer.DefineInteger(
        "DropDownCount", DropDownCount, [this](std::int32_t Value) { DropDownCount = Value; },
        DropDownCount != 8);
    Filer.DefineInteger(
        "DropDownWidth", DropDownWidth, [this](std::int32_t Value) { DropDownWidth = Value; },
        DropDownWidth != 0);
}

void TdxBarCombo::DefinePublishedProperties(pc::TFiler& Filer) {
    TdxBarCustomCombo::DefinePublishedProperties(Filer);
    Filer.DefineInteger(
        "ItemHeight", ItemHeight, [this](std::int32_t Value) { ItemHeight = Value; },
        ItemHeight != 0);
    // Items is read before Sorted and ItemIndex. Sorted's setter picks an index from the text, and
    // the stored ItemIndex, read last, overrides it.
    pf::DefineStringsProperty(Filer, "Items", Items(), Items().Count() > 0);
    Filer.DefineBoolean(
        "Sorted", Sorted(), [this](bool Value) { SetSorted(Value); }, Sorted());
    Filer.DefineInteger(
        "ItemIndex", ItemIndex(), [this](std::int32_t Value) { SetItemIndex(Value); },
        ItemIndex() != -1);
}

void TCustomdxBarCombo::ClearEventHandlers() {
    // The base handlers are cleared first; the subclass adds its drawing events below.
    TdxBarEdit::ClearEventHandlers();
    OnCheckKeyForDropDownWindow = nullptr;
    OnCloseUp = nullptr;
    OnDropDown = nullptr;
    OnGetDropDownWindow = nullptr;
}

void TdxBarCustomCombo::ClearEventHandlers() {
    TCustomdxBarCombo::ClearEventHandlers();
    OnDrawItem = nullptr;
    OnMeasureItem = nullptr;
}

} // namespace toolkit::bars
