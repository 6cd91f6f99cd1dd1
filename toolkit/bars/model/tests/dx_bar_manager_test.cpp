/*
 * Tests how the bar manager is built and freed, and how it registers with the manager list its
 * unit holds. Also covers its setter rules, painter choice, image-list and item bookkeeping,
 * category data while loading, and painter colours. Each test makes its forms through NewForm, so
 * the fixture's root component owns them, and managers and items in turn belong to those forms.
 * Freeing a form, or the root in the fixture's destructor, therefore frees everything under it.
 * The list held by the unit outlives all of them and should be empty by then.
 */
#include "toolkit/bars/model/dx_bar_frame_painter.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_unit.h"

#include "platform/core/loading_bracket.h"
#include "platform/core/message_loop.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/img_list.h"
#include "platform/gdi/colors.h"
#include "platform/win/play_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;

// The fixture's Unit is declared before FRoot, so it is destroyed after the destructor body has
// already freed the root and every form under it.
class BarManagerTest : public ::testing::Test {
protected:
    BarManagerTest() : FRoot(std::make_unique<pc::TComponent>(nullptr)) {}
    // The main form is cleared first so the application holds no pointer to a form the root is
    // about to free. Posted messages are then processed so none is left pending for the next test.
    ~BarManagerTest() override {
        pf::Application().SetMainForm(nullptr);
        FRoot.reset();
        pc::ProcessMessages();
    }

    // The form belongs to FRoot, so the reference stays valid until the test frees it or the
    // fixture goes.
    pf::TForm& NewForm() { return FRoot->Own<pf::TForm>(); }
    // Every manager the tests build registers in this list, so its count and hooks show what
    // construction and freeing did.
    TdxBarManagerList& List() { return Unit.BarManagerList(); }

    TdxBarUnit Unit;
    std::unique_ptr<pc::TComponent> FRoot;
};

// Nothing owns this manager, so a unique_ptr frees it. With no owner it must still serve the
// application's main form and be found by that form.
TEST_F(BarManagerTest, ANilOwnerServesTheMainForm) {
    pf::TForm& Main = NewForm();
    pf::Application().SetMainForm(&Main);
    auto Manager = std::make_unique<TdxBarManager>(nullptr);
    EXPECT_EQ(Manager->Form(), &Main);
    EXPECT_EQ(Manager->Owner(), nullptr);
    EXPECT_EQ(GetBarManagerByControl(&Main), Manager.get());
}

// Both refusals happen inside the constructor: with no main form, and with an owner that is not a
// form. Afterwards the list must hold nothing and have no hooks, so a refused construction leaves
// no registration behind.
TEST_F(BarManagerTest, WithoutAFormTheOwnerIsRefusedAndNothingIsRegistered) {
    pf::Application().SetMainForm(nullptr);
    try {
        TdxBarManager Manager(nullptr);
        FAIL() << "no exception";
    } catch (const pc::Exception& E) {
        EXPECT_EQ(E.Message(), "TdxBarManager should have as its Owner - TForm (TCustomForm)");
    }
    pc::TComponent NotAForm(nullptr);
    EXPECT_THROW(TdxBarManager Manager(&NotAForm), pc::Exception);
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_FALSE(List().HooksInstalled());
}

TEST_F(BarManagerTest, ASecondManagerOnOneFormIsRefused) {
    pf::TForm& Form = NewForm();
    TdxBarManager& First = Form.Own<TdxBarManager>();
    const int Components = Form.ComponentCount();
    try {
        Form.Own<TdxBarManager>();
        FAIL() << "no exception";
    } catch (const pc::Exception& E) {
        EXPECT_EQ(E.Message(), "A Form should contain only a single TdxBarManager");
    }
    // An unchanged component count shows the refused manager did not stay among the form's
    // components.
    EXPECT_EQ(Form.ComponentCount(), Components);
    EXPECT_EQ(List().GetCount(), 1);
    EXPECT_EQ(GetBarManagerByControl(&Form), &First);
}

