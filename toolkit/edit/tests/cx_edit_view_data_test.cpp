/*
 * Checks how edit view data turns a style and properties into sizes, draw text and native frame
 * states. Sizes come from the font's text row plus content offsets, the border and button frames,
 * all measured on the screen canvas. They are checked through whole editors on a test form and
 * through view data made directly from a style and properties with CreateViewData. The fixture's
 * form is created under an owner component and freed through it when each test ends. Further tests
 * cover the display-text handler that runs after the text is derived, and the native frame state
 * chosen by container state and read-only.
 */
#include "toolkit/edit/cx_edit_view_data.h"
#include "toolkit/edit/tests/edit_test_fixture.h"

#include "toolkit/edit/cx_combo_box.h"
#include "toolkit/edit/cx_edit_style.h"
#include "toolkit/edit/cx_mask_edit.h"
#include "toolkit/edit/cx_popup_edit.h"
#include "toolkit/edit/cx_spin_edit.h"
#include "toolkit/edit/cx_text_edit.h"
#include "toolkit/edit/cx_text_edit_properties.h"
#include "toolkit/edit/cx_text_edit_view.h"

#include "toolkit/base/cx_canvas.h"

#include "platform/core/message_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;

// ---- sizes ----

class EditSizeTest : public ::testing::Test {
protected:
    // Owner is declared before Form and created first, so the test form can be made under it. The
    // destructor frees the form through Owner.
    EditSizeTest() : Owner(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &test::MakeTestForm(*Owner);
    }
    ~EditSizeTest() override { test::FreeTestForm(Owner); }

    std::unique_ptr<pc::TComponent> Owner;
    pf::TForm* Form = nullptr;
};

// Builds each editor kind through its own factory, so one loop checks all five kinds with the same
// auto-size rule.
TEST_F(EditSizeTest, AnAutoSizingTextEditorIsItsTextRowItsContentOffsetsAndItsBorder) {
    struct Case {
        const char* Name;
        std::function<TcxCustomEdit&(pf::TForm&)> Make;
    };
    const Case Cases[] = {
        {"text", [](pf::TForm& F) -> TcxCustomEdit& { return F.Own<TcxTextEdit>(); }},
        {"mask", [](pf::TForm& F) -> TcxCustomEdit& { return F.Own<TcxMaskEdit>(); }},
        {"spin", [](pf::TForm& F) -> TcxCustomEdit& { return F.Own<TcxSpinEdit>(); }},
        {"combo", [](pf::TForm& F) -> TcxCustomEdit& { return F.Own<TcxComboBox>(); }},
        {"popup", [](pf::TForm& F) -> TcxCustomEdit& { return F.Own<TcxPopupEdit>(); }},
    };
    for (const Case& C : Cases) {
        TcxCustomEdit& E = C.Make(*Form);
        E.SetParent(Form);
        EXPECT_EQ(E.Height(), 21) << C.Name << ": the size a new editor has";
        // Auto size is turned off so that SetBounds can impose a 40-pixel height. Turning it back
        // on recalculates the height and keeps the width.
        E.SetAutoSize(false);
        E.SetBounds(10, 10, 150, 40);
        E.SetAutoSize(true);
        // Text row, content offsets 1 above and 3 below, and the 3D border's 2 on either side:
        // the height a new editor already has.
        const int Row = toolkit::base::cxScreenCanvas().FontHeight(E.Style().GetVisibleFont());
        // Together with the next check, this fixes the row at 21 - 1 - 3 - 4 = 13 pixels for the
        // default font.
        EXPECT_EQ(E.Height(), Row + 1 + 3 + 2 * 2) << C.Name;
        EXPECT_EQ(E.Height(), 21) << C.Name;
        EXPECT_EQ(E.Width(), 150) << C.Name;
    }
}

