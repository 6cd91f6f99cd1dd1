/*
 * Tests for building drag lists from a page form: the page kind codes and the panel names they
 * come from, how a mouse down on a page or group panel changes the highlighted set and starts a
 * drag, and how TDragInfo fills its element list. FakePanel and FakeForm stand in for the real
 * panels and form, with two group panels that own the five pages. Each test gets a fresh
 * TQuintaron, whose DragRunning flag the tests read after the calls, a fresh form and an empty
 * TDragInfo.
 */
#include "model/editing/drag_info.h"

#include "model/elements/global.h"
#include "model/elements/system.h"
#include "model/program/quintaron.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace model {
namespace {

// Each page kind's numeric value must equal its place in this list, so the codes run from 0 to 19
// with no gaps; reordering the enumeration fails here.
TEST(PageKindTest, Codes) {
    const TPageKind codes[] = {COMMON,       EFFECTS,  CONTROL,  WAVE,    PITCH,
                               LFO1,         LFO2,     TVA,      TVF,     PERCOM,
                               PEREFF,       PERPARTS, SYSSETUP, SYSMIDI, SYSPREVIEW,
                               SYSSCALETUNE, RHYMAIN,  RHYPITCH, RHYTVF,  RHYTVA};
    // The bound 20 is the number of entries in codes.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(codes[i], i);
}

// The panel names carry trailing digits and mixed case ("Lfo11", "RhyTva" beside "RhyTVF"), and
// PageKindOf must still map each one to its kind.
TEST(PageKindTest, PageKindOfPanelNames) {
    const struct {
        const char* name;
        TPageKind kind;
    } cases[] = {
        {"Wave1", WAVE},
        {"Pitch4", PITCH},
        {"Lfo11", LFO1},
        {"Lfo21", LFO2},
        {"Control2", CONTROL},
        {"TVA3", TVA},
        {"TVF1", TVF},
        {"Common", COMMON},
        {"Effects", EFFECTS},
        {"PerEff", PEREFF},
        {"PerCom", PERCOM},
        {"PerParts5", PERPARTS},
        {"SysSetup", SYSSETUP},
        {"SysMidi", SYSMIDI},
        {"SysPreview", SYSPREVIEW},
        {"SysScaleTune", SYSSCALETUNE},
        {"RhyMain", RHYMAIN},
        {"RhyPitch", RHYPITCH},
        {"RhyTVF", RHYTVF},
        {"RhyTva", RHYTVA},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDragInfo::PageKindOf(c.name), c.kind) << c.name;
    // A group panel's name and the empty string name no page, so PageKindOf gives nullopt rather
    // than a kind.
    EXPECT_EQ(TDragInfo::PageKindOf("PanelSystem"), std::nullopt);
    EXPECT_EQ(TDragInfo::PageKindOf(""), std::nullopt);
}

// A page or group panel that records its highlight and counts the BeginDrag calls made on it, so
// tests can check which pages were selected and dragged.
class FakePanel : public TPagePanel {
public:
    // group is the panel this page sits in; the group panels themselves pass nullptr.
    FakePanel(std::string name, std::int32_t tag, const FakePanel* group)
        : name_(std::move(name)), tag_(tag), group_(group) {}
    std::string Name() const override { return name_; }
    std::int32_t Tag() const override { return tag_; }
    bool Highlighted() const override { return highlighted; }
    void SetHighlighted(bool on) override { highlighted = on; }
    const TPagePanel* Group() const override { return group_; }
    void BeginDrag() override { ++drags; }

    // Public so tests can preset a selection before a call and read it back after.
    bool highlighted = false;
    int drags = 0;

private:
    std::string name_;
    std::int32_t tag_;
    const FakePanel* group_;
};

// A patch window in small: a common group and one tone group.
class FakeForm : public TPageForm, public platform::core::TObject {
public:
    // Panels are added in control order, which PagePanels and Highlighted both follow; tag 0 marks
    // the common pages, and 1 or 2 the tone a page belongs to.
    FakeForm() {
        common = Add("Common", 0, &commonGroup);
        effects = Add("Effects", 0, &commonGroup);
        wave1 = Add("Wave1", 1, &toneGroup);
        pitch1 = Add("Pitch1", 1, &toneGroup);
        wave2 = Add("Wave2", 2, &toneGroup);
    }
    platform::core::TObject* Form() override { return this; }
    // Only the five pages are returned. The two group panels are members, not entries of panels_,
    // so any code walking PagePanels never meets them.
    std::vector<TPagePanel*> PagePanels() override {
        std::vector<TPagePanel*> result;
        for (auto& panel : panels_)
            result.push_back(panel.get());
        return result;
    }
    // Names of the highlighted pages in control order, which the tests compare against exact
    // vectors.
    std::vector<std::string> Highlighted() const {
        std::vector<std::string> result;
        for (const auto& panel : panels_)
            if (panel->highlighted) result.push_back(panel->Name());
        return result;
    }