// The hooks are tied to the list's count: installed when it goes from 0 to 1, kept while any
// manager remains, removed when it returns to 0.
TEST_F(BarManagerTest, HooksComeWithTheFirstManagerAndGoWithTheLast) {
    pf::TForm& Form1 = NewForm();
    pf::TForm& Form2 = NewForm();
    EXPECT_FALSE(List().HooksInstalled());
    TdxBarManager& First = Form1.Own<TdxBarManager>();
    ASSERT_TRUE(List().HooksInstalled());
    const auto Keyboard = List().KeyboardHook();
    Form2.Own<TdxBarManager>();
    // The same keyboard hook value after the second registration shows the hooks are not installed
    // again.
    EXPECT_EQ(List().KeyboardHook(), Keyboard) << "installed once";
    Form1.FreeComponent(First);
    EXPECT_EQ(List().GetCount(), 1);
    EXPECT_TRUE(List().HooksInstalled());
    // Form2's manager goes only because the root frees its form, so the list hears of managers
    // freed by their owner too.
    FRoot->FreeComponent(Form2);
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_FALSE(List().HooksInstalled());
}

TEST_F(BarManagerTest, TheFirstRegistrationStopsABarSound) {
    // Clearing first means only sounds played by this registration are counted: exactly one entry
    // is expected.
    platform::win::ClearPlayedSounds();
    NewForm().Own<TdxBarManager>();
    EXPECT_EQ(platform::win::PlayedSounds(), std::vector<std::string>{""});
}

TEST_F(BarManagerTest, AManagerIsFreedOnceByItsFormAndTheListOnlyDetaches) {
    pf::TForm& Form = NewForm();
    TdxBarManager& Manager = Form.Own<TdxBarManager>();
    ASSERT_EQ(List().GetItem(0), &Manager);
    // The form frees its manager with itself; the list is left empty, and a unit that goes
    // afterwards frees nothing a second time (the sanitiser would tell).
    FRoot->FreeComponent(Form);
    EXPECT_EQ(List().GetCount(), 0);
    // An index past the end answers nullptr rather than failing.
    EXPECT_EQ(List().GetItem(0), nullptr);
}

// The list answers nil past either end, and names the first listed manager that customizes.
TEST_F(BarManagerTest, TheListNamesTheFirstManagerThatCustomizes) {
    TdxBarManager& First = NewForm().Own<TdxBarManager>();
    TdxBarManager& Second = NewForm().Own<TdxBarManager>();
    ASSERT_EQ(List().GetCount(), 2);
    EXPECT_EQ(List().GetItem(-1), nullptr);
    EXPECT_EQ(List().GetItem(1), &Second);
    EXPECT_EQ(List().GetItem(2), nullptr);
    EXPECT_EQ(List().GetCustomizingManager(), nullptr);
    Second.Customizing(true);
    EXPECT_EQ(List().GetCustomizingManager(), &Second);
    // Second turned customizing on first, yet First is now named, because the search follows list
    // order and First was registered at index 0.
    First.Customizing(true);
    EXPECT_EQ(List().GetCustomizingManager(), &First);
    First.Customizing(false);
    Second.Customizing(false);
    EXPECT_EQ(List().GetCustomizingManager(), nullptr);
}

TEST_F(BarManagerTest, AListThatGoesWithAManagerStillListedAssertsInADebugBuild) {
    // In a debug build, destroying a list that still holds an entry must assert with a message
    // containing "outlived". In other builds EXPECT_DEBUG_DEATH only runs the block.
    EXPECT_DEBUG_DEATH(
        {
            TdxBarManagerList Orphans;
            Orphans.RegisterBarManager(reinterpret_cast<TdxBarManager*>(&Orphans));
        },
        "outlived");
}

// These are the values a manager built outside loading starts with; a manager built while loading
// has no "Default" category (see the loading test).
TEST_F(BarManagerTest, Defaults) {
    TdxBarManager& M = NewForm().Own<TdxBarManager>();
    EXPECT_EQ(M.Style(), bmsEnhanced);
    EXPECT_EQ(M.Categories().Count(), 1);
    EXPECT_EQ(M.Categories()[0], "Default");
    EXPECT_EQ(M.ButtonArrowWidth(), 11);
    EXPECT_EQ(M.LargeButtonArrowWidth(), 13);
    EXPECT_EQ(M.MostRecentItemsPercents(), 95);
    EXPECT_EQ(M.MostRecentItemsStep(), 20);
    EXPECT_EQ(M.WaitForDockingTime(), 21);
    EXPECT_TRUE(M.UseSystemFont());
    EXPECT_TRUE(M.AutoDockColor());
    EXPECT_EQ(M.ImageListBkColor(), 0xFF00FF);
    EXPECT_EQ(M.ImageSize(), 16);
    EXPECT_EQ(M.ButtonWidth(), 23);
    EXPECT_EQ(M.ButtonHeight(), 22);
    // ArrowWidth is the derived width: the button arrow width 11 is already odd, so it is kept as
    // 11.
    EXPECT_EQ(M.ArrowWidth(), 11);
    EXPECT_EQ(M.PainterClass()->ClassName(), "TdxBarItemControlEnhancedPainter");
}

