#include "toolkit/edit/cx_check_box.h"
#include "toolkit/edit/cx_combo_box.h"
#include "toolkit/edit/cx_edit_style.h"
#include "toolkit/edit/cx_mask_edit.h"
#include "toolkit/edit/cx_popup_edit.h"
#include "toolkit/edit/cx_spin_edit.h"
#include "toolkit/edit/cx_text_edit.h"
#include "toolkit/edit/cx_variants.h"
#include "toolkit/edit/tests/edit_test_fixture.h"

#include "platform/core/streams.h"
#include "platform/forms/actions.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;

// Each editor kind as a form file holds it: its place, size and the control properties it
// publishes come back in a fresh editor; what keeps its default is not written.
class EditControlStreamTest : public ::testing::Test {
protected:
    EditControlStreamTest() : Owner(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &test::MakeTestForm(*Owner);
    }
    ~EditControlStreamTest() override { test::FreeTestForm(Owner); }

    struct Kind {
        const char* Name;
        std::function<TcxCustomEdit&(pf::TForm&)> Make;
        // What the editor shows as its caption or text.
        const char* Caption;
    };
    static std::vector<Kind> Kinds() {
        return {
            {"text", [](pf::TForm& F) -> TcxCustomEdit& { return F.Own<TcxTextEdit>(); }, "Name"},
            {"mask", [](pf::TForm& F) -> TcxCustomEdit& { return F.Own<TcxMaskEdit>(); }, "Mask"},
            {"combo", [](pf::TForm& F) -> TcxCustomEdit& { return F.Own<TcxComboBox>(); }, "Pick"},
            {"popup", [](pf::TForm& F) -> TcxCustomEdit& { return F.Own<TcxPopupEdit>(); }, "Pop"},
            {"spin", [](pf::TForm& F) -> TcxCustomEdit& { return F.Own<TcxSpinEdit>(); }, "7"},
            {"check", [](pf::TForm& F) -> TcxCustomEdit& { return F.Own<TcxCheckBox>(); }, "Loud"},
        };
    }
    TcxCustomEdit& Place(const Kind& K) {
        TcxCustomEdit& Edit = K.Make(*Form);
        Edit.SetParent(Form);
        return Edit;
    }
    // The caption a check box shows, the text another editor holds.
    static std::string Shown(TcxCustomEdit& Edit) {
        if (auto* Text = dynamic_cast<TcxCustomTextEdit*>(&Edit)) return Text->Text();
        return Edit.Caption();
    }
    static std::string Written(const TcxCustomEdit& Edit) {
        pc::TMemoryStream Stream;
        Stream.WriteComponent(Edit);
        return {Stream.Bytes().begin(), Stream.Bytes().end()};
    }
    static void Copy(const TcxCustomEdit& From, TcxCustomEdit& To) {
        pc::TMemoryStream Stream;
        Stream.WriteComponent(From);
        Stream.SetPosition(0);
        Stream.ReadComponent(To);
        EXPECT_EQ(Stream.Position(), Stream.Size());
    }
    // Whether the stream names Property, alone or as the last part of a nested name
    // ("Style.ButtonStyle").
    static bool Holds(const std::string& Bytes, const std::string& Property) {
        auto IsNameChar = [](char C) {
            return std::isalnum(static_cast<unsigned char>(C)) || C == '_' || C == '.';
        };
        for (auto At = Bytes.find(Property); At != std::string::npos;
             At = Bytes.find(Property, At + 1)) {
            // The name starts at At, or earlier after a path that ends in a dot; its length
            // byte comes just before it.
            for (auto Start = At; Start > 0; --Start) {
                if (Start < At && !IsNameChar(Bytes[Start])) break;
                const auto Length = At + Property.size() - Start;
                const bool Whole = Start == At || Bytes[At - 1] == '.';
                if (Whole && static_cast<unsigned char>(Bytes[Start - 1]) == Length) return true;
                if (Start == At && Bytes[At - 1] != '.') break;
            }
        }
        return false;
    }

    std::unique_ptr<pc::TComponent> Owner;
    pf::TForm* Form = nullptr;
};

