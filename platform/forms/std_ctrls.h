#pragma once
// The class library's standard controls, drawn by us on our own windows so that hooks and
// messages see them as they see every other window: labels, group boxes, push buttons, check
// boxes and radio buttons, one-line and multi-line edits, list boxes and combo boxes.

#include "platform/forms/controls.h"
#include "platform/forms/frame_scroll_bar.h"
#include "platform/forms/frame_scroll_hold.h"
#include "platform/forms/strings.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::forms {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TFormBorderStyle { bsNoBorder, bsSingleBorder };

// Measures text in a font without a window.
gdi::TSize MeasureText(const TFont& font, const std::string& text);

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);

    // Sizes the label to its text whenever the text or the font changes (default on).
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    TAlignment Alignment = taLeftJustify;
    TTextLayout Layout = tlTop;
    bool WordWrap = false;
    bool ShowAccelChar = true;
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    // The control that the label's accelerator focuses.
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* value);
    // Where Paint lays the caption's text out, in client coordinates: it may run past the client
    // area (a caption wider than a label that does not size itself), where the painting cuts it.
    TRect TextRect() const;

    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void AdjustBounds();
    gdi::UINT DrawFormat() const;
    void Notification(TComponent* component, core::TOperation operation) override;

private:
    bool autoSize_ = true;
    bool transparent_ = false;
    TWinControl* focusControl_ = nullptr;
};

class TGroupBox : public TCustomControl {
public:
    explicit TGroupBox(TComponent* owner);

protected:
    void Paint() override;
};

class TButton : public TCustomControl {
public:
    explicit TButton(TComponent* owner);

    // Enter anywhere on the form clicks the default button, Esc the cancel button.
    bool Default = false;
    bool Cancel = false;
    // Put into the form's ModalResult after OnClick has run.
    int ModalResult = 0;

    void Click() override;
    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyUp(WORD& key, TShiftState shift) override;
    bool WantsKey(WORD key) const override;
    void DrawFace(const TRect& r, bool pressed);
    bool pressed_ = false;
    bool spaceDown_ = false;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TCustomControl {
public:
    explicit TCheckBox(TComponent* owner);

    bool Checked() const { return state_ == cbChecked; }
    // Set by program, a change runs OnClick as a user's click does.
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState value);
    bool AllowGrayed = false;
    TAlignment Alignment = taRightJustify;

protected:
    void Paint() override;
    void Click() override;
    void KeyUp(WORD& key, TShiftState shift) override;
    virtual void Toggle();

    TCheckBoxState state_ = cbUnchecked;
    bool clicking_ = false;
};

class TRadioButton : public TCustomControl {
public:
    explicit TRadioButton(TComponent* owner);

    bool Checked() const { return checked_; }
    // Checking (by program or by a click) clears the other radio buttons of the same parent
    // and runs OnClick; unchecking by program runs nothing and may leave the group with none.
    void SetChecked(bool value);
    TAlignment Alignment = taRightJustify;

protected:
    void Paint() override;
    void Click() override;
    void KeyUp(WORD& key, TShiftState shift) override;

private:
    bool checked_ = false;
    bool clicking_ = false;
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// A one-line edit on a window of the platform's EDIT class: the text, the selection, the limit,
// the undo level, the keyboard and the mouse are the class's, reached through its messages;
// the library paints it (its colour, its sunken frame, the line centred in the box). Until the
// window exists the properties are kept here and handed to it when it is made.
class TEdit : public TCustomControl {
public:
    explicit TEdit(TComponent* owner);

