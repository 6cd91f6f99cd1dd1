/*
 * Tests for how edit-properties objects report changes, resolve values from what was assigned and
 * from an attached default-values provider, copy themselves with Assign, and survive a form-stream
 * round trip. The two Counted helpers attach an OnPropertiesChanged handler that counts
 * notifications, so most tests set things up, zero the counter and then check how many
 * notifications one operation produced. TestProvider returns fixed defaults that differ from the
 * built-in ones, which lets a test tell a provider value from a fallback. The streaming tests pair
 * Written with ReadInto, so every round trip also checks that the reader consumes exactly what the
 * writer produced.
 */
#include "toolkit/edit/cx_edit_properties.h"

#include "toolkit/edit/cx_check_box_properties.h"
#include "toolkit/edit/cx_mask_edit_properties.h"
#include "toolkit/edit/cx_text_edit_properties.h"
#include "toolkit/edit/cx_variants.h"

#include "platform/core/filer.h"
#include "platform/core/streams.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace toolkit::edit {
namespace {

// Holds a properties object and counts each OnPropertiesChanged call in Changes. The handler
// captures this, so tests declare the helper as a local and use it in place.
struct CountedProperties {
    TcxCustomEditProperties Properties{nullptr};
    int Changes = 0;
    CountedProperties() {
        // The handler ignores its argument and only counts, so a test sees how many notifications
        // arrived but not what caused them.
        Properties.OnPropertiesChanged = [this](TcxCustomEditProperties*) { ++Changes; };
    }
};

// Provider whose answers are either fixed or switched through public fields. Right-justified
// alignment and a maximum of 99.0 differ from the left-justify and 0.0 that the properties show
// without a provider, so a test can tell where a value came from.
class TestProvider : public TcxCustomEditDefaultValuesProvider {
public:
    TestProvider() : TcxCustomEditDefaultValuesProvider(nullptr) {}
    bool IsDataModifiable() override { return Modifiable; }
    bool AllowsEditing() override { return Editing; }
    bool DefaultReadOnly() override { return ReadOnly; }
    TAlignment DefaultAlignment() override { return platform::forms::taRightJustify; }
    double DefaultMaxValue() override { return 99.0; }
    // The defaults describe a provider that permits editing: data modifiable, editing allowed, not
    // read-only.
    bool Modifiable = true;
    bool Editing = true;
    bool ReadOnly = false;
};

// Two setters inside two nested updates should produce exactly one notification, and only when the
// outer update ends.
TEST(EditPropertiesChanged, FoldsChangesUntilTheOutermostEndUpdate) {
    CountedProperties P;
    P.Properties.BeginUpdate();
    P.Properties.BeginUpdate();
    P.Properties.SetAutoSelect(false);
    P.Properties.SetTransparent(true);
    // This closes only the inner update, so the count drops from 2 to 1 and nothing is reported
    // yet.
    P.Properties.EndUpdate();
    EXPECT_EQ(P.Changes, 0);
    P.Properties.EndUpdate();
    EXPECT_EQ(P.Changes, 1);
}

// WithinUpdate runs the callable inside one update and closes it afterwards, including when the
// callable throws.
TEST(EditPropertiesChanged, WithinUpdateReportsOnceAndEndsTheUpdateWhenItThrows) {
    CountedProperties P;
    P.Properties.WithinUpdate([&] {
        P.Properties.SetAutoSelect(false);
        P.Properties.SetTransparent(true);
        // Inside the callable exactly one update is open, which shows that WithinUpdate opens a
        // single level.
        EXPECT_EQ(P.Properties.UpdateCount(), 1);
    });
    EXPECT_EQ(P.Changes, 1);
    // Sets a value and then throws. The test expects the exception to reach the caller, the update
    // count to return to 0, and the change made before the throw to still be reported, which
    // raises Changes from 1 to 2.
    const auto Failing = [&] {
        P.Properties.SetTransparent(false);
        throw std::runtime_error("copy failed");
    };
    EXPECT_THROW(P.Properties.WithinUpdate(Failing), std::runtime_error);
    EXPECT_EQ(P.Properties.UpdateCount(), 0);
    EXPECT_EQ(P.Changes, 2) << "what was set before the throw is reported";
}

TEST(EditPropertiesChanged, EndingWithoutNotifyingDropsThePendingChange) {
    CountedProperties P;
    P.Properties.BeginUpdate();
    P.Properties.SetAutoSelect(false);
    // Passing false ends the update without notifying, but the pending change stays recorded, as
    // the next check shows.
    P.Properties.EndUpdate(false);
    EXPECT_EQ(P.Changes, 0);
    EXPECT_TRUE(P.Properties.ChangedOccurred());
    // A later update starts clean: nothing pending is reported at its end.
    P.Properties.BeginUpdate();
    // Beginning a new update clears the flag left over from the silent end, so the EndUpdate that
    // follows has nothing to report.
    EXPECT_FALSE(P.Properties.ChangedOccurred());
    P.Properties.EndUpdate();
    EXPECT_EQ(P.Changes, 0);
    // An EndUpdate without BeginUpdate does nothing.
    P.Properties.EndUpdate();
    EXPECT_EQ(P.Properties.UpdateCount(), 0);
    EXPECT_EQ(P.Changes, 0);
}

// While changes are locked, setters only record that something changed. After unlocking, adding a
// button brings the count to exactly one, and the object no longer reports that it is changing.
TEST(EditPropertiesChanged, LockedChangesAreOnlyRemembered) {
    CountedProperties P;
    P.Properties.SetChangedLocked(true);
    P.Properties.SetBeepOnError(true);
    P.Properties.SetButtonsViewStyle(bvsButtonsOnly);
    EXPECT_EQ(P.Changes, 0);
    EXPECT_TRUE(P.Properties.ChangedOccurred());
    P.Properties.SetChangedLocked(false);
    // Adding a button reaches the owning properties as a change.
    P.Properties.Buttons().Add();
    EXPECT_EQ(P.Changes, 1);
    EXPECT_FALSE(P.Properties.IsChanging());
}

// Checks how ReadOnly and CanModify are resolved. An assigned value wins. Without one, ReadOnly
// follows the provider's DefaultReadOnly, and CanModify additionally needs modifiable data and
// allowed editing. The last case shows that an assigned false yields CanModify true even when the
// provider refuses all three.
TEST(EditPropertiesReadOnly, CanModifyWithAndWithoutAProvider) {
    struct Case {
        const char* Name;
        bool HasProvider;
        int AssignReadOnly; // -1: not assigned
        bool ProviderReadOnly, Modifiable, Editing;
        bool ReadOnly, CanModify;
    };
    const Case Cases[] = {
        {"fresh, no provider", false, -1, false, true, true, false, true},
        {"assigned read-only", false, 1, false, true, true, true, false},
        {"provider read-only", true, -1, true, true, true, true, false},
        {"provider data not modifiable", true, -1, false, false, true, false, false},
        {"provider not editing", true, -1, false, true, false, false, false},
        {"provider allows", true, -1, false, true, true, false, true},
        {"assigned false beats the provider", true, 0, true, false, false, false, true},
    };
    // Each case builds a fresh provider and a fresh properties object so that no state carries
    // over. SCOPED_TRACE labels any failure with the case name.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TestProvider Provider;
        Provider.ReadOnly = C.ProviderReadOnly;
        Provider.Modifiable = C.Modifiable;
        Provider.Editing = C.Editing;
        CountedProperties P;
        // The provider is attached before any assignment, so an assigned value has to win over a
        // provider that is already present.
        if (C.HasProvider) P.Properties.SetIDefaultValuesProvider(&Provider);
        if (C.AssignReadOnly >= 0) P.Properties.SetReadOnly(C.AssignReadOnly == 1);
        EXPECT_EQ(P.Properties.ReadOnly(), C.ReadOnly);
        EXPECT_EQ(P.Properties.CanModify(), C.CanModify);
    }
}

