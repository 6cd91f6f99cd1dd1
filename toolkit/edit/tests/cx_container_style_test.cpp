/*
 * Tests how container styles resolve their values. A styles set holds one style per state (normal,
 * focused, hot, disabled), reached by index or by name. A state style's unassigned values come
 * from the normal style, from a fixed border-style table, or from a style controller. A controller
 * owns a styles set of its own and keeps a list of listener styles. It refuses cycles, reports
 * changes and loading to listeners in attach order, tells them newest first when it is destroyed,
 * and scales the font it serves. Descendant classes below swap in their own style and styles-set
 * factories to show which classes a controller builds.
 */
#include "toolkit/edit/cx_container_style.h"

#include "platform/gdi/colors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;
namespace pg = platform::gdi;

// One row of the border table: the border style assigned to the normal style, the state looked up,
// the hot-track switch, and the border style that state must show.
struct BorderCase {
    const char* Name;
    TcxContainerBorderStyle Normal;
    TcxContainerStyleState State;
    bool HotTrack;
    TcxContainerBorderStyle Expected;
};

class ContainerBorderStyleTest : public ::testing::TestWithParam<BorderCase> {};

// Only the normal style is assigned, so the state style has no border style of its own and must
// derive one from the normal value and the hot-track switch; with hot tracking off the rows expect
// the normal value unchanged, e.g. FocusedWithoutHotTrack keeps cbsSingle.
TEST_P(ContainerBorderStyleTest, AStateWithNothingAssignedShowsTheTableRowOfItsState) {
    const BorderCase& Case = GetParam();
    TcxContainerStyles Styles(nullptr, cxContainerStyleClass());
    Styles.Style().SetBorderStyle(Case.Normal);
    Styles.Style().SetHotTrack(Case.HotTrack);
    EXPECT_EQ(Styles[Case.State].BorderStyle(), Case.Expected);
}

