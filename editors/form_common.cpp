/*
 * Builds the patch common editor page: a two-page notebook whose editing controls are tied by
 * AddRow calls to bytes of the patch's common record, so the TEditorPage engine shows, stores and
 * sends them. Small helpers in the anonymous namespace place and size the controls. The
 * constructor creates them in member order, then adds labels, ranges and the rows. Two structure
 * rows keep their type in struct12_ and struct34_ and redraw a block diagram through DrawStruct
 * and TStructPen whenever the type is shown or stepped. Undo is kept per notebook page, and the
 * Undo and Revert buttons follow the list of the page being switched to.
 */
#include "editors/form_common.h"

#include "editors/click_row.h"
#include "editors/labelled_controls.h"
#include "editors/page_choice_rows.h"
#include "editors/page_opening.h"
#include "editors/page_text_rows.h"
#include "model/transfer/activation.h"
#include "platform/forms/place_control.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace editors {

namespace {

using controls::TEditType;
using forms::TObject;

// The notebook's size; the constructor also uses NotebookWidth to size the button row placed under
// the notebook.
constexpr int NotebookWidth = 560;
constexpr int NotebookHeight = 360;
// Both structure panels sit at StructLeft on Page 1, the second one StructHeight + 54 below the
// first, and each has its row of booster buttons under it.
constexpr int StructLeft = 300;
constexpr int StructWidth = 240;
constexpr int StructHeight = 110;
// The diagram image fills its panel less a 4-pixel margin on each side: 240 - 8 = 232.
constexpr int DiagramWidth = StructWidth - 8;
constexpr int DiagramHeight = 64;
// Structure types run 0..9. StepStructure stops stepping up at this value, and Drive clicks at
// most this many plus one times.
constexpr int LastStructure = 9;
// Record offsets of the name row and the tempo row; the other rows' offsets are written out in
// their AddRow calls.
constexpr std::uint16_t NameOffset = 0;
constexpr std::uint16_t TempoOffset = 44;

// Sixteen items, which fill each list exactly to its DropDownCount of 16.
const char* const CtrlSources[] = {"Off",        "Sys-Ctrl 1", "Sys-Ctrl 2", "Modulation",
                                   "Breath",     "Foot",       "Volume",     "Pan",
                                   "Expression", "Bender",     "AfterTouch", "LFO 1",
                                   "LFO 2",      "Velocity",   "Keyfollow",  "Playmate"};

// Places the notebook 8 pixels from the form's top-left corner, with the form as both owner and
// parent.
forms::TTabbedNotebook& Notebook(forms::TForm& form) {
    auto& notebook = forms::PlaceControl<forms::TTabbedNotebook>(form, form, 8, 8, NotebookWidth,
                                                                 NotebookHeight);
    return notebook;
}

forms::TLabel& LabelAt(forms::TForm& form, forms::TWinControl& parent, int left, int top,
                       const char* text) {
    return forms::PlaceControl<forms::TLabel>(form, parent, left, top, 0, 15, text);
}

// A numeric field 88 x 21 kept to min..max, with its edit type set after the range is in place.
controls::TMyEdit& Step(forms::TForm& form, forms::TWinControl& parent, int left, int top,
                        TEditType type, int min, int max) {
    auto& edit = forms::PlaceControl<controls::TMyEdit>(form, parent, left, top, 88, 21);
    edit.Min = min;
    edit.Max = max;
    edit.SetEditType(type);
    return edit;
}

// The caption box is 66 x 28 at top 8, and the slider starts 6 pixels right of it at top 38 with a
// range of 0..127. For example, Patch Level at left 150 puts its slider at 156, the same left as
// the pan field under it.
controls::TPanSlider& Slider(forms::TForm& form, forms::TWinControl& parent, int left,
                             const char* label) {
    // Two lines under the long captions.
    PlaceWrappedLabel(form, parent, left, 8, 66, 28, label);
    return PlaceSlider(form, parent, left + 6, 38, 0, 127);
}

forms::TGroupBox& Group(forms::TForm& form, forms::TWinControl& parent, int left, int top,
                        int width, int height, const char* caption) {
    return forms::PlaceControl<forms::TGroupBox>(form, parent, left, top, width, height, caption);
}

// Page 2's panels of the port type (Panel22) and the port start (Panel13), one under the other,
// and below them the portamento switch and mode, the clock source, solo legato and key assign.
constexpr int Panel22Top = 13;
constexpr int Panel13Top = 62;
constexpr int PortPanelHeight = 47;
// Everything below the two port panels hangs from this value: 62 + 47 + 6 = 115, so the switch
// sits 6 pixels under Panel13.
constexpr int PortSwitchTop = Panel13Top + PortPanelHeight + 6;

// Both port panels share left 8 and size 140 x 47; only the top differs.
forms::TPanel& PortPanel(forms::TForm& form, forms::TWinControl& page, int top) {
    return forms::PlaceControl<forms::TPanel>(form, page, 8, top, 140, PortPanelHeight);
}

// The group inside its panel; its radio buttons stand side by side at 8 and 56.
forms::TGroupBox& PortGroup(forms::TForm& form, forms::TWinControl& panel, const char* caption) {
    return forms::PlaceControl<forms::TGroupBox>(form, panel, 2, 3, 136, 35, caption);
}

// Every radio button is 18 pixels high, and its width is given per caption.
forms::TRadioButton& Radio(forms::TForm& form, forms::TWinControl& group, int left, int top,
                           int width, const char* caption) {
    return forms::PlaceControl<forms::TRadioButton>(form, group, left, top, width, 18, caption);
}

// A button of a group of speed buttons side by side, standing for its Tag.
forms::TSpeedButton& Speed(forms::TForm& form, forms::TWinControl& parent, int left, int top,
                           int tag, int group, const char* caption) {
    // Buttons step 40 pixels per Tag and are 38 wide, which leaves a 2-pixel gap; tag 2 at left 8
    // lands at 88. One group index is shared by the buttons of a row: Stretch uses 1, and the two
    // booster rows use 2 and 3.
    auto& button = forms::PlaceControl<forms::TSpeedButton>(form, parent, left + tag * 40, top, 38,
                                                            22, caption);
    button.SetGroupIndex(group);
    button.Tag = tag;
    return button;
}

// The caption sits at (240, top), with the list 16 pixels under it, 130 wide and choosing from its
// items only.
forms::TComboBox& SourceList(forms::TForm& form, forms::TWinControl& parent, int top,
                             const char* label) {
    LabelAt(form, parent, 240, top, label);
    auto& list = forms::PlaceControl<forms::TComboBox>(form, parent, 240, top + 16, 130, 21);
    list.Style = forms::csDropDownList;
    list.DropDownCount = 16;
    for (const char* item : CtrlSources)
        list.Items().Add(item);
    return list;
}

// The structure type of a pair of tones, stepped by its two buttons and shown by its diagram.
class TStructureRow final : public TPageRow {
public:
    // Pair 1 (tones 1 and 2) reads and stores byte 68, and pair 3 (tones 3 and 4) byte 70; the
    // booster rows at 69 and 71 sit between them.
    TStructureRow(TFormCommon& page, int pair, forms::TBitBtn& down, forms::TBitBtn& up)
        : page_(page), pair_(pair), offset_(pair == 1 ? 68 : 70), down_(down), up_(up) {}