// Setting false on fresh properties equals the default, yet it still marks the value as assigned
// and notifies once. Setting the same value again is not a change.
TEST(EditPropertiesReadOnly, SettingFalseOnFreshPropertiesAssignsIt) {
    CountedProperties P;
    P.Properties.SetReadOnly(false);
    EXPECT_TRUE(P.Properties.AssignedValues().ReadOnly());
    EXPECT_EQ(P.Changes, 1);
    P.Properties.SetReadOnly(false);
    EXPECT_EQ(P.Changes, 1);
}

// Assign should copy the values, their assigned flags, the buttons, the provider and the
// OnValidate handler, and report everything as a single change. OnClosePopup is expected not to
// come across.
TEST(EditPropertiesAssign, CopiesTheAssignedFlagsAndValues) {
    TestProvider Provider;
    TcxCustomEditProperties Source(nullptr);
    Source.SetIDefaultValuesProvider(&Provider);
    Source.SetReadOnly(true);
    Source.SetMinValue(0.0);
    Source.SetAutoSelect(false);
    Source.Buttons().Add().SetKind(bkEllipsis);
    int Validations = 0;
    Source.OnValidate = [&](platform::core::TObject*, Variant&, std::string&, bool&) {
        ++Validations;
    };
    Source.OnClosePopup = [](platform::core::TObject*, int) {};

    CountedProperties Dest;
    // The destination starts with its own assigned maximum. After Assign that assignment is gone,
    // which shows the flags are replaced rather than merged.
    Dest.Properties.SetMaxValue(5.0);
    // Zeroing the counter here leaves only the notifications from Assign to be counted.
    Dest.Changes = 0;
    Dest.Properties.Assign(&Source);
    EXPECT_EQ(Dest.Changes, 1);
    const TcxCustomEditPropertiesValues& Flags = Dest.Properties.AssignedValues();
    EXPECT_TRUE(Flags.ReadOnly());
    EXPECT_TRUE(Flags.MinValue());
    EXPECT_FALSE(Flags.MaxValue());
    EXPECT_TRUE(Dest.Properties.ReadOnly());
    // The provider came along: the unassigned maximum is the provider's.
    EXPECT_EQ(Dest.Properties.DefaultValuesProvider(), &Provider);
    // 99.0 is TestProvider::DefaultMaxValue, reached because MaxValue is unassigned and the copied
    // provider now answers.
    EXPECT_EQ(Dest.Properties.MaxValue(), 99.0);
    EXPECT_FALSE(Dest.Properties.AutoSelect());
    ASSERT_EQ(Dest.Properties.Buttons().Count(), 1);
    EXPECT_EQ(Dest.Properties.Buttons().Items(0).Kind(), bkEllipsis);
    ASSERT_TRUE(Dest.Properties.OnValidate);
    EXPECT_FALSE(Dest.Properties.OnClosePopup);
}

