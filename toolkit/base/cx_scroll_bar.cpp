/*
 * Lays out and runs a scroll bar drawn by the look-and-feel painters. cxCalculateScrollBarRects
 * turns the bounds, range, page and position into button, thumb and page rectangles;
 * TcxScrollBarViewInfo feeds it from the bar and lets a thumb drag move the thumb rectangle
 * without changing the position. TcxScrollBar turns presses, drags, timer ticks and window
 * messages into scroll codes, and each goes through ScrollBy, where the OnScroll handler may
 * change the position or free the bar. A false result from ScrollBy or EndScroll means the bar is
 * gone, and its callers then return without touching a member. Ranges and positions are reckoned
 * in 64 bits and held back to int.
 */
#include "toolkit/base/cx_scroll_bar.h"

#include "toolkit/base/core_routines.h"
#include "toolkit/base/cx_bitmap.h"
#include "toolkit/base/cx_lf_painter_standard.h"
#include "toolkit/base/cx_look_and_feel_painters.h"
#include "toolkit/base/cx_timer.h"
#include "toolkit/base/object_links.h"
#include "toolkit/base/theme_manager.h"

#include "platform/forms/forms.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/colors.h"
#include "platform/win/input_state.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace toolkit::base {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {

// The delay before a held button or page first repeats; the first timer tick switches to
// cxScrollBarRepeat for every repeat after it.
constexpr std::uint32_t cxScrollBarInitialRepeat = 400;
constexpr std::uint32_t cxScrollBarRepeat = 60;
// How far a thumb drag may stray from the bar before the thumb snaps back.
constexpr int cxTrackingLimitAcross = 136;
// Used as InflateRect margins on the client rect: a horizontal bar allows 34 pixels left and right
// and 136 above and below, and a vertical bar the same turned.
constexpr int cxTrackingLimitAlong = 34;

// A rectangle along the bar from Start to End (track coordinates along it).
TRect AlongBar(const TRect& B, bool Horizontal, int Start, int End) {
    return Horizontal ? TRect{Start, B.Top, End, B.Bottom} : TRect{B.Left, Start, B.Right, End};
}

// MulDiv over 64 bits (rounded half away from zero; -1 for a zero Denominator): a range as wide
// as an int holds is one longer than an int can count.
std::int64_t MulDiv64(std::int64_t Number, std::int64_t Numerator, std::int64_t Denominator) {
    if (Denominator == 0) return -1;
    const std::int64_t Product = Number * Numerator;
    const std::int64_t AbsProduct = Product < 0 ? -Product : Product;
    const std::int64_t AbsDenominator = Denominator < 0 ? -Denominator : Denominator;
    // Rounds half away from zero: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 * 1 / 2 gives -4.
    const std::int64_t Result = (AbsProduct + AbsDenominator / 2) / AbsDenominator;
    return (Product < 0) != (Denominator < 0) ? -Result : Result;
}