// The size an editor asks for itself is kept within its constraints: the greatest limit first,
// then the least; a limit of 0 does not apply.
TEST_F(EditSizeTest, TheSizeAnEditorAsksIsKeptWithinItsConstraints) {
    TcxTextEdit& E = Form->Own<TcxTextEdit>();
    E.SetParent(Form);
    struct Case {
        const char* Name;
        int MinWidth, MinHeight, MaxWidth, MaxHeight;
        TSize Asked, Kept;
    };
    // Worked rows: "too wide" cuts 400 to the maximum of 50, and "too low" raises 17 to the
    // minimum of 30. "Too narrow and too tall" raises the width to 450 and lowers the height to
    // 15.
    const Case Cases[] = {
        {"no limits", 0, 0, 0, 0, {400, 17}, {400, 17}},
        {"too wide", 0, 0, 50, 0, {400, 17}, {50, 17}},
        {"too low", 0, 30, 0, 0, {400, 17}, {400, 30}},
        {"within both", 20, 10, 500, 40, {400, 17}, {400, 17}},
        {"too narrow and too tall", 450, 0, 0, 15, {400, 17}, {450, 15}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Maximums are zeroed first, so each case begins with no upper limit before its own limits
        // are set.
        E.Constraints().SetMaxWidth(0);
        E.Constraints().SetMaxHeight(0);
        E.Constraints().SetMinWidth(C.MinWidth);
        E.Constraints().SetMinHeight(C.MinHeight);
        E.Constraints().SetMaxWidth(C.MaxWidth);
        E.Constraints().SetMaxHeight(C.MaxHeight);
        TSize Size = C.Asked;
        E.CheckSizeConstraints(Size);
        EXPECT_EQ(Size, C.Kept);
    }
}

// An auto-sized editor that sizes its width to its text stays within its greatest width, and
// its least height raises the height its text row gives.
TEST_F(EditSizeTest, AnAutoSizedEditorWithALongTextStaysWithinItsConstraints) {
    TcxTextEdit& E = Form->Own<TcxTextEdit>();
    E.SetParent(Form);
    // Adds one 15-pixel button in auto-width mode, so that auto size sizes the width from the
    // text.
    E.Properties().SetButtonsViewStyle(bvsButtonsAutoWidth);
    E.Properties().Buttons().Add().SetWidth(15);
    E.SetText("a text far longer than fifty pixels of any font");
    E.SetAutoSize(false);
    // Toggling auto size off and on is how each step forces a fresh auto size after the
    // constraints change.
    E.SetAutoSize(true);
    ASSERT_GT(E.Width(), 100);
    // The maximum width of 50 clips the text-driven width but leaves the height at the single-row
    // 21.
    E.Constraints().SetMaxWidth(50);
    E.SetAutoSize(false);
    E.SetAutoSize(true);
    EXPECT_EQ(E.Width(), 50);
    EXPECT_EQ(E.Height(), 21);
    // A minimum height of 40 raises the row height while the width stays at its maximum.
    E.Constraints().SetMinHeight(40);
    E.SetAutoSize(false);
    E.SetAutoSize(true);
    EXPECT_EQ(E.Width(), 50);
    EXPECT_EQ(E.Height(), 40);
}

TEST_F(EditSizeTest, AnEditorOfButtonsAloneAsksOneTextRowWithinItsOffsets) {
    TcxEditStyle Style(nullptr, cssNormal, nullptr, false);
    TcxTextEditProperties Properties(nullptr);
    Properties.SetButtonsViewStyle(bvsButtonsOnly);
    // The second argument to CreateViewData selects in-place view data, here false.
    const auto Data = Properties.CreateViewData(Style, false);
    toolkit::base::TcxCanvas& Canvas = toolkit::base::cxScreenCanvas();
    const int Row = Canvas.FontHeight(Style.GetVisibleFont());
    const TSize Offsets = Data->GetEditContentOffsetsSize();
    EXPECT_EQ(Offsets, (TSize{3, 4})) << "1 + 1 and the extra 1 across; 1 + 3 down";
    // In buttons-only mode the text gives no width, so the content is 0 wide and one row plus the
    // offsets' 4 tall.
    EXPECT_EQ(Data->GetEditContentSizeEx(Canvas, Variant::String("alpha"), {}),
              (TSize{0, Row + Offsets.cy}));
}

// The constant part's height is the editor's border only: 4 in a window of its own, 0 in place.
// The button content needs its height plus Frame, less what that border already gives. Example, 3D
// glyph: 30 + 6 - 4 = 32.
TEST(EditConstantPartSize, AGlyphOrAnInPlaceCaptionAsksItsHeightWithinItsButtonsBorder) {
    struct Case {
        const char* Name;
        TcxEditButtonKind Kind;
        bool Inplace;
        TcxEditButtonStyle ButtonStyle;
        // Content margins 1 + 1, then the border the button style draws above and below.
        int Frame;
    };
    const Case Cases[] = {
        {"3D glyph", bkGlyph, false, bts3D, 2 + 4},
        {"flat glyph", bkGlyph, false, btsFlat, 2 + 2},
        {"ultra-flat glyph", bkGlyph, false, btsUltraFlat, 2 + 2},
        {"in-place glyph", bkGlyph, true, btsHotFlat, 2 + 2},
        {"in-place caption", bkText, true, bts3D, 2 + 4},
        // An editor with its own window sizes its text buttons by the text row alone.
        {"caption", bkText, false, bts3D, 0},
    };
    toolkit::base::TcxCanvas& Canvas = toolkit::base::cxScreenCanvas();
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TcxEditStyle Style(nullptr, cssNormal, nullptr, false);
        Style.SetBorderStyle(cbs3D);
        Style.SetButtonStyle(C.ButtonStyle);
        TcxTextEditProperties Properties(nullptr);
        TcxEditButton& Button = Properties.Buttons().Add();
        Button.SetKind(C.Kind);
        Button.Glyph().SetSize(10, 30);
        Button.SetCaption("Go");
        const auto Data = Properties.CreateViewData(Style, C.Inplace);
        // Starts at -1 so the checks show that the call writes both components.
        TSize MinContent{-1, -1};
        const TSize Constant = Data->GetEditConstantPartSize(Canvas, {}, MinContent);
        // A 3D border draws 2 pixels above and 2 below; an in-place editor draws no border.
        const int Border = C.Inplace ? 0 : 2 * 2;
        EXPECT_EQ(Constant.cy, Border);
        Canvas.SetFont(Style.GetVisibleFont());
        const int Content = C.Kind == bkGlyph ? 30 : Canvas.TextHeight("Go");
        EXPECT_EQ(MinContent.cx, 0);
        EXPECT_EQ(MinContent.cy, C.Frame == 0 ? 0 : Content + C.Frame - Border);
    }
}