// The provider lives only inside the inner scope. When it is destroyed, the properties must forget
// it and fall back to their own defaults: a maximum of 0.0 and left-justified text.
TEST(EditPropertiesProvider, ADestroyedProviderDetachesItself) {
    CountedProperties P;
    {
        TestProvider Provider;
        P.Properties.SetIDefaultValuesProvider(&Provider);
        EXPECT_EQ(P.Properties.MaxValue(), 99.0);
        EXPECT_EQ(P.Properties.Alignment().Horz(), platform::forms::taRightJustify);
        // The provider's right alignment shows through, but the alignment itself still counts as
        // unassigned.
        EXPECT_FALSE(P.Properties.Alignment().IsHorzAssigned());
    }
    EXPECT_EQ(P.Properties.DefaultValuesProvider(), nullptr);
    EXPECT_EQ(P.Properties.MaxValue(), 0.0);
    EXPECT_EQ(P.Properties.Alignment().Horz(), platform::forms::taLeftJustify);
}

// Setting the horizontal alignment through the alignment object notifies the owning properties and
// makes the alignment stored. RestoreDefaults undoes both.
TEST(EditPropertiesAlignment, SettingThePublishedAlignmentIsAChange) {
    CountedProperties P;
    P.Properties.Alignment().SetHorz(platform::forms::taCenter);
    EXPECT_EQ(P.Changes, 1);
    EXPECT_TRUE(P.Properties.IsAlignmentStored());
    P.Properties.RestoreDefaults();
    EXPECT_FALSE(P.Properties.Alignment().IsHorzAssigned());
    EXPECT_FALSE(P.Properties.IsAlignmentStored());
}

// RestoreDefaults reports the alignment reset on its own. If any assigned flag was set, it reports
// once more for clearing the flags, giving 1 or 2 notifications.
TEST(EditPropertiesRestoreDefaults, TheAlignmentReportsAloneAndSetFlagsReportOnceMore) {
    struct Case {
        const char* Name;
        bool SetFlag;
        int Changes;
    };
    for (const Case& C : {Case{"no flag set", false, 1}, Case{"max value assigned", true, 2}}) {
        SCOPED_TRACE(C.Name);
        CountedProperties P;
        if (C.SetFlag) {
            // Sets only the flag and bypasses SetMaxValue. Zeroing the counter afterwards discards
            // whatever this may have reported.
            P.Properties.AssignedValues().SetMaxValue(true);
        }
        P.Changes = 0;
        P.Properties.RestoreDefaults();
        EXPECT_EQ(P.Changes, C.Changes);
        EXPECT_FALSE(P.Properties.AssignedValues().MaxValue());
    }
}

// Text-edit counterpart of CountedProperties, counting every OnPropertiesChanged call.
struct CountedTextProperties {
    TcxTextEditProperties Properties{nullptr};
    int Changes = 0;
    CountedTextProperties() {
        Properties.OnPropertiesChanged = [this](TcxCustomEditProperties*) { ++Changes; };
    }
};

// Both format setters are reached through member pointers to the shared base class, so one loop
// covers both. The first "0.00" notifies once, and an equal second value does not notify.
TEST(TextEditPropertiesChanged, EachFormatSetterReportsOnceAndAnEqualValueNotAtAll) {
    using Setter = void (TcxCustomTextEditProperties::*)(const std::string&);
    struct Case {
        const char* Name;
        Setter Set;
    };
    for (const Case& C : {Case{"display format", &TcxCustomTextEditProperties::SetDisplayFormat},
                          Case{"edit format", &TcxCustomTextEditProperties::SetEditFormat}}) {
        SCOPED_TRACE(C.Name);
        CountedTextProperties P;
        (P.Properties.*C.Set)("0.00");
        EXPECT_EQ(P.Changes, 1);
        (P.Properties.*C.Set)("0.00");
        EXPECT_EQ(P.Changes, 1);
    }
}

TEST(TextEditPropertiesChanged, LookupItemsSortedReportsEachRealChange) {
    struct Case {
        bool From;
        bool To;
        int Changes;
    };
    // All four transitions: only the two that actually change the value notify, and the value
    // always reads back as To.
    for (const Case& C :
         {Case{false, true, 1}, Case{true, false, 1}, Case{false, false, 0}, Case{true, true, 0}}) {
        SCOPED_TRACE(testing::Message() << C.From << " -> " << C.To);
        CountedTextProperties P;
        P.Properties.SetLookupItemsSorted(C.From);
        // The first call only sets the starting state, so it is excluded from the count.
        P.Changes = 0;
        P.Properties.SetLookupItemsSorted(C.To);
        EXPECT_EQ(P.Changes, C.Changes);
        EXPECT_EQ(P.Properties.LookupItemsSorted(), C.To);
    }
}