// A length or position reckoned in 64 bits, held to what an int holds.
int ClampToInt(std::int64_t Value) {
    return static_cast<int>(std::clamp<std::int64_t>(Value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

TcxScrollBarRects cxCalculateScrollBarRects(const TcxScrollBarGeometryParams& P) {
    const bool H = P.Horizontal;
    const int Start = H ? P.Bounds.Left : P.Bounds.Top;
    const int End = H ? P.Bounds.Right : P.Bounds.Bottom;
    // Buttons keep their full length only while both fit: a 20-pixel bar with 17-pixel buttons
    // gets two 10-pixel buttons and a zero-length track.
    const int Button = std::min(P.ButtonSize, (End - Start) / 2);
    TcxScrollBarRects R;
    R.FirstButton = AlongBar(P.Bounds, H, Start, Start + Button);
    R.SecondButton = AlongBar(P.Bounds, H, End - Button, End);
    const int TrackStart = Start + Button;
    const int Track = std::max(0, End - Button - TrackStart);
    // Max - Min over the whole int range does not fit an int, so both differences are taken in 64
    // bits.
    const std::int64_t Range = std::int64_t{P.Max} - P.Min;
    const std::int64_t FromMin = std::int64_t{P.Position} - P.Min;

    int Thumb = 0;
    int Offset = 0;
    // A disabled bar or an empty range gets only the two buttons; the thumb and page rects stay
    // empty.
    bool HasThumb = P.Enabled && Range != 0;
    if (P.PageSize > 0) {
        // The thumb is the page's share of the Range + 1 positions. Example: horizontal bounds
        // 0..121 with 17-pixel buttons give TrackStart 17 and Track 87; Min 0, Max 99 and PageSize
        // 10 give 10 * 87 / 100 = 8.7, rounded to 9, unless MinThumbSize is larger.
        Thumb = std::max(std::min(Track, ClampToInt(MulDiv64(P.PageSize, Track, Range + 1))),
                         P.MinThumbSize);
        HasThumb = HasThumb && Track >= P.MinThumbSize;
        // Rest counts the positions the page's first line can take past Min: 99 - 9 = 90 in the
        // example, so position 45 puts the thumb (87 - 9) * 45 / 90 = 39 pixels in, at 56..65, and
        // any position from 90 on puts it at the track's end.
        const std::int64_t Rest = Range - (P.PageSize - 1);
        if (Rest > 0 && Track > Thumb)
            Offset = ClampToInt(MulDiv64(Track - Thumb, std::min(FromMin, Rest), Rest));
    } else {
        // Without a page the thumb has the system's fixed thumb length and the whole Range maps
        // linearly onto the free track.
        Thumb = P.SystemThumbSize;
        HasThumb = HasThumb && Track >= Thumb;
        if (Range > 0 && Track > Thumb)
            Offset = ClampToInt(MulDiv64(Track - Thumb, FromMin, Range));
    }
    if (!HasThumb) return R;
    // Keeps a position below Min, or one past Max, from putting the thumb outside its track.
    Offset = std::clamp(Offset, 0, std::max(0, Track - Thumb));
    R.Thumb = AlongBar(P.Bounds, H, TrackStart + Offset, TrackStart + Offset + Thumb);
    R.FirstPage = AlongBar(P.Bounds, H, TrackStart, TrackStart + Offset);
    R.SecondPage = AlongBar(P.Bounds, H, TrackStart + Offset + Thumb, TrackStart + Track);
    return R;
}

// --- TcxScrollBarViewInfo ---

void TcxScrollBarViewInfo::Calculate() {
    TcxScrollBarGeometryParams P;
    P.Bounds = FScrollBar.ClientRect();
    P.Horizontal = FScrollBar.Kind() == sbHorizontal;
    P.Enabled = FScrollBar.Enabled();
    // The button length along the bar is the system's scroll-bar thickness metric for the bar's
    // kind.
    P.ButtonSize = pg::GetSystemMetrics(P.Horizontal ? pg::SM_CYHSCROLL : pg::SM_CXVSCROLL);
    P.SystemThumbSize = pg::GetSystemMetrics(P.Horizontal ? pg::SM_CXHTHUMB : pg::SM_CYVTHUMB);
    P.MinThumbSize = FMinThumbSize;
    P.Min = FScrollBar.Min();
    P.Max = FScrollBar.Max();
    P.PageSize = FScrollBar.PageSize();
    P.Position = FScrollBar.Position();
    FRects = cxCalculateScrollBarRects(P);
}

// The track's ends come from the button rects, so they stay right while a drag moves only the
// thumb rect.
int TcxScrollBarViewInfo::TrackStart() const {
    return FScrollBar.Kind() == sbHorizontal ? FRects.FirstButton.Right : FRects.FirstButton.Bottom;
}

int TcxScrollBarViewInfo::TrackLength() const {
    const int End =
        FScrollBar.Kind() == sbHorizontal ? FRects.SecondButton.Left : FRects.SecondButton.Top;
    return std::max(0, End - TrackStart());
}

int TcxScrollBarViewInfo::ThumbLength() const {
    return FScrollBar.Kind() == sbHorizontal ? FRects.Thumb.Width() : FRects.Thumb.Height();
}

// Meaningful only with a thumb; without one the thumb rect is empty.
int TcxScrollBarViewInfo::ThumbOffset() const {
    return (FScrollBar.Kind() == sbHorizontal ? FRects.Thumb.Left : FRects.Thumb.Top) -
           TrackStart();
}

// Moves the thumb and rebuilds both page rects without touching the position; the next Calculate
// puts them back where the position says.
void TcxScrollBarViewInfo::SetThumbOffset(int Offset) {
    if (!HasThumb()) return;
    const bool H = FScrollBar.Kind() == sbHorizontal;
    const TRect B = FScrollBar.ClientRect();
    const int Thumb = ThumbLength();
    const int Start = TrackStart();
    Offset = std::clamp(Offset, 0, std::max(0, TrackLength() - Thumb));
    FRects.Thumb = AlongBar(B, H, Start + Offset, Start + Offset + Thumb);
    FRects.FirstPage = AlongBar(B, H, Start, Start + Offset);
    FRects.SecondPage = AlongBar(B, H, Start + Offset + Thumb, Start + TrackLength());
}

// --- TcxScrollBar ---

TcxScrollBar::TcxScrollBar(pc::TComponent* AOwner)
    : pf::TCustomControl(AOwner), FLookAndFeel(std::make_unique<TcxLookAndFeel>(nullptr)),
      FThemeNotificator(std::make_unique<TdxThemeChangedNotificator>()),
      FTimer(std::make_unique<TcxTimer>(this)), FViewInfo(GetViewInfoClass()(*this)) {
    // Together with the swallowed WM_ERASEBKGND and the off-screen Paint, the opaque style keeps
    // the bar from flickering.
    controlStyle_ = pf::csCaptureMouse | pf::csOpaque;
    FTimer->SetEnabled(false);
    FTimer->SetInterval(cxScrollBarInitialRepeat);
    FTimer->SetOnTimer([this](pc::TObject*) { TimerTick(); });
    FLookAndFeel->OnChanged = [this](TcxLookAndFeel*, TcxLookAndFeelValues) {
        LookAndFeelChanged();
    };
    // A theme change rebuilds the painters' halftone bitmaps when their unit still lives, then
    // lays out the bar again and repaints the parent around it.
    FThemeNotificator->OnThemeChanged = [this] {
        if (TcxLookAndFeelPaintersUnit* Unit = cxLookAndFeelPaintersUnitAlive())
            Unit->RebuildHalftoneBitmaps();
        LookAndFeelChanged();
        if (parent_) parent_->Invalidate();
    };
    // Set before the first SetBounds, because SetBounds recalculates and that first layout needs
    // the painter's minimum thumb.
    FViewInfo->SetMinThumbSize(GetMinThumbSize());
    SetBounds(0, 0, 121, pg::GetSystemMetrics(pg::SM_CYHSCROLL));
}

// Clearing the links makes Link->Ref null in any ScrollBy or EndScroll still running for this bar,
// so they return false instead of touching freed members.
TcxScrollBar::~TcxScrollBar() {
    // A scroll handler may free its bar: the bar's own code, still running, learns it so.
    cxClearObjectLinks(this);
    // The timer's handler reaches this control; it stops before anything else goes.
    FTimer.reset();
}

TcxScrollBarViewInfoClass TcxScrollBar::GetViewInfoClass() {
    return
        [](TcxScrollBar& AScrollBar) { return std::make_unique<TcxScrollBarViewInfo>(AScrollBar); };
}

void TcxScrollBar::RecreateViewInfo() {
    FViewInfo = GetViewInfoClass()(*this);
    FViewInfo->SetMinThumbSize(GetMinThumbSize());
    Recalculate();
    Redraw();
}

TcxLookAndFeelPainterClass TcxScrollBar::Painter() const {
    TcxLookAndFeelPainterClass Result = FLookAndFeel->GetPainter(tcScrollBar);
    // A look and feel that gives no scroll-bar painter falls back to the standard painter.
    return Result ? Result : &TcxStandardLookAndFeelPainter::Instance();
}

void TcxScrollBar::SetKind(TScrollBarKind Value) {
    if (FKind == Value) return;
    FKind = Value;
    // A bar turned on its side keeps its size, turned.
    SetBounds(left_, top_, height_, width_);
    // SetBounds has already recalculated with the old kind's minimum thumb; this takes the new
    // kind's minimum and lays out again.
    FViewInfo->SetMinThumbSize(GetMinThumbSize());
    Recalculate();
    Redraw();
}

// Example: AMin -50, AMax 5, APageSize 10 passes, since the 55-wide range exceeds the page; AMin
// 0, AMax 5, APageSize 10 throws.
void TcxScrollBar::SetScrollParams(int AMin, int AMax, int APosition, int APageSize, bool ARedraw) {
    // Max below the page is refused only where the page is longer than the range too: a range
    // that begins below zero may end below its page and still have something to scroll.
    if (AMax < AMin || (AMax < APageSize && std::int64_t{AMax} - AMin < APageSize))
        throw pf::EInvalidOperation("Scrollbar property out of range");
    // The position is held to [AMin, AMax], not to the last page start; cxCalculateScrollBarRects
    // puts any position past Rest at the track's end.
    APosition = std::clamp(APosition, AMin, AMax);
    if (AMin == FMin && AMax == FMax && APageSize == FPageSize && APosition == FPosition) return;
    FMin = AMin;
    FMax = AMax;
    FPageSize = APageSize;
    const bool Moved = APosition != FPosition;
    FPosition = APosition;
    Recalculate();
    if (ARedraw) Redraw();
    // The notice comes last, after layout and redraw, so a handler sees the new state; only a
    // moved position gives it.
    if (Moved) Change();
}

void TcxScrollBar::SetEnabled(bool Value) {
    // Only disabling ends a scroll in progress; false from EndScroll means the bar was freed, so
    // nothing further is done.
    if (!Value && !EndScroll()) return;
    pf::TCustomControl::SetEnabled(Value);
    Recalculate();
    Redraw();
}

void TcxScrollBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    pf::TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    Recalculate();
}

// Buttons are tested before the thumb, and a bar without a thumb reports no part on its track, so
// pressing there does nothing.
TcxScrollBarPart TcxScrollBar::GetScrollBarPart(TPoint P) const {
    if (!pg::PtInRect(ClientRect(), P)) return sbpNone;
    const TcxScrollBarRects& R = FViewInfo->Rects();
    if (pg::PtInRect(R.FirstButton, P)) return sbpLineUp;
    if (pg::PtInRect(R.SecondButton, P)) return sbpLineDown;
    if (!FViewInfo->HasThumb()) return sbpNone;
    if (pg::PtInRect(R.Thumb, P)) return sbpThumbnail;
    if (pg::PtInRect(R.FirstPage, P)) return sbpPageUp;
    if (pg::PtInRect(R.SecondPage, P)) return sbpPageDown;
    return sbpNone;
}

bool TcxScrollBar::TimerRunning() const {
    return FTimer->Enabled();
}

void TcxScrollBar::Change() {
    // The control hears CM_CHANGED itself before the OnChange handler runs.
    Perform(pf::CM_CHANGED, 0, 0);
    if (OnChange) OnChange(this);
}

bool TcxScrollBar::IsHotTrack() const {
    return Painter()->IsButtonHotTrack();
}

void TcxScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) {
    if (OnScroll) OnScroll(this, ScrollCode, ScrollPos);
}

int TcxScrollBar::GetMinThumbSize() const {
    return Painter()->ScrollBarMinimalThumbSize(FKind == sbHorizontal);
}

int TcxScrollBar::ClampPosition(int APos) const {
    return std::clamp(APos, FMin, FMax);
}

// Returns false only when the bar was freed during a handler; true means it still lives, whether
// or not the position moved.
bool TcxScrollBar::ScrollBy(TScrollCode ACode, int APos) {
    auto Link = cxAddObjectLink(this);
    APos = ClampPosition(APos);
    Scroll(ACode, APos);
    if (!Link->Ref) return false;
    // The handler's position is held to the range again before it is used.
    APos = ClampPosition(APos);
    if (APos == FPosition) return true;
    // A tracked position is stored and redrawn without Change or Recalculate, so the thumb stays
    // where the drag put it; every other code goes through SetPosition.
    if (ACode == scTrack) {
        FPosition = APos;
        Redraw();
    } else {
        SetPosition(APos);
    }
    // SetPosition can run handlers too, so the link is checked again.
    return Link->Ref != nullptr;
}

// Example: at position INT_MAX - 5 with SmallChange 10, scLineDown asks for INT_MAX, which
// ScrollBy then holds to FMax.
bool TcxScrollBar::ScrollByCode(TScrollCode ACode) {
    // A change past either end of what an int holds is asked for as that end.
    std::int64_t Pos = FPosition;
    switch (ACode) {
    case scLineUp:
        Pos -= SmallChange;
        break;
    case scLineDown:
        Pos += SmallChange;
        break;
    case scPageUp:
        Pos -= LargeChange;
        break;
    case scPageDown:
        Pos += LargeChange;
        break;
    case scTop:
        Pos = FMin;
        break;
    case scBottom:
        Pos = FMax;
        break;
    // scTrack, scPosition and scEndScroll ask for the current position, leaving the handler to
    // move it.
    default:
        break;
    }
    return ScrollBy(ACode, ClampToInt(Pos));
}

bool TcxScrollBar::ScrollByPart(TcxScrollBarPart APart) {
    switch (APart) {
    case sbpLineUp:
        return ScrollByCode(scLineUp);
    case sbpLineDown:
        return ScrollByCode(scLineDown);
    case sbpPageUp:
        return ScrollByCode(scPageUp);
    case sbpPageDown:
        return ScrollByCode(scPageDown);
    default:
        // A part that does not repeat scrolls nothing and reports the bar alive.
        return true;
    }
}

bool TcxScrollBar::IsRepeatPart(TcxScrollBarPart APart) const {
    return APart == sbpLineUp || APart == sbpLineDown || APart == sbpPageUp || APart == sbpPageDown;
}

void TcxScrollBar::MouseDown(pf::TMouseButton Button, pf::TShiftState Shift, int X, int Y) {
    pf::TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != pf::mbLeft) return;
    const TcxScrollBarPart Part = GetScrollBarPart({X, Y});
    // A press outside every part records sbpNone, so later moves and the release do nothing to the
    // position.
    FPressedPart = Part;
    FHotPart = Part;
    if (Part == sbpThumbnail) {
        FDownPoint = {X, Y};
        FDownPosition = FPosition;
        FDownThumbOffset = FViewInfo->ThumbOffset();
        // A track notice at the current position lets the handler see the drag begin.
        if (!ScrollBy(scTrack, FPosition)) return;
    } else if (IsRepeatPart(Part)) {
        if (!ScrollByPart(Part)) return;
        // The interval is reset because a previous hold may have left the faster repeat in place.
        FTimer->SetInterval(cxScrollBarInitialRepeat);
        FTimer->SetEnabled(true);
    }
    // Shows the pressed state.
    Redraw();
}

