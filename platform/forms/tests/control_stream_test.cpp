#include "platform/core/filer.h"
#include "platform/core/streams.h"
#include "platform/forms/actions.h"
#include "platform/forms/menus.h"
#include "platform/forms/tests/forms_test_support.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace platform::forms::test {
namespace {

// A control that publishes every property a control class may publish, in the order a control
// class lists them.
class TListedControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void DefinePublishedProperties(core::TFiler& filer) override {
        TCustomControl::DefinePublishedProperties(filer);
        DefineAction(filer);
        DefineAlign(filer);
        DefineAnchors(filer);
        DefineCaption(filer);
        DefineColor(filer);
        DefineConstraints(filer);
        DefineDragCursor(filer);
        DefineDragKind(filer);
        DefineDragMode(filer);
        DefineEnabled(filer);
        DefineFont(filer);
        DefineParentColor(filer);
        DefineParentFont(filer);
        DefineParentShowHint(filer);
        DefinePopupMenu(filer);
        DefineShowHint(filer);
        DefineTabOrder(filer);
        DefineTabStop(filer);
        DefineVisible(filer);
    }
};

// One that publishes what every control does, and no more.
class TPlainControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
};

class ControlStreamTest : public FormsTest {
protected:
    ControlStreamTest() : form(MakeForm()) {}

    TListedControl& Make() {
        auto& control = form.Own<TListedControl>();
        control.SetParent(&form);
        return control;
    }
    static std::string Written(const TControl& control) {
        core::TMemoryStream stream;
        stream.WriteComponent(control);
        return {stream.Bytes().begin(), stream.Bytes().end()};
    }
    static void Copy(const TControl& from, TControl& to) {
        core::TMemoryStream stream;
        stream.WriteComponent(from);
        stream.SetPosition(0);
        stream.ReadComponent(to);
        EXPECT_EQ(stream.Position(), stream.Size());
    }
    // The property names the stream's root holds, in order (the values these controls write).
    static std::vector<std::string> Names(const std::string& bytes) {
        std::vector<std::string> result;
        std::size_t i = 4;
        i += 1 + static_cast<unsigned char>(bytes[i]); // class name
        i += 1 + static_cast<unsigned char>(bytes[i]); // component name
        while (i < bytes.size() && bytes[i] != 0) {
            const std::size_t length = static_cast<unsigned char>(bytes[i]);
            result.push_back(bytes.substr(i + 1, length));
            i += 1 + length;
            switch (bytes[i++]) {
            case core::vaInt8:
                i += 1;
                break;
            case core::vaInt16:
                i += 2;
                break;
            case core::vaInt32:
                i += 4;
                break;
            case core::vaString:
            case core::vaIdent:
                i += 1 + static_cast<unsigned char>(bytes[i]);
                break;
            case core::vaSet:
                while (bytes[i] != 0)
                    i += 1 + static_cast<unsigned char>(bytes[i]);
                ++i;
                break;
            default: // vaFalse, vaTrue
                break;
            }
        }
        return result;
    }

    TForm& form;
};

TEST_F(ControlStreamTest, EveryControlWritesItsPlaceAndSize) {
    auto& source = form.Own<TPlainControl>();
    source.SetParent(&form);
    source.SetBounds(8, 300, 121, 21);
    const std::string className = source.ClassType().ClassName();
    const std::string head =
        "TPF0" + std::string(1, static_cast<char>(className.size())) + className + '\0';
    EXPECT_EQ(Written(source), head + std::string("\x04Left\x02\x08"
                                                  "\x03Top\x03\x2c\x01"
                                                  "\x05Width\x02\x79"
                                                  "\x06Height\x02\x15"
                                                  "\x00\x00",
                                                  33));
    auto& read = form.Own<TPlainControl>();
    read.SetParent(&form);
    Copy(source, read);
    EXPECT_EQ(read.BoundsRect(), (TRect{8, 300, 129, 321}));
}

TEST_F(ControlStreamTest, AControlAtItsDefaultsWritesNoneOfItsList) {
    TListedControl& source = Make();
    // The colour is the control's own (ParentColor off), so it is written.
    EXPECT_EQ(Names(Written(source)),
              (std::vector<std::string>{"Left", "Top", "Width", "Height", "Color", "TabOrder"}));
}