// The lookup items tell the properties of each change made to them in place, once per batch.
TEST(TextEditPropertiesChanged, LookupItemsEditedInPlaceReportEachChange) {
    CountedTextProperties P;
    platform::core::TStringList& Items = P.Properties.LookupItems();
    // Outside an update, each edit of the list notifies the properties immediately.
    Items.Add("beta");
    EXPECT_EQ(P.Changes, 1);
    // The three edits inside the list's own update are folded into one notification, sent when the
    // list's EndUpdate runs.
    Items.BeginUpdate();
    Items.Add("alpha");
    Items.Delete(0);
    Items.Add("gamma");
    EXPECT_EQ(P.Changes, 1);
    Items.EndUpdate();
    EXPECT_EQ(P.Changes, 2);
    // Two Clears count once: the list is already empty after the first, so the second changes
    // nothing.
    Items.Clear();
    Items.Clear();
    EXPECT_EQ(P.Changes, 3);
}

// Assigning takes the source's items in their order, then the source's sorting: a sorted target
// takes unsorted items as they are, and sorted items keep later additions in order.
TEST(TextEditPropertiesChanged, AssignTakesTheItemsThenTheirSorting) {
    // Runs once with an unsorted source and once with a sorted one. The target is sorted
    // beforehand and holds an item the source lacks.
    for (const bool SourceSorted : {false, true}) {
        SCOPED_TRACE(SourceSorted);
        TcxTextEditProperties Source(nullptr);
        for (const char* S : {"cherry", "Apple", "banana"})
            Source.LookupItems().Add(S);
        // Sorting is switched on after the items are added, so a sorted source orders "cherry",
        // "Apple", "banana" as Apple, banana, cherry.
        Source.SetLookupItemsSorted(SourceSorted);
        CountedTextProperties Target;
        // After Assign the old item must be gone, because the target takes the source's items
        // rather than adding to its own.
        Target.Properties.LookupItems().Add("old");
        Target.Properties.SetLookupItemsSorted(true);
        Target.Changes = 0;
        Target.Properties.Assign(&Source);
        EXPECT_EQ(Target.Changes, 1);
        EXPECT_EQ(Target.Properties.LookupItemsSorted(), SourceSorted);
        const std::vector<std::string> Expected =
            SourceSorted ? std::vector<std::string>{"Apple", "banana", "cherry"}
                         : std::vector<std::string>{"cherry", "Apple", "banana"};
        EXPECT_EQ(std::vector<std::string>(Target.Properties.LookupItems().begin(),
                                           Target.Properties.LookupItems().end()),
                  Expected);
        // Add returns the index of the new item. In the sorted list Apple, banana, cherry,
        // "avocado" falls between Apple and banana at index 1; an unsorted list appends it at
        // index 3.
        EXPECT_EQ(Target.Properties.LookupItems().Add("avocado"), SourceSorted ? 1 : 3);
    }
}

// No operations are supported without buttons. Adding the first button turns on hot tracking.
TEST(EditPropertiesOperations, HotTrackingStartsWithTheFirstButton) {
    CountedProperties P;
    EXPECT_EQ(P.Properties.GetSupportedOperations(), 0u);
    P.Properties.Buttons().Add();
    EXPECT_EQ(P.Properties.GetSupportedOperations(), esoHotTrack);
}

// Stub edit for validation. It counts how often DoOnValidate runs, hands the work to Handler, and
// returns the fixed display text "shown", so a test can see when a value is replaced by the
// current text.
class ValidatingEdit : public IcxEditValidation {
public:
    // Reports handlers present only while Handler is set.
    bool HasValidateHandlers() override { return Handler != nullptr; }
    void DoOnValidate(Variant& Value, std::string& Text, bool& Error) override {
        ++Runs;
        Handler(Value, Text, Error);
    }
    std::string GetValidationDisplayText() override { return "shown"; }
    std::function<void(Variant&, std::string&, bool&)> Handler;
    int Runs = 0;
};

// Base properties that declare they can validate, so the validation calls go through.
class ValidatingProperties : public TcxCustomEditProperties {
public:
    using TcxCustomEditProperties::TcxCustomEditProperties;
    bool CanValidate() const override { return true; }
};