TEST_F(EditControlStreamTest, EachEditorKeepsItsPlaceSizeAndControlProperties) {
    auto& Menu = Form->Own<pf::TPopupMenu>();
    Menu.SetName("EditMenu");
    for (const Kind& K : Kinds()) {
        SCOPED_TRACE(K.Name);
        TcxCustomEdit& Source = Place(K);
        Source.SetAutoSize(false);
        Source.SetBounds(12, 34, 156, 40);
        Source.SetCaption(K.Caption);
        ASSERT_EQ(Shown(Source), K.Caption);
        Source.SetEnabled(false);
        Source.SetVisible(false);
        Source.Hint = "Turn it|Turns the value";
        Source.ParentShowHint = false;
        Source.ShowHint = true;
        Source.TabOrder = 3;
        Source.HelpContext = 42;
        Source.SetCursor(pf::crHandPoint);
        Source.SetDragMode(pf::dmAutomatic);
        Source.SetPopupMenu(&Menu);
        Source.SetAnchors(pf::akLeft | pf::akTop | pf::akRight);
        Source.Constraints().SetMinWidth(100);
        Source.Constraints().SetMaxHeight(60);

        TcxCustomEdit& Read = Place(K);
        Copy(Source, Read);
        EXPECT_EQ(Read.BoundsRect(), (pf::TRect{12, 34, 168, 74}));
        EXPECT_EQ(Shown(Read), K.Caption);
        EXPECT_FALSE(Read.Enabled());
        EXPECT_FALSE(Read.Visible());
        EXPECT_EQ(Read.Hint, "Turn it|Turns the value");
        EXPECT_FALSE(Read.ParentShowHint);
        EXPECT_TRUE(Read.ShowHint);
        EXPECT_EQ(Read.TabOrder, 3);
        EXPECT_EQ(Read.HelpContext, 42);
        EXPECT_EQ(Read.Cursor(), pf::crHandPoint);
        EXPECT_EQ(Read.DragMode(), pf::dmAutomatic);
        EXPECT_EQ(Read.PopupMenu(), &Menu);
        EXPECT_EQ(Read.Anchors(), pf::akLeft | pf::akTop | pf::akRight);
        EXPECT_EQ(Read.Constraints().MinWidth(), 100);
        EXPECT_EQ(Read.Constraints().MaxHeight(), 60);
        EXPECT_EQ(Read.Constraints().MaxWidth(), 0);
        EXPECT_EQ(Read.Constraints().MinHeight(), 0);
    }
}

TEST_F(EditControlStreamTest, EachEditorWritesOnlyWhatDiffersFromItsDefaults) {
    for (const Kind& K : Kinds()) {
        SCOPED_TRACE(K.Name);
        TcxCustomEdit& Source = Place(K);
        Source.SetBounds(5, 6, Source.Width(), Source.Height());
        const std::string Bytes = Written(Source);
        // The place is always written, as is the tab order.
        EXPECT_TRUE(Holds(Bytes, "Left"));
        EXPECT_TRUE(Holds(Bytes, "Top"));
        EXPECT_TRUE(Holds(Bytes, "TabOrder"));
        for (const char* Default :
             {"Caption", "Enabled", "Visible", "Hint", "ShowHint", "ParentShowHint", "Cursor",
              "HelpContext", "Action", "PopupMenu", "Align", "DragMode", "DragKind", "DragCursor",
              "ParentFont", "Anchors", "Constraints.MinWidth", "Constraints.MaxHeight"})
            EXPECT_FALSE(Holds(Bytes, Default)) << Default;
        // The size goes once, after the published properties.
        const auto Width = Bytes.find("\x05Width");
        ASSERT_NE(Width, std::string::npos);
        EXPECT_EQ(Bytes.find("\x05Width", Width + 1), std::string::npos);

        TcxCustomEdit& Read = Place(K);
        Copy(Source, Read);
        EXPECT_EQ(Read.BoundsRect(), Source.BoundsRect());
        EXPECT_TRUE(Read.Enabled());
        EXPECT_TRUE(Read.Visible());
    }
}

// An editor linked to an action names the action; what the action gives it (its enabled state
// and hint here) is not written beside it, and comes from the action on reading. The mask edit
// lists no action (below).
TEST_F(EditControlStreamTest, AnEditorNamesItsActionAndLeavesWhatTheActionGives) {
    auto& Action = Form->Own<pf::TCustomAction>();
    Action.SetName("PlayAction");
    Action.SetHint("Plays it");
    Action.SetEnabled(false);
    for (const Kind& K : Kinds()) {
        if (std::string(K.Name) == "mask") continue;
        SCOPED_TRACE(K.Name);
        TcxCustomEdit& Source = Place(K);
        Source.SetAction(&Action);
        ASSERT_EQ(Source.Hint, "Plays it");
        const std::string Bytes = Written(Source);
        EXPECT_NE(Bytes.find("\x06"
                             "Action\x07\x0aPlayAction"),
                  std::string::npos);
        EXPECT_FALSE(Holds(Bytes, "Hint"));
        EXPECT_FALSE(Holds(Bytes, "Enabled"));

        TcxCustomEdit& Read = Place(K);
        Copy(Source, Read);
        EXPECT_EQ(Read.Action(), &Action);
        EXPECT_EQ(Read.Hint, "Plays it");
        EXPECT_FALSE(Read.Enabled());
    }
}