void TcxScrollBar::MouseMove(pf::TShiftState Shift, int X, int Y) {
    pf::TCustomControl::MouseMove(Shift, X, Y);
    // While the thumb is dragged, the hot part is not followed.
    if (FPressedPart == sbpThumbnail) {
        ThumbDragTo({X, Y});
        return;
    }
    const TcxScrollBarPart Part = GetScrollBarPart({X, Y});
    // A held button or page pauses its repeat while the cursor is off it and resumes when the
    // cursor comes back.
    if (IsRepeatPart(FPressedPart)) FTimer->SetEnabled(Part == FPressedPart);
    if (Part != FHotPart) {
        FHotPart = Part;
        if (IsHotTrack()) Redraw();
    }
}

void TcxScrollBar::ThumbDragTo(TPoint P) {
    const bool H = FKind == sbHorizontal;
    TRect Limit = ClientRect();
    if (H)
        pg::InflateRect(Limit, cxTrackingLimitAlong, cxTrackingLimitAcross);
    else
        pg::InflateRect(Limit, cxTrackingLimitAcross, cxTrackingLimitAlong);
    if (!UnlimitedTracking && !pg::PtInRect(Limit, P)) {
        // As on a move, the handler finds the bar back where the drag began.
        FPosition = FDownPosition;
        if (!ScrollBy(scTrack, FDownPosition)) return;
        // FPosition was set before ScrollBy, so ScrollBy saw no change and drew nothing; the thumb
        // snaps back and is redrawn here.
        FViewInfo->SetThumbOffset(FDownThumbOffset);
        Redraw();
        return;
    }
    const int Free = FViewInfo->TrackLength() - FViewInfo->ThumbLength();
    // A thumb that fills its track has nowhere to go: the position stays.
    if (Free <= 0) return;
    // The thumb follows the cursor's move along the bar since the press; SetThumbOffset holds it
    // inside the track.
    FViewInfo->SetThumbOffset(FDownThumbOffset + (H ? P.X - FDownPoint.X : P.Y - FDownPoint.Y));
    const std::int64_t Span = std::int64_t{FMax} - FMin;
    // Maps the thumb offset back to a position: with Track 87, Thumb 9 and PageSize 10 over 0..99,
    // Free is 78 and Range 90, so offset 39 gives 39 * 90 / 78 = 45.
    const std::int64_t Range = FPageSize > 0 ? Span + 1 - FPageSize : Span;
    const int Pos =
        ClampPosition(ClampToInt(FMin + MulDiv64(FViewInfo->ThumbOffset(), Range, Free)));
    if (Pos != FPosition) {
        // The handler finds the bar where the thumb puts it; a position it gives still wins.
        FPosition = Pos;
        if (!ScrollBy(scTrack, Pos)) return;
    }
    Redraw();
}