TEST(EditPropertiesValidate, AnErrorThatLeavesTheValueShowsTheCurrentText) {
    ValidatingProperties P(nullptr);
    ValidatingEdit Edit;
    // The handler reports an error but leaves the value unchanged. The expected outcome is one
    // run, the error kept, the default message, and the value replaced by the edit's current text
    // "shown".
    Edit.Handler = [](Variant&, std::string&, bool& Error) { Error = true; };
    Variant Value = Variant::String("typed");
    std::string ErrorText;
    bool Error = false;
    P.ValidateDisplayValue(Value, ErrorText, Error, &Edit);
    EXPECT_EQ(Edit.Runs, 1);
    EXPECT_TRUE(Error);
    EXPECT_EQ(ErrorText, "Invalid input value. Use escape key to abandon changes");
    EXPECT_EQ(Value.AsString(), "shown");

    // This handler replaces the value and also reports an error. DoValidate should then set
    // Changed and keep "fixed" instead of swapping in "shown".
    Edit.Handler = [](Variant& V, std::string&, bool& Error) {
        V = Variant::String("fixed");
        Error = true;
    };
    Value = Variant::String("typed");
    bool Changed = false;
    P.DoValidate(Value, ErrorText, Changed, &Edit, Error);
    EXPECT_TRUE(Changed);
    EXPECT_EQ(Value.AsString(), "fixed");
}

// The properties as a form stream holds them inside their editor: their values, then the end of
// the list.
std::vector<std::uint8_t> Written(TcxCustomEditProperties& Properties) {
    // The stream is local, so the bytes are copied out before it goes away.
    platform::core::TMemoryStream Stream;
    platform::core::TWriter Writer(Stream);
    Writer.WriteProperties(Properties);
    // Closes the property list the way an enclosing editor would, so the reader knows where to
    // stop.
    Writer.WriteListEnd();
    return Stream.Bytes();
}

void ReadInto(TcxCustomEditProperties& Properties, const std::vector<std::uint8_t>& Bytes) {
    platform::core::TMemoryStream Stream(Bytes);
    platform::core::TReader Reader(Stream);
    Reader.ReadProperties(Properties);
    // The whole stream must be consumed, which means the reader stopped exactly at the list end
    // the writer added.
    EXPECT_EQ(Stream.Position(), Stream.Size());
}

TEST(EditPropertiesStreaming, FreshPropertiesWriteNothing) {
    TcxTextEditProperties Properties(nullptr);
    // Fresh properties store nothing, so the only byte is the list end added by Written.
    EXPECT_EQ(Written(Properties), (std::vector<std::uint8_t>{0}));
}

// Sets many text properties, including some equal to their defaults, and checks that each one
// survives a write and read, assigned where it was assigned.
TEST(EditPropertiesStreaming, WhatIsSetComesBackAssignedAsItWas) {
    TcxTextEditProperties Source(nullptr);
    Source.Alignment().SetHorz(platform::forms::taCenter);
    Source.Alignment().SetVert(taVCenter);
    Source.SetReadOnly(false); // assigned, though equal to the default
    Source.SetAutoSelect(false);
    Source.SetBeepOnError(true);
    Source.SetClearKey(0x2E);
    Source.SetImmediatePost(true);
    Source.SetUseLeftAlignmentOnEditing(false);
    Source.SetValidateOnEnter(true);
    Source.SetCharCase(platform::forms::ecUpperCase);
    Source.SetEchoMode(eemPassword);
    Source.SetPasswordChar('#');
    Source.SetHideSelection(false);
    Source.SetImeName("Pinyin");
    Source.SetIncrementalSearch(false);
    // A separate list passed to SetLookupItems. The copy keeps the insertion order, so "beta"
    // stays first.
    platform::core::TStringList Items;
    Items.Add("beta");
    Items.Add("alpha");
    Source.SetLookupItems(Items);
    Source.SetOEMConvert(true);
    Source.SetMaxLength(0); // a limit assigned as none

    TcxTextEditProperties Copy(nullptr);
    ReadInto(Copy, Written(Source));
    EXPECT_EQ(Copy.Alignment().Horz(), platform::forms::taCenter);
    EXPECT_TRUE(Copy.Alignment().IsHorzAssigned());
    EXPECT_EQ(Copy.Alignment().Vert(), taVCenter);
    // ReadOnly false was written because it was assigned, and it reads back as assigned.
    EXPECT_TRUE(Copy.AssignedValues().ReadOnly());
    EXPECT_FALSE(Copy.AutoSelect());
    EXPECT_TRUE(Copy.BeepOnError());
    EXPECT_EQ(Copy.ClearKey(), 0x2E);
    // The text editor does not publish ImmediatePost.
    EXPECT_FALSE(Copy.ImmediatePost());
    EXPECT_FALSE(Copy.UseLeftAlignmentOnEditing());
    EXPECT_TRUE(Copy.ValidateOnEnter());
    EXPECT_EQ(Copy.CharCase(), platform::forms::ecUpperCase);
    EXPECT_EQ(Copy.EchoMode(), eemPassword);
    EXPECT_EQ(Copy.PasswordChar(), '#');
    EXPECT_FALSE(Copy.HideSelection());
    EXPECT_EQ(Copy.ImeName(), "Pinyin");
    EXPECT_FALSE(Copy.IncrementalSearch());
    ASSERT_EQ(Copy.LookupItems().Count(), 2);
    EXPECT_EQ(Copy.LookupItems()[0], "beta");
    EXPECT_TRUE(Copy.OEMConvert());
    // An assigned limit of 0 also survives, which shows the assigned flag is stored apart from the
    // value.
    EXPECT_TRUE(Copy.AssignedValues().MaxLength());
    EXPECT_EQ(Copy.MaxLength(), 0);
}