    // The record's byte is passed on as is, with no range check; DrawStruct draws only the tone
    // rows for a type outside 0..9.
    void Show(const TPageRecord& record) override {
        page_.ShowStructure(pair_, record.GetParam(offset_));
    }
    // Stores the type the page holds, which the step buttons have changed, cast to one byte.
    void Store(TPageStore& page) const override {
        page.SendandStore(offset_, static_cast<std::uint8_t>(page_.StructureType(pair_)));
    }
    // Each button steps the page's type through the click handler of its own pair and then calls
    // ended.
    void Bind(std::function<void()> ended) override {
        down_.OnClick = [this, ended](TObject* sender) {
            if (pair_ == 1)
                page_.PrecedenteClick(sender);
            else
                page_.BitBtn1Click(sender);
            ended();
        };
        up_.OnClick = [this, ended](TObject* sender) {
            if (pair_ == 1)
                page_.SuccessivoClick(sender);
            else
                page_.BitBtn2Click(sender);
            ended();
        };
    }
    int Lowest() const override { return 0; }
    int Highest() const override { return LastStructure; }
    // Clicks the pair's buttons until the type is value.
    void Drive(int value) override {
        // The type is read again after each click, so the loop ends once it reaches value. The
        // count bound ends it even when value can't be reached: going from 2 to 5 clicks up three
        // times, while going from 2 to 12 stops after ten clicks with the type at 9.
        for (int i = 0; i <= LastStructure && page_.StructureType(pair_) != value; ++i)
            (page_.StructureType(pair_) < value ? up_ : down_).Click();
    }
    // The row is named after its diagram image.
    std::string Name() const override { return pair_ == 1 ? "Image12" : "Image34"; }

private:
    TFormCommon& page_;
    int pair_;
    std::uint16_t offset_;
    forms::TBitBtn& down_;
    forms::TBitBtn& up_;
};

// The diagram's pen: boxes over the lines under them, lines and polylines as drawn by hand.
class TStructPen {
public:
    // Holds only a reference, so the canvas must outlive the pen, as it does inside DrawStruct.
    TStructPen(platform::gdi::TCanvas& canvas) : canvas_(canvas) {}