void TcxScrollBar::MouseUp(pf::TMouseButton Button, pf::TShiftState Shift, int X, int Y) {
    pf::TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button == pf::mbLeft) EndScroll();
}

// Returns false when a handler freed the bar, true otherwise, including when nothing was pressed.
bool TcxScrollBar::EndScroll() {
    if (FPressedPart == sbpNone) return true;
    if (FPressedPart == sbpThumbnail) {
        // The drag stored each tracked position without a change notice: its end gives the one
        // notice, unless the scPosition handler moved the bar and so gave it already.
        const int Tracked = FPosition;
        if (!ScrollBy(scPosition, FPosition)) return false;
        // Example: a drag from 10 to 45 that the scPosition handler leaves at 45 gives one Change;
        // a drag back to 10 gives none.
        if (FPosition == Tracked && Tracked != FDownPosition) {
            auto Link = cxAddObjectLink(this);
            Change();
            if (!Link->Ref) return false;
        }
    }
    FTimer->SetEnabled(false);
    FPressedPart = sbpNone;
    FHotPart = sbpNone;
    // The end of a scroll is a code like any other: a position its handler gives is taken.
    if (!ScrollBy(scEndScroll, FPosition)) return false;
    // Recalculating moves the thumb from where the drag left it to where the final position puts
    // it.
    Recalculate();
    Redraw();
    return true;
}