// One setter rule: Set changes a fresh manager and Check verifies the result. Name becomes the
// test's parameter suffix through the lambda at the end of the instantiation.
struct SetterCase {
    const char* Name;
    std::function<void(TdxBarManager&)> Set;
    std::function<void(TdxBarManager&)> Check;
};

class BarManagerSetterTest : public BarManagerTest,
                             public ::testing::WithParamInterface<SetterCase> {};

// Each case gets its own form and manager, so no case sees another's changes.
TEST_P(BarManagerSetterTest, FollowsItsRule) {
    TdxBarManager& M = NewForm().Own<TdxBarManager>();
    GetParam().Set(M);
    GetParam().Check(M);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, BarManagerSetterTest,
    ::testing::Values(
        SetterCase{"PercentsFifty", [](TdxBarManager& M) { M.SetMostRecentItemsPercents(50); },
                   [](TdxBarManager& M) {
                       // The percents rule is pinned by these pairs: 95 gives step 20, 50 gives 2,
                       // 0 gives 1, 100 gives 0.
                       EXPECT_EQ(M.MostRecentItemsPercents(), 50);
                       EXPECT_EQ(M.MostRecentItemsStep(), 2);
                   }},
        SetterCase{"PercentsZero", [](TdxBarManager& M) { M.SetMostRecentItemsPercents(0); },
                   [](TdxBarManager& M) { EXPECT_EQ(M.MostRecentItemsStep(), 1); }},
        SetterCase{"PercentsHundred", [](TdxBarManager& M) { M.SetMostRecentItemsPercents(100); },
                   [](TdxBarManager& M) { EXPECT_EQ(M.MostRecentItemsStep(), 0); }},
        SetterCase{"PercentsCapped", [](TdxBarManager& M) { M.SetMostRecentItemsPercents(250); },
                   [](TdxBarManager& M) {
                       // 250 is capped to 100 before the step is worked out, so the step is the
                       // one for 100.
                       EXPECT_EQ(M.MostRecentItemsPercents(), 100);
                       EXPECT_EQ(M.MostRecentItemsStep(), 0);
                   }},
        SetterCase{"ArrowWidthOneIgnored",
                   [](TdxBarManager& M) {
                       // A width of 1 is refused by both setters, so the defaults 11 and 13
                       // remain.
                       M.SetButtonArrowWidth(1);
                       M.SetLargeButtonArrowWidth(1);
                   },
                   [](TdxBarManager& M) {
                       EXPECT_EQ(M.ButtonArrowWidth(), 11);
                       EXPECT_EQ(M.LargeButtonArrowWidth(), 13);
                   }},
        SetterCase{"ArrowWidthTwoTaken", [](TdxBarManager& M) { M.SetButtonArrowWidth(2); },
                   [](TdxBarManager& M) {
                       // The stored button arrow width takes 2 as given, but the derived
                       // ArrowWidth is raised to the odd 3.
                       EXPECT_EQ(M.ButtonArrowWidth(), 2);
                       EXPECT_EQ(M.ArrowWidth(), 3) << "made odd";
                   }},
        SetterCase{"NegativeDockingWaitIgnored",
                   [](TdxBarManager& M) { M.SetWaitForDockingTime(-1); },
                   [](TdxBarManager& M) { EXPECT_EQ(M.WaitForDockingTime(), 21); }},
        SetterCase{"ZeroDockingWaitTaken", [](TdxBarManager& M) { M.SetWaitForDockingTime(0); },
                   [](TdxBarManager& M) { EXPECT_EQ(M.WaitForDockingTime(), 0); }},
        SetterCase{"DockColorTurnsAutomaticColourOff",
                   [](TdxBarManager& M) { M.SetDockColor(pg::clRed); },
                   [](TdxBarManager& M) {
                       // Setting an explicit colour turns automatic colouring off and marks the
                       // colour for storing.
                       EXPECT_FALSE(M.AutoDockColor());
                       EXPECT_EQ(M.DockColor(), pg::clRed);
                       EXPECT_TRUE(M.IsDockColorStored());
                   }},
        SetterCase{"AutomaticDockColourIsTheForms",
                   [](TdxBarManager& M) { M.Form()->SetColor(pg::clYellow); },
                   [](TdxBarManager& M) {
                       // While automatic, the dock colour follows the form's colour and is not
                       // stored.
                       EXPECT_EQ(M.DockColor(), pg::clYellow);
                       EXPECT_FALSE(M.IsDockColorStored());
                   }},
        SetterCase{"ProgramSetFontTurnsSystemFontOff",
                   [](TdxBarManager& M) { M.Font().SetName("Courier New"); },
                   [](TdxBarManager& M) {
                       // Changing the font through Font() counts as a program choice and turns the
                       // system font off.
                       EXPECT_FALSE(M.UseSystemFont());
                       EXPECT_EQ(M.Font().Name(), "Courier New");
                   }},
        SetterCase{"SystemFontBackOnReplacesTheFont",
                   [](TdxBarManager& M) {
                       M.Font().SetName("Courier New");
                       M.SetUseSystemFont(true);
                   },
                   [](TdxBarManager& M) {
                       // Switching the system font back on must replace the font, so its name
                       // equals the system menu font's again.
                       pg::TFont System;
                       dxBarGetSystemMenuFont(System);
                       EXPECT_TRUE(M.UseSystemFont());
                       EXPECT_EQ(M.Font().Name(), System.Name());
                   }},
        SetterCase{"LargeIconsDoubleTheMetrics", [](TdxBarManager& M) { M.SetLargeIcons(true); },
                   [](TdxBarManager& M) {
                       // Large icons double the image size from 16 to 32; the arrow width goes
                       // from 11 to 23.
                       EXPECT_EQ(M.ImageSize(), 32);
                       EXPECT_EQ(M.ArrowWidth(), 23);
                   }},
        SetterCase{"AStyleTakesItsPaintersButtonMetrics",
                   [](TdxBarManager& M) { M.SetStyle(bmsOffice11); },
                   [](TdxBarManager& M) {
                       // Under Office 11 the metrics come from the frame painter: the arrow width
                       // is asked of it with the manager, and each button side is the image size
                       // plus its padding.
                       EXPECT_EQ(M.PainterClass()->ClassName(), "TdxBarItemControlOffice11Painter");
                       const TdxBarFramePainter& P = M.FramePainter();
                       EXPECT_EQ(M.ArrowWidth(), P.GetButtonArrowWidth(M));
                       EXPECT_EQ(M.ButtonWidth(), M.ImageSize() + P.GetButtonHorzPadding());
                       EXPECT_EQ(M.ButtonHeight(), M.ImageSize() + P.GetButtonVertPadding());
                   }}),
    [](const ::testing::TestParamInfo<SetterCase>& Info) { return std::string(Info.param.Name); });

