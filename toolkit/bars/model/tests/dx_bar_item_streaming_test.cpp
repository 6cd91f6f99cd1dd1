// Bar items in the form stream: what a button and a sub-item hold comes back whole from the
// stream, at their defaults nothing is written, and what an action supplies is left out while
// the action supplies it.
#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_group.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"

#include "platform/core/byte_file.h"
#include "platform/core/message_loop.h"
#include "platform/core/streams.h"
#include "platform/forms/actions.h"
#include "platform/forms/forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;

// Each test gets a fresh ownership tree: a root component owning a form that owns a manager. Items
// a test makes through Form->Own belong to the form and go when the root is reset.
class ItemStreamingTest : public ::testing::Test {
protected:
    ItemStreamingTest() : FRoot(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &FRoot->Own<pf::TForm>();
        Manager = &Form->Own<TdxBarManager>();
    }
    // The tree is freed before the members go, and pending messages are then processed so nothing
    // queued while freeing is left for the next test.
    ~ItemStreamingTest() override {
        FRoot.reset();
        pc::ProcessMessages();
    }

    // Serialises one component into a memory stream and returns the bytes, so a test can search
    // them or read them into another item.
    static std::vector<std::uint8_t> Write(const pc::TComponent& Item) {
        pc::TMemoryStream Stream;
        Stream.WriteComponent(Item);
        return Stream.Bytes();
    }
    // Fills a component that already exists and is already owned from the bytes.
    static void Read(const std::vector<std::uint8_t>& Bytes, pc::TComponent& Into) {
        pc::TMemoryStream Stream(Bytes);
        Stream.ReadComponent(Into);
    }
    // Whether a property of that name was written: its name as a short string.
    static bool Holds(const std::vector<std::uint8_t>& Bytes, const std::string& Name) {
        // The key is the name's length as one byte followed by the name: for "Hint" that is the
        // byte 4 and then the four letters. The whole stream is searched, so a match anywhere in
        // it counts.
        std::string Key(1, static_cast<char>(Name.size()));
        Key += Name;
        return std::string(Bytes.begin(), Bytes.end()).find(Key) != std::string::npos;
    }

    // Declared before FRoot, so it is built first and destroyed after the root and everything the
    // root owns.
    TdxBarUnit Unit;
    std::unique_ptr<pc::TComponent> FRoot;
    pf::TForm* Form = nullptr;
    TdxBarManager* Manager = nullptr;
};

TEST_F(ItemStreamingTest, AButtonComesBackWholeAndAtItsDefaultsWritesNothing) {
    // A button left at its defaults is written first. No name in the list may appear in its
    // stream.
    auto& Fresh = Form->Own<TdxBarButton>();
    const std::vector<std::uint8_t> Plain = Write(Fresh);
    for (const char* Name :
         {"Align", "Caption", "Description", "Enabled", "HelpContext", "Hint", "AllowAllUp",
          "ButtonStyle", "CloseSubMenuOnClick", "DropDownEnabled", "GroupIndex", "Down",
          "ImageIndex", "Lowered", "PaintStyle", "ShortCut", "UnclickAfterDoing"})
        EXPECT_FALSE(Holds(Plain, Name)) << Name;
    // Neither has a default.
    EXPECT_TRUE(Holds(Plain, "Category"));
    EXPECT_TRUE(Holds(Plain, "Visible"));

    // Every property below is moved off its default, so each one has to travel through the stream
    // to reach the copy.
    auto& B = Form->Own<TdxBarButton>();
    B.Name = "Send";
    B.SetAlign(iaRight);
    B.SetCaption("Se&nd");
    B.SetDescription("Sends the bank");
    B.SetEnabled(false);
    B.HelpContext = 12;
    B.Hint = "Send|Sends the bank to the instrument";
    B.SetVisible(ivInCustomizing);
    B.SetAllowAllUp(true);
    B.SetButtonStyle(bsChecked);
    B.CloseSubMenuOnClick = false;
    B.SetDropDownEnabled(false);
    B.SetGroupIndex(3);
    B.SetDown(true);
    B.SetImageIndex(4);
    B.SetLowered(true);
    B.SetPaintStyle(psCaptionGlyph);
    B.SetShortCut(0x4053);
    B.UnclickAfterDoing = false;

    auto& Copy = Form->Own<TdxBarButton>();
    // The round trip fills a separate button, and only the bytes connect it to B.
    Read(Write(B), Copy);
    EXPECT_EQ(Copy.Name, "Send");
    EXPECT_EQ(Copy.Align(), iaRight);
    EXPECT_EQ(Copy.Caption(), "Se&nd");
    EXPECT_EQ(Copy.Description(), "Sends the bank");
    EXPECT_EQ(Copy.HelpContext, 12);
    EXPECT_EQ(Copy.Hint, "Send|Sends the bank to the instrument");
    EXPECT_EQ(Copy.VisibleToCome(), ivInCustomizing);
    EXPECT_TRUE(Copy.AllowAllUp());
    EXPECT_EQ(Copy.ButtonStyle(), bsChecked);
    EXPECT_FALSE(Copy.CloseSubMenuOnClick);
    EXPECT_FALSE(Copy.DropDownEnabled());
    EXPECT_EQ(Copy.GroupIndex(), 3);
    // The style and the group were read before the state, so the check button is down.
    EXPECT_TRUE(Copy.Down());
    EXPECT_EQ(Copy.ImageIndex(), 4);
    EXPECT_TRUE(Copy.Lowered());
    EXPECT_EQ(Copy.PaintStyle(), psCaptionGlyph);
    EXPECT_EQ(Copy.ShortCut(), 0x4053);
    EXPECT_FALSE(Copy.UnclickAfterDoing);
    EXPECT_FALSE(Copy.Enabled());
}