    // 0: no limit. Typing stops at the limit; text set by program is not cut.
    int MaxLength() const;
    void SetMaxLength(int value);
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    char PasswordChar() const;
    void SetPasswordChar(char value);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase value);
    // False: the selection stays shown while the control is not focused (ES_NOHIDESEL).
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value);
    // The window's ES_OEMCONVERT style, for edits that take file names in the OEM code page.
    bool OEMConvert() const { return oemConvert_; }
    void SetOEMConvert(bool value);
    TFormBorderStyle BorderStyle = bsSingleBorder;
    bool AutoSelect = true;
    int SelStart() const;
    void SetSelStart(int value);
    int SelLength() const;
    void SetSelLength(int value);
    std::string SelText() const;
    void SelectAll();
    void Clear() { SetText(""); }
    // Set when the user changes the text; text set by program leaves it as it is.
    bool Modified() const;
    void SetModified(bool value);
    // Text set by program keeps the selection where it can.
    void SetText(const std::string& value) override;

    // After every change of the text, by program too.
    TNotifyEvent OnChange;

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Paint() override;
    void KeyPress(char& key) override;
    void DoEnter() override;
    virtual void Change();
    // Where the text lies.
    virtual TRect EditRect() const;
    // Whether a press at a client point goes to the text (the caret, the selection).
    virtual bool InText(TPoint p) const;
    // The user replaces the selection with text; false when the control refuses it.
    virtual bool AcceptInput(const std::string& text) const;
    // Selects count characters from start (clamped to the text).
    void SetSel(int start, int count);
    std::string DisplayText() const;

private:
    void UpdateFormat();
    void PasteText();
    void SetStyleBit(win::DWORD bit, bool on);
    // Kept while there is no window.
    int maxLength_ = 0;
    bool readOnly_ = false;
    char passwordChar_ = '\0';
    TEditCharCase charCase_ = ecNormal;
    bool hideSelection_ = true;
    bool oemConvert_ = false;
    bool modified_ = false;
    int selStart_ = 0;
    int selLength_ = 0;
};

// A multi-line text box drawn by the class library. It scrolls by lines as the platform's
// multi-line edit does: the wheel (three lines a notch) and a vertical scroll bar move the view
// and leave the caret; the keys move the caret (Up, Down, Page Up, Page Down, Ctrl+Home, Ctrl+End
// besides the keys within a row) and the view follows it. Lines added by program put the caret
// at the end, and the view follows it to the newest line. A memo whose lines are not wrapped
// also scrolls sideways, by pixels: a horizontal scroll bar moves the view across and leaves
// the caret, and the view follows the caret along a long line. A memo that wraps shows a line
// wider than its text area as display rows, broken at the last blank that fits (inside a word
// wider than a row), and the view scrolls by rows; Home and End go to the ends of the row the
// caret is on, End on a row broken inside a word after its last letter, where the caret shows at
// that row's end. Lines() and Text() keep the lines as they were typed.
class TMemo : public TCustomControl {
public:
    explicit TMemo(TComponent* owner);