// The name lambda labels each instance with the row's Name, so a failure reports the row; with hot
// tracking on, FocusedSingle maps cbsSingle to cbsThick while FocusedUltraFlat keeps cbsUltraFlat.
INSTANTIATE_TEST_SUITE_P(
    Table, ContainerBorderStyleTest,
    ::testing::Values(BorderCase{"FocusedSingle", cbsSingle, cssFocused, true, cbsThick},
                      BorderCase{"FocusedFlat", cbsFlat, cssFocused, true, cbs3D},
                      BorderCase{"FocusedNone", cbsNone, cssFocused, true, cbsFlat},
                      BorderCase{"FocusedUltraFlat", cbsUltraFlat, cssFocused, true, cbsUltraFlat},
                      BorderCase{"HotSingle", cbsSingle, cssHot, true, cbsThick},
                      BorderCase{"HotNone", cbsNone, cssHot, true, cbsFlat},
                      BorderCase{"FocusedWithoutHotTrack", cbsSingle, cssFocused, false, cbsSingle},
                      BorderCase{"HotWithoutHotTrack", cbsFlat, cssHot, false, cbsFlat},
                      BorderCase{"DisabledWithoutHotTrack", cbsNone, cssDisabled, false, cbsNone}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ContainerStyleTest, AnUnassignedValueComesFromTheControllersStyleOfTheSameState) {
    TcxStyleController Controller(nullptr);
    TcxContainerStyles Styles(nullptr, cxContainerStyleClass());
    // Only the normal style is attached to the controller, yet the focused state below still
    // reaches the controller's focused style.
    Styles.Style().SetStyleController(&Controller);
    Controller.Styles().StyleFocused().SetBorderColor(pg::clRed);
    Controller.Style().SetTransparentBorder(false);

    // The focused style has nothing assigned, so it takes the red of the controller's style of the
    // same state; the normal style gets no border colour from the controller and falls back to
    // clWindowFrame.
    EXPECT_EQ(Styles.StyleFocused().BorderColor(), pg::clRed);
    EXPECT_EQ(Styles.Style().BorderColor(), pg::clWindowFrame);
    // A value the controller's style holds counts as assigned in the listening style although it
    // was never set there; svShadow, set nowhere, does not.
    EXPECT_TRUE(Styles.Style().IsValueAssigned(svTransparentBorder));
    EXPECT_FALSE(Styles.Style().TransparentBorder());
    EXPECT_FALSE(Styles.Style().IsValueAssigned(svShadow));

    // A value set on the style itself wins over the controller's.
    Styles.StyleFocused().SetBorderColor(pg::clBlue);
    EXPECT_EQ(Styles.StyleFocused().BorderColor(), pg::clBlue);
}

TEST(ContainerStyleTest, AControllerWhoseChainLeadsBackToTheStyleIsRefused) {
    TcxStyleController First(nullptr);
    TcxStyleController Second(nullptr);
    Second.Style().SetStyleController(&First);
    ASSERT_EQ(Second.Style().StyleController(), &First);

    // First to Second to First would close a loop, so the set leaves First with no controller;
    // pointing First at itself is refused the same way.
    First.Style().SetStyleController(&Second);
    EXPECT_EQ(First.Style().StyleController(), nullptr);
    First.Style().SetStyleController(&First);
    EXPECT_EQ(First.Style().StyleController(), nullptr);
    // The one listener is Second's normal style; the refused attempts left no extra entry.
    EXPECT_EQ(First.Listeners().size(), 1u);
}

// Records which style lost its controller, in order.
class TRecordingStyle : public TcxContainerStyle {
public:
    // A free-standing normal-state style with no owner and no parent, and false for the last flag,
    // unlike the direct-access style tested further down.
    TRecordingStyle(std::vector<std::string>& ALog, std::string AName)
        : TcxContainerStyle(nullptr, cssNormal, nullptr, false), Log(ALog), Name(std::move(AName)) {
    }
    // Logs the name first, then calls the base handler, which is what clears StyleController as
    // the test checks afterwards.
    void ControllerFreeNotification(TcxStyleController* Controller) override {
        Log.push_back(Name);
        TcxContainerStyle::ControllerFreeNotification(Controller);
    }
    // A reference, so all three styles append to the one vector the test owns.
    std::vector<std::string>& Log;
    std::string Name;
};

TEST(ContainerStyleTest, AControllerGoingAwayTellsItsListenersNewestFirst) {
    std::vector<std::string> Log;
    TRecordingStyle A(Log, "first"), B(Log, "second"), C(Log, "third");
    {
        // The controller lives only in this block; its destructor at the closing brace sends the
        // free notifications.
        TcxStyleController Controller(nullptr);
        for (TcxContainerStyle* S : {&A, &B, &C})
            S->SetStyleController(&Controller);
        Controller.Style().SetColor(pg::clAqua);
        // A has no colour of its own, so while attached it shows the controller's aqua.
        EXPECT_EQ(A.GetColor(), pg::clAqua);
    }
    EXPECT_EQ(Log, (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_EQ(A.StyleController(), nullptr);
    EXPECT_EQ(C.StyleController(), nullptr);
}

TEST(ContainerStyleTest, AControllerChangeReachesEveryListenerInOrder) {
    TcxStyleController Controller(nullptr);
    TcxContainerStyles One(nullptr, cxContainerStyleClass()), Two(nullptr, cxContainerStyleClass());
    std::vector<int> Changes;
    One.Style().OnChanged = [&](TcxContainerStyle*) { Changes.push_back(1); };
    Two.Style().OnChanged = [&](TcxContainerStyle*) { Changes.push_back(2); };
    One.Style().SetStyleController(&Controller);
    Two.Style().SetStyleController(&Controller);
    // Attaching may itself report changes; clearing keeps only those caused by the controller edit
    // below.
    Changes.clear();
    Controller.Style().SetBorderStyle(cbsThick);
    // Listeners hear the change in the order they attached: One before Two.
    EXPECT_EQ(Changes, (std::vector<int>{1, 2}));
    // The change also shows in One's hot state, which has nothing assigned of its own.
    EXPECT_EQ(One.StyleHot().BorderStyle(), cbsThick);
}

TEST(ContainerStyleTest, TheStylesOwnFontUpdateDoesNotMarkFontAssigned) {
    TcxStyleController Controller(nullptr);
    pg::TFont Big;
    Big.SetSize(20);
    Controller.Style().SetFont(&Big);
    TcxContainerStyles Styles(nullptr, cxContainerStyleClass());
    Styles.Style().SetStyleController(&Controller);
    // The size 20 comes from the controller's font.
    EXPECT_EQ(Styles.Style().Font().Size(), 20);
    // Taking the controller's font in does not set the svFont bit; only a change made on the
    // style's own font, as below, sets it.
    EXPECT_EQ(Styles.Style().AssignedValues() & cxStyleValue(svFont), 0u);
    Styles.Style().Font().SetSize(9);
    EXPECT_NE(Styles.Style().AssignedValues() & cxStyleValue(svFont), 0u);
}

TEST(ContainerStyleTest, ValueNamesAndStateIndependence) {
    TcxContainerStyles Styles(nullptr, cxContainerStyleClass());
    std::string Name = "x";
    // The call fails and empties Name rather than leaving the old "x" in place.
    EXPECT_FALSE(Styles.Style().GetStyleValueName(10, Name));
    EXPECT_EQ(Name, "");
    EXPECT_TRUE(Styles.Style().GetStyleValueName(9, Name));
    EXPECT_EQ(Name, "TransparentBorder");
    EXPECT_EQ(Styles.Style().GetStateIndependentValues(), 632u);
    // The lookup by name ignores case: lower-case text finds svBorderColor.
    EXPECT_EQ(Styles.Style().FindStyleValueByName("bordercolor"), svBorderColor);
    // Edges and StyleController do not count as state-dependent names; Color does.
    EXPECT_FALSE(Styles.Style().IsStateDependentValueName("Edges"));
    EXPECT_FALSE(Styles.Style().IsStateDependentValueName("StyleController"));
    EXPECT_TRUE(Styles.Style().IsStateDependentValueName("Color"));
    // Shared values live in the normal style.
    Styles.StyleHot().SetShadow(true);
    EXPECT_TRUE(Styles.Style().Shadow());
}

// Without any assigned value each state falls back to its own default: the disabled state to the
// greyed border and text, the others to what the normal style shows. A style owned by no
// container counts as one that takes its parent's colour.
TEST(ContainerStyleTest, EachStateFallsBackToItsOwnDefault) {
    TcxContainerStyles Styles(nullptr, cxContainerStyleClass());
    TcxContainerStyle& Normal = Styles.Style();
    EXPECT_EQ(Normal.BorderColor(), pg::clWindowFrame);
    EXPECT_EQ(Normal.GetColor(), pg::clBtnFace);
    // With no text colour assigned, the normal style reads it from its font.
    EXPECT_EQ(Normal.GetTextColor(), Normal.Font().Color());
    EXPECT_EQ(Normal.Edges(), toolkit::base::cxBordersAll);
    EXPECT_TRUE(Normal.HotTrack());
    EXPECT_FALSE(Normal.Shadow());
    EXPECT_TRUE(Normal.TransparentBorder());

    Normal.SetBorderColor(pg::clRed);
    Normal.SetColor(pg::clLime);
    Normal.SetTextColor(pg::clBlue);
    Normal.SetTextStyle(pg::fsBold);
    // SCOPED_TRACE names the state in any failure; neither focused nor hot has values of its own,
    // so both show what was set on normal.
    for (const TcxContainerStyleState State : {cssFocused, cssHot}) {
        SCOPED_TRACE(State);
        EXPECT_EQ(Styles[State].BorderColor(), pg::clRed);
        EXPECT_EQ(Styles[State].GetColor(), pg::clLime);
        EXPECT_EQ(Styles[State].GetTextColor(), pg::clBlue);
        EXPECT_EQ(Styles[State].GetTextStyle(), pg::fsBold);
    }
    TcxContainerStyle& Disabled = Styles.StyleDisabled();
    // Disabled keeps clBtnShadow for border and text although normal now has red and blue;
    // background colour and text style still come from normal.
    EXPECT_EQ(Disabled.BorderColor(), pg::clBtnShadow);
    EXPECT_EQ(Disabled.GetTextColor(), pg::clBtnShadow);
    EXPECT_EQ(Disabled.GetColor(), pg::clLime);
    EXPECT_EQ(Disabled.GetTextStyle(), pg::fsBold);
}

// A style that only carries painting values answers fixed values for the rest, counts every
// value as assigned, paints with the font it was handed and never reports a change.
TEST(ContainerStyleTest, ADirectAccessStyleCarriesOnlyPaintingValues) {
    // True for the last flag makes this the direct-access style of the comment above.
    TcxContainerStyle Style(nullptr, cssNormal, nullptr, true);
    int Changes = 0;
    Style.OnChanged = [&](TcxContainerStyle*) { ++Changes; };
    EXPECT_EQ(Style.AssignedValues(), 0x3FFu);
    EXPECT_EQ(Style.BorderColor(), pg::clDefault);
    EXPECT_EQ(Style.Edges(), 0);
    EXPECT_FALSE(Style.Shadow());
    EXPECT_TRUE(Style.TransparentBorder());
    EXPECT_TRUE(Style.HotTrack());
    // Not assigned in the stored set, the border style is the default one.
    EXPECT_EQ(Style.BorderStyle(),
              TcxContainerStyle(nullptr, cssNormal, nullptr, false).BorderStyle());
    // Border style and hot track can still be set and read back, and neither setter calls
    // OnChanged.
    Style.SetBorderStyle(cbsSingle);
    Style.SetHotTrack(false);
    EXPECT_EQ(Style.BorderStyle(), cbsSingle);
    EXPECT_FALSE(Style.HotTrack());

    pg::TFont Font;
    Font.SetStyle(pg::fsItalic);
    // The style keeps the font object it is handed: Font() returns that very object, and its
    // italic style becomes the text style.
    Style.SetFont(&Font);
    EXPECT_EQ(&Style.Font(), &Font);
    EXPECT_EQ(Style.GetTextStyle(), pg::fsItalic);
    Style.SetColor(pg::clRed);
    Style.SetTextColor(pg::clBlue);
    EXPECT_EQ(Style.GetColor(), pg::clRed);
    EXPECT_EQ(Style.GetTextColor(), pg::clBlue);
    // None of the setters above fired OnChanged.
    EXPECT_EQ(Changes, 0);
}

// A controller of a style class of its own, as the editors' controllers are.
class TThickStyle : public TcxContainerStyle {
public:
    using TcxContainerStyle::TcxContainerStyle;

protected:
    // The fallback border style, shown where nothing is assigned, so a fresh style of this class
    // reports cbsThick.
    TcxContainerBorderStyle DefaultBorderStyle() const override { return cbsThick; }
};

class TThickStyleController : public TcxStyleController {
public:
    using TcxStyleController::TcxStyleController;

protected:
    // Returns a factory; the controller calls it for each state style it builds, passing owner,
    // state, parent and the direct flag, and here gets TThickStyle objects back.
    TcxContainerStyleClass GetStyleClass() const override {
        return [](platform::core::TPersistent* Owner, TcxContainerStyleState State,
                  TcxContainerStyle* Parent, bool Direct) -> std::unique_ptr<TcxContainerStyle> {
            return std::make_unique<TThickStyle>(Owner, State, Parent, Direct);
        };
    }
};

TEST(ContainerStyleTest, AControllersStylesAreOfTheClassItsDescendantNames) {
    TThickStyleController Controller(nullptr);
    // Walks the state indexes from cssNormal to cssHot and checks each style's dynamic type;
    // streaming State labels the failing index.
    for (int State = cssNormal; State <= cssHot; ++State)
        EXPECT_NE(dynamic_cast<TThickStyle*>(&Controller.Styles()[State]), nullptr) << State;
    // Nothing is assigned, so the normal style shows TThickStyle's default.
    EXPECT_EQ(Controller.Style().BorderStyle(), cbsThick);
}

TEST(ContainerStyleTest, AControllerReportsAChangeOnceLoaded) {
    TcxStyleController Controller(nullptr);
    TcxContainerStyle Listener(nullptr, cssNormal, nullptr, false);
    Listener.SetStyleController(&Controller);
    int Changes = 0;
    // OnChanged is set after attaching, so only the loading cycle is counted.
    Listener.OnChanged = [&](TcxContainerStyle*) { ++Changes; };
    // A bare BeginLoading/EndLoading pair with no edits between them still reports one change to
    // the listener.
    Controller.BeginLoading();
    Controller.EndLoading();
    EXPECT_EQ(Changes, 1);
}

// A style left without any controller (none serves by default) takes the default font again and
// tells its owner, whichever way the controller went.
TEST(ContainerStyleTest, AStyleLeftWithoutControllerTakesTheDefaultFontAndReportsIt) {
    // The size of a freshly made font, i.e. the default size.
    const int DefaultSize = pg::TFont().Size();
    // False detaches the style by hand; true lets the controller's destructor detach it at the end
    // of the block.
    for (const bool FreeTheController : {false, true}) {
        SCOPED_TRACE(FreeTheController ? "controller freed" : "controller set to nil");
        TcxContainerStyles Styles(nullptr, cxContainerStyleClass());
        int Changes = 0;
        {
            TcxStyleController Controller(nullptr);
            pg::TFont Big;
            // Eleven above the default, so the two sizes cannot coincide.
            Big.SetSize(DefaultSize + 11);
            Controller.Style().SetFont(&Big);
            Styles.Style().SetStyleController(&Controller);
            ASSERT_EQ(Styles.Style().Font().Size(), DefaultSize + 11);
            // The handler is set only after attaching, so Changes counts just the loss of the
            // controller.
            Styles.Style().OnChanged = [&](TcxContainerStyle*) { ++Changes; };
            if (!FreeTheController) Styles.Style().SetStyleController(nullptr);
        }
        EXPECT_EQ(Styles.Style().StyleController(), nullptr);
        EXPECT_EQ(Styles.Style().Font().Size(), DefaultSize);
        // Either way the loss is reported exactly once.
        EXPECT_EQ(Changes, 1);
    }
}

// Restores the process's default controller when a test ends.
class TDefaultControllerScope {
public:
    // Saves the current default first so the destructor can put it back, then installs Controller.
    explicit TDefaultControllerScope(TcxStyleController* Controller)
        : FSaved(GetDefaultStyleControllerInstance()) {
        SetDefaultStyleControllerInstance(Controller);
    }
    ~TDefaultControllerScope() { SetDefaultStyleControllerInstance(FSaved); }
    // Copying is deleted, so only one object restores the saved pointer, and only once.
    TDefaultControllerScope(const TDefaultControllerScope&) = delete;
    TDefaultControllerScope& operator=(const TDefaultControllerScope&) = delete;

private:
    // The default controller in place before this scope.
    TcxStyleController* FSaved;
};

// Size is the starting font size, M/D the scale ratio, Expected the rounded result.
struct ScaleCase {
    int Size, M, D, Expected;
};

// The font grows by M / D rounded to the nearest size, once, at the controller the font comes
// from: the default controller too, though a style reads null as its controller then.
TEST(ContainerStyleTest, AControllerScalesTheFontItTakesRoundedOnce) {
    // Worked: 10*5/3 = 16.67 rounds to 17, 8*144/96 = 12 exactly, 11*120/96 = 13.75 rounds to 14,
    // 9*2/3 = 6.
    for (const ScaleCase& Case : {ScaleCase{10, 5, 3, 17}, ScaleCase{8, 144, 96, 12},
                                  ScaleCase{11, 120, 96, 14}, ScaleCase{9, 2, 3, 6}}) {
        // Labels the trace with a number unique to each case, e.g. 10*1000+5 = 10005 for the
        // first.
        SCOPED_TRACE(Case.Size * 1000 + Case.M);
        // A fresh default controller each pass, so one case's scaling never carries into the next.
        TcxStyleController Default(nullptr);
        pg::TFont Font;
        Font.SetSize(Case.Size);
        Default.Style().SetFont(&Font);
        // Declared after Default, so Scope is destroyed first and restores the earlier default
        // before Default goes away.
        TDefaultControllerScope Scope(&Default);
        TcxStyleController Controller(nullptr);
        // With no controller of its own, Controller's style takes its font from the default
        // controller, so that font is the one the scaling reaches.
        Controller.Style().SetStyleController(nullptr);
        ASSERT_EQ(Controller.Style().StyleController(), nullptr);
        Controller.ChangeScale(Case.M, Case.D);
        EXPECT_EQ(Default.Style().Font().Size(), Case.Expected);
        // A second ChangeScale leaves the size as it was: 8 becomes 12 once, not 18.
        Controller.ChangeScale(Case.M, Case.D);
        EXPECT_EQ(Default.Style().Font().Size(), Case.Expected);
    }
}

// Setting a state style copies the values into the style already there: the controller's
// listeners keep it, and the values shared by all states land in the normal style.
TEST(ContainerStyleTest, SettingAStateStyleCopiesItsValues) {
    TcxContainerStyles Source(nullptr, cxContainerStyleClass());
    Source.StyleHot().SetBorderColor(pg::clRed);
    Source.StyleHot().SetTextColor(pg::clLime);
    TcxContainerStyles Target(nullptr, cxContainerStyleClass());
    TcxContainerStyle* Before = &Target.StyleHot();
    Target.SetStyleHot(Source.StyleHot());
    // The style object stays the same, so a controller holding it as a listener keeps a valid
    // pointer.
    EXPECT_EQ(&Target.StyleHot(), Before);
    EXPECT_EQ(Target.StyleHot().BorderColor(), pg::clRed);
    EXPECT_EQ(Target.StyleHot().GetTextColor(), pg::clLime);
    // The focused style is untouched and still matches the source's default.
    EXPECT_EQ(Target.StyleFocused().BorderColor(), Source.StyleFocused().BorderColor());
}

// A controller whose state styles come as a set of its own class.
class TCountedStyles : public TcxContainerStyles {
public:
    using TcxContainerStyles::TcxContainerStyles;
};

class TControllerWithOwnStyles : public TcxStyleController {
public:
    using TcxStyleController::TcxStyleController;

protected:
    // Factory for the whole styles set; the controller passes itself as owner, as the GetOwner
    // check below shows.
    TcxContainerStylesClass GetStylesClass() const override {
        return [](pc::TPersistent* Owner, const TcxContainerStyleClass& StyleClass) {
            return std::make_unique<TCountedStyles>(Owner, StyleClass);
        };
    }
};

TEST(StyleController, MakesItsStylesOfTheSetClassItNames) {
    TControllerWithOwnStyles Controller(nullptr);
    EXPECT_NE(dynamic_cast<TCountedStyles*>(&Controller.Styles()), nullptr);
    EXPECT_EQ(Controller.Styles().Style().GetOwner(), &Controller);
}

TEST(StyleController, FakeStyleControllerShowsTheNormalStylesControllerAndIgnoresWrites) {
    TcxStyleController Source(nullptr);
    TcxStyleController Other(nullptr);
    TcxStyleController Controller(nullptr);
    Controller.Style().SetStyleController(&Source);
    // The fake property reads through to the normal style's controller.
    EXPECT_EQ(Controller.FakeStyleController(), &Source);
    Controller.SetFakeStyleController(&Other);
    // Writing through the fake property changes nothing.
    EXPECT_EQ(Controller.Style().StyleController(), &Source);
}

} // namespace
} // namespace toolkit::edit