    void Line(int x1, int y1, int x2, int y2) {
        canvas_.MoveTo(x1, y1);
        canvas_.LineTo(x2, y2);
    }
    // Needs at least one point: the pen moves to the first, then joins each later point to the one
    // before it.
    void Poly(std::initializer_list<platform::gdi::TPoint> points) {
        const platform::gdi::TPoint* p = points.begin();
        canvas_.MoveTo(p->X, p->Y);
        for (++p; p != points.end(); ++p)
            canvas_.LineTo(p->X, p->Y);
    }
    // Rectangle fills with the canvas brush, so a box drawn after a line covers the part of the
    // line under it. The text is centered in the box, then moved one pixel up and left.
    void Box(int x, int y, int width, int height, const std::string& text) {
        canvas_.Rectangle(x, y, x + width - 1, y + height - 1);
        const int tw = canvas_.TextWidth(text);
        const int th = canvas_.TextHeight(text);
        canvas_.TextOut(x + (width - tw) / 2 - 1, y + (height - th) / 2 - 1, text);
    }
    // A block of a tone row (19 x 12 at T + 3) and the booster or ring box (11 x 14 at T2 - 10).
    void Block(int x, int row, const char* text) { Box(x, row + 3, 19, 12, text); }
    void Small(int x, int t2, const char* text) { Box(x, t2 - 10, 11, 14, text); }

private:
    platform::gdi::TCanvas& canvas_;
};

} // namespace

