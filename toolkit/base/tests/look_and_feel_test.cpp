/*
 * Tests how TcxLookAndFeel values are inherited, notified, painted and stored. A look-and-feel's
 * values can come from its own assignments, from a master look-and-feel, or from the global root,
 * which controllers set. The fixture installs a painter lookup that maps each kind, the native
 * style and the skin name "Skin" to distinct addresses in PainterTokens, and it logs skin listener
 * registrations in SkinListeners. Because the root and the lookup are process-wide, SetUp and
 * TearDown reset the root and replace the lookup around every test.
 */
#include "toolkit/base/look_and_feel.h"
#include "toolkit/base/look_and_feel_controller.h"
#include "toolkit/base/object_links.h"
#include "toolkit/base/theme_manager.h"

#include "platform/core/message_loop.h"
#include "platform/core/streams.h"
#include "platform/forms/forms.h"
#include "platform/gdi/visual_styles.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toolkit::base {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;

// Stand-ins for the painter classes: only their identity matters here.
char PainterTokens[6];
// Gives a distinct painter class value for each index from 0 to 5 by taking the address of that
// slot of PainterTokens, so tests can compare painters by pointer identity alone.
TcxLookAndFeelPainterClass FakePainter(int Index) {
    return reinterpret_cast<TcxLookAndFeelPainterClass>(&PainterTokens[Index]);
}
// PainterByKind passes the kind straight in as the index, and the case table shows lfFlat mapping
// to slot 0 through lfOffice11 mapping to slot 3. Slot 4 is what the native style resolves to, and
// slot 5 is what the skin name "Skin" resolves to.
const TcxLookAndFeelPainterClass FlatPainter = FakePainter(0);
const TcxLookAndFeelPainterClass StandardPainter = FakePainter(1);
const TcxLookAndFeelPainterClass UltraFlatPainter = FakePainter(2);
const TcxLookAndFeelPainterClass Office11Painter = FakePainter(3);
const TcxLookAndFeelPainterClass NativePainter = FakePainter(4);
const TcxLookAndFeelPainterClass SkinPainter = FakePainter(5);

// Changing the scheme is not enough on its own. WM_THEMECHANGED is also sent to
// dxThemeChangedEventReceiver's window, which is the path by which a scheme change reaches the
// look-and-feel code.
void UseVisualStyle(pg::VisualStyleScheme Scheme) {
    pg::SetVisualStyleScheme(Scheme);
    platform::core::SendMessage(dxThemeChangedEventReceiver()->Handle(), pg::WM_THEMECHANGED, 0, 0);
}

// One recorded notice: which look-and-feel sent it and the bit set of values that changed.
struct TChange {
    TcxLookAndFeel* Sender;
    TcxLookAndFeelValues Values;
};

// Records every change notice of a look-and-feel.
class TChangeRecorder {
public:
    // Overwrites any OnChanged handler already set. The lambda captures this, so the recorder must
    // stay alive for as long as notices can arrive.
    explicit TChangeRecorder(TcxLookAndFeel& LookAndFeel) {
        LookAndFeel.OnChanged = [this](TcxLookAndFeel* Sender, TcxLookAndFeelValues Values) {
            Changes.push_back({Sender, Values});
        };
    }
    std::vector<TChange> Changes;
};