void TcxScrollBar::TimerTick() {
    // A lost window, lost mouse capture or a press that is not a repeat part ends the scroll
    // instead of repeating.
    if (!HandleAllocated() || pw::GetCapture() != handle_ || !IsRepeatPart(FPressedPart)) {
        EndScroll();
        return;
    }
    if (FTimer->Interval() == cxScrollBarInitialRepeat) FTimer->SetInterval(cxScrollBarRepeat);
    if (!ScrollByPart(FPressedPart)) return;
    TPoint Cursor;
    pw::GetCursorPos(&Cursor);
    // Repeating stops once the cursor is off the pressed part, so holding a page stops when the
    // thumb reaches the cursor and the part under it changes.
    FTimer->SetEnabled(GetScrollBarPart(ScreenToClient(Cursor)) == FPressedPart);
}

void TcxScrollBar::LookAndFeelChanged() {
    FViewInfo->SetMinThumbSize(GetMinThumbSize());
    Recalculate();
    Redraw();
}

void TcxScrollBar::Recalculate() {
    FViewInfo->Recalculate();
}

void TcxScrollBar::Redraw() {
    // Without a window there is nothing to invalidate; the bar is painted when its window shows.
    if (HandleAllocated()) Invalidate();
}

TcxButtonState TcxScrollBar::PartState(TcxScrollBarPart APart) const {
    if (!Enabled()) return cxbsDisabled;
    // When the painter does not hot-track, the thumb always draws normal, even while pressed.
    if (APart == sbpThumbnail && !IsHotTrack()) return cxbsNormal;
    // A pressed part shows pressed only while the cursor is still over it.
    if (FPressedPart == APart && FHotPart == APart) return cxbsPressed;
    // A bar being designed follows no cursor.
    if (FPressedPart == sbpNone && FHotPart == APart && !(ComponentState() & pc::csDesigning))
        return cxbsHot;
    return cxbsNormal;
}