TEST_F(ItemStreamingTest, ASubItemComesBackWhole) {
    TdxBar* Bar = Manager->Bars()->Add();
    auto& S = Form->Own<TdxBarSubItem>();
    S.SetCaption("&Tools");
    S.SetBarSize(20);
    S.Detachable = true;
    // The detaching bar is set by its index in the manager's list and read back as the bar itself.
    // The bar must therefore still be in that list when the copy is read.
    S.SetDetachingBar(Bar->Index());
    S.SetImageIndex(2);
    S.SetShowCaption(false);
    S.AllowCustomizing = false;
    auto& Copy = Form->Own<TdxBarSubItem>();
    Read(Write(S), Copy);
    EXPECT_EQ(Copy.Caption(), "&Tools");
    EXPECT_EQ(Copy.BarSize(), 20);
    EXPECT_TRUE(Copy.Detachable);
    EXPECT_EQ(Copy.GetDetachingToolbar(), Bar);
    EXPECT_EQ(Copy.ImageIndex(), 2);
    EXPECT_FALSE(Copy.ShowCaption());
    EXPECT_FALSE(Copy.AllowCustomizing);
}

// What the action supplies stays the action's: each property is written only once the item's
// value no longer follows the action.
TEST_F(ItemStreamingTest, WhatTheActionSuppliesIsNotWritten) {
    auto& Action = Form->Own<pf::TCustomAction>();
    // Each value the action can supply is set away from a plain button's. The button takes the
    // checked style before it is linked, and the action's checked state then shows as Down.
    Action.SetCaption("&Print");
    Action.SetEnabled(false);
    Action.SetHelpContext(7);
    Action.SetHint("Print|Prints the library");
    Action.SetImageIndex(5);
    Action.SetShortCut(0x4050);
    Action.SetVisible(false);
    Action.SetChecked(true);
    auto& B = Form->Own<TdxBarButton>();
    B.SetButtonStyle(bsChecked);
    B.SetAction(&Action);
    ASSERT_EQ(B.Caption(), "&Print");
    ASSERT_TRUE(B.Down());

    const std::vector<std::uint8_t> Linked = Write(B);
    for (const char* Name :
         {"Caption", "Enabled", "HelpContext", "Hint", "ImageIndex", "ShortCut", "Visible", "Down"})
        EXPECT_FALSE(Holds(Linked, Name)) << Name;
    // An action does not supply the style, so the button's own non-default style is still written.
    EXPECT_TRUE(Holds(Linked, "ButtonStyle"));

    struct Case {
        const char* Name;
        std::function<void()> Change;
    };
    // Enabled and Down first change the action, so the value then set on the button differs from
    // what the action now supplies.
    const Case Cases[] = {
        {"Caption", [&] { B.SetCaption("Print &Now"); }},
        {"Enabled", [&] { Action.SetEnabled(true), B.SetEnabled(false); }},
        {"HelpContext", [&] { B.HelpContext = 8; }},
        {"Hint", [&] { B.Hint = "Print|Now"; }},
        {"ImageIndex", [&] { B.SetImageIndex(6); }},
        {"ShortCut", [&] { B.SetShortCut(0x4051); }},
        {"Visible", [&] { B.SetVisible(ivInCustomizing); }},
        {"Down", [&] { Action.SetChecked(false), B.SetDown(true); }},
    };
    // The cases run in order on one button and their changes add up. Each check looks only at the
    // property its own case just changed.
    for (const Case& C : Cases) {
        C.Change();
        EXPECT_TRUE(Holds(Write(B), C.Name)) << C.Name;
    }
}

TEST_F(ItemStreamingTest, AnUnknownStyleIsARefusedStream) {
    auto& B = Form->Own<TdxBarButton>();
    B.SetButtonStyle(bsDropDown);
    std::vector<std::uint8_t> Bytes = Write(B);
    const std::string Text(Bytes.begin(), Bytes.end());
    const std::size_t At = Text.find("bsDropDown");
    ASSERT_NE(At, std::string::npos);
    // At + 2 is the D of bsDropDown. The stream now names a style identifier that matches no
    // button style, and reading it must fail.
    Bytes[At + 2] = 'X';
    auto& Copy = Form->Own<TdxBarButton>();
    EXPECT_THROW(Read(Bytes, Copy), pc::EReadError);
}

// A group registered with the manager of another form is still written with a form: the one it
// was on wrote it before it was registered, and reading that form back must find it again.
TEST_F(ItemStreamingTest, AGroupRegisteredWithAnotherFormsManagerIsStillWritten) {
    // Loose is owned by a form with no manager, while Moved is owned by a form that has its own
    // manager.
    auto& Plain = FRoot->Own<pf::TForm>();
    auto& Loose = Plain.Own<TdxBarGroup>();
    Loose.SetName("LooseGroup");
    auto& OtherForm = FRoot->Own<pf::TForm>();
    OtherForm.Own<TdxBarManager>();
    auto& Moved = OtherForm.Own<TdxBarGroup>();
    Moved.SetName("MovedGroup");
    ASSERT_TRUE(Holds(Write(Plain), "LooseGroup"));
    ASSERT_TRUE(Holds(Write(OtherForm), "MovedGroup"));
    Manager->RegisterGroup(&Loose);
    Manager->RegisterGroup(&Moved);
    const std::vector<std::uint8_t> Here = Write(*Form);
    // Either placement passes: the group is written inside this form's stream, or it is still
    // written by the form that owns it.
    EXPECT_TRUE(Holds(Here, "LooseGroup") || Holds(Write(Plain), "LooseGroup"));
    EXPECT_TRUE(Holds(Here, "MovedGroup") || Holds(Write(OtherForm), "MovedGroup"));
}

} // namespace
} // namespace toolkit::bars