class LookAndFeel : public testing::Test {
protected:
    // The scheme is set to None first, so the native style falls back to the kind's painter unless
    // a test picks a scheme. The root is reset last, clearing any values an earlier test left on
    // this shared object.
    void SetUp() override {
        UseVisualStyle(pg::VisualStyleScheme::None);
        TcxLookAndFeelPainterLookup Lookup;
        Lookup.PainterByKind = [](TcxLookAndFeelKind Kind) { return FakePainter(Kind); };
        Lookup.NativePainter = [] { return NativePainter; };
        // Only the name "Skin" resolves. Any other name returns false and leaves Painter alone, so
        // the kind's painter stays in use, as the "Unknown" case expects.
        Lookup.PainterByName = [](const std::string& Name, TcxLookAndFeelPainterClass& Painter) {
            if (Name != "Skin") return false;
            Painter = SkinPainter;
            return true;
        };
        // These two hooks record registrations, so tests can see when a look-and-feel starts or
        // stops listening for named painters. std::erase removes every entry for the pointer.
        Lookup.AddSkinListener = [this](TcxLookAndFeel* L) { SkinListeners.push_back(L); };
        Lookup.RemoveSkinListener = [this](TcxLookAndFeel* L) { std::erase(SkinListeners, L); };
        cxSetLookAndFeelPainterLookup(std::move(Lookup));
        ASSERT_NE(RootLookAndFeel(), nullptr);
        RootLookAndFeel()->Reset();
    }
    // The root is reset while the test's lookup is still installed, then the lookup is emptied and
    // the Blue scheme is restored for later tests.
    void TearDown() override {
        RootLookAndFeel()->Reset();
        cxSetLookAndFeelPainterLookup({});
        UseVisualStyle(pg::VisualStyleScheme::Blue);
    }

    std::vector<TcxLookAndFeel*> SkinListeners;
};

TEST_F(LookAndFeel, AnUnassignedLookAndFeelFollowsItsControllerWithOneNotice) {
    TcxLookAndFeel Control(nullptr);
    TChangeRecorder Recorder(Control);
    // With nothing assigned and no controller, the kind comes from the root's default,
    // lfUltraFlat, which maps to painter slot 2.
    EXPECT_EQ(Control.GetKind(), lfUltraFlat);
    EXPECT_EQ(Control.GetPainter(), UltraFlatPainter);
    {
        TcxLookAndFeelController Controller(nullptr);
        // The controller writes to the root. Control has no master and nothing assigned, so it
        // follows the root and gets exactly one notice.
        Controller.SetKind(lfOffice11);
        ASSERT_EQ(Recorder.Changes.size(), 1u);
        EXPECT_EQ(Recorder.Changes[0].Sender, &Control);
        EXPECT_EQ(Recorder.Changes[0].Values, lfvKind);
        EXPECT_EQ(Control.GetKind(), lfOffice11);
        EXPECT_EQ(Control.GetPainter(), Office11Painter);
        // The kind was inherited, not assigned, so no assigned bit is set.
        EXPECT_EQ(Control.AssignedValues(), 0);
        // Setting the value it has already changes nothing.
        Controller.SetKind(lfOffice11);
        EXPECT_EQ(Recorder.Changes.size(), 1u);
    }
    // The last controller gone: the application's defaults again.
    ASSERT_EQ(Recorder.Changes.size(), 2u);
    // The second notice came from destroying the controller at the end of the block.
    EXPECT_EQ(Control.GetKind(), lfUltraFlat);
    EXPECT_EQ(Control.GetPainter(), UltraFlatPainter);
}

TEST_F(LookAndFeel, TheRootKeepsItsValuesUntilTheLastControllerGoes) {
    auto First = std::make_unique<TcxLookAndFeelController>(nullptr);
    TcxLookAndFeelController Second(nullptr);
    First->SetKind(lfFlat);
    // Freeing one of two controllers keeps the root's lfFlat, because Second is still alive.
    First.reset();
    EXPECT_EQ(Second.Kind(), lfFlat);
    // A controller listens to the root only.
    TcxLookAndFeel Control(nullptr);
    // Adding the controller to an unrelated look-and-feel and removing it again leaves the kind it
    // reports unchanged.
    Control.AddChangeListener(&Second);
    Control.RemoveChangeListener(&Second);
    EXPECT_EQ(Second.Kind(), lfFlat);
}