// Each property set away from its default is written, in the order the class lists it, and a
// fresh control reads it back.
TEST_F(ControlStreamTest, EachPropertyAwayFromItsDefaultIsWrittenAndReadBack) {
    auto& menu = form.Own<TPopupMenu>();
    menu.SetName("ControlMenu");
    struct Case {
        const char* name;
        std::function<void(TListedControl&)> set;
        std::function<bool(const TListedControl&)> kept;
    };
    const Case cases[] = {
        {"Cursor", [](TListedControl& c) { c.SetCursor(crHandPoint); },
         [](const TListedControl& c) { return c.Cursor() == crHandPoint; }},
        {"Hint", [](TListedControl& c) { c.Hint = "Short|Long"; },
         [](const TListedControl& c) { return c.Hint == "Short|Long"; }},
        {"HelpContext", [](TListedControl& c) { c.HelpContext = 1234; },
         [](const TListedControl& c) { return c.HelpContext == 1234; }},
        {"Align", [](TListedControl& c) { c.SetAlign(alBottom); },
         [](const TListedControl& c) { return c.Align() == alBottom; }},
        {"Anchors", [](TListedControl& c) { c.SetAnchors(akRight | akBottom); },
         [](const TListedControl& c) { return c.Anchors() == (akRight | akBottom); }},
        {"Constraints.MaxWidth", [](TListedControl& c) { c.Constraints().SetMaxWidth(25); },
         [](const TListedControl& c) {
             return c.Constraints().MaxWidth() == 25 && c.Width() == 25;
         }},
        {"Constraints.MinHeight", [](TListedControl& c) { c.Constraints().SetMinHeight(60); },
         [](const TListedControl& c) {
             return c.Constraints().MinHeight() == 60 && c.Height() == 60;
         }},
        {"Caption", [](TListedControl& c) { c.SetCaption("Level"); },
         [](const TListedControl& c) { return c.Caption() == "Level"; }},
        {"Color", [](TListedControl& c) { c.SetColor(0x123456); },
         [](const TListedControl& c) { return c.Color() == TColor(0x123456); }},
        {"DragCursor", [](TListedControl& c) { c.DragCursor = crMultiDrag; },
         [](const TListedControl& c) { return c.DragCursor == crMultiDrag; }},
        {"DragKind", [](TListedControl& c) { c.SetDragKind(dkDock); },
         [](const TListedControl& c) { return c.DragKind() == dkDock; }},
        {"DragMode", [](TListedControl& c) { c.SetDragMode(dmAutomatic); },
         [](const TListedControl& c) { return c.DragMode() == dmAutomatic; }},
        {"Enabled", [](TListedControl& c) { c.SetEnabled(false); },
         [](const TListedControl& c) { return !c.Enabled(); }},
        {"ParentColor", [](TListedControl& c) { c.SetParentColor(true); },
         [](const TListedControl& c) { return c.ParentColor(); }},
        {"ParentFont", [](TListedControl& c) { c.SetParentFont(false); },
         [](const TListedControl& c) { return !c.ParentFont(); }},
        {"ParentShowHint", [](TListedControl& c) { c.ParentShowHint = false; },
         [](const TListedControl& c) { return !c.ParentShowHint && !c.ShowHint; }},
        {"PopupMenu", [&menu](TListedControl& c) { c.SetPopupMenu(&menu); },
         [&menu](const TListedControl& c) { return c.PopupMenu() == &menu; }},
        {"TabOrder", [](TListedControl& c) { c.TabOrder = 7; },
         [](const TListedControl& c) { return c.TabOrder == 7; }},
        {"TabStop", [](TListedControl& c) { c.TabStop = true; },
         [](const TListedControl& c) { return c.TabStop; }},
        {"Visible", [](TListedControl& c) { c.SetVisible(false); },
         [](const TListedControl& c) { return !c.Visible(); }},
    };
    const std::vector<std::string> always{"Left", "Top", "Width", "Height", "TabOrder"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TListedControl& source = Make();
        source.SetBounds(1, 2, 30, 40);
        c.set(source);
        const std::vector<std::string> names = Names(Written(source));
        EXPECT_NE(std::find(names.begin(), names.end(), c.name), names.end());
        for (const std::string& name : names) {
            if (name != c.name && name.rfind("Font.", 0) != 0 && name != "Color" &&
                name != "ShowHint") {
                EXPECT_NE(std::find(always.begin(), always.end(), name), always.end()) << name;
            }
        }

        TListedControl& read = Make();
        Copy(source, read);
        EXPECT_TRUE(c.kept(read));
        // An aligned control takes its place from the form.
        if (c.name != std::string("Align")) {
            EXPECT_EQ(read.BoundsRect(), source.BoundsRect());
        }
    }
}