// With bmsUseLookAndFeel the painter follows the look-and-feel kind: ultra flat gives flat, flat
// gives enhanced, standard gives standard, Office 11 gives Office 11. Other styles pick their
// painter directly.
TEST_F(BarManagerTest, PainterClassByStyleAndLookAndFeel) {
    TdxBarManager& M = NewForm().Own<TdxBarManager>();
    const struct {
        TdxBarManagerStyle Style;
        toolkit::base::TcxLookAndFeelKind Kind;
        const char* Painter;
    } Cases[] = {
        {bmsStandard, toolkit::base::lfFlat, "TdxBarItemControlStandardPainter"},
        {bmsFlat, toolkit::base::lfFlat, "TdxBarItemControlFlatPainter"},
        {bmsUseLookAndFeel, toolkit::base::lfUltraFlat, "TdxBarItemControlFlatPainter"},
        {bmsUseLookAndFeel, toolkit::base::lfFlat, "TdxBarItemControlEnhancedPainter"},
        {bmsUseLookAndFeel, toolkit::base::lfStandard, "TdxBarItemControlStandardPainter"},
        {bmsUseLookAndFeel, toolkit::base::lfOffice11, "TdxBarItemControlOffice11Painter"},
    };
    for (const auto& C : Cases) {
        // The kind is set before the style in each round, so the style setter sees the new kind.
        M.LookAndFeel().SetKind(C.Kind);
        M.SetStyle(C.Style);
        EXPECT_EQ(M.PainterClass()->ClassName(), C.Painter) << C.Style << "/" << C.Kind;
    }
    // Only checked without themes: bmsXP then reports paint style 3 and falls back to the enhanced
    // painter.
    if (!M.ThemesAvailable()) {
        M.SetStyle(bmsXP);
        EXPECT_EQ(M.GetPaintStyle(), 3);
        EXPECT_EQ(M.PainterClass()->ClassName(), "TdxBarItemControlEnhancedPainter");
    }
}