// The patch comes from PagePatch, which the opener sets before construction. The record wraps the
// patch's common block with its CommonWindow slot. Members are initialized in declaration order,
// so each notebook page, group and panel exists before the controls placed in it.
TFormCommon::TFormCommon(forms::TComponent* owner)
    : TEditorPage(
          owner, TakePagePatch(PagePatch),
          std::make_unique<TRecordOf<model::TCommon>>(
              *TakePagePatch(PagePatch).Common, TakePagePatch(PagePatch).Common->CommonWindow),
          HelpContextNumber),
      TabbedNotebook1(Notebook(*this)), Page1(TabbedNotebook1.AddPage("Page 1")),
      Page2(TabbedNotebook1.AddPage("Page 2")),
      // Page 1
      EditName(forms::PlaceControl<TNameEdit>(*this, Page1, 8, 24, 110, 21)),
      DefaultTempo(Step(*this, Page1, 8, 70, TEditType::MinMax, 20, 250)),
      OctaveShift(Step(*this, Page1, 8, 116, TEditType::MinMaxS, -3, 3)),
      VelRangeSwitch(
          forms::PlaceControl<forms::TCheckBox>(*this, Page1, 8, 146, 130, 20, "Vel Range Switch")),
      GroupVoice(Group(*this, Page1, 8, 172, 130, 60, "Voice Priority")),
      VoiceLast(Radio(*this, GroupVoice, 8, 16, 110, " Last")),
      VoiceLoudest(Radio(*this, GroupVoice, 8, 36, 110, " Loudest")),
      Stretch1(Speed(*this, Page1, 8, 262, 0, 1, "Off")),
      Stretch2(Speed(*this, Page1, 8, 262, 1, 1, "1")),
      Stretch3(Speed(*this, Page1, 8, 262, 2, 1, "2")),
      Stretch4(Speed(*this, Page1, 8, 262, 3, 1, "3")),
      PatchLevel(Slider(*this, Page1, 150, "Patch Level")),
      AnalogfeelDepth(Slider(*this, Page1, 222, "Analog Feel Depth")),
      ClickPan(forms::PlaceControl<controls::TClickEdit>(*this, Page1, 156, 206, 56, 20)),
      Panel12(forms::PlaceControl<forms::TPanel>(*this, Page1, StructLeft, 4, StructWidth,
                                                 StructHeight)),
      Image12(
          forms::PlaceControl<forms::TImage>(*this, Panel12, 4, 4, DiagramWidth, DiagramHeight)),
      Label12(forms::PlaceControl<forms::TLabel>(*this, Panel12, 0, DiagramHeight + 6, StructWidth,
                                                 15)),
      Precedente(
          forms::PlaceControl<forms::TBitBtn>(*this, Panel12, 4, DiagramHeight + 22, 36, 22, "<")),
      Successivo(forms::PlaceControl<forms::TBitBtn>(*this, Panel12, StructWidth - 40,
                                                     DiagramHeight + 22, 36, 22, ">")),
      Booster121(Speed(*this, Page1, StructLeft, StructHeight + 24, 0, 2, "0")),
      Booster122(Speed(*this, Page1, StructLeft, StructHeight + 24, 1, 2, "+6")),
      Booster123(Speed(*this, Page1, StructLeft, StructHeight + 24, 2, 2, "+12")),
      Booster124(Speed(*this, Page1, StructLeft, StructHeight + 24, 3, 2, " +18 ")),
      Panel34(forms::PlaceControl<forms::TPanel>(*this, Page1, StructLeft, StructHeight + 54,
                                                 StructWidth, StructHeight)),
      Image34(
          forms::PlaceControl<forms::TImage>(*this, Panel34, 4, 4, DiagramWidth, DiagramHeight)),
      Label34(forms::PlaceControl<forms::TLabel>(*this, Panel34, 0, DiagramHeight + 6, StructWidth,
                                                 15)),
      BitBtn1(
          forms::PlaceControl<forms::TBitBtn>(*this, Panel34, 4, DiagramHeight + 22, 36, 22, "<")),
      BitBtn2(forms::PlaceControl<forms::TBitBtn>(*this, Panel34, StructWidth - 40,
                                                  DiagramHeight + 22, 36, 22, ">")),
      Booster341(Speed(*this, Page1, StructLeft, 2 * StructHeight + 74, 0, 3, "0")),
      Booster342(Speed(*this, Page1, StructLeft, 2 * StructHeight + 74, 1, 3, "+6")),
      Booster343(Speed(*this, Page1, StructLeft, 2 * StructHeight + 74, 2, 3, "+12")),
      Booster344(Speed(*this, Page1, StructLeft, 2 * StructHeight + 74, 3, 3, " +18 ")),
      // Page 2
      PortSwitch(forms::PlaceControl<forms::TCheckBox>(*this, Page2, 8, PortSwitchTop, 140, 20,
                                                       "Portamento Switch")),
      GroupPortMode(Group(*this, Page2, 8, PortSwitchTop + 22, 140, 35, "Portamento Mode")),
      PortModeNormal(Radio(*this, GroupPortMode, 8, 14, 60, "Normal")),
      PortModeLegato(Radio(*this, GroupPortMode, 70, 14, 64, "Legato")),
      Panel22(PortPanel(*this, Page2, Panel22Top)),
      GroupBox5(PortGroup(*this, Panel22, "Port Type")),
      PortTypeRAte(Radio(*this, GroupBox5, 8, 14, 46, "Rate")),
      PortTypeTime(Radio(*this, GroupBox5, 56, 14, 60, "Time")),
      Panel13(PortPanel(*this, Page2, Panel13Top)),
      GroupBox2(PortGroup(*this, Panel13, "Port Start")),
      PortStartPitch(Radio(*this, GroupBox2, 8, 14, 46, "Pitch")),
      PortStartNote(Radio(*this, GroupBox2, 56, 14, 60, "Note")),
      PortTime(Slider(*this, Page2, 160, "Portamento Time")),
      PanelCS(forms::PlaceControl<forms::TPanel>(*this, Page2, 8, PortSwitchTop + 64, 140, 60)),
      RadioPatch(Radio(*this, PanelCS, 8, 20, 120, " Patch")),
      RadioSequencer(Radio(*this, PanelCS, 8, 38, 120, " Sequencer")),
      SoloLegato(forms::PlaceControl<forms::TCheckBox>(*this, Page2, 8, PortSwitchTop + 130, 140,
                                                       20, "Solo Legato")),
      GroupKeyAssign(Group(*this, Page2, 8, PortSwitchTop + 154, 140, 35, "Key Assign Mode")),
      KeyAssModePoly(Radio(*this, GroupKeyAssign, 8, 14, 56, "Poly")),
      KeyAssModeSolo(Radio(*this, GroupKeyAssign, 70, 14, 56, "Solo")),
      GroupBender(Group(*this, Page2, 240, 8, 150, 74, "Bender Range")),
      BenderUp(Step(*this, GroupBender, 48, 18, TEditType::MinMaxS, 0, 12)),
      BenderDown(Step(*this, GroupBender, 48, 44, TEditType::MinMaxS, -48, 0)),
      PatchCtrlSource2(SourceList(*this, Page2, 92, "Patch Ctrl Source 2")),
      PatchCtrlSource3(SourceList(*this, Page2, 136, "Patch Ctrl Source 3")),
      GroupEfxCtrl(Group(*this, Page2, 400, 8, 150, 35, "EFX Control ")),
      EfxCtrlOff(Radio(*this, GroupEfxCtrl, 8, 14, 40, "Off")),
      EfxCtrlHold(Radio(*this, GroupEfxCtrl, 50, 14, 46, "Hold")),
      EfxCtrlPeak(Radio(*this, GroupEfxCtrl, 98, 14, 46, "Peak")),
      GroupCtrl1(Group(*this, Page2, 400, 48, 150, 35, "Control 1")),
      Ctrl1Off(Radio(*this, GroupCtrl1, 8, 14, 40, "Off")),
      Ctrl1Hold(Radio(*this, GroupCtrl1, 50, 14, 46, "Hold")),
      Ctrl1Peak(Radio(*this, GroupCtrl1, 98, 14, 46, "Peak")),
      GroupCtrl2(Group(*this, Page2, 400, 88, 150, 35, "Control 2")),
      Ctrl2Off(Radio(*this, GroupCtrl2, 8, 14, 40, "Off")),
      Ctrl2Hold(Radio(*this, GroupCtrl2, 50, 14, 46, "Hold")),
      Ctrl2Peak(Radio(*this, GroupCtrl2, 98, 14, 46, "Peak")),
      GroupCtrl3(Group(*this, Page2, 400, 128, 150, 35, "Control 3")),
      Ctrl3Off(Radio(*this, GroupCtrl3, 8, 14, 40, "Off")),
      Ctrl3Hold(Radio(*this, GroupCtrl3, 50, 14, 46, "Hold")),
      Ctrl3Peak(Radio(*this, GroupCtrl3, 98, 14, 46, "Peak")), patch_(TakePagePatch(PagePatch)) {
    SetCaption("Common");
    LabelAt(*this, Page1, 8, 8, "Patch Name");
    LabelAt(*this, Page1, 8, 54, "Default Tempo");
    LabelAt(*this, Page1, 8, 100, "Octave Shift");
    LabelAt(*this, Page1, 8, 246, "Stretch Tune Depth");
    LabelAt(*this, Page1, 150, 190, "Pan");
    LabelAt(*this, Page1, StructLeft, StructHeight + 8, "Booster Level 1 And 2");
    LabelAt(*this, Page1, StructLeft, 2 * StructHeight + 58, "Booster Level 3 And 4");
    LabelAt(*this, PanelCS, 6, 3, "Clock Source");
    LabelAt(*this, GroupBender, 8, 21, "Up");
    LabelAt(*this, GroupBender, 8, 47, "Down");
    // Twelve characters, one for each of the name's bytes.
    EditName.SetMaxLength(12);
    OctaveShift.Step = 1;
    // The pan field runs from -64 to 63 and shows as stereo; its row below pairs it with Bias(64).
    ClickPan.SetMin(-64);
    ClickPan.SetMax(63);
    ClickPan.SetStereo(true);
    // The Tags name the pair each image draws; DrawStruct reads them to choose the label, the tone
    // numbers and the type.
    Image12.Tag = 1;
    Image34.Tag = 3;
    // The labels keep a fixed width and center their text; DrawStruct then widens them to their
    // panel.
    for (forms::TLabel* label : {&Label12, &Label34}) {
        label->SetAutoSize(false);
        label->Alignment = forms::taCenter;
    }
    // The clock source group is part of the page.
    PanelCS.SetVisible(true);

    // Each AddRow ties a control to its byte offset, and the value rule (Plain, Code, Negate,
    // Bias) relates the control's value to the byte. For example, OctaveShift's -3..3 pairs with
    // Bias(3), and BenderDown's -48..0 with Negate.
    AddRow<TNameRow>(EditName, NameOffset);
    AddRow<TTempoRow>(DefaultTempo, TempoOffset);
    AddRow<TSliderRow>("PatchLevel", PatchLevel, 46, Plain);
    AddRow<TClickRow>("ClickPan", ClickPan, 47, Bias(64));
    AddRow<TSliderRow>("AnalogfeelDepth", AnalogfeelDepth, 48, Plain);
    AddRow<TStepRow>("BenderUp", BenderUp, 49, Code);
    AddRow<TStepRow>("BenderDown", BenderDown, 50, Negate);
    AddRow<TRadioRow>("KeyAssMode",
                      std::vector<forms::TRadioButton*>{&KeyAssModePoly, &KeyAssModeSolo}, 51);
    AddRow<TCheckRow>("SoloLegato", SoloLegato, 52);
    AddRow<TCheckRow>("PortSwitch", PortSwitch, 53);
    AddRow<TRadioRow>("PortMode",
                      std::vector<forms::TRadioButton*>{&PortModeNormal, &PortModeLegato}, 54);
    AddRow<TRadioRow>("PortType", std::vector<forms::TRadioButton*>{&PortTypeRAte, &PortTypeTime},
                      55);
    AddRow<TRadioRow>("PortStart",
                      std::vector<forms::TRadioButton*>{&PortStartPitch, &PortStartNote}, 56);
    AddRow<TSliderRow>("PortTime", PortTime, 57, Plain);
    AddRow<TListRow>("PatchCtrlSource2", PatchCtrlSource2, 58);
    AddRow<TListRow>("PatchCtrlSource3", PatchCtrlSource3, 59);
    AddRow<TRadioRow>(
        "EfxCtrl", std::vector<forms::TRadioButton*>{&EfxCtrlOff, &EfxCtrlHold, &EfxCtrlPeak}, 60);
    AddRow<TRadioRow>("Ctrl1", std::vector<forms::TRadioButton*>{&Ctrl1Off, &Ctrl1Hold, &Ctrl1Peak},
                      61);
    AddRow<TRadioRow>("Ctrl2", std::vector<forms::TRadioButton*>{&Ctrl2Off, &Ctrl2Hold, &Ctrl2Peak},
                      62);
    AddRow<TRadioRow>("Ctrl3", std::vector<forms::TRadioButton*>{&Ctrl3Off, &Ctrl3Hold, &Ctrl3Peak},
                      63);
    AddRow<TCheckRow>("VelRangeSwitch", VelRangeSwitch, 64);
    AddRow<TStepRow>("OctaveShift", OctaveShift, 65, Bias(3));
    AddRow<TSpeedRow>("Stretch",
                      std::vector<forms::TSpeedButton*>{&Stretch1, &Stretch2, &Stretch3, &Stretch4},
                      66);
    AddRow<TRadioRow>("VoicePriority", std::vector<forms::TRadioButton*>{&VoiceLast, &VoiceLoudest},
                      67);
    // No offset is passed: the structure row works out 68 or 70 from its pair.
    AddRow<TStructureRow>(*this, 1, Precedente, Successivo);
    AddRow<TSpeedRow>(
        "Booster12",
        std::vector<forms::TSpeedButton*>{&Booster121, &Booster122, &Booster123, &Booster124}, 69);
    AddRow<TStructureRow>(*this, 3, BitBtn1, BitBtn2);
    AddRow<TSpeedRow>(
        "Booster34",
        std::vector<forms::TSpeedButton*>{&Booster341, &Booster342, &Booster343, &Booster344}, 71);
    AddRow<TRadioRow>("ClockSource",
                      std::vector<forms::TRadioButton*>{&RadioPatch, &RadioSequencer}, 72);

    // The notebook opens on its second page.
    TabbedNotebook1.SetPageIndex(1);
    // Page changes reset Undo and Revert from the list of the new page.
    TabbedNotebook1.OnChange = [this](TObject* sender, int newTab, bool& allowChange) {
        TabbedNotebook1Change(sender, newTab, allowChange);
    };
    // The button row goes 8 pixels under the notebook and spans 576 pixels, which is the
    // notebook's 560 plus an 8-pixel margin on each side.
    PlaceButtons(TabbedNotebook1.Top() + TabbedNotebook1.Height() + 8, NotebookWidth + 16);
}