TEST(EditPropertiesStreaming, AnAlignmentRestoredToDefaultsShowsWhatASavedCopyShows) {
    // Restoring defaults and clearing the alignment alone both drop the alignment from what is
    // saved, so the editor must show the default there as well, not the alignment it dropped.
    for (const bool ByRestoreDefaults : {true, false}) {
        // Both branches must leave the source showing left-justified text with nothing assigned,
        // and the copy read from its stream must show the same.
        SCOPED_TRACE(ByRestoreDefaults ? "restore defaults" : "reset of the alignment");
        TcxTextEditProperties Source(nullptr);
        Source.Alignment().SetHorz(platform::forms::taCenter);
        if (ByRestoreDefaults)
            Source.RestoreDefaults();
        else
            Source.Alignment().Reset();
        EXPECT_FALSE(Source.Alignment().IsHorzAssigned());
        EXPECT_EQ(Source.Alignment().Horz(), platform::forms::taLeftJustify);
        TcxTextEditProperties Copy(nullptr);
        ReadInto(Copy, Written(Source));
        EXPECT_EQ(Copy.Alignment().Horz(), Source.Alignment().Horz());
    }
}

// A regular-expression mask must come back with its kind, so the mask text is read in the same
// mask language, together with its flags.
TEST(EditPropertiesStreaming, AMaskComesBackInItsLanguage) {
    TcxMaskEditProperties Source(nullptr);
    Source.SetMaskKind(emkRegExpr);
    Source.SetEditMask("[0-9]+");
    Source.SetCaseInsensitive(false);
    Source.SetIgnoreMaskBlank(true);
    Source.SetAlwaysShowBlanksAndLiterals(true);
    Source.SetCharCase(platform::forms::ecNormal);
    TcxMaskEditProperties Copy(nullptr);
    ReadInto(Copy, Written(Source));
    EXPECT_EQ(Copy.MaskKind(), emkRegExpr);
    EXPECT_EQ(Copy.EditMask(), "[0-9]+");
    EXPECT_FALSE(Copy.CaseInsensitive());
    EXPECT_TRUE(Copy.IgnoreMaskBlank());
    EXPECT_TRUE(Copy.AlwaysShowBlanksAndLiterals());
}

// The check-box values have different variant types. VarCompare returning 0 confirms that each
// value came back equal to what was set.
TEST(EditPropertiesStreaming, ACheckBoxComesBackWithItsTextsAndValues) {
    TcxCheckBoxProperties Source(nullptr);
    Source.Alignment().SetHorz(platform::forms::taRightJustify);
    Source.SetAllowGrayed(true);
    Source.SetDisplayChecked("On");
    Source.SetGlyphCount(3);
    Source.SetNullStyle(nssInactive);
    Source.SetValueChecked(Variant::String("Y"));
    Source.SetValueUnchecked(Variant::Integer(0));
    Source.SetValueGrayed(Variant::Integer(2));
    TcxCheckBoxProperties Copy(nullptr);
    ReadInto(Copy, Written(Source));
    EXPECT_EQ(Copy.Alignment().Horz(), platform::forms::taRightJustify);
    EXPECT_TRUE(Copy.AllowGrayed());
    EXPECT_EQ(Copy.DisplayChecked(), "On");
    // DisplayUnchecked is never set, so the copy must show the same default as the source.
    EXPECT_EQ(Copy.DisplayUnchecked(), Source.DisplayUnchecked());
    EXPECT_EQ(Copy.GlyphCount(), 3);
    EXPECT_EQ(Copy.NullStyle(), nssInactive);
    EXPECT_EQ(VarCompare(Copy.ValueChecked(), Variant::String("Y")), 0);
    EXPECT_EQ(VarCompare(Copy.ValueUnchecked(), Variant::Integer(0)), 0);
    EXPECT_EQ(VarCompare(Copy.ValueGrayed(), Variant::Integer(2)), 0);
}

// A nonzero assigned limit comes back both assigned and with its value.
TEST(EditPropertiesStreaming, AnAssignedLimitComesBackWithItsValue) {
    TcxTextEditProperties Source(nullptr);
    Source.SetMaxLength(12);
    TcxTextEditProperties Copy(nullptr);
    ReadInto(Copy, Written(Source));
    EXPECT_TRUE(Copy.AssignedValues().MaxLength());
    EXPECT_EQ(Copy.MaxLength(), 12);
}

// Unassigned, the maximum length and the display format come from the provider; an assigned
// value (an empty format too) stands.
TEST(TextEditPropertiesProvider, UnassignedLengthAndDisplayFormatComeFromTheProvider) {
    // Adds a display format that the test can change and a maximum length of 12.
    class FormatProvider : public TestProvider {
    public:
        std::string DefaultDisplayFormat() override { return Display; }
        int DefaultMaxLength() override { return 12; }
        std::string Display;
    };
    TcxTextEditProperties P(nullptr);
    FormatProvider Provider;
    P.SetIDefaultValuesProvider(&Provider);
    EXPECT_EQ(P.MaxLength(), 12);
    EXPECT_EQ(P.DisplayFormat(), "");
    // The provider is asked again on each read, so changing Display after attaching it changes the
    // result.
    Provider.Display = "0.0";
    EXPECT_EQ(P.DisplayFormat(), "0.0");
    // Assigned values now win, including an empty format, over the provider's 12 and "0.0".
    P.SetMaxLength(3);
    P.SetDisplayFormat("");
    EXPECT_EQ(P.MaxLength(), 3);
    EXPECT_EQ(P.DisplayFormat(), "");
}