// An image list that goes is taken out of every one of the manager's five places that held it.
TEST_F(BarManagerTest, AnImageListThatGoesLeavesEveryPlaceItHeld) {
    pf::TForm& Form = NewForm();
    TdxBarManager& M = Form.Own<TdxBarManager>();
    using Setter = void (TdxBarManager::*)(pf::TImageList*);
    using Getter = pf::TImageList* (TdxBarManager::*)() const;
    // Member-pointer pairs let one loop set and read each of the five image-list places.
    const std::pair<Setter, Getter> Places[] = {
        {&TdxBarManager::SetImages, &TdxBarManager::Images},
        {&TdxBarManager::SetLargeImages, &TdxBarManager::LargeImages},
        {&TdxBarManager::SetHotImages, &TdxBarManager::HotImages},
        {&TdxBarManager::SetDisabledImages, &TdxBarManager::DisabledImages},
        {&TdxBarManager::SetDisabledLargeImages, &TdxBarManager::DisabledLargeImages},
    };
    // Each place gets its own list owned by the form; freeing that list must leave that place
    // nullptr.
    for (const auto& [Set, Get] : Places) {
        auto& List = Form.Own<pf::TImageList>();
        (M.*Set)(&List);
        ASSERT_EQ((M.*Get)(), &List);
        Form.FreeComponent(List);
        EXPECT_EQ((M.*Get)(), nullptr);
    }
    // One list held in all five places, made by another owner.
    pc::TComponent Elsewhere(nullptr);
    // The shared list's owner is not the manager's form, yet its freeing must still clear all five
    // places.
    auto& Shared = Elsewhere.Own<pf::TImageList>();
    for (const auto& [Set, Get] : Places)
        (M.*Set)(&Shared);
    Elsewhere.FreeComponent(Shared);
    for (const auto& [Set, Get] : Places)
        EXPECT_EQ((M.*Get)(), nullptr);
}

// With no handler assigned, DoClickItem(nullptr) must return quietly. Once assigned, the handler
// must get the manager as sender and the exact item pointer passed.
TEST_F(BarManagerTest, ClickItemFiresOnlyWhenAssigned) {
    TdxBarManager& M = NewForm().Own<TdxBarManager>();
    M.DoClickItem(nullptr);
    TdxBarItem* Clicked = reinterpret_cast<TdxBarItem*>(&M);
    TdxBarItem* Seen = nullptr;
    M.OnClickItem = [&](TdxBarManager* Sender, TdxBarItem* Item) {
        EXPECT_EQ(Sender, &M);
        Seen = Item;
    };
    M.DoClickItem(Clicked);
    EXPECT_EQ(Seen, Clicked);
}

// NotDocking is a set of docking-style bits: blocking dsLeft refuses left docking only. The
// OnDocking handler then gets the manager's answer in Can and may turn it to true.
TEST_F(BarManagerTest, DockingFollowsTheManagersNotDockingAndTheEvent) {
    TdxBarManager& M = NewForm().Own<TdxBarManager>();
    M.SetNotDocking(dxDockingStyleBit(dsLeft));
    EXPECT_FALSE(M.CanDocking(nullptr, dsLeft, nullptr));
    EXPECT_TRUE(M.CanDocking(nullptr, dsTop, nullptr));
    M.OnDocking = [](TdxBar*, TdxBarDockingStyle Style, TdxDockControl*, bool& Can) {
        if (Style == dsLeft) Can = true;
    };
    EXPECT_TRUE(M.CanDocking(nullptr, dsLeft, nullptr));
}