std::string TFormCommon::CaptionText() const {
    return " [Common] [Loc : ";
}

// Activates the patch taken at construction, not the current PagePatch, which a later opener may
// have changed.
void TFormCommon::ActivateElem() {
    model::ActivatePatch(&patch_);
}

// Page 1 uses list 0 and Page 2 list 1, so an edit goes to the list of the page shown when it is
// made.
model::TUndoList& TFormCommon::UndoList() {
    return PageUndoList(TabbedNotebook1.PageIndex());
}

model::TUndoList& TFormCommon::PageUndoList(int pageIndex) {
    // A negative index falls back to list 0, and an index above 1 makes at() throw
    // std::out_of_range.
    return undoLists_.at(static_cast<std::size_t>(std::max(pageIndex, 0)));
}

// Both lists are emptied before CheckBtnEnabled, so its check sees them empty.
void TFormCommon::ClearUndo() {
    for (model::TUndoList& list : undoLists_)
        list.Clear();
    CheckBtnEnabled();
}

void TFormCommon::TabbedNotebook1Change(TObject*, int NewTab, bool&) {
    // Uses NewTab, the page being switched to, rather than PageIndex, so the buttons follow the
    // page about to be shown.
    const bool any = PageUndoList(NewTab).Count() > 0;
    BtnUndo.SetEnabled(any);
    BtnRevert.SetEnabled(any);
}