// One bound assigned alone applies alone; both or neither apply only while the maximum lies above
// the minimum.
TEST(TextEditPropertiesBounds, WhichBoundsApply) {
    struct Case {
        bool SetMin;
        double Min;
        bool SetMax;
        double Max;
        bool MinApplies, MaxApplies;
    };
    // Cases: neither bound set applies none; a lone minimum of 5 or a lone maximum of -3 applies
    // by itself; min 1 with max 2 applies both; min 2 with max 1 applies neither.
    for (const Case& C :
         {Case{false, 0, false, 0, false, false}, Case{true, 5, false, 0, true, false},
          Case{false, 0, true, -3, false, true}, Case{true, 1, true, 2, true, true},
          Case{true, 2, true, 1, false, false}}) {
        SCOPED_TRACE(testing::Message() << C.SetMin << C.Min << " " << C.SetMax << C.Max);
        TcxTextEditProperties P(nullptr);
        if (C.SetMin) P.SetMinValue(C.Min);
        if (C.SetMax) P.SetMaxValue(C.Max);
        // Index 0 asks about the minimum and index 1 about the maximum, matching the MinApplies
        // and MaxApplies columns.
        EXPECT_EQ(P.IsValueBoundDefined(0), C.MinApplies);
        EXPECT_EQ(P.IsValueBoundDefined(1), C.MaxApplies);
        EXPECT_EQ(P.IsAnyValueBoundDefined(), C.MinApplies || C.MaxApplies);
    }
}

// Two values compare by the texts they show, case counting.
TEST(TextEditPropertiesCompare, ValuesCompareByTheirShownTexts) {
    TcxTextEditProperties P(nullptr);
    EXPECT_TRUE(P.CompareDisplayValues(Variant::String("a"), Variant::String("a")));
    EXPECT_FALSE(P.CompareDisplayValues(Variant::String("a"), Variant::String("A")));
    // Null shows as empty text, so it compares equal to "".
    EXPECT_TRUE(P.CompareDisplayValues(Variant::Null(), Variant::String("")));
    // Integer 3 shows as "3", so values of different types can still compare equal.
    EXPECT_TRUE(P.CompareDisplayValues(Variant::Integer(3), Variant::String("3")));
    // Upper-case display makes "a" and "A" show the same text, so they now compare equal.
    P.SetCharCase(platform::forms::ecUpperCase);
    EXPECT_TRUE(P.CompareDisplayValues(Variant::String("a"), Variant::String("A")));
}

// A text editor's settings all come across in one change; formats and the limit come across
// assigned only where the source assigned them.
TEST(TextEditPropertiesAssign, ProbeCopiesEveryTextSettingInOneChange) {
    TcxTextEditProperties Source(nullptr);
    Source.SetShowFixedListSelection(false);
    Source.SetTextNotEditable(true);
    Source.SetImmediateUpdateText(true);
    Source.SetExactTextLookup(true);
    // Adds '~' to the valid characters, which the target must report after Assign.
    Source.ValidChars().set('~');
    Source.SetEditFormat("0.0");
    Source.SetOEMConvert(true);
    Source.SetImeMode(platform::forms::imHira);
    Source.SetImeName("Kana");
    Source.SetPasswordChar('#');
    Source.SetUseDisplayFormatWhenEditing(true);
    Source.OnNewLookupDisplayText = [](platform::core::TObject*, const std::string&) {};

    TcxTextEditProperties Target(nullptr);
    int Changes = 0;
    Target.OnPropertiesChanged = [&Changes](TcxCustomEditProperties*) { ++Changes; };
    // The target assigns a display format and a limit beforehand. The source assigns neither, so
    // after Assign both are unassigned and the limit reads 0.
    Target.SetDisplayFormat("0.00");
    Target.SetMaxLength(4);
    // Zeroing the counter leaves only the notifications from Assign to be counted.
    Changes = 0;
    Target.Assign(&Source);
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Target.ShowFixedListSelection());
    EXPECT_TRUE(Target.TextNotEditable());
    EXPECT_TRUE(Target.ImmediateUpdateText());
    EXPECT_TRUE(Target.ExactTextLookup());
    EXPECT_TRUE(Target.ValidChars().test('~'));
    EXPECT_FALSE(Target.AssignedValues().DisplayFormat());
    EXPECT_TRUE(Target.AssignedValues().EditFormat());
    EXPECT_EQ(Target.EditFormat(), "0.0");
    EXPECT_FALSE(Target.AssignedValues().MaxLength());
    EXPECT_EQ(Target.MaxLength(), 0);
    EXPECT_TRUE(Target.OEMConvert());
    EXPECT_EQ(Target.ImeMode(), platform::forms::imHira);
    EXPECT_EQ(Target.ImeName(), "Kana");
    EXPECT_EQ(Target.PasswordChar(), '#');
    EXPECT_TRUE(Target.UseDisplayFormatWhenEditing());
    EXPECT_TRUE(Target.OnNewLookupDisplayText);
}