TEST(EditConstantPartSize, InPlaceButtonsThatFillTheEditorKeepTheirOwnWidthsWhenMeasured) {
    // The size query lays the editor out over the widest bounds, which an editor drawn in place
    // takes as "as wide as its buttons": they are not stretched over it.
    toolkit::base::TcxCanvas& Canvas = toolkit::base::cxScreenCanvas();
    for (const TcxEditButtonsViewStyle View : {bvsButtonsOnly, bvsButtonsAutoWidth}) {
        SCOPED_TRACE(View);
        TcxEditStyle Style(nullptr, cssNormal, nullptr, false);
        TcxTextEditProperties Properties(nullptr);
        Properties.SetButtonsViewStyle(View);
        Properties.Buttons().Add().SetWidth(20);
        Properties.Buttons().Add().SetWidth(15);
        const auto Data = Properties.CreateViewData(Style, true);
        TSize MinContent;
        // The two button widths add up: 20 + 15 = 35.
        EXPECT_EQ(Data->GetEditConstantPartSize(Canvas, {}, MinContent).cx, 35);
    }
}

TEST_F(EditSizeTest, ATallGlyphSetsTheEditorsHeight) {
    TcxTextEdit& E = Form->Own<TcxTextEdit>();
    E.SetParent(Form);
    // bts3D sets the button frame counted in the expected height below.
    static_cast<TcxCustomEditStyle&>(E.Style()).SetButtonStyle(bts3D);
    TcxEditButton& Button = E.Properties().Buttons().Add();
    Button.SetKind(bkGlyph);
    Button.Glyph().SetSize(10, 30);
    E.SetAutoSize(false);
    E.SetAutoSize(true);
    // The glyph, 1 above and below it, and the two 3D frames of the button on either side.
    EXPECT_EQ(E.Height(), 30 + 2 + 4);
}