// The type is stored first, because DrawStruct reads it back through StructureType using the
// image's Tag.
void TFormCommon::ShowStructure(int pair, int type) {
    (pair == 1 ? struct12_ : struct34_) = type;
    DrawStruct(pair == 1 ? Image12 : Image34);
}

void TFormCommon::StepStructure(int pair, int step) {
    int& type = pair == 1 ? struct12_ : struct34_;
    // A type past the highest (a record from elsewhere) still steps down, back into the range.
    if (step < 0 ? type <= 0 : type >= LastStructure) return;
    // For example, at 3 a step of -1 gives 2 and redraws, while at 0 a step down returns with no
    // redraw.
    type += step;
    DrawStruct(pair == 1 ? Image12 : Image34);
}

// Precedente and Successivo step tones 1 and 2; BitBtn1 and BitBtn2 step tones 3 and 4.
void TFormCommon::PrecedenteClick(TObject*) {
    StepStructure(1, -1);
}

void TFormCommon::SuccessivoClick(TObject*) {
    StepStructure(1, 1);
}

void TFormCommon::BitBtn1Click(TObject*) {
    StepStructure(3, -1);
}

void TFormCommon::BitBtn2Click(TObject*) {
    StepStructure(3, 1);
}

// Redraws the whole image each time: an aqua background, two tone rows (Tone n above and Tone n +
// 1 below, n being the Tag) with a divider after their captions, then the blocks and lines of the
// type.
void TFormCommon::DrawStruct(forms::TImage& image) {
    const int tag = static_cast<int>(image.Tag);
    const int type = StructureType(tag);
    forms::TLabel& label = tag == 1 ? Label12 : Label34;
    platform::gdi::TCanvas& canvas = image.Canvas();
    const int w = image.Width();
    const int h = image.Height();
    canvas.Brush().SetColor(platform::gdi::clAqua);
    canvas.FillRect({0, 0, w, h});
    canvas.Pen().SetColor(platform::gdi::clBlack);
    canvas.Font().SetName("Small Fonts");
    canvas.Font().SetSize(6);

    // Each tone row is a rectangle 17 pixels high, 8 pixels in from the top or from the bottom.
    canvas.Rectangle(4, 8, w - 4, 25);
    canvas.Rectangle(4, h - 25, w - 4, h - 8);
    canvas.TextOut(8, 11, "Tone " + std::to_string(tag));
    canvas.TextOut(8, h - 22, "Tone " + std::to_string(tag + 1));
    // L is the x of the divider after the caption. It is measured with the font at size 6, before
    // the font shrinks to 4 for the block texts.
    const int L = canvas.TextWidth("Tone 1 ") + 9;
    TStructPen pen(canvas);
    pen.Line(L, 8, L, 25);
    pen.Line(L, h - 25, L, h - 8);

    canvas.Font().SetSize(4);
    const int T1 = 8;
    // T1 and T2 are the tops of the upper and lower rows. Blocks sit 3 pixels below them, and the
    // signal lines run 8 pixels below them, through the blocks.
    const int T2 = h - 25;
    const int W = w - L - 4;
    label.SetCaption("Type " + std::to_string(type + 1));
    // Stretches the label over its whole panel so the centered caption stands under the middle of
    // the diagram; with no parent the width stays as it was.
    label.SetWidth(label.Parent() != nullptr ? label.Parent()->Width() : label.Width());

    // a, b and c are block columns 22 pixels apart; blocks are 19 wide, so there is a 3-pixel gap.
    // M centers a block on L + W/2, E ends a block 2 pixels short of the row's right end at L + W,
    // and Q is one column left of E.
    const int a = L + 3;
    const int b = L + 25;
    const int c = L + 47;
    const int M = L + W / 2 - 10;
    const int Q = L + W - 43;
    const int E = L + W - 21;

    // Lines are drawn first and blocks after them, so each block covers the stretch of line under
    // it. In the lower row, the lines come in from both ends and stop short of the middle.
    const auto drawingA = [&] {
        pen.Line(a, T1 + 8, L + 30, T1 + 8);
        pen.Block(a, T1, "WG");
        pen.Block(b, T1, "TVA");
        pen.Block(M, T1, "TVF");
        pen.Line(a, T2 + 8, L + 44, T2 + 8);
        pen.Line(L + W - 4, T2 + 8, L + W - 30, T2 + 8);
        pen.Block(a, T2, "WG");
        pen.Block(Q, T2, "TVF");
        pen.Block(E, T2, "TVA");
    };
    // Lines between the rows: a path from the upper row down to T2 - 4 and back up to M, a line
    // from the upper TVF's right edge (M + 19) down to Q in the lower row, and a short drop into
    // the lower row's left part.
    const auto crossA = [&] {
        pen.Poly({{L + 44, T1 + 8}, {L + 53, T2 - 4}, {L + 61, T2 - 4}, {M, T1 + 8}});
        pen.Line(M + 19, T1 + 8, Q, T2 + 8);
        pen.Line(L + 53, T2 - 4, L + 43, T2 + 8);
    };
    const auto firstRowB = [&] {
        pen.Line(a, T1 + 8, L + 60, T1 + 8);
        pen.Block(a, T1, "WG");
        pen.Block(b, T1, "TVF");
        pen.Block(c, T1, "TVA");
    };
    // Adds to firstRowB's upper row. The small R box is drawn after its lines, where they meet at
    // L + 86.
    const auto drawingB = [&] {
        firstRowB();
        pen.Poly({{a, T2 + 8}, {L + 66, T2 + 8}, {L + 86, T2 - 4}, {L + 65, T1 + 8}});
        pen.Poly({{L + 86, T2 - 4}, {L + 102, T2 - 4}, {Q, T2 + 8}});
        pen.Small(L + 86, T2, "R");
        pen.Line(L + W - 13, T2 + 8, L + W - 40, T2 + 8);
        pen.Block(a, T2, "WG");
        pen.Block(Q, T2, "TVF");
        pen.Block(E, T2, "TVA");
    };
    // Differs from drawingB in where the lines meet (L + 94) and in putting the lower TVF at
    // column b rather than Q.
    const auto drawingC = [&] {
        firstRowB();
        pen.Poly({{a, T2 + 8}, {L + 66, T2 + 8}, {L + 94, T2 - 4}, {L + 65, T1 + 8}});
        pen.Poly({{L + 94, T2 - 4}, {L + 110, T2 - 4}, {E, T2 + 8}});
        pen.Small(L + 94, T2, "R");
        pen.Block(a, T2, "WG");
        pen.Block(b, T2, "TVF");
        pen.Block(E, T2, "TVA");
    };

    // Types 1, 2, 4 and 5 share drawingA and crossA and differ only in their small boxes: a B box
    // for 2, an R box for 4 and 5, and a further path for 5. Type 3 draws its own crossing with a
    // B box. Types 7 and 9 add a full-width lower line before drawingB or drawingC, so the blocks
    // then cover it.
    switch (type) {
    case 0:
        // Type 0 is two unjoined rows, each a full-width line with WG, TVF and TVA blocks over it.
        for (int T : {T1, T2}) {
            pen.Line(a, T + 8, L + W - 4, T + 8);
            pen.Block(a, T, "WG");
            pen.Block(M, T, "TVF");
            pen.Block(E, T, "TVA");
        }
        break;
    case 1:
    case 2:
    case 4:
    case 5:
        drawingA();
        crossA();
        if (type == 2) pen.Small(L + 52, T2, "B");
        if (type == 4 || type == 5) pen.Small(L + 52, T2, "R");
        if (type == 5) pen.Poly({{L + 43, T2 + 8}, {L + 67, T2 + 8}, {L + 67, T2 - 13}});
        break;
    case 3:
        drawingA();
        pen.Poly({{L + 44, T1 + 8}, {L + 53, T2 - 4}, {L + 61, T2 - 4}, {M, T1 + 8}});
        pen.Line(M + 18, T1 + 8, M + 26, T2 - 4);
        pen.Line(L + 53, T2 - 4, L + 43, T2 + 8);
        pen.Small(M + 26, T2, "B");
        pen.Line(M + 36, T2 - 4, Q, T2 + 8);
        break;
    case 6:
        drawingB();
        break;
    case 7:
        pen.Line(L + W - 8, T2 + 8, a, T2 + 8);
        drawingB();
        break;
    case 8:
        drawingC();
        break;
    case 9:
        pen.Line(L + W - 8, T2 + 8, a, T2 + 8);
        drawingC();
        break;
    default:
        // A type the instrument does not have: the tone rows alone.
        break;
    }
    // Asks the image to repaint with the new drawing.
    image.Invalidate();
}

// PagePatch is set inside the lambda handed to OpenPageWindow, ahead of the constructor that reads
// it.
TFormCommon& OpenCommonPage(model::TPatch& patch, forms::TComponent& owner) {
    return OpenPageWindow<TFormCommon>(patch.Common->CommonWindow, owner,
                                       [&patch] { TFormCommon::PagePatch = &patch; });
}

} // namespace editors
