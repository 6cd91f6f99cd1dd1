#include "toolkit/edit/cx_check_box.h"
#include "toolkit/edit/cx_combo_box.h"
#include "toolkit/edit/cx_mask_edit.h"
#include "toolkit/edit/cx_popup_edit.h"
#include "toolkit/edit/cx_spin_edit.h"
#include "toolkit/edit/cx_text_edit.h"
#include "toolkit/edit/tests/edit_test_fixture.h"

#include "platform/core/streams.h"
#include "platform/forms/actions.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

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
    static bool Holds(const std::string& Bytes, const std::string& Property) {
        return Bytes.find(std::string(1, static_cast<char>(Property.size())) + Property) !=
               std::string::npos;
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
// and hint here) is not written beside it, and comes from the action on reading.
TEST_F(EditControlStreamTest, AnEditorNamesItsActionAndLeavesWhatTheActionGives) {
    auto& Action = Form->Own<pf::TCustomAction>();
    Action.SetName("PlayAction");
    Action.SetHint("Plays it");
    Action.SetEnabled(false);
    for (const Kind& K : Kinds()) {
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

} // namespace
} // namespace toolkit::edit