// An item as far as the manager knows it: a component of the form.
class TTestItem : public pc::TComponent {
public:
    using pc::TComponent::TComponent;
    // The manager whose going this item watches; set only by tests that check the manager frees
    // its items.
    TdxBarManager* Manager = nullptr;

protected:
    // The base notification runs first; clearing on removal keeps the item from holding a manager
    // that has gone.
    void Notification(pc::TComponent* C, pc::TOperation Operation) override {
        pc::TComponent::Notification(C, Operation);
        if (Operation == pc::opRemove && C == Manager) Manager = nullptr;
    }
};

// Gives the item pointer under which AddItemComponent lists the component; GetItemByName returns
// this same pointer.
TdxBarItem* AsItem(TTestItem& Item) {
    return reinterpret_cast<TdxBarItem*>(&Item);
}

TEST_F(BarManagerTest, AnItemFreedByItsFormLeavesTheManagersList) {
    pf::TForm& Form = NewForm();
    TdxBarManager& M = Form.Own<TdxBarManager>();
    TTestItem& Item = Form.Own<TTestItem>();
    Item.Name = "dxBarButton1";
    M.AddItemComponent(AsItem(Item), &Item);
    ASSERT_EQ(M.GetItemCount(), 1);
    // The lookup ignores case: "DXBARBUTTON1" finds the item named "dxBarButton1".
    EXPECT_EQ(M.GetItemByName("DXBARBUTTON1"), AsItem(Item));
    // Freeing the item through its form must drop it from the manager's item list.
    Form.FreeComponent(Item);
    EXPECT_EQ(M.GetItemCount(), 0);
}

TEST_F(BarManagerTest, AManagerThatGoesFreesItsItemsThroughTheirOwnerOnce) {
    pf::TForm& Form = NewForm();
    TdxBarManager& M = Form.Own<TdxBarManager>();
    for (int I = 0; I < 3; ++I) {
        TTestItem& Item = Form.Own<TTestItem>();
        Item.Manager = &M;
        M.AddItemComponent(AsItem(Item), &Item);
    }
    const int Before = Form.ComponentCount();
    Form.FreeComponent(M);
    // Four fewer components, the manager and its three items, shows the items went with the
    // manager and each was freed once.
    EXPECT_EQ(Form.ComponentCount(), Before - 4);
}

TEST_F(BarManagerTest, AnItemMadeBeforeItsManagerHearsTheManagerGo) {
    pf::TForm& Form = NewForm();
    TTestItem& Item = Form.Own<TTestItem>();
    TdxBarManager& M = Form.Own<TdxBarManager>();
    Item.Manager = &M;
    M.AddItemComponent(AsItem(Item), &Item);
    // The form frees the manager (made last) first; the item it lists goes with it.
    FRoot->FreeComponent(Form);
    // Passing means only that freeing the form finished without a crash or a sanitiser report.
    SUCCEED();
}

TEST_F(BarManagerTest, UniqueItemNamesSkipTakenNumbersWithoutRegardToCase) {
    pf::TForm& Form = NewForm();
    TdxBarManager& M = Form.Own<TdxBarManager>();
    for (const char* Name : {"dxBarButton1", "DXBARBUTTON2"}) {
        TTestItem& Item = Form.Own<TTestItem>();
        Item.Name = Name;
        M.AddItemComponent(AsItem(Item), &Item);
    }
    static const pc::TClass ButtonClass("TdxBarButton", &pc::TComponent::ClassRef());
    // The class name minus its leading "T" gives "dxBarButton". Numbers 1 and 2 are taken whatever
    // their case, so 3 is the first free one.
    EXPECT_EQ(GetUniqueItemName(&M, ButtonClass), "dxBarButton3");
}