void TcxScrollBar::DrawPart(TcxCanvas& ACanvas, const TRect& R, TcxScrollBarPart APart,
                            TcxButtonState AState) {
    Painter()->DrawScrollBarPart(ACanvas, FKind == sbHorizontal, R, APart, AState);
}

void TcxScrollBar::DrawParts(TcxCanvas& ACanvas) {
    // Without a thumb the whole client area is first drawn as a normal page-up track, and the
    // buttons go over it.
    const TcxScrollBarRects& R = FViewInfo->Rects();
    // Without a thumb the track underlies everything; a disabled bar's arrows say it is off.
    if (!FViewInfo->HasThumb())
        DrawPart(ACanvas, ClientRect(), sbpPageUp, cxbsNormal);
    else
        DrawPart(ACanvas, R.Thumb, sbpThumbnail, PartState(sbpThumbnail));
    DrawPart(ACanvas, R.FirstButton, sbpLineUp, PartState(sbpLineUp));
    DrawPart(ACanvas, R.SecondButton, sbpLineDown, PartState(sbpLineDown));
    // A page is empty when the thumb touches that end of the track, and is then not drawn.
    if (!pg::IsRectEmpty(R.FirstPage))
        DrawPart(ACanvas, R.FirstPage, sbpPageUp, PartState(sbpPageUp));
    if (!pg::IsRectEmpty(R.SecondPage))
        DrawPart(ACanvas, R.SecondPage, sbpPageDown, PartState(sbpPageDown));
}

