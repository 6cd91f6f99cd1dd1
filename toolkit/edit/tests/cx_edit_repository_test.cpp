/*
 * Tests for the edit repository and a few framework routines. Repository items tell their
 * listeners of property changes and of removal, newest listener first, and duplicates are ignored.
 * Items take a base name from the repository's name and their class. A repository frees its items
 * whoever owns them. A form stream writes and reads items back into their repository. The helper
 * types record notifications, give an item subclass its own class reference, list only parentless
 * components as a stream root, and make a repository class the reader can construct by name.
 */
#include "toolkit/edit/cx_edit_repository.h"

#include "toolkit/edit/editor_registrations.h"

#include "platform/core/class_reference.h"
#include "platform/core/streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace toolkit::edit {
namespace {

// Records each notification in Log; a removal also records AutoSelect as 0 or 1, so the entry
// shows whether the properties were still readable at that moment.
struct Listener : IcxEditRepositoryItemListener {
    void ItemRemoved(TcxEditRepositoryItem* Sender) override {
        // The properties still exist when the listeners hear of the removal.
        Log += "removed:" + std::to_string(Sender->Properties().AutoSelect()) + ";";
    }
    void PropertiesChanged(TcxEditRepositoryItem*) override { Log += "changed;"; }
    std::string Log;
};

class TcxEditRepositoryTextItem : public TcxEditRepositoryItem {
public:
    using TcxEditRepositoryItem::TcxEditRepositoryItem;
    // A function-local static, so the class object is built once on first use; its parent is the
    // base item class, and the constructor takes the owner component.
    static const TcxEditRepositoryItemClass& ClassRef() {
        static const TcxEditRepositoryItemClass Class(
            "TcxEditRepositoryTextItem", &TcxEditRepositoryItem::ClassRef(),
            platform::core::ConstructorOf<TcxEditRepositoryTextItem, TcxEditRepositoryItem,
                                          platform::core::TComponent*>());
        return Class;
    }
    // Without this override the item would report the base class, and its base name would end in
    // "Item" rather than "TextItem".
    const platform::core::TClass& ClassType() const override { return ClassRef(); }
};

TEST(EditRepository, ListenersHearChangesAndTheRemovalBeforeThePropertiesGo) {
    TcxEditRepository Repository(nullptr);
    TcxEditRepositoryItem& Item = Repository.CreateItem(TcxEditRepositoryItem::ClassRef());
    Listener A;
    Item.AddListener(&A);
    // Adding the same pointer twice leaves a single entry, so A hears each event once.
    Item.AddListener(&A);
    EXPECT_EQ(Item.Listeners().size(), 1u);
    Item.Properties().SetAutoSelect(false);
    EXPECT_EQ(A.Log, "changed;");
    EXPECT_EQ(Repository.Count(), 1);
    // AutoSelect was set false above, so the removal entry reads "removed:0".
    Repository.FreeComponent(Item);
    EXPECT_EQ(A.Log, "changed;removed:0;");
    EXPECT_EQ(Repository.Count(), 0);
}

// The listener that came last hears first, of a change and of the removal alike.
TEST(EditRepository, ListenersHearFromTheLastToTheFirst) {
    // Each listener appends its letter to one shared log, held by reference, so the log shows the
    // order of calls.
    struct Named : IcxEditRepositoryItemListener {
        Named(char AName, std::string& ALog) : Name(AName), Log(ALog) {}
        void ItemRemoved(TcxEditRepositoryItem*) override { Log += Name; }
        void PropertiesChanged(TcxEditRepositoryItem*) override { Log += Name; }
        char Name;
        std::string& Log;
    };
    std::string Log;
    Named A('a', Log), B('b', Log), C('c', Log);
    // This item has no repository; destroying it through reset still sends ItemRemoved.
    auto Item = std::make_unique<TcxEditRepositoryItem>(nullptr);
    for (Named* L : {&A, &B, &C})
        Item->AddListener(L);
    Item->Properties().SetAutoSelect(false);
    // Added a, b, c, so notified c, b, a.
    EXPECT_EQ(Log, "cba");
    Log.clear();
    Item.reset();
    EXPECT_EQ(Log, "cba");
}

TEST(EditRepository, BaseNameIsTheRepositoryNameAndTheClassSuffix) {
    TcxEditRepository Repository(nullptr);
    Repository.Name = "Repo";
    EXPECT_EQ(Repository.CreateItem(TcxEditRepositoryTextItem::ClassRef()).GetBaseName(),
              "RepoTextItem");
    // With the class suffix "Item", the base name is "Repo" plus "Item"; the text item above got
    // "TextItem".
    EXPECT_EQ(Repository.CreateItem(TcxEditRepositoryItem::ClassRef()).GetBaseName(), "RepoItem");
    TcxEditRepositoryItem Loose(nullptr);
    EXPECT_FALSE(Loose.HasParent());
    // Setting the parent adds the item to the repository, so Count goes from 2 to 3;
    // SetRepository(nullptr) below takes it out again.
    Loose.SetParentComponent(&Repository);
    EXPECT_EQ(Loose.GetParentComponent(), &Repository);
    EXPECT_EQ(Repository.Count(), 3);
    Loose.SetRepository(nullptr);
    EXPECT_EQ(Repository.Count(), 2);
}

// An item a form owns (as a designer makes them) goes with the repository it is in.
TEST(EditRepository, TheRepositoryFreesItsItemsWhoeverOwnsThem) {
    platform::core::TComponent Form(nullptr);
    auto& Repository = Form.Own<TcxEditRepository>();
    // The form, not the repository, owns this item, so the form holds two components: the
    // repository and the item.
    TcxEditRepositoryItem& Item = Repository.CreateItemEx(TcxEditRepositoryItem::ClassRef(), &Form);
    Listener A;
    Item.AddListener(&A);
    ASSERT_EQ(Form.ComponentCount(), 2);
    // Freeing the repository also frees the form-owned item; AutoSelect was never changed, so the
    // log reads "removed:1".
    Form.FreeComponent(Repository);
    EXPECT_EQ(A.Log, "removed:1;");
    EXPECT_EQ(Form.ComponentCount(), 0);
}

// A form stream's tree: the root's own components that hang from no other one.
class TStreamRoot : public platform::core::TComponent {
public:
    using platform::core::TComponent::TComponent;
    void GetChildren(const std::function<void(platform::core::TComponent*)>& Proc,
                     platform::core::TComponent* Root) const override {
        // Answers only for its own tree; components whose HasParent is true are skipped here and
        // so are not listed at the top level.
        if (Root != this) return;
        for (int I = 0; I < ComponentCount(); ++I)
            if (!Components(I)->HasParent()) Proc(Components(I));
    }
};

class TStreamedRepository : public TcxEditRepository {
public:
    using TcxEditRepository::TcxEditRepository;
    // Its own registered class lets the stream reader create the repository by name; its parent
    // reference is the plain component class.
    static const platform::core::TComponentClass& ClassRef() {
        static const platform::core::TComponentClass Class(
            "TStreamedRepository", &platform::core::TComponent::ClassRef(),
            platform::core::ConstructorOf<TStreamedRepository, platform::core::TComponent,
                                          platform::core::TComponent*>());
        return Class;
    }
    const platform::core::TClass& ClassType() const override { return ClassRef(); }
};

TEST(EditRepository, AnItemReadFromAFormStreamIsInTheRepositoryItWasWrittenIn) {
    // Reading looks classes up by name, so both must be registered before ReadComponent; they are
    // unregistered afterwards so the global class list is as it was.
    platform::core::RegisterClass(TStreamedRepository::ClassRef());
    platform::core::RegisterClass(TcxEditRepositoryTextItem::ClassRef());
    TStreamRoot Source(nullptr);
    Source.Name = "Form1";
    auto& Repository = Source.Own<TStreamedRepository>();
    Repository.Name = "Repository1";
    Repository.CreateItemEx(TcxEditRepositoryTextItem::ClassRef(), &Source).Name = "Item1";
    platform::core::TMemoryStream Stream;
    Stream.WriteComponent(Source);
    TStreamRoot Copy(nullptr);
    // The write left the position at the end; reading must start from 0.
    Stream.SetPosition(0);
    Stream.ReadComponent(Copy);
    platform::core::UnRegisterClass(TcxEditRepositoryTextItem::ClassRef());
    platform::core::UnRegisterClass(TStreamedRepository::ClassRef());
    ASSERT_EQ(Copy.ComponentCount(), 2);
    // The repository was written first, so it is component 0 and the item is component 1.
    auto* Read = dynamic_cast<TcxEditRepository*>(Copy.Components(0));
    ASSERT_NE(Read, nullptr);
    ASSERT_EQ(Read->Count(), 1);
    EXPECT_EQ(Read->Items(0), Copy.Components(1));
    EXPECT_EQ(Read->Items(0)->Repository(), Read);
}

TEST(EditRepository, TheRegistryOfPropertiesClassesIsSortedAndServesTheRegistrations) {
    toolkit::base::TcxRegisteredClasses& Registry = GetRegisteredEditProperties();
    EXPECT_TRUE(Registry.Sorted());
    const platform::core::TClass Spin("TcxSpinEditProperties",
                                      &TcxCustomEditProperties::ClassRef());
    EXPECT_TRUE(cxRegisterEditProperties(Spin));
    EXPECT_GE(Registry.IndexOf(&Spin), 0);
    // Spin is a local object, so the registry is cleared before it goes out of scope.
    Registry.Clear();
}

// The framework's small routines, one answer a row: a failing row says what no longer holds.
TEST(EditFrameworkRoutines, SmallRoutines) {
    using toolkit::base::lfFlat;
    using toolkit::base::lfStandard;
    using toolkit::base::lfUltraFlat;
    // Pairs a description with a predicate; the description is printed when the predicate fails.
    struct Row {
        const char* what;
        std::function<bool()> holds;
    };
    const Row Rows[] = {
        {"space, tab, line feed, form feed, carriage return and NUL are blanks",
         [] {
             // The explicit length 6 keeps the embedded NUL; built from the pointer alone, the
             // string would stop before it.
             return std::ranges::all_of(std::string(" \t\n\f\r\0", 6),
                                        [](char C) { return cxIsBlank(C); });
         }},
        {"a letter is no blank", [] { return !cxIsBlank('a'); }},
        {"no mouse button holds no shift state",
         [] { return cxMouseButtonToShift(cxmbNone) == 0u; }},
        {"the middle button is the middle shift state",
         [] { return cxMouseButtonToShift(cxmbMiddle) == platform::forms::ssMiddle; }},
        {"the class library's right button is the right shift state",
         [] { return cxMouseButtonToShift(platform::forms::mbRight) == platform::forms::ssRight; }},
        {"an integer and a double of one value differ when compared exactly",
         [] { return !cxVarEqualsExact(Variant::Integer(1), Variant::Double(1.0)); }},
        {"an integer and a double of one value are equal as numbers",
         [] { return cxVarEqualsExactNumeric(Variant::Integer(1), Variant::Double(1.0)); }},
        {"buttons of the edit's own look take the edit's look and feel",
         [] {
             // An edit with its own look keeps its look and feel whatever the button style.
             return cxGetEditButtonsLookAndFeelKind(true, lfUltraFlat, 1, bts3D) == lfUltraFlat;
         }},
        {"flat buttons of an edit without its own look are standard",
         [] {
             // Without its own look, flat buttons fall back to standard.
             return cxGetEditButtonsLookAndFeelKind(false, lfUltraFlat, 0, btsFlat) == lfStandard;
         }},
        {"hot-flat buttons of an edit without its own look are flat",
         [] {
             // Hot-flat buttons map to flat.
             return cxGetEditButtonsLookAndFeelKind(false, lfStandard, 1, btsHotFlat) == lfFlat;
         }},
        {"buttons that belong to no properties have no owner component",
         [] {
             TcxEditButtons Buttons(nullptr);
             // Buttons with a null owner resolve to no component.
             return cxGetOwnerComponent(&Buttons) == nullptr;
         }},
        {"a repository item's buttons are owned by the item",
         [] {
             TcxEditRepositoryItem Item(nullptr);
             // The lookup climbs from the buttons through the properties to the item that holds
             // them.
             return cxGetOwnerComponent(&Item.Properties().Buttons()) == &Item;
         }},
    };
    for (const Row& R : Rows)
        EXPECT_TRUE(R.holds()) << R.what;
}

TEST(EditFrameworkRoutines, InplacePoolsBindAndForgetProperties) {
    TcxEditRepositoryItem Editor(nullptr);
    // One entry with an editor and no properties bound yet.
    TcxInplaceEditorPool Pool = {{&Editor, nullptr}};
    std::vector<TcxInplaceEditorPool*> Pools = {&Pool};
    // Registers the pool list globally, so destroying properties can find their entries.
    cxSetInplaceEditorPools(&Pools);
    {
        TcxCustomEditProperties P(nullptr);
        // With false, only an entry already bound to P counts, and there is none yet.
        EXPECT_EQ(cxFindInplaceEditorEntry(Pool, &P, &TcxEditRepositoryItem::ClassRef(), false),
                  -1);
        // With true, the free entry 0 is bound to P and its index returned.
        EXPECT_EQ(cxFindInplaceEditorEntry(Pool, &P, &TcxEditRepositoryItem::ClassRef(), true), 0);
        EXPECT_EQ(Pool[0].Properties, &P);
    }
    // P's destruction cleared the entry it was bound to.
    EXPECT_EQ(Pool[0].Properties, nullptr);
    // Unregistered before Pools, a local vector, is destroyed.
    cxSetInplaceEditorPools(nullptr);
}

} // namespace
} // namespace toolkit::edit