TEST_F(LookAndFeel, SettingItsOwnInheritedValueAssignsWithoutNotice) {
    TcxLookAndFeelController Controller(nullptr);
    Controller.SetKind(lfFlat);
    TcxLookAndFeel Control(nullptr);
    TChangeRecorder Recorder(Control);
    // The value equals the inherited one, so nothing visible changes and no notice fires, but
    // lfvKind still becomes assigned.
    Control.SetKind(lfFlat);
    EXPECT_TRUE(Recorder.Changes.empty());
    EXPECT_EQ(Control.AssignedValues(), lfvKind);
    // The controller no longer reaches the assigned value.
    Controller.SetKind(lfStandard);
    EXPECT_TRUE(Recorder.Changes.empty());
    EXPECT_EQ(Control.GetKind(), lfFlat);
    // Reset gives it back to the controller, with one notice.
    Control.Reset();
    ASSERT_EQ(Recorder.Changes.size(), 1u);
    EXPECT_EQ(Recorder.Changes[0].Values, lfvKind);
    EXPECT_EQ(Control.GetKind(), lfStandard);
}

TEST_F(LookAndFeel, FreeingTheMasterFallsBackToTheRoot) {
    auto Master = std::make_unique<TcxLookAndFeel>(nullptr);
    Master->SetKind(lfOffice11);
    TcxLookAndFeel Follower(nullptr);
    TChangeRecorder Recorder(Follower);
    // Taking a master whose kind differs (lfOffice11 against the root's lfUltraFlat) gives one
    // notice.
    Follower.SetMasterLookAndFeel(Master.get());
    ASSERT_EQ(Recorder.Changes.size(), 1u);
    EXPECT_EQ(Follower.GetKind(), lfOffice11);
    Master->SetNativeStyle(true);
    EXPECT_EQ(Recorder.Changes.size(), 2u);
    EXPECT_TRUE(Follower.GetNativeStyle());

    // Freeing the master clears the follower's master pointer. Kind and native style both revert
    // (lfOffice11 to lfUltraFlat, true to false), so a single notice carries both bits.
    Master.reset();
    EXPECT_EQ(Follower.MasterLookAndFeel(), nullptr);
    ASSERT_EQ(Recorder.Changes.size(), 3u);
    EXPECT_EQ(Recorder.Changes[2].Values, lfvKind | lfvNativeStyle);
    EXPECT_EQ(Follower.GetKind(), lfUltraFlat);
    EXPECT_FALSE(Follower.GetNativeStyle());
    // It hears the root now.
    TcxLookAndFeelController Controller(nullptr);
    Controller.SetKind(lfStandard);
    EXPECT_EQ(Follower.GetKind(), lfStandard);
    EXPECT_EQ(Recorder.Changes.size(), 4u);
}

TEST_F(LookAndFeel, AMasterIsFollowedAlongTheChainButNeverInACircle) {
    TcxLookAndFeel Top(nullptr);
    TcxLookAndFeel Middle(nullptr);
    TcxLookAndFeel Bottom(nullptr);
    // Builds the chain Top, Middle, Bottom, with each one following the one before it.
    Middle.SetMasterLookAndFeel(&Top);
    Bottom.SetMasterLookAndFeel(&Middle);
    TChangeRecorder Recorder(Top);
    // Making Top follow Bottom would close a loop, and making Top follow itself is also a loop.
    // Both are refused without a notice, so Top keeps no master.
    Top.SetMasterLookAndFeel(&Bottom);
    Top.SetMasterLookAndFeel(&Top);
    EXPECT_EQ(Top.MasterLookAndFeel(), nullptr);
    EXPECT_TRUE(Recorder.Changes.empty());
    Top.SetKind(lfFlat);
    // Bottom reads lfFlat through Middle, two levels down the chain.
    EXPECT_EQ(Bottom.GetKind(), lfFlat);
    // The root follows nobody.
    RootLookAndFeel()->SetMasterLookAndFeel(&Top);
    EXPECT_EQ(RootLookAndFeel()->MasterLookAndFeel(), nullptr);
}

// A listener that does what the test asks of it when a change comes.
class TTestListener : public platform::core::TObject, public IcxLookAndFeelNotificationListener {
public:
    TTestListener(std::vector<std::string>& Log, std::string Name)
        : FLog(Log), FName(std::move(Name)) {}
    // Clears the object links held for this listener. That is how a master walking its listeners
    // learns that C was freed mid-walk and skips it.
    ~TTestListener() override { cxClearObjectLinks(this); }