    TStrings& Lines() { return lines_; }
    bool ReadOnly = false;
    // Breaks lines wider than the text area into rows, unless a horizontal bar may show.
    bool WordWrap = true;
    // The caret, as an offset into Text(), where typing goes; never inside a line break. Text
    // set by program puts it at the end. The view follows it.
    int SelStart() const { return caret_; }
    void SetSelStart(int value);
    // ssVertical and ssBoth show a vertical scroll bar while there are more lines than fit;
    // ssHorizontal and ssBoth show a horizontal one along the bottom while the longest line is
    // wider than the text area, and leave every line unwrapped whatever WordWrap says.
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    // The first display row shown (0-based); a value past what scrolling reaches is brought
    // back. Unwrapped, a row is a line.
    int TopLine() const { return topLine_; }
    void SetTopLine(int value);
    // How many pixels of every line lie left of the view; 0 while the lines are wrapped. A value
    // past what scrolling reaches is brought back.
    int LeftOffset() const { return leftOffset_; }
    void SetLeftOffset(int value);
    // How many whole rows the box shows at once, at least 1.
    int VisibleLineCount() const;
    // How many display rows the text takes.
    int LineCount() const;
    TNotifyEvent OnChange;

    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void Resize() override;
    // The arrows, Home and End of the row, Page Up and Page Down, Ctrl+Home and Ctrl+End,
    // Delete after the caret.
    void KeyDown(WORD& key, TShiftState shift) override;
    // Characters and Enter go in at the caret; Backspace takes the one before it.
    void KeyPress(char& key) override;
    // A left press puts the caret at the nearest place of the line under the pointer, or works
    // a scroll bar: an arrow scrolls a line (a character's width across), the track a page,
    // again and again while held (frame_scroll_hold.h) and the pointer stays on the part
    // pressed, and the thumb follows the pointer until the button is let go.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool WantsKey(WORD key) const override;

private:
    void LinesChanged();
    // Replaces count characters at from with text; the caret goes to the end of the text, and
    // then OnChange runs (it may free the memo).
    void Edit(int from, int count, const std::string& text);
    int LineStart(int offset) const;
    int LineEnd(int offset) const;
    // How wide the text from rowStart to to shows on a row that starts at rowStart: the one
    // measure of the wrapping, the caret and the sideways view, taken as the painting draws.
    int RowWidth(int rowStart, int to) const;
    // Where the display row starting at rowStart ends, for rows wrap pixels wide (0: not
    // wrapped, a row is a line): the line ends there, or its next row starts there. The one
    // place that breaks lines into rows, for the counting, the painting and the caret alike.
    int RowEnd(int rowStart, int wrap) const;
    // Where the row after the one ending at rowEnd starts; -1 past the last.
    int AfterRow(int rowEnd) const;
    // How wide the rows are, 0 while the memo does not wrap.
    int WrapWidth() const;
    // How many rows the text takes at a width; counted once per text, font and width, as the
    // view asks for the count at every turn.
    int RowCount(int wrap) const;
    // The offset where row index starts (the text's end past the last row).
    int StartOfRow(int index) const;
    int RowOf(int offset) const;
    int RowStartOf(int offset) const;
    // Forgets what was measured of the text, whenever the text or the font changes.
    void CountLines();
    int LineHeight() const;
    // Where the text of the row starting at rowStart ends: before the blank a row breaks at,
    // after the last letter of a row that breaks inside a word (the next row's start, where the
    // caret stands at this row's end). End and a press past the row's end put the caret there.
    int LastOfRow(int rowStart) const;
    // The caret to value, at the end of the row before when atRowEnd and a row starts there.
    void PlaceCaret(int value, bool atRowEnd);
    // The caret to offset on the row starting at rowStart: at that row's end, when the offset
    // is where the next row of its line starts.
    void CaretOnRow(int rowStart, int offset);
    // Whether the caret stands at the end of a row rather than at the start of the next, the
    // same place of the text.
    bool CaretAtRowEnd() const;
    // The row the caret stands on: where it starts, and its index.
    int CaretRowStart() const;
    int CaretRow() const;
    // The place of the row starting at rowStart nearest to x pixels from the text's left.
    int OffsetAtX(int rowStart, int x) const;
    // The caret to row index, keeping its place across as near as the row allows.
    void CaretToRow(int index);
    // How far across the caret stands from its row's start, in pixels.
    int CaretX() const;
    void ScrollToCaret();
    // A left press on a scroll bar (or beside the text where the bars lie) works it; false when
    // the press is on the text.
    bool WorkBar(int x, int y);
    // What a press on an arrow or the track of one bar does, on the press and at every repeat.
    void StepBar(bool vertical, TScrollBarPart part);
    // Whether the view scrolls sideways: WordWrap is off or a horizontal bar may show. A memo
    // that wraps keeps every line at its left edge.
    bool Unwrapped() const;
    // The width of the longest line, in pixels; measured once per text and font, as every
    // paint and every scroll asks for it.
    int WidestLine() const;
    // Which scroll bars show: each takes room that may bring on the other.
    struct TBarsShown {
        bool vertical = false;
        bool horizontal = false;
    };
    TBarsShown BarsShown() const;
    // Inside the sunken edge, less the scroll bars.
    TRect TextArea() const;
    // Where the text's left edge lies with no sideways scrolling, and how wide the view is.
    int TextLeft() const;
    int ViewWidth() const;
    // The width the view scrolls across: the longest line, with the caret after it.
    int SidewaysExtent() const;
    // The bar along one side, as it stands now.
    TFrameScrollBar Bar(bool vertical) const;
    // Moves the view along a bar to position (a line, or a pixel across).
    void ScrollTo(bool vertical, int position);
    TStrings lines_;
    bool updating_ = false;
    // A user's edit is under way: its change is told when the caret stands after it.
    bool editing_ = false;
    int caret_ = 0;
    // The caret put at the end of a row broken inside a word (by End, a press or Up and Down
    // past the row's end) stands there rather than at the start of the next row; any other
    // move and any edit put it back at the start.
    bool atRowEnd_ = false;
    int topLine_ = 0;
    int leftOffset_ = 0;
    // Row counts by width.
    mutable std::map<int, int> rowCounts_;
    // The font's widest character: a line short enough fits a row without being measured.
    mutable std::optional<int> widestChar_;
    mutable std::optional<int> widestLine_;
    TScrollStyle scrollBars_ = ssNone;
    // A thumb being dragged: along which bar, and where the pointer took it, from its leading
    // edge.
    bool draggingThumb_ = false;
    bool dragVertical_ = false;
    int dragGrab_ = 0;
    // The arrow or track held down, on either bar.
    TFrameScrollHold hold_;
};

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
// A set of the flags below.
using TOwnerDrawState = unsigned;
inline constexpr TOwnerDrawState odSelected = 1, odFocused = 2, odDisabled = 4;
using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