TEST_F(BarManagerTest, ACategoryValueSetWhileLoadingIsAppliedByLoaded) {
    pf::TForm& Form = NewForm();
    TdxBarManager* M = nullptr;
    {
        // While the bracket is open the manager reports loading and creates no "Default" category.
        pc::TLoadingBracket Loading;
        M = &Form.Own<TdxBarManager>();
        EXPECT_TRUE(M->IsLoading());
        EXPECT_EQ(M->Categories().Count(), 0) << "no \"Default\" while loading";
        M->Categories().Add("File");
        M->SetCategoryItemsVisible(0, ivInCustomizing);
        // Set during loading, the value is held back and the getter still reports ivAlways; ending
        // the bracket runs Loaded, which applies ivInCustomizing.
        EXPECT_EQ(M->GetCategoryItemsVisible(0), ivAlways);
    }
    EXPECT_FALSE(M->IsLoading());
    EXPECT_EQ(M->GetCategoryItemsVisible(0), ivInCustomizing);
}

TEST_F(BarManagerTest, CategoryDataDefaultsAndRange) {
    TdxBarManager& M = NewForm().Own<TdxBarManager>();
    // A category index past the end reads as ivNever and not visible rather than failing.
    EXPECT_EQ(M.GetCategoryItemsVisible(5), ivNever);
    EXPECT_FALSE(M.GetCategoryVisible(5));
    EXPECT_TRUE(M.GetCategoryVisible(0));
    // Category 0 starts visible, with no data attached.
    EXPECT_EQ(M.GetCategoryData(0), nullptr);
    M.SetCategoryVisible(0, false);
    EXPECT_FALSE(M.GetCategoryVisible(0));
    M.SetCategoryItemsVisible(0, ivNever);
    EXPECT_EQ(M.GetCategoryItemsVisible(0), ivNever);
}

} // namespace
} // namespace toolkit::bars

namespace toolkit::bars {
namespace {

// Each painter colour is recomputed from the current system colours, so the test derives the
// expected values from the same colours instead of fixed numbers.
TEST_F(BarManagerTest, PainterColoursFollowTheSystemColours) {
    TdxBarManager& M = NewForm().Own<TdxBarManager>();
    const pg::COLORREF Shadow = pg::ColorToRGB(pg::clBtnShadow);
    const pg::COLORREF Face = pg::ColorToRGB(pg::clBtnFace);
    const pg::COLORREF Highlight = pg::ColorToRGB(pg::clHighlight);
    const pg::COLORREF Window = pg::ColorToRGB(pg::clWindow);
    // Mixes face, highlight and window by percentage weights per channel, clamped to 0..255. For
    // example, with face red 240, highlight red 0 and window red 255, weights -2, 30, 72 give
    // (-480 + 0 + 18360) / 100 = 178.
    auto Blend = [&](int F, int H, int W) {
        auto Channel = [&](int (*Get)(pg::COLORREF)) {
            return std::clamp((Get(Face) * F + Get(Highlight) * H + Get(Window) * W) / 100, 0, 255);
        };
        return static_cast<pg::TColor>(
            pg::RGB(Channel([](pg::COLORREF C) { return pg::GetRValue(C); }),
                    Channel([](pg::COLORREF C) { return pg::GetGValue(C); }),
                    Channel([](pg::COLORREF C) { return pg::GetBValue(C); })));
    };
    // The dark shadow keeps 8/10 of each shadow channel in integer steps, e.g. 160 becomes 128.
    EXPECT_EQ(M.GetDarkShadowColor(),
              static_cast<pg::TColor>(pg::RGB(pg::GetRValue(Shadow) * 8 / 10,
                                              pg::GetGValue(Shadow) * 8 / 10,
                                              pg::GetBValue(Shadow) * 8 / 10)));
    const int R = pg::GetRValue(Face);
    // The light face moves each channel 16% of the way to 255 with integer division, e.g. red 240
    // becomes 240 + 15 * 16 / 100 = 242.
    EXPECT_EQ(pg::GetRValue(static_cast<pg::COLORREF>(M.GetLightFaceColor())),
              R + (255 - R) * 16 / 100);
    EXPECT_EQ(M.GetFlatBlendColor1(), Blend(11, 9, 73));
    EXPECT_EQ(M.GetFlatBlendColor2(), Blend(14, 44, 40));
    EXPECT_EQ(M.GetFlatSelectedColor(), Blend(-2, 30, 72));
    // Each of the five flat brushes must have been created, so none is a null handle.
    for (int I = 0; I < 5; ++I)
        EXPECT_NE(M.FlatBrush(I), pg::HBRUSH{});
}

} // namespace
} // namespace toolkit::bars