    // Returns the object that links are kept for, which is this listener itself.
    TObject* GetListenerObject() override { return this; }
    // Logs the name first and then runs OnChange, so a test can act from inside the master's
    // notification walk.
    void MasterLookAndFeelChanged(TcxLookAndFeel* /*Sender*/, TcxLookAndFeelValues) override {
        FLog.push_back(FName);
        if (OnChange) OnChange();
    }
    void MasterLookAndFeelDestroying(TcxLookAndFeel* /*Sender*/) override {
        FLog.push_back(FName + " destroying");
    }

    std::function<void()> OnChange;

private:
    // Only a reference is held, so the log must outlive the listener.
    std::vector<std::string>& FLog;
    std::string FName;
};

TEST_F(LookAndFeel, AListenerLeavingDuringTheWalkDoesNotSkipTheNext) {
    std::vector<std::string> Log;
    TcxLookAndFeel Master(nullptr);
    TTestListener A(Log, "A");
    TTestListener B(Log, "B");
    auto C = std::make_unique<TTestListener>(Log, "C");
    TTestListener D(Log, "D");
    // A is added twice. The log shows it heard only once and that one RemoveChangeListener call
    // leaves it out of the next change.
    for (IcxLookAndFeelNotificationListener* L :
         std::initializer_list<IcxLookAndFeelNotificationListener*>{&A, &B, C.get(), &D, &A})
        Master.AddChangeListener(L);
    A.OnChange = [&] { Master.RemoveChangeListener(&A); };
    // B frees C, which never told the master: C is skipped, D still hears.
    B.OnChange = [&] { C.reset(); };
    Master.SetKind(lfFlat);
    EXPECT_EQ(Log, (std::vector<std::string>{"A", "B", "D"}));

    Log.clear();
    Master.SetKind(lfStandard);
    // The second change reaches only B and D: A removed itself and C was freed.
    EXPECT_EQ(Log, (std::vector<std::string>{"B", "D"}));
}

TEST_F(LookAndFeel, ListenersHearTheMasterDie) {
    std::vector<std::string> Log;
    TTestListener A(Log, "A");
    {
        TcxLookAndFeel Master(nullptr);
        // Leaving the block destroys Master, which calls MasterLookAndFeelDestroying on A. No
        // change notice is logged.
        Master.AddChangeListener(&A);
    }
    EXPECT_EQ(Log, (std::vector<std::string>{"A destroying"}));
}

// A change is told down the tree first: the listeners hear it before the look-and-feel's own
// event runs.
TEST_F(LookAndFeel, TheListenersHearAChangeBeforeTheOwnEvent) {
    std::vector<std::string> Log;
    TcxLookAndFeel Master(nullptr);
    TTestListener A(Log, "A");
    Master.AddChangeListener(&A);
    Master.OnChanged = [&](TcxLookAndFeel*, TcxLookAndFeelValues) { Log.push_back("OnChanged"); };
    // A listener's notice is logged before OnChanged in the same change.
    Master.SetNativeStyle(true);
    EXPECT_EQ(Log, (std::vector<std::string>{"A", "OnChanged"}));
}

// A look-and-feel drawn with a named painter leaves the named painters' listeners when it dies.
TEST_F(LookAndFeel, ASkinnedLookAndFeelThatDiesLeavesTheSkinListeners) {
    {
        TcxLookAndFeel Control(nullptr);
        // The name resolves through PainterByName, so Control registers once as a skin listener.
        // Destroying it at the end of the block unregisters it.
        Control.SetSkinName("Skin");
        ASSERT_EQ(SkinListeners, std::vector<TcxLookAndFeel*>{&Control});
    }
    EXPECT_TRUE(SkinListeners.empty());
}

struct TPainterCase {
    TcxLookAndFeelKind Kind;
    bool NativeStyle;
    pg::VisualStyleScheme Style;
    std::string SkinName;
    // The value is compared against FakePainter(Painter), and 5 also marks a case expected to
    // register as a skin listener.
    int Painter; // index of the fake painter
};