// A drop-down editor has a button, so it publishes the button style values of its styles again;
// the other editors leave them out.
TEST_F(EditControlStreamTest, ADropDownEditorKeepsItsButtonStyleValues) {
    const std::vector<std::pair<Kind, bool>> Cases = {
        {Kinds()[0], false}, {Kinds()[1], false}, {Kinds()[2], true},
        {Kinds()[3], true},  {Kinds()[4], false},
    };
    for (const auto& [K, Publishes] : Cases) {
        SCOPED_TRACE(K.Name);
        TcxCustomEdit& Source = Place(K);
        auto& Style = static_cast<TcxCustomEditStyle&>(Source.Style());
        Style.SetButtonStyle(btsFlat);
        Style.SetButtonTransparency(ebtAlways);
        Style.SetPopupBorderStyle(epbsFlat);
        const std::string Bytes = Written(Source);
        EXPECT_EQ(Holds(Bytes, "ButtonStyle"), Publishes);
        EXPECT_EQ(Holds(Bytes, "ButtonTransparency"), Publishes);
        EXPECT_EQ(Holds(Bytes, "PopupBorderStyle"), Publishes);

        TcxCustomEdit& Read = Place(K);
        Copy(Source, Read);
        auto& ReadStyle = static_cast<TcxCustomEditStyle&>(Read.Style());
        EXPECT_EQ(ReadStyle.ButtonStyle(), Publishes ? btsFlat : btsDefault);
        EXPECT_EQ(ReadStyle.ButtonTransparency(), Publishes ? ebtAlways : ebtNone);
        EXPECT_EQ(ReadStyle.PopupBorderStyle(), Publishes ? epbsFlat : epbsDefault);
    }
}

// The spin edit publishes the display and edit formats and whether the display format holds
// while editing; a format assigned empty comes back assigned.
TEST_F(EditControlStreamTest, ASpinEditKeepsItsFormats) {
    auto& Source = Form->Own<TcxSpinEdit>();
    Source.SetParent(Form);
    Source.Properties().SetDisplayFormat("0.00 Hz");
    Source.Properties().SetEditFormat("");
    Source.Properties().SetUseDisplayFormatWhenEditing(true);
    const std::string Bytes = Written(Source);
    EXPECT_TRUE(Holds(Bytes, "DisplayFormat"));
    EXPECT_TRUE(Holds(Bytes, "EditFormat"));
    EXPECT_TRUE(Holds(Bytes, "UseDisplayFormatWhenEditing"));

    auto& Read = Form->Own<TcxSpinEdit>();
    Read.SetParent(Form);
    Copy(Source, Read);
    EXPECT_EQ(Read.Properties().DisplayFormat(), "0.00 Hz");
    EXPECT_TRUE(Read.Properties().AssignedValues().EditFormat());
    EXPECT_EQ(Read.Properties().EditFormat(), "");
    EXPECT_TRUE(Read.Properties().UseDisplayFormatWhenEditing());
}

// The combo box publishes the drop-down settings it does not rename, the popup's client edge
// and system panel among them.
TEST_F(EditControlStreamTest, AComboBoxKeepsItsPopupEdgeAndPanel) {
    auto& Source = Form->Own<TcxComboBox>();
    Source.SetParent(Form);
    Source.Properties().SetPopupClientEdge(true);
    Source.Properties().SetPopupSysPanelStyle(true);
    auto& Read = Form->Own<TcxComboBox>();
    Read.SetParent(Form);
    Copy(Source, Read);
    EXPECT_TRUE(Read.Properties().PopupClientEdge());
    EXPECT_TRUE(Read.Properties().PopupSysPanelStyle());
}