TEST_F(EditSizeTest, ABorderlessEditorsPopupBorderFollowsItsButtonsLookAndFeel) {
    struct Case {
        TcxEditButtonStyle ButtonStyle;
        TcxEditPopupBorderStyle Expected;
    };
    // The style's own look-and-feel is standard (a 3D frame); the buttons' kind decides.
    const Case Cases[] = {
        {btsDefault, epbsFrame3D}, {bts3D, epbsFrame3D},       {btsFlat, epbsFlat},
        {btsHotFlat, epbsFlat},    {btsUltraFlat, epbsSingle}, {btsOffice11, epbsSingle},
    };
    TcxTextEdit& E = Form->Own<TcxTextEdit>();
    E.SetParent(Form);
    // Gives the editor one button.
    E.Properties().Buttons().Add();
    auto& Style = static_cast<TcxCustomEditStyle&>(E.Style());
    Style.LookAndFeel().SetKind(toolkit::base::lfStandard);
    // With no border of its own, the popup border follows the button style, in the same pattern as
    // cxGetPopupBorderStyleByKind: flat styles give epbsFlat, while ultra-flat and Office11 give
    // epbsSingle.
    Style.SetBorderStyle(cbsNone);
    for (const Case& C : Cases) {
        Style.SetButtonStyle(C.ButtonStyle);
        // The view data is created afresh each time, so it reflects the button style just set.
        const auto Data = E.CreateViewData();
        EXPECT_EQ(Data->GetPopupBorderStyle(), C.Expected) << "button style " << C.ButtonStyle;
    }
}

// ---- display text ----

TEST(EditDisplayText, TheDrawTextIsTheDisplayTextThenTheOwnersHandler) {
    struct Case {
        const char* Name;
        bool TextEditor;
        bool Password;
        bool Handler;
        const char* Expected;
    };
    // Base properties draw nothing even for "alpha", and text properties draw it. A password draws
    // one asterisk per character. Each handler wraps whatever text was derived before it runs.
    const Case Cases[] = {
        {"base", false, false, false, ""},
        {"base with handler", false, false, true, "[]"},
        {"text", true, false, false, "alpha"},
        {"text with handler", true, false, true, "[alpha]"},
        {"password with handler", true, true, true, "[*****]"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TcxEditStyle Style(nullptr, cssNormal, nullptr, false);
        TcxCustomEditProperties Base(nullptr);
        TcxTextEditProperties Text(nullptr);
        if (C.Password) Text.SetEchoMode(eemPassword);
        std::unique_ptr<TcxCustomEditViewData> Data =
            C.TextEditor ? Text.CreateViewData(Style, true)
                         : std::make_unique<TcxCustomEditViewData>(Base, Style, true);
        int Calls = 0;
        if (C.Handler)
            Data->OnGetDisplayText = [&](TcxCustomEditViewData* Sender, std::string& S) {
                EXPECT_EQ(Sender, Data.get());
                ++Calls;
                S = "[" + S + "]";
            };
        // Starts as "stale" to show that the output is replaced, not appended to.
        std::string Drawn = "stale";
        Data->DisplayValueToDrawValue(Variant::String("alpha"), Drawn);
        EXPECT_EQ(Drawn, C.Expected);
        EXPECT_EQ(Calls, C.Handler ? 1 : 0);
        // The text view data's overload takes a view info and must give V.Text the same text,
        // handler included.
        if (C.TextEditor) {
            TcxCustomTextEditViewInfo V;
            static_cast<TcxCustomTextEditViewData&>(*Data).DisplayValueToDrawValue(
                Variant::String("alpha"), V);
            EXPECT_EQ(V.Text, C.Expected) << "the text view info's draw text";
        }
    }
}

// ---- native frame state ----

TEST(EditNativeState, FollowsTheStateThenReadOnly) {
    struct Case {
        TcxContainerState State;
        bool ReadOnly;
        int Expected;
    };
    // Desktop composition is off here: a focused frame is state 5.
    const Case Cases[] = {
        {cstNormal, false, 1},  {cstNormal | cstHot, false, 2},
        {cstFocused, false, 5}, {cstFocused | cstHot, false, 5},
        {cstNormal, true, 6},   {cstFocused | cstHot, true, 6},
        {cstDisabled, true, 4}, {cstDisabled, false, 4},
    };
    TcxEditStyle Style(nullptr, cssNormal, nullptr, false);
    TcxTextEditProperties Properties(nullptr);
    for (const Case& C : Cases) {
        Properties.SetReadOnly(C.ReadOnly);
        const auto Data = Properties.CreateViewData(Style, false);
        // The container state is set directly on the view data after it is created, with no editor
        // behind it.
        Data->ContainerState = C.State;
        EXPECT_EQ(Data->GetEditNativeState(), C.Expected)
            << "state " << C.State << " read-only " << C.ReadOnly;
    }
}

} // namespace
} // namespace toolkit::edit