TEST_F(ControlStreamTest, TheBasePropertiesComeFirstAndTheListInItsOrder) {
    TListedControl& source = Make();
    source.SetBounds(1, 2, 30, 40);
    source.SetCaption("Level");
    source.Hint = "Hint";
    source.SetCursor(crIBeam);
    source.SetEnabled(false);
    source.SetVisible(false);
    source.TabOrder = 2;
    EXPECT_EQ(Names(Written(source)),
              (std::vector<std::string>{"Left", "Top", "Width", "Height", "Cursor", "Hint",
                                        "Caption", "Color", "Enabled", "TabOrder", "Visible"}));
}

// The limits are written as the constraints' own properties, each only where it applies, and
// the anchors as a set.
TEST_F(ControlStreamTest, AnchorsAndConstraintsAreWrittenWhereTheyApply) {
    TListedControl& source = Make();
    source.SetBounds(1, 2, 30, 40);
    source.SetAnchors(akLeft | akRight);
    source.Constraints().SetMinWidth(20);
    source.Constraints().SetMaxHeight(35);
    const std::string bytes = Written(source);
    EXPECT_NE(bytes.find(std::string("\x07"
                                     "Anchors\x0b\x06"
                                     "akLeft\x07"
                                     "akRight\x00",
                                     25)),
              std::string::npos);
    EXPECT_EQ(Names(bytes), (std::vector<std::string>{"Left", "Top", "Width", "Height", "Anchors",
                                                      "Color", "Constraints.MaxHeight",
                                                      "Constraints.MinWidth", "TabOrder"}));
    TListedControl& read = Make();
    Copy(source, read);
    EXPECT_EQ(read.Anchors(), akLeft | akRight);
    EXPECT_EQ(read.Constraints().MinWidth(), 20);
    EXPECT_EQ(read.Constraints().MaxHeight(), 35);
    EXPECT_EQ(read.Constraints().MaxWidth(), 0);
    EXPECT_EQ(read.BoundsRect(), (TRect{1, 2, 31, 37}));
}

// A cursor of the screen's table goes by its identifier, another by its number.
TEST_F(ControlStreamTest, ACursorIsWrittenByItsIdentifierOrElseByItsNumber) {
    TListedControl& named = Make();
    named.SetCursor(crHourGlass);
    EXPECT_NE(Written(named).find(std::string("\x06"
                                              "Cursor\x07\x0b"
                                              "crHourGlass")),
              std::string::npos);
    TListedControl& numbered = Make();
    numbered.SetCursor(4101);
    EXPECT_NE(Written(numbered).find(std::string("\x06"
                                                 "Cursor\x03\x05\x10")),
              std::string::npos);
    TListedControl& read = Make();
    Copy(numbered, read);
    EXPECT_EQ(read.Cursor(), 4101);
    Copy(named, read);
    EXPECT_EQ(read.Cursor(), crHourGlass);
}

// The colour is the parent's while ParentColor is on, and is then not written; ShowHint is
// written (either way) only while the control does not take it from its parent.
TEST_F(ControlStreamTest, ColourAndShowHintAreWrittenOnlyWhileTheControlsOwn) {
    TListedControl& source = Make();
    source.SetParentColor(true);
    source.ShowHint = true;
    std::vector<std::string> names = Names(Written(source));
    EXPECT_EQ(std::find(names.begin(), names.end(), "Color"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "ShowHint"), names.end());
    source.SetParentColor(false);
    source.ParentShowHint = false;
    source.ShowHint = false;
    names = Names(Written(source));
    EXPECT_NE(std::find(names.begin(), names.end(), "Color"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "ShowHint"), names.end());
}