// The text view style joins the buttons' view style and the not-editable text; each real change
// is one change of the properties, and writing the style it has is none.
TEST(TextEditPropertiesTextViewStyle, ProbeEachStyleReadsBackAsOneChange) {
    struct Case {
        int Style;
        TcxEditButtonsViewStyle Buttons;
        bool TextNotEditable;
    };
    // Style 0 means normal buttons with editable text; 1, normal buttons with fixed text; 2,
    // buttons only with fixed text; 3, auto-width buttons with fixed text.
    for (const Case& C : {Case{3, bvsButtonsAutoWidth, true}, Case{1, bvsNormal, true},
                          Case{2, bvsButtonsOnly, true}, Case{0, bvsNormal, false}}) {
        TcxTextEditProperties P(nullptr);
        // Starts from a different style (2 when testing 0, otherwise 0) so the next set is a real
        // change. The handler is attached afterwards, so this set-up is not counted.
        P.SetTextViewStyle(C.Style == 0 ? 2 : 0);
        int Changes = 0;
        P.OnPropertiesChanged = [&Changes](TcxCustomEditProperties*) { ++Changes; };
        P.SetTextViewStyle(C.Style);
        EXPECT_EQ(Changes, 1) << C.Style;
        EXPECT_EQ(P.ButtonsViewStyle(), C.Buttons) << C.Style;
        EXPECT_EQ(P.TextNotEditable(), C.TextNotEditable) << C.Style;
        EXPECT_EQ(P.GetTextViewStyle(), C.Style);
        // Writing the style the properties already have must not notify.
        P.SetTextViewStyle(C.Style);
        EXPECT_EQ(Changes, 1) << C.Style;
    }
}

// Showing a fixed list's selection concerns only a fixed list: elsewhere changing it is no change.
TEST(TextEditPropertiesChanged, ProbeTheFixedListSelectionIsNoChangeOfAFreeText) {
    // The test expects no notification whether or not the text is editable, and the value still
    // reads back as false.
    for (const bool NotEditable : {false, true}) {
        TcxTextEditProperties P(nullptr);
        P.SetTextNotEditable(NotEditable);
        int Changes = 0;
        P.OnPropertiesChanged = [&Changes](TcxCustomEditProperties*) { ++Changes; };
        P.SetShowFixedListSelection(false);
        EXPECT_FALSE(P.ShowFixedListSelection());
        EXPECT_EQ(Changes, 0) << NotEditable;
    }
}

// A limit written twice is one change; a negative one is kept as an assigned 0.
TEST(TextEditPropertiesChanged, TheSameMaxLengthWrittenAgainIsNoChange) {
    TcxTextEditProperties P(nullptr);
    int Changes = 0;
    P.OnPropertiesChanged = [&Changes](TcxCustomEditProperties*) { ++Changes; };
    // -5 is kept as an assigned 0, so the 0 written next is not a change and the count stays at 1.
    P.SetMaxLength(-5);
    P.SetMaxLength(0);
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(P.AssignedValues().MaxLength());
    EXPECT_EQ(P.MaxLength(), 0);
    P.SetMaxLength(9);
    P.SetMaxLength(9);
    EXPECT_EQ(Changes, 2);
}

// The forced refresh is seen by whoever hears that very change, and by no later one.
TEST(TextEditPropertiesChanged, AForcedRefreshIsSeenOnlyDuringItsChange) {
    TcxTextEditProperties P(nullptr);
    std::vector<bool> Seen;
    // Records, during each notification, whether the change forces a refresh.
    P.OnPropertiesChanged = [&](TcxCustomEditProperties*) {
        Seen.push_back(P.IsChangedForcingRefresh());
    };
    P.ChangedForcingRefresh();
    P.SetOEMConvert(true);
    // The forced refresh is seen only by its own notification. The next change, from
    // SetOEMConvert, reports false.
    EXPECT_EQ(Seen, (std::vector<bool>{true, false}));
}

// Incremental search runs in free text only while it is on, and never without text editing.
TEST(TextEditPropertiesLookup, IncrementalSearchFollowsTheSettingAndTheEditingStyle) {
    struct Case {
        bool NotEditable, Incremental, Searches;
    };
    // Only editable text with incremental search turned on searches. Fixed text never does,
    // whatever the setting.
    for (const Case& C : {Case{false, true, true}, Case{false, false, false},
                          Case{true, true, false}, Case{true, false, false}}) {
        TcxTextEditProperties P(nullptr);
        P.SetTextNotEditable(C.NotEditable);
        P.SetIncrementalSearch(C.Incremental);
        EXPECT_EQ(P.CanIncrementalSearch(), C.Searches) << C.NotEditable << C.Incremental;
    }
}

} // namespace
} // namespace toolkit::edit