// A check box's three values come back whatever the defaults they pass on reading: swapped
// true and false, or a grayed value equal to the default unchecked one.
TEST_F(EditControlStreamTest, ACheckBoxKeepsValuesThatCrossTheDefaults) {
    struct Case {
        const char* Name;
        Variant Checked, Grayed, Unchecked;
    };
    const Case Cases[] = {
        {"swapped", Variant::Boolean(false), Variant::Null(), Variant::Boolean(true)},
        {"grayed false", Variant::String("Y"), Variant::Boolean(false), Variant::String("N")},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto& Source = Form->Own<TcxCheckBox>();
        Source.SetParent(Form);
        ASSERT_TRUE(Source.Properties().SetValues(Variant::String("a"), Variant::String("b"),
                                                  Variant::String("c")));
        ASSERT_TRUE(Source.Properties().SetValues(C.Checked, C.Grayed, C.Unchecked));
        auto& Read = Form->Own<TcxCheckBox>();
        Read.SetParent(Form);
        Copy(Source, Read);
        EXPECT_EQ(VarCompare(Read.Properties().ValueChecked(), C.Checked), 0);
        EXPECT_EQ(VarCompare(Read.Properties().ValueUnchecked(), C.Unchecked), 0);
        EXPECT_EQ(Read.Properties().ValueGrayed().VarType(), C.Grayed.VarType());
    }
}

// The mask edit lists neither Action nor Align among the control properties it publishes.
TEST_F(EditControlStreamTest, TheMaskEditWritesNeitherActionNorAlign) {
    auto& Action = Form->Own<pf::TCustomAction>();
    Action.SetName("MaskAction");
    auto& Mask = Form->Own<TcxMaskEdit>();
    Mask.SetParent(Form);
    Mask.SetAction(&Action);
    Mask.SetAlign(pf::alTop);
    const std::string Bytes = Written(Mask);
    EXPECT_FALSE(Holds(Bytes, "Action"));
    EXPECT_FALSE(Holds(Bytes, "Align"));
    EXPECT_EQ(Bytes.find("MaskAction"), std::string::npos);
}

// ImmediatePost goes into the stream only for the editors that publish it: the drop-down and
// spin editors; the text and mask edits leave it out.
TEST_F(EditControlStreamTest, ImmediatePostIsKeptOnlyWherePublished) {
    const std::vector<std::pair<Kind, bool>> Cases = {
        {Kinds()[0], false}, {Kinds()[1], false}, {Kinds()[2], true},
        {Kinds()[3], true},  {Kinds()[4], true},  {Kinds()[5], true},
    };
    for (const auto& [K, Publishes] : Cases) {
        SCOPED_TRACE(K.Name);
        TcxCustomEdit& Source = Place(K);
        Source.Properties().SetImmediatePost(true);
        EXPECT_EQ(Holds(Written(Source), "ImmediatePost"), Publishes);

        TcxCustomEdit& Read = Place(K);
        Copy(Source, Read);
        EXPECT_EQ(Read.Properties().ImmediatePost(), Publishes);
    }
}

// The text, mask and combo box editors publish BeepOnEnter: turned off it comes back off, and
// left on it is not written.
TEST_F(EditControlStreamTest, BeepOnEnterIsKeptByEachEditorThatPublishesIt) {
    for (const Kind& K : {Kinds()[0], Kinds()[1], Kinds()[2]}) {
        SCOPED_TRACE(K.Name);
        auto& Source = dynamic_cast<TcxCustomTextEdit&>(Place(K));
        EXPECT_FALSE(Holds(Written(Source), "BeepOnEnter"));
        Source.BeepOnEnter = false;
        EXPECT_TRUE(Holds(Written(Source), "BeepOnEnter"));

        auto& Read = dynamic_cast<TcxCustomTextEdit&>(Place(K));
        Copy(Source, Read);
        EXPECT_FALSE(Read.BeepOnEnter);
    }
}

// A spin edit publishes MaxLength: a limit comes back, and so does one assigned as none.
TEST_F(EditControlStreamTest, ASpinEditKeepsItsMaxLength) {
    for (const int Limit : {6, 0}) {
        SCOPED_TRACE(Limit);
        auto& Source = Form->Own<TcxSpinEdit>();
        Source.SetParent(Form);
        Source.Properties().SetMaxLength(Limit);
        EXPECT_TRUE(Holds(Written(Source), "MaxLength"));

        auto& Read = Form->Own<TcxSpinEdit>();
        Read.SetParent(Form);
        Copy(Source, Read);
        EXPECT_EQ(Read.Properties().MaxLength(), Limit);
        EXPECT_TRUE(Read.Properties().AssignedValues().MaxLength());
    }
}

} // namespace
} // namespace toolkit::edit