// A control linked to an action names it, and does not write what the action gives it; on
// reading, the action gives it again.
TEST_F(ControlStreamTest, AnActionIsWrittenByNameInPlaceOfWhatItGives) {
    auto& action = form.Own<TCustomAction>();
    action.SetName("PlayAction");
    action.SetCaption("Play");
    action.SetHint("Plays");
    action.SetHelpContext(9);
    action.SetEnabled(false);
    action.SetVisible(false);
    TListedControl& source = Make();
    source.SetAction(&action);
    ASSERT_EQ(source.Caption(), "Play");
    const std::string bytes = Written(source);
    EXPECT_NE(bytes.find(std::string("\x06"
                                     "Action\x07\x0aPlayAction")),
              std::string::npos);
    const std::vector<std::string> names = Names(bytes);
    for (const char* given : {"Caption", "Hint", "HelpContext", "Enabled", "Visible"})
        EXPECT_EQ(std::find(names.begin(), names.end(), given), names.end()) << given;

    TListedControl& read = Make();
    Copy(source, read);
    EXPECT_EQ(read.Action(), &action);
    EXPECT_EQ(read.Caption(), "Play");
    EXPECT_EQ(read.Hint, "Plays");
    EXPECT_EQ(read.HelpContext, 9);
    EXPECT_FALSE(read.Enabled());
    EXPECT_FALSE(read.Visible());

    // A caption of the control's own is written beside the action.
    source.SetCaption("Mine");
    const std::vector<std::string> own = Names(Written(source));
    EXPECT_NE(std::find(own.begin(), own.end(), "Caption"), own.end());
}

// A component that stands inside another one, as the items of a manager do: the parent writes
// those of the root being written.
class TNested : public core::TComponent {
public:
    using TComponent::TComponent;
    bool HasParent() const override { return SaysNested; }
    core::TComponent* GetParentComponent() const override { return Within; }

    bool SaysNested = true;
    core::TComponent* Within = nullptr;
};

class TNest : public core::TComponent {
public:
    using TComponent::TComponent;
    void GetChildren(const std::function<void(core::TComponent*)>& proc,
                     core::TComponent* root) const override {
        for (int i = 0; i < root->ComponentCount(); ++i)
            if (auto* nested = dynamic_cast<TNested*>(root->Components(i));
                nested && nested->Within == this)
                proc(nested);
    }
};

// Each of a form's components is in its stream once: at the top, or inside the parent that
// writes it there; one whose parent is not in the stream (another form's, or one of the form's
// components' own), that does not write it, or that names none, at the top; one whose parent is
// the form itself inside the form.
TEST_F(ControlStreamTest, EveryComponentOfAFormIsWrittenWithItOnce) {
    TForm& other = MakeForm();
    auto& nestHere = form.Own<TNest>();
    auto& nestThere = other.Own<TNest>();
    // Owned by the form only through another component: the form's stream does not write it.
    auto& nestWithin = nestHere.Own<TNest>();
    // The form's own, written with it, but it writes no component inside it.
    auto& mute = form.Own<core::TComponent>();
    struct Case {
        const char* name;
        bool saysNested;
        core::TComponent* within;
    };
    const std::vector<Case> cases{{"Alone", false, nullptr},
                                  {"InANestHere", true, &nestHere},
                                  {"InANestOfAnotherForm", true, &nestThere},
                                  {"InANestItDoesNotName", true, nullptr},
                                  {"InANestOwnedWithinTheForm", true, &nestWithin},
                                  {"InTheFormItself", true, &form},
                                  {"InAParentThatWritesNone", true, &mute}};
    for (const Case& c : cases) {
        auto& nested = form.Own<TNested>();
        nested.SetName(c.name);
        nested.SaysNested = c.saysNested;
        nested.Within = c.within;
    }
    core::TMemoryStream stream;
    stream.WriteComponent(form);
    const std::string bytes(stream.Bytes().begin(), stream.Bytes().end());
    for (const Case& c : cases) {
        const std::string name = std::string(1, static_cast<char>(std::strlen(c.name))) + c.name;
        const std::size_t at = bytes.find(name);
        ASSERT_NE(at, std::string::npos) << c.name;
        EXPECT_EQ(bytes.find(name, at + 1), std::string::npos) << c.name;
    }
}

} // namespace
} // namespace platform::forms::test