TEST_F(LookAndFeel, ThePainterFollowsKindNativeStyleAndSkin) {
    const TPainterCase Cases[] = {
        {lfFlat, false, pg::VisualStyleScheme::Blue, "", 0},
        {lfStandard, false, pg::VisualStyleScheme::Blue, "", 1},
        {lfUltraFlat, false, pg::VisualStyleScheme::Blue, "", 2},
        {lfOffice11, false, pg::VisualStyleScheme::Blue, "", 3},
        {lfFlat, true, pg::VisualStyleScheme::Blue, "", 4},
        // Without visual styles the native style keeps the kind's painter.
        {lfStandard, true, pg::VisualStyleScheme::None, "", 1},
        {lfOffice11, false, pg::VisualStyleScheme::None, "Skin", 5},
        {lfOffice11, false, pg::VisualStyleScheme::None, "Unknown", 3},
        // The native style wins over a skin.
        {lfOffice11, true, pg::VisualStyleScheme::Blue, "Skin", 4},
    };
    for (const TPainterCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Kind << " native " << Case.NativeStyle << " skin '"
                                        << Case.SkinName << "'");
        // The scheme is set before the control is created, so the control's first painter choice
        // sees it. Each case uses a fresh control.
        UseVisualStyle(Case.Style);
        TcxLookAndFeel Control(nullptr);
        Control.SetKind(Case.Kind);
        Control.SetSkinName(Case.SkinName);
        // The setters run in the order kind, skin, native style. The expected painter therefore
        // reflects native style winning last whenever visual styles are on (Blue); with None, the
        // native flag leaves the kind or skin painter in place.
        Control.SetNativeStyle(Case.NativeStyle);
        EXPECT_EQ(Control.GetPainter(), FakePainter(Case.Painter));
        const bool Skinned = Case.Painter == 5;
        EXPECT_EQ(SkinListeners, Skinned ? std::vector<TcxLookAndFeel*>{&Control}
                                         : std::vector<TcxLookAndFeel*>{});
        // Clearing the name inside the loop shows that the name change alone drops the
        // registration, not only the control's destruction. It also leaves SkinListeners empty for
        // the next case's comparison.
        if (Skinned) {
            Control.SetSkinName("");
            EXPECT_TRUE(SkinListeners.empty());
        }
    }
}

TEST_F(LookAndFeel, APainterIsPickedWhenThePaintersComeLate) {
    // The control is created with no lookup installed, so it has no painter. The new lookup sets
    // only PainterByKind, and Control then reports slot 2 without any call on the control itself.
    cxSetLookAndFeelPainterLookup({});
    TcxLookAndFeel Control(nullptr);
    EXPECT_EQ(Control.GetPainter(), nullptr);
    TcxLookAndFeelPainterLookup Lookup;
    Lookup.PainterByKind = [](TcxLookAndFeelKind Kind) { return FakePainter(Kind); };
    cxSetLookAndFeelPainterLookup(std::move(Lookup));
    EXPECT_EQ(Control.GetPainter(), UltraFlatPainter);
}

TEST_F(LookAndFeel, AssignCopiesTheAssignedValuesAndTheMaster) {
    TcxLookAndFeel Master(nullptr);
    Master.SetKind(lfStandard);
    TcxLookAndFeel Source(nullptr);
    Source.SetMasterLookAndFeel(&Master);
    Source.SetNativeStyle(true);
    TcxLookAndFeel Copy(nullptr);
    TChangeRecorder Recorder(Copy);
    // Assign copies Source's master and its assigned bits, not only the values. Copy's kind
    // becomes lfStandard through the master and its native style becomes true, so both bits arrive
    // in one notice.
    Copy.Assign(&Source);
    EXPECT_EQ(Copy.MasterLookAndFeel(), &Master);
    EXPECT_EQ(Copy.AssignedValues(), lfvNativeStyle);
    ASSERT_EQ(Recorder.Changes.size(), 1u);
    EXPECT_EQ(Recorder.Changes[0].Values, lfvKind | lfvNativeStyle);
    // Copy still follows Master afterwards, because Assign shared the master rather than freezing
    // its kind.
    Master.SetKind(lfFlat);
    EXPECT_EQ(Copy.GetKind(), lfFlat);
}