// A window of the platform's LISTBOX class: the items, the selection and the scrolling live in
// the window and are reached through its messages; Items keeps a copy the window follows, which
// also holds them while there is no window. Every item is drawn by DrawItem (owner-drawn rows,
// the standard look included, so that Color and Font reach the rows). OnClick runs when a user
// changes the selection, OnDblClick on a user's double click; a change by program runs neither.
// Style, MultiSelect and ExtendedSelect take effect when the window is (re)made: set them first.
class TListBox : public TCustomControl {
public:
    explicit TListBox(TComponent* owner);

    TStrings& Items() { return items_; }
    int ItemIndex() const;
    // Descendants hear every change the program makes here.
    virtual void SetItemIndex(int value);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);
    int TopIndex() const;
    void SetTopIndex(int value);
    // The item under a client point; with existing false, a point past the items answers Count.
    int ItemAtPos(TPoint p, bool existing) const;
    TRect ItemRect(int index) const;
    TListBoxStyle Style = lbStandard;
    // ExtendedSelect: Shift and Ctrl extend the selection; otherwise a click toggles an item.
    bool MultiSelect = false;
    bool ExtendedSelect = true;
    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool value) { items_.SetSorted(value); }
    void Clear();

    TDrawItemEvent OnDrawItem;
    // Asked for each item's height of an lbOwnerDrawVariable list, as it is added.
    TMeasureItemEvent OnMeasureItem;

    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    TCanvas& Canvas() { return canvas_; }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    // Drawn over the rows once the window has painted them.
    void Paint() override {}
    void KeyDown(WORD& key, TShiftState shift) override;
    bool WantsKey(WORD key) const override;
    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
    virtual void MeasureItem(int index, int& height);
    // Whether a focused row gets the dotted focus rectangle after DrawItem.
    virtual bool NeedsFocusRect() const { return true; }

private:
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool HasWindow() const { return handle_ != NullHWnd; }
    win::DWORD WindowStyle() const;
    // Makes the window again when Style or the selection kind changed since it was made.
    void FollowStyle();
    void ItemsChanged();
    // Brings the window's rows to Items with the fewest insertions and deletions.
    void SyncWindowItems();
    void SaveState();
    void CNDrawItem(TMessage& message);
    void CNMeasureItem(TMessage& message);
    TStrings items_;
    // The rows the window holds, and the state kept while there is no window.
    std::vector<std::string> windowItems_;
    std::vector<bool> selected_;
    int itemIndex_ = -1;
    int itemHeight_ = 13;
    int topIndex_ = 0;
    bool syncing_ = false;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed };

class TComboBox : public TCustomControl {
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    TStrings& Items() { return items_; }
    // Set by program, neither OnChange nor OnClick runs.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value);
    TComboBoxStyle Style = csDropDown;
    int DropDownCount = 8;
    int ItemHeight = 13;
    bool DroppedDown() const;
    void SetDroppedDown(bool value);
    void Clear();

    // A user's choice from the list (OnClick, then OnChange) or a user's typing (OnChange).
    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;

    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    bool WantsKey(WORD key) const override;

private:
    class TDropDownList;
    void UserSelect(int index);
    TStrings items_;
    int itemIndex_ = -1;
    std::unique_ptr<TDropDownList> list_;
};

} // namespace platform::forms