void TcxScrollBar::Paint() {
    const TRect R = ClientRect();
    if (pg::IsRectEmpty(R)) return;
    // All parts go onto a 32-bit off-screen bitmap and reach the window in one BitBlt, covering
    // every client pixel.
    TcxCustomBitmap Bitmap(R.Width(), R.Height(), pf32bit);
    DrawParts(Bitmap.cxCanvas());
    pg::BitBlt(Canvas().Handle(), 0, 0, R.Width(), R.Height(), Bitmap.Canvas().Handle(), 0, 0,
               pg::SRCCOPY);
}

void TcxScrollBar::WndProc(pc::TMessage& Message) {
    switch (Message.Msg) {
    case pw::WM_ERASEBKGND:
        // The background is never erased, since Paint covers the whole client area.
        Message.Result = 1;
        return;
    case pw::WM_CANCELMODE:
    case pf::CM_CANCELMODE:
        // A bar freed while ending the scroll must not pass the message on.
        if (!EndScroll()) return;
        break;
    case pf::CM_VISIBLECHANGED:
        // WParam 0 means the bar is being hidden, which ends any scroll in progress.
        if (Message.WParam == 0 && !EndScroll()) return;
        break;
    case pf::CN_HSCROLL:
    case pf::CN_VSCROLL:
        // What the bar's own window reports scrolls it as a press on its parts would.
        ScrollByCode(static_cast<TScrollCode>(Message.WParam & 0xFFFF));
        // The low word of WParam carries the scroll code; the message is handled here alone and
        // not passed on.
        return;
    case pf::CM_SYSCOLORCHANGE:
    case pf::CN_CTLCOLORSCROLLBAR:
        // New system colours rebuild the painters' halftone bitmaps before the message goes on.
        if (TcxLookAndFeelPaintersUnit* Unit = cxLookAndFeelPaintersUnitAlive())
            Unit->RebuildHalftoneBitmaps();
        break;
    case pf::CM_MOUSELEAVE:
        // While a part is pressed, the hot part is left for MouseMove and EndScroll to clear.
        if (FHotPart != sbpNone && FPressedPart == sbpNone) {
            FHotPart = sbpNone;
            if (IsHotTrack()) Redraw();
        }
        break;
    default:
        break;
    }
    pf::TCustomControl::WndProc(Message);
}

} // namespace toolkit::base