// A controller placed on a form is stored with the form, its values with it: reading the form
// back gives the application the look the controller set.
TEST_F(LookAndFeel, AControllerOnAFormIsStoredWithItsValuesAndSetsThemWhenRead) {
    pc::TComponent Owner(nullptr);
    auto& Form = Owner.Own<pf::TForm>();
    Form.Name = "Form1";
    auto& Controller = Form.Own<TcxLookAndFeelController>();
    Controller.Name = "cxLookAndFeelController1";
    Controller.SetKind(lfStandard);
    Controller.SetNativeStyle(true);
    Controller.SetSkinName("Skin");
    pc::TMemoryStream Stream;
    // The controller is owned by the form, so it is written as one of the form's components
    // together with its three values.
    Stream.WriteComponent(Form);
    // Freeing the form frees the last controller, which returns the root to its default kind. The
    // following assert checks that.
    Owner.FreeComponent(Form);
    ASSERT_EQ(RootLookAndFeel()->GetKind(), lfUltraFlat);

    auto& Copy = Owner.Own<pf::TForm>();
    Stream.SetPosition(0);
    // Reading creates a new controller on Copy, and its stored values are applied to the root
    // again.
    Stream.ReadComponent(Copy);
    ASSERT_EQ(Copy.ComponentCount(), 1);
    auto* Read = dynamic_cast<TcxLookAndFeelController*>(Copy.Components(0));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->Name, "cxLookAndFeelController1");
    EXPECT_EQ(RootLookAndFeel()->GetKind(), lfStandard);
    EXPECT_TRUE(RootLookAndFeel()->GetNativeStyle());
    EXPECT_EQ(RootLookAndFeel()->GetSkinName(), "Skin");
}

// A component that carries a look-and-feel, as a control does.
class TLookAndFeelOwner : public pc::TComponent {
public:
    using TComponent::TComponent;
    TcxLookAndFeel Value{nullptr};

protected:
    void DefinePublishedProperties(pc::TFiler& Filer) override {
        TComponent::DefinePublishedProperties(Filer);
        // Writes Value's properties under the "LookAndFeel" prefix. The later search for
        // "LookAndFeel.AssignedValues" depends on this prefix.
        Filer.DefineNested("LookAndFeel", Value);
    }
};

// A look-and-feel as a stored form holds it: its set of assigned values, then the kind.
class TStoredLookAndFeel : public pc::TPersistent {
protected:
    // Writes a stored form in which AssignedValues holds lfvKind and Kind holds lfFlat. The read
    // callbacks discard what they are given.
    void DefinePublishedProperties(pc::TFiler& Filer) override {
        static constexpr std::array<const char*, 3> ValueNames{"lfvKind", "lfvNativeStyle",
                                                               "lfvSkinName"};
        static constexpr std::array<const char*, 4> KindNames{"lfFlat", "lfStandard", "lfUltraFlat",
                                                              "lfOffice11"};
        Filer.DefineSet(
            "AssignedValues", lfvKind, ValueNames, [](unsigned) {}, true);
        Filer.DefineEnum(
            "Kind", lfFlat, KindNames, [](int) {}, true);
    }
};

class TStoredLookAndFeelOwner : public pc::TComponent {
public:
    using TComponent::TComponent;
    TStoredLookAndFeel Value;

protected:
    void DefinePublishedProperties(pc::TFiler& Filer) override {
        TComponent::DefinePublishedProperties(Filer);
        Filer.DefineNested("LookAndFeel", Value);
    }
};