    // Group panels have no group of their own; a page's Group points at one of these two.
    FakePanel commonGroup{"PanelCommon", 0, nullptr};
    FakePanel toneGroup{"PanelTone", 0, nullptr};
    FakePanel* common;
    FakePanel* effects;
    FakePanel* wave1;
    FakePanel* pitch1;
    FakePanel* wave2;

private:
    // The unique_ptr keeps each panel at a fixed address, so the raw pointer returned stays valid
    // when panels_ grows.
    FakePanel* Add(const char* name, std::int32_t tag, const FakePanel* group) {
        panels_.push_back(std::make_unique<FakePanel>(name, tag, group));
        return panels_.back().get();
    }
    std::vector<std::unique_ptr<FakePanel>> panels_;
};

class DragInfoTest : public ::testing::Test {
protected:
    TQuintaron state;
    FakeForm form;
    TDragInfo info;
};

// A plain click replaces the selection: Common, preset as highlighted, is dropped. The clicked
// page gets one BeginDrag, info takes the form as its source, and Elems holds one entry with the
// page's kind and tag.
TEST_F(DragInfoTest, PlainClickSelectsThePageAndStartsADrag) {
    form.common->highlighted = true;
    PanelMouseDown(info, form, *form.wave1, false, "PanelTone", "NNNNNNN");
    EXPECT_EQ(form.Highlighted(), (std::vector<std::string>{"Wave1"}));
    EXPECT_EQ(form.wave1->drags, 1);
    EXPECT_EQ(info.Source, &form);
    EXPECT_TRUE(state.DragRunning);
    EXPECT_FALSE(info.Accept);
    ASSERT_EQ(info.Elems.size(), 1u);
    EXPECT_EQ(info.Elems[0].Kind, WAVE);
    EXPECT_EQ(info.Elems[0].Tag, 1);
    EXPECT_TRUE(info.HasKind(WAVE));
    EXPECT_FALSE(info.HasKind(PITCH));
}

// The ctrl-click adds Pitch1 to Wave1. The plain click that follows lands on a page already
// selected, so the selection stays and both pages are dragged, listed in control order.
TEST_F(DragInfoTest, ClickOnASelectedPageDragsTheWholeSelection) {
    PanelMouseDown(info, form, *form.wave1, false, "PanelTone", "NNNNNNN");
    PanelMouseDown(info, form, *form.pitch1, true, "PanelTone", "NNNNNNN");
    PanelMouseDown(info, form, *form.wave1, false, "PanelTone", "NNNNNNN");
    ASSERT_EQ(info.Elems.size(), 2u);
    EXPECT_EQ(info.Elems[0].Kind, WAVE);
    EXPECT_EQ(info.Elems[1].Kind, PITCH);
}

// Ctrl-clicks extend the selection only within one group: the first ctrl-click on Common drops
// Wave1 and Pitch1. No ctrl-click starts a drag, so DragRunning stays false and Effects gets no
// BeginDrag.
TEST_F(DragInfoTest, CtrlClicksInTwoGroupsKeepOnlyTheLastGroup) {
    PanelMouseDown(info, form, *form.wave1, true, "PanelTone", "NNNNNNN");
    PanelMouseDown(info, form, *form.pitch1, true, "PanelTone", "NNNNNNN");
    PanelMouseDown(info, form, *form.common, true, "PanelTone", "NNNNNNN");
    PanelMouseDown(info, form, *form.effects, true, "PanelTone", "NNNNNNN");
    EXPECT_EQ(form.Highlighted(), (std::vector<std::string>{"Common", "Effects"}));
    EXPECT_FALSE(state.DragRunning);
    EXPECT_EQ(form.effects->drags, 0);
}

// The clicked panel is the one named by the group-name argument, so the click selects every page
// whose Group is that panel, clears Common and starts no drag, which leaves Elems empty.
TEST_F(DragInfoTest, ClickOnTheGroupPanelSelectsItsPagesWithoutADrag) {
    form.common->highlighted = true;
    PanelMouseDown(info, form, form.toneGroup, false, "PanelTone", "NNNNNNN");
    EXPECT_EQ(form.Highlighted(), (std::vector<std::string>{"Wave1", "Pitch1", "Wave2"}));
    EXPECT_FALSE(state.DragRunning);
    EXPECT_TRUE(info.Elems.empty());
}

// A panel that is neither a page nor the named group leaves the existing selection and the drag
// state alone.
TEST_F(DragInfoTest, OtherNameDoesNothing) {
    FakePanel other("NNNNNNN", 0, nullptr);
    form.wave2->highlighted = true;
    PanelMouseDown(info, form, other, false, "PanelTone", "NNNNNNN");
    EXPECT_EQ(form.Highlighted(), (std::vector<std::string>{"Wave2"}));
    EXPECT_FALSE(state.DragRunning);
}

// HighlightTargets matches both kind and tag; tag 0 matches the kind in every tone, here both Wave
// pages. UnhighlightPanels clears every page.
TEST_F(DragInfoTest, HighlightTargetsByKindAndTag) {
    TDragInfo::HighlightTargets(form, WAVE, 2);
    EXPECT_EQ(form.Highlighted(), (std::vector<std::string>{"Wave2"}));
    UnhighlightPanels(form);
    EXPECT_TRUE(form.Highlighted().empty());
    TDragInfo::HighlightTargets(form, WAVE, 0);
    EXPECT_EQ(form.Highlighted(), (std::vector<std::string>{"Wave1", "Wave2"}));
}

// Ctrl does not change a click on the group panel: the whole group replaces the selection and no
// page gets BeginDrag.
TEST_F(DragInfoTest, CtrlClickOnTheGroupPanelStillSelectsTheWholeGroup) {
    form.common->highlighted = true;
    PanelMouseDown(info, form, form.toneGroup, true, "PanelTone", "NNNNNNN");
    EXPECT_EQ(form.Highlighted(), (std::vector<std::string>{"Wave1", "Pitch1", "Wave2"}));
    EXPECT_FALSE(state.DragRunning);
    EXPECT_EQ(form.wave1->drags, 0);
}

// HighlightTargets only adds highlights; it does not clear Common, which lies in the other group.
TEST_F(DragInfoTest, HighlightingTargetsAddsToWhatIsSelected) {
    form.common->highlighted = true;
    TDragInfo::HighlightTargets(form, PITCH, 1);
    EXPECT_EQ(form.Highlighted(), (std::vector<std::string>{"Common", "Pitch1"}));
}

// After the tone group is selected, a click on Wave2 drags all three selected pages. Elems follows
// control order (Wave1, Pitch1, Wave2) rather than click order, and only the clicked page gets
// BeginDrag.
TEST_F(DragInfoTest, ADragOfAWholeGroupListsItsPagesInControlOrder) {
    PanelMouseDown(info, form, form.toneGroup, false, "PanelTone", "NNNNNNN");
    PanelMouseDown(info, form, *form.wave2, false, "PanelTone", "NNNNNNN");
    ASSERT_EQ(info.Elems.size(), 3u);
    EXPECT_EQ(info.Elems[0].Kind, WAVE);
    EXPECT_EQ(info.Elems[0].Tag, 1);
    EXPECT_EQ(info.Elems[1].Kind, PITCH);
    EXPECT_EQ(info.Elems[1].Tag, 1);
    EXPECT_EQ(info.Elems[2].Kind, WAVE);
    EXPECT_EQ(info.Elems[2].Tag, 2);
    EXPECT_EQ(form.wave2->drags, 1);
    EXPECT_EQ(form.Highlighted(), (std::vector<std::string>{"Wave1", "Pitch1", "Wave2"}));
}

// Building twice still gives one entry, so BuildFromPanels clears Elems before it fills them.
// After Clear, HasKind finds nothing.
TEST_F(DragInfoTest, BuildStartsAfresh) {
    form.wave1->highlighted = true;
    info.BuildFromPanels(form);
    info.BuildFromPanels(form);
    EXPECT_EQ(info.Elems.size(), 1u);
    info.Clear();
    EXPECT_TRUE(info.Elems.empty());
    EXPECT_FALSE(info.HasKind(WAVE));
}

// With no data card installed, the selected card patch bank is left out, while the system stays
// even though its Memory flag is false. Elems lists the user rhythm bank before the system.
TEST_F(DragInfoTest, AFilteredListKeepsTheSystemWhateverItsMemory) {
    state.Config.DataCardInstalled = false;
    TGlobal global(nullptr);
    global.System().Memory = false;
    global.System().Selected = true;
    global.CardPatchBank().Selected = true;
    global.UserRhythmBank().Selected = true;
    info.BuildFromBankFiltered(global);
    ASSERT_EQ(info.Elems.size(), 2u);
    EXPECT_EQ(info.Elems[0].Elem, &global.UserRhythmBank());
    EXPECT_EQ(info.Elems[1].Elem, &global.System());
}

} // namespace
} // namespace model
