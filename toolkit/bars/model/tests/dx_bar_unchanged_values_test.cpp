// Setting a value that is already in force changes nothing: a link keeps following its item when
// given the item's own paint style or width, and a group that is already enabled leaves alone an
// entry the program disabled by itself.

#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_edit.h"
#include "toolkit/bars/model/dx_bar_group.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_unit.h"

#include "platform/core/message_loop.h"
#include "platform/forms/forms.h"

#include <gtest/gtest.h>

#include <memory>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;

class UnchangedValuesTest : public ::testing::Test {
protected:
    UnchangedValuesTest()
        : FRoot(std::make_unique<pc::TComponent>(nullptr)), Form(FRoot->Own<pf::TForm>()),
          Manager(Form.Own<TdxBarManager>()), Bar(*Manager.Bars()->Add()) {
        Bar.SetCaption("Tools");
    }
    ~UnchangedValuesTest() override {
        FRoot.reset();
        pc::ProcessMessages();
    }

    TdxBarUnit Unit;
    std::unique_ptr<pc::TComponent> FRoot;
    pf::TForm& Form;
    TdxBarManager& Manager;
    TdxBar& Bar;
};

TEST_F(UnchangedValuesTest, TheItemsOwnPaintStyleOrWidthLeavesTheLinkFollowingTheItem) {
    auto& Button = Form.Own<TdxBarButton>();
    Button.SetBarManager(&Manager);
    Button.SetPaintStyle(psCaptionGlyph);
    auto& Edit = Form.Own<TdxBarEdit>();
    Edit.SetBarManager(&Manager);
    Edit.SetWidth(80);
    TdxBarItemLink& ButtonLink = *Bar.ItemLinks().Add(&Button);
    TdxBarItemLink& EditLink = *Bar.ItemLinks().Add(&Edit);

    ButtonLink.SetUserPaintStyle(psCaptionGlyph);
    EditLink.SetUserWidth(80);
    EXPECT_EQ(ButtonLink.UserDefine(), 0);
    EXPECT_EQ(EditLink.UserDefine(), 0);

    // Still the item's: a later change of the item reaches the link.
    Button.SetPaintStyle(psCaption);
    Edit.SetWidth(120);
    EXPECT_EQ(ButtonLink.GetPaintStyle(), psCaption);
    EXPECT_EQ(EditLink.GetWidth(), 120);
}

TEST_F(UnchangedValuesTest, EnablingAnEnabledGroupLeavesAnEntryTheProgramDisabled) {
    auto& Button = Form.Own<TdxBarButton>();
    Button.SetBarManager(&Manager);
    auto& Group = Form.Own<TdxBarGroup>();
    Group.Add(&Button);
    ASSERT_TRUE(Group.Enabled());
    Button.SetEnabled(false);

    Group.SetEnabled(true);
    EXPECT_FALSE(Button.Enabled());
}

// A group whose own value does change reaches every entry at any depth, through nested groups
// that hold that value already.
TEST_F(UnchangedValuesTest, AChangedGroupReachesTheItemsOfNestedGroupsThatHeldTheValue) {
    auto& Button = Form.Own<TdxBarButton>();
    Button.SetBarManager(&Manager);
    auto& Outer = Form.Own<TdxBarGroup>();
    auto& Inner = Form.Own<TdxBarGroup>();
    Outer.Add(&Inner);
    Inner.Add(&Button);

    Inner.SetEnabled(false);
    Button.SetEnabled(true);
    Outer.SetEnabled(false);
    EXPECT_FALSE(Button.Enabled());

    Inner.SetVisible(ivNever);
    Button.SetVisible(ivAlways);
    Outer.SetVisible(ivNever);
    EXPECT_EQ(Button.Visible(), ivNever);
}

} // namespace
} // namespace toolkit::bars