// The set of assigned values is a property of its own in a stored form: a form that holds it
// reads, and a look-and-feel written is read back with the same values assigned.
TEST_F(LookAndFeel, TheAssignedValuesAreStoredAndReadWithTheForm) {
    pc::TMemoryStream Stored;
    // The stored form is written by this separate class and read into a real TcxLookAndFeel. That
    // shows a stored AssignedValues property is accepted and applied on reading.
    Stored.WriteComponent(TStoredLookAndFeelOwner(nullptr));
    Stored.SetPosition(0);
    TLookAndFeelOwner Read(nullptr);
    ASSERT_NO_THROW(Stored.ReadComponent(Read));
    EXPECT_EQ(Read.Value.AssignedValues(), lfvKind);
    EXPECT_EQ(Read.Value.GetKind(), lfFlat);

    TLookAndFeelOwner Original(nullptr);
    // Only the bits are set, not the values behind them. The stream must carry the bits so that
    // they come back unchanged.
    Original.Value.SetAssignedValues(lfvNativeStyle | lfvSkinName);
    pc::TMemoryStream Stream;
    Stream.WriteComponent(Original);
    // Searching the raw bytes for the prefixed property name shows that the set is written as a
    // property of its own.
    const std::string Bytes(Stream.Bytes().begin(), Stream.Bytes().end());
    EXPECT_NE(Bytes.find("LookAndFeel.AssignedValues"), std::string::npos);
    Stream.SetPosition(0);
    TLookAndFeelOwner Copy(nullptr);
    Stream.ReadComponent(Copy);
    EXPECT_EQ(Copy.Value.AssignedValues(), lfvNativeStyle | lfvSkinName);
}

// A skin name set empty on purpose is a value of its own: stored and read back, it still hides
// the skin name of the look the application sets.
TEST_F(LookAndFeel, AnEmptySkinNameSetOnPurposeSurvivesTheForm) {
    TcxLookAndFeelController Controller(nullptr);
    Controller.SetSkinName("Skin");
    TLookAndFeelOwner Original(nullptr);
    // The root's skin is "Skin", so setting "" differs from it and marks lfvSkinName as assigned.
    Original.Value.SetSkinName("");
    ASSERT_EQ(Original.Value.GetSkinName(), "");
    pc::TMemoryStream Stream;
    Stream.WriteComponent(Original);
    const std::string Bytes(Stream.Bytes().begin(), Stream.Bytes().end());
    // The property is written even though its value is empty.
    EXPECT_NE(Bytes.find("LookAndFeel.SkinName"), std::string::npos);

    Stream.SetPosition(0);
    TLookAndFeelOwner Copy(nullptr);
    Stream.ReadComponent(Copy);
    EXPECT_EQ(Copy.Value.AssignedValues(), lfvSkinName);
    EXPECT_EQ(Copy.Value.GetSkinName(), "");
    // The root's kind is lfUltraFlat and its skin "Skin" would pick slot 5. The assigned empty
    // name hides that skin, so the kind's painter (slot 2) is used.
    EXPECT_EQ(Copy.Value.GetPainter(), UltraFlatPainter);
    EXPECT_EQ(RootLookAndFeel()->GetSkinName(), "Skin");
}

// A look-and-feel that answers with another object's kind, as a popup does with its owner's.
class TBorrowedLookAndFeel : public TcxLookAndFeel {
public:
    using TcxLookAndFeel::TcxLookAndFeel;
    // Always answers lfOffice11, whatever kind is stored. Touch calls the protected Changed so
    // that a kind change is reported.
    TcxLookAndFeelKind GetKind() const override { return lfOffice11; }
    void Touch() { Changed(lfvKind); }
};

TEST_F(LookAndFeel, AnOverriddenValueIsWhatThePainterAndTheFollowersRead) {
    TBorrowedLookAndFeel Popup(nullptr);
    // After the reported kind change, the painter is chosen from the overridden GetKind, giving
    // slot 3.
    Popup.Touch();
    EXPECT_EQ(Popup.GetPainter(), Office11Painter);
    TcxLookAndFeel Follower(nullptr);
    // The follower reads the kind through the master's virtual GetKind, so it sees lfOffice11 too.
    Follower.SetMasterLookAndFeel(&Popup);
    EXPECT_EQ(Follower.GetKind(), lfOffice11);
}

} // namespace
} // namespace toolkit::base
