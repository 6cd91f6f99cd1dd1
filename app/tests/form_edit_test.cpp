// The element edit dialog: what it offers for each kind of element and where it lies, how the
// memory buttons show and hide the position, what OK stores and marks, and that Cancel keeps
// the element; opened from the library window's popup as the user opens it.

#include "app/form_edit.h"

#include "app/form_bank.h"
#include "app/form_global.h"
#include "app/form_library.h"
#include "app/tests/main_window_fixture.h"
#include "editors/form_pitch.h"
#include "model/elements/bank.h"
#include "model/elements/element_factory.h"
#include "model/elements/global.h"
#include "model/elements/library.h"
#include "model/elements/patch.h"
#include "model/elements/system.h"
#include "platform/forms/clipbrd.h"
#include "testsupport/win/input_driver.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pw = platform::win;

namespace app::test {

namespace {

// Clears the focused name box with the keys and types name.
void ClearAndType(testsupport::InputDriver& driver, const std::string& name) {
    // End, then twelve Backspaces, empties any name the box can hold, since it takes at most
    // twelve characters. Every character is then sent with key 'A' and the character itself as its
    // text.
    driver.TypeKey(pw::VK_END);
    for (int i = 0; i < 12; ++i)
        driver.TypeKey(pw::VK_BACK, "\b");
    for (char c : name)
        driver.TypeKey('A', QString(QChar(c)));
}

// Shows the dialog on elements of a library with no window. Saved starts true, so each test can
// see whether OK clears it.
class FormEditTest : public AppTest {
protected:
    FormEditTest() { library.Saved = true; }

    // Sets Saved again after adding and naming, so the test starts from a saved library whatever
    // Add and SetName did to it.
    model::TLibElem& Add(std::int16_t type, const char* name) {
        model::TLibElem& elem = library.Add(model::CreateElemByType(type, &library));
        elem.SetName(name, false);
        library.Saved = true;
        return elem;
    }
    // Shows the dialog on elem; what the user does runs once it stands, one step every 10 ms.
    forms::TModalResult Show(model::TLibElem& elem, std::vector<std::function<void()>> steps) {
        // The element is set before ShowModal. The steps are timers at 100, 110, … ms that fire
        // during the modal loop. ShowModal returns mrOk or mrCancel once a step closes the dialog.
        dialog.Element = &elem;
        platform::core::Millis at = 100;
        for (auto& step : steps) {
            After(at, std::move(step));
            at += 10;
        }
        return dialog.ShowModal();
    }
    // Clears the name box, which has the focus as the dialog shows, and types name. (Keys go
    // where the focus is when they are given: a click first would be a step of its own.)
    void TypeName(const std::string& name) { ClearAndType(driver, name); }

    model::TLibrary library;
    TFormEdit& dialog = MakeForm<TFormEdit>();
};

// What the dialog shows for one element.
struct TOffer {
    bool position;
    bool user;
    bool card;
    bool temp;
    const char* checked; // the radio button checked
    int maxPosition;     // checked where the position shows
    int shownNumber;
};

// dataCard is written to the config before the element is built and shown. element adds the
// element to the library it is given and returns it.
struct TOfferCase {
    const char* name;
    bool dataCard;
    std::function<model::TLibElem&(model::TLibrary&)> element;
    std::string labelName;
    TOffer offer;
};

model::TLibElem& InLibrary(model::TLibrary& library, std::int16_t type, bool temporary, bool memory,
                           int number) {
    model::TLibElem& elem = library.Add(model::CreateElemByType(type, &library));
    elem.Temporary = temporary;
    elem.Memory = memory;
    elem.Number = static_cast<std::int16_t>(number);
    return elem;
}

// A reference dynamic_cast throws std::bad_cast if the factory returns something that is not a
// TGlobal.
model::TGlobal& AGlobal(model::TLibrary& library) {
    return dynamic_cast<model::TGlobal&>(
        library.Add(model::CreateElemByType(model::etGlobal, &library)));
}

// The numbers in the table show how the position shows. A patch numbered 5 shows 5 of 128. A
// performance numbered 40 shows 32, the most it offers. A rhythm set numbered 3 shows 2, its most.
TEST_F(FormEditTest, OffersWhatTheElementAndItsPlaceAllow) {
    const std::vector<TOfferCase> cases = {
        {"patch in a bank",
         true,
         [](model::TLibrary& l) -> model::TLibElem& {
             // The fifth entry of a new patch bank, an element with its place inside the bank.
             return dynamic_cast<model::TPatchBank&>(
                        l.Add(model::CreateElemByType(model::etPatchBank, &l)))
                 .Elem(4);
         },
         "Patch Name",
         {false, false, false, false, "", 0, 0}},
        {"bank in a global set",
         true,
         [](model::TLibrary& l) -> model::TLibElem& { return AGlobal(l).UserPatchBank(); },
         "Patch Bank Name",
         {false, false, false, false, "", 0, 0}},
        {"patch bank without a data card",
         false,
         [](model::TLibrary& l) -> model::TLibElem& {
             return InLibrary(l, model::etPatchBank, false, true, 1);
         },
         "Patch Bank Name",
         {false, true, false, false, "User", 0, 0}},
        {"patch bank with a data card",
         true,
         [](model::TLibrary& l) -> model::TLibElem& {
             return InLibrary(l, model::etPatchBank, false, false, 1);
         },
         "Patch Bank Name",
         {false, true, true, false, "Card", 0, 0}},
        {"system",
         true,
         [](model::TLibrary& l) -> model::TLibElem& {
             return InLibrary(l, model::etSystem, false, true, 1);
         },
         "System Name",
         {false, false, false, false, "User", 0, 0}},
        {"global set",
         true,
         [](model::TLibrary& l) -> model::TLibElem& { return AGlobal(l); },
         "Global Name",
         {false, false, false, false, "", 0, 0}},
        {"temporary patch",
         false,
         [](model::TLibrary& l) -> model::TLibElem& {
             return InLibrary(l, model::etPatch, true, false, 5);
         },
         "Patch Name",
         {false, true, false, true, "Temp", 0, 0}},
        {"patch in user memory",
         false,
         [](model::TLibrary& l) -> model::TLibElem& {
             return InLibrary(l, model::etPatch, false, true, 5);
         },
         "Patch Name",
         {true, true, false, true, "User", 128, 5}},
        {"both flags show user memory",
         true,
         [](model::TLibrary& l) -> model::TLibElem& {
             return InLibrary(l, model::etPatch, true, true, 7);
         },
         "Patch Name",
         {true, true, true, true, "User", 128, 7}},
        {"performance numbered past its memory",
         false,
         [](model::TLibrary& l) -> model::TLibElem& {
             return InLibrary(l, model::etPerformance, false, true, 40);
         },
         "Performance Name",
         {true, true, false, true, "User", 32, 32}},
        {"rhythm set in card memory",
         true,
         [](model::TLibrary& l) -> model::TLibElem& {
             return InLibrary(l, model::etRhythm, false, false, 3);
         },
         "Rhythm Name",
         {true, true, true, true, "Card", 2, 2}},
    };
    for (const TOfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Card memory is offered only when the config reports a data card. Compare the two patch
        // bank cases, which differ only in this.
        state.Config.DataCardInstalled = c.dataCard;
        model::TLibElem& elem = c.element(library);
        // The same name for every case, so the caption and the name box can be checked against
        // fixed text.
        elem.SetName("Shown", false);
        // Starts from all zeros and a null checked, so fields left unread keep the table's 0
        // values.
        TOffer seen{};
        std::string label, caption, name;
        EXPECT_EQ(Show(elem, {[&] {
                                  seen.position = dialog.Position.Visible();
                                  EXPECT_EQ(dialog.LabelPosition.Visible(), seen.position);
                                  seen.user = dialog.User.Enabled();
                                  seen.card = dialog.Card.Enabled();
                                  seen.temp = dialog.Temp.Enabled();
                                  // Takes the first checked button in the order User, Card, Temp,
                                  // or "" when none is checked.
                                  seen.checked = dialog.User.Checked()   ? "User"
                                                 : dialog.Card.Checked() ? "Card"
                                                 : dialog.Temp.Checked() ? "Temp"
                                                                         : "";
                                  if (seen.position) {
                                      seen.maxPosition = dialog.Position.MaxValue();
                                      seen.shownNumber = dialog.Position.Value();
                                  }
                                  label = dialog.LabelName.Caption();
                                  caption = dialog.Caption();
                                  name = dialog.Editname.Text();
                                  // Fixed() holds exactly when User memory cannot be chosen, and
                                  // nothing counts as edited when the dialog opens.
                                  EXPECT_EQ(dialog.Fixed(), !seen.user);
                                  EXPECT_FALSE(dialog.Edited());
                              },
                              [&] { Click(dialog.CancelBtn); }}),
                  forms::mrCancel);
        EXPECT_EQ(seen.position, c.offer.position);
        EXPECT_EQ(seen.user, c.offer.user);
        EXPECT_EQ(seen.card, c.offer.card);
        EXPECT_EQ(seen.temp, c.offer.temp);
        // Where no button may be chosen, the checks follow the flags but offer nothing.
        if (c.offer.user) {
            EXPECT_EQ(std::string(seen.checked), c.offer.checked);
        }
        EXPECT_EQ(seen.maxPosition, c.offer.maxPosition);
        EXPECT_EQ(seen.shownNumber, c.offer.shownNumber);
        EXPECT_EQ(label, c.labelName);
        EXPECT_EQ(caption, "Edit property of : Shown");
        EXPECT_EQ(name, "Shown");
    }
}

TEST_F(FormEditTest, TheDialogIsLaidOutAsDesigned) {
    EXPECT_EQ(dialog.ClientWidth(), 304);
    EXPECT_EQ(dialog.ClientHeight(), 169);
    EXPECT_EQ(dialog.HelpContext, 34);
    EXPECT_EQ(dialog.GroupBox1.Caption(), "Source/Destination");
    EXPECT_EQ(dialog.User.Caption(), " User Memory");
    EXPECT_EQ(dialog.Card.Caption(), " Card Memory");
    EXPECT_EQ(dialog.Temp.Caption(), " Temporary");
    EXPECT_EQ(dialog.LabelPosition.Caption(), "Position");
    EXPECT_EQ(dialog.OKBtn.Caption(), "OK");
    EXPECT_EQ(dialog.CancelBtn.Caption(), "Cancel");
    EXPECT_EQ(FormEdit(), &dialog);
    // A patch in user memory, numbered 12, so the picture shows the position as well.
    model::TLibElem& elem = InLibrary(library, model::etPatch, false, true, 12);
    elem.SetName("Picture", false);
    Show(elem, {[&] {
                    EXPECT_TRUE(testsupport::SaveWindowPng(dialog.Handle(),
                                                           (folder / "edit.png").string()));
                },
                [&] { Click(dialog.CancelBtn); }});
}

TEST_F(FormEditTest, TemporaryHidesThePositionAtOnceAndUserMemoryShowsItAgain) {
    // The patch starts in card memory (both flags false), numbered 9. Temp must hide the position
    // and its label, and User must show them again.
    model::TLibElem& elem = InLibrary(library, model::etPatch, false, false, 9);
    library.Saved = true;
    bool hidden = false, shownAgain = false;
    EXPECT_EQ(Show(elem, {[&] { Click(dialog.Temp); },
                          [&] {
                              hidden =
                                  !dialog.Position.Visible() && !dialog.LabelPosition.Visible();
                              Click(dialog.User);
                          },
                          [&] {
                              shownAgain =
                                  dialog.Position.Visible() && dialog.LabelPosition.Visible();
                              Click(dialog.OKBtn);
                          }}),
              forms::mrOk);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shownAgain);
    EXPECT_FALSE(elem.Temporary);
    EXPECT_TRUE(elem.Memory);
    // Only the memory flags change; the number the position showed is stored as it was.
    EXPECT_EQ(elem.Number, 9);
    EXPECT_FALSE(library.Saved);
}

TEST_F(FormEditTest, OkStoresNameMemoryAndPositionAndStampsTheElement) {
    state.Config.DataCardInstalled = true;
    model::TLibElem& elem = InLibrary(library, model::etPatch, false, true, 5);
    elem.ModifiedDate = 0;
    library.Saved = true;
    // The steps type the name, choose card memory, focus the position and give two ups. Each runs
    // 10 ms after the one before.
    EXPECT_EQ(Show(elem, {[&] { TypeName("Zed"); }, [&] { Click(dialog.Card); },
                          [&] {
                              // The click 5 px in, at mid height, puts the focus in the position
                              // box, so the arrow keys in the next step reach it.
                              Click(dialog.Position, {5, dialog.Position.Height() / 2});
                          },
                          [&] {
                              driver.TypeKey(pw::VK_UP);
                              driver.TypeKey(pw::VK_UP);
                          },
                          [&] { Click(dialog.OKBtn); }}),
              forms::mrOk);
    EXPECT_EQ(elem.GetName(), "Zed");
    EXPECT_FALSE(elem.Temporary);
    EXPECT_FALSE(elem.Memory);
    // 5 plus two ups gives 7.
    EXPECT_EQ(elem.Number, 7);
    // A real change stamps the element with a nonzero date and leaves the library unsaved.
    EXPECT_NE(elem.ModifiedDate, 0);
    EXPECT_FALSE(library.Saved);
}

TEST_F(FormEditTest, ARhythmSetsPositionStopsAtTwo) {
    model::TLibElem& elem = InLibrary(library, model::etRhythm, false, true, 1);
    Show(elem, {[&] {
                    Click(dialog.Position, {5, dialog.Position.Height() / 2});
                },
                [&] {
                    // From 1, four ups would reach 5, but a rhythm set's position stops at 2.
                    for (int i = 0; i < 4; ++i)
                        driver.TypeKey(pw::VK_UP);
                },
                [&] { Click(dialog.OKBtn); }});
    EXPECT_EQ(elem.Number, 2);
}

TEST_F(FormEditTest, RetypingTheSameNameCountsAsAChange) {
    model::TLibElem& elem = Add(model::etPerformance, "Strings");
    elem.Temporary = false;
    elem.Memory = true;
    elem.ModifiedDate = 0;
    // The name typed is the same as the stored one, yet OK stamps the element and marks the
    // library unsaved.
    EXPECT_EQ(Show(elem, {[&] { TypeName("Strings"); }, [&] { Click(dialog.OKBtn); }}),
              forms::mrOk);
    EXPECT_EQ(elem.GetName(), "Strings");
    EXPECT_NE(elem.ModifiedDate, 0);
    EXPECT_FALSE(library.Saved);
}

TEST_F(FormEditTest, OkWithoutAChangeStampsNothing) {
    model::TLibElem& elem = Add(model::etPatchBank, "Banked");
    elem.ModifiedDate = 0;
    // OK on an untouched dialog stores nothing new: no stamp, and the library stays saved.
    EXPECT_EQ(Show(elem, {[&] { Click(dialog.OKBtn); }}), forms::mrOk);
    EXPECT_EQ(elem.GetName(), "Banked");
    EXPECT_EQ(elem.ModifiedDate, 0);
    EXPECT_TRUE(library.Saved);
}

TEST_F(FormEditTest, CancelLeavesTheElementUntouched) {
    model::TLibElem& elem = InLibrary(library, model::etPatch, false, true, 3);
    elem.SetName("Kept", false);
    elem.ModifiedDate = 0;
    library.Saved = true;
    // A new name and Temp are both given before Cancel, and none of it reaches the element.
    EXPECT_EQ(Show(elem, {[&] { TypeName("Other"); }, [&] { Click(dialog.Temp); },
                          [&] { Click(dialog.CancelBtn); }}),
              forms::mrCancel);
    EXPECT_EQ(elem.GetName(), "Kept");
    EXPECT_FALSE(elem.Temporary);
    EXPECT_TRUE(elem.Memory);
    EXPECT_EQ(elem.Number, 3);
    EXPECT_EQ(elem.ModifiedDate, 0);
    EXPECT_TRUE(library.Saved);
}

TEST_F(FormEditTest, TheNameBoxTakesTwelveCharactersAtMost) {
    model::TLibElem& elem = InLibrary(library, model::etPatch, false, true, 2);
    library.Saved = true;
    // Fourteen letters are typed; the box keeps the first twelve.
    EXPECT_EQ(Show(elem, {[&] { TypeName("ABCDEFGHIJKLMN"); }, [&] { Click(dialog.OKBtn); }}),
              forms::mrOk);
    EXPECT_EQ(elem.GetName(), "ABCDEFGHIJKL");
}

TEST_F(FormEditTest, TheNameBoxRefusesCharactersNoDataByteCarries) {
    model::TLibElem& elem = InLibrary(library, model::etPatch, false, true, 2);
    library.Saved = true;
    std::string shown;
    // A byte above 0x7F typed in the middle is dropped, so "Caf" and "s" close up into "Cafs".
    EXPECT_EQ(Show(elem, {[&] { TypeName("Caf\xE9s"); }, [&] { shown = dialog.Editname.Text(); },
                          [&] { Click(dialog.OKBtn); }}),
              forms::mrOk);
    EXPECT_EQ(shown, "Cafs");
    EXPECT_EQ(elem.GetName(), "Cafs");
}

// A paste is refused whole when it holds a character no data byte carries, and cut to the
// twelve characters otherwise; a bank's name, kept as text, that already holds such a character
// (read from a file) is shown and kept as it is, and typing at its end still works.
TEST_F(FormEditTest, APastedNameIsRefusedOrCutAndAStoredNameIsKept) {
    // Puts text on the clipboard and gives Ctrl+V, sent with character code 22 as its text.
    const auto paste = [&](const std::string& text) {
        forms::Clipboard().SetAsText(text);
        driver.HoldKey(pw::VK_CONTROL);
        driver.TypeKey('V', QString(QChar(22)));
        driver.ReleaseKey(pw::VK_CONTROL);
    };
    struct TCase {
        std::int16_t type;
        const char* stored;
        std::function<void()> step;
        const char* stored_after;
    };
    // stored is the name before the dialog opens. stored_after is both what the box shows and the
    // name OK stores. A refused paste leaves the box empty, so OK stores "".
    const TCase cases[] = {
        {model::etPatch, "Kept",
         [&] {
             // An empty name only clears the box, so the paste lands in an empty box.
             TypeName("");
             paste("D\xFCsseldorf");
         },
         ""},
        {model::etPatch, "Kept",
         [&] {
             TypeName("");
             paste("ABCDEFGHIJKLMNOP");
         },
         "ABCDEFGHIJKL"},
        {model::etPatchBank, "Caf\xE9", [] {}, "Caf\xE9"},
        {model::etPatchBank, "Caf\xE9",
         [&] {
             // The caret goes to the end before typing, so the "s" follows the stored name.
             driver.TypeKey(pw::VK_END);
             driver.TypeKey('S', "s");
         },
         "Caf\xE9s"},
    };
    for (const TCase& c : cases) {
        // Each case makes a new patch or bank in user memory, numbered 2, in the same library.
        model::TLibElem& elem = InLibrary(library, c.type, false, true, 2);
        elem.SetName(c.stored, false);
        library.Saved = true;
        std::string shown;
        Show(elem, {c.step, [&] { shown = dialog.Editname.Text(); }, [&] { Click(dialog.OKBtn); }});
        // The stored name is streamed into the failure message to tell the cases apart.
        EXPECT_EQ(shown, c.stored_after) << c.stored;
        EXPECT_EQ(elem.GetName(), c.stored_after) << c.stored;
    }
}

// The patch is numbered 9. End and three Backspaces empty the position box, and OK then stores 1
// while user memory stays chosen.
TEST_F(FormEditTest, AnEmptiedPositionStoresTheFirstPlace) {
    model::TLibElem& elem = InLibrary(library, model::etPatch, false, true, 9);
    library.Saved = true;
    EXPECT_EQ(Show(elem, {[&] {
                              Click(dialog.Position, {5, dialog.Position.Height() / 2});
                          },
                          [&] {
                              driver.TypeKey(pw::VK_END);
                              for (int i = 0; i < 3; ++i)
                                  driver.TypeKey(pw::VK_BACK, "\b");
                          },
                          [&] { Click(dialog.OKBtn); }}),
              forms::mrOk);
    EXPECT_EQ(elem.Number, 1);
    EXPECT_TRUE(elem.Memory);
    // Emptying the box counts as a change, so the library is left unsaved.
    EXPECT_FALSE(library.Saved);
}

TEST_F(FormEditTest, OkAtOnceOnAnElementWithBothFlagsLeavesItInUserMemoryUnstamped) {
    // Both flags set, numbered 7, as in the offer table, where User is checked.
    model::TLibElem& elem = InLibrary(library, model::etPatch, true, true, 7);
    elem.ModifiedDate = 0;
    library.Saved = true;
    // OK at once clears Temporary, yet this neither stamps the element nor leaves the library
    // unsaved.
    EXPECT_EQ(Show(elem, {[&] { Click(dialog.OKBtn); }}), forms::mrOk);
    EXPECT_FALSE(elem.Temporary);
    EXPECT_TRUE(elem.Memory);
    EXPECT_EQ(elem.Number, 7);
    EXPECT_EQ(elem.ModifiedDate, 0);
    EXPECT_TRUE(library.Saved);
}

TEST_F(FormEditTest, TemporaryForAPatchInUserMemoryClearsItsUserFlagAndKeepsItsNumber) {
    model::TLibElem& elem = InLibrary(library, model::etPatch, false, true, 4);
    elem.ModifiedDate = 0;
    library.Saved = true;
    // Choosing Temp and OK turns the user flag off and Temporary on, keeps number 4, and stamps
    // the element.
    EXPECT_EQ(Show(elem, {[&] { Click(dialog.Temp); }, [&] { Click(dialog.OKBtn); }}), forms::mrOk);
    EXPECT_TRUE(elem.Temporary);
    EXPECT_FALSE(elem.Memory);
    EXPECT_EQ(elem.Number, 4);
    EXPECT_NE(elem.ModifiedDate, 0);
    EXPECT_FALSE(library.Saved);
}

TEST_F(FormEditTest, AnElementWithAFixedPlaceChangesOnlyItsName) {
    state.Config.DataCardInstalled = true;
    model::TGlobal& global = AGlobal(library);
    model::TLibElem& system = InLibrary(library, model::etSystem, false, true, 1);
    // Four elements whose place the dialog does not offer: the seventh entry of the global set's
    // card bank, its user bank, a system, and the global set itself.
    const std::vector<std::pair<const char*, model::TLibElem*>> cases = {
        {"patch in a bank", &global.CardPatchBank().Elem(6)},
        {"bank in a global set", &global.UserPatchBank()},
        {"system", &system},
        {"global set", &global},
    };
    // Each element's flags and number are kept before the dialog opens, so the checks after OK can
    // show that only the name and the date changed.
    for (const auto& [what, elem] : cases) {
        SCOPED_TRACE(what);
        const bool temporary = elem->Temporary;
        const bool memory = elem->Memory;
        const std::int16_t number = elem->Number;
        elem->ModifiedDate = 0;
        library.Saved = true;
        EXPECT_EQ(Show(*elem, {[&] { TypeName("Renamed"); }, [&] { Click(dialog.OKBtn); }}),
                  forms::mrOk);
        EXPECT_EQ(elem->GetName(), "Renamed");
        EXPECT_EQ(elem->Temporary, temporary);
        EXPECT_EQ(elem->Memory, memory);
        EXPECT_EQ(elem->Number, number);
        EXPECT_NE(elem->ModifiedDate, 0);
        EXPECT_FALSE(library.Saved);
    }
}

TEST_F(FormEditTest, EnterInTheNameBoxConfirmsAndEscapeCancels) {
    model::TLibElem& elem = InLibrary(library, model::etPatch, false, true, 3);
    elem.SetName("Before", false);
    library.Saved = true;
    // Enter must confirm: the second step clicks Cancel only if the dialog is still open, so a key
    // that fails shows up as mrCancel rather than as a dialog left open.
    EXPECT_EQ(Show(elem, {[&] {
                              TypeName("After");
                              driver.TypeKey(pw::VK_RETURN, "\r");
                          },
                          // Should the key not close it, the test goes on.
                          [&] {
                              if (dialog.Visible()) Click(dialog.CancelBtn);
                          }}),
              forms::mrOk);
    EXPECT_EQ(elem.GetName(), "After");
    EXPECT_FALSE(library.Saved);

    // Saved is set back to true so the Escape half can show that nothing was marked.
    library.Saved = true;
    // Escape must cancel. The second step clicks OK only if the dialog stands, which would turn a
    // failure into mrOk and the name "Again".
    EXPECT_EQ(Show(elem, {[&] {
                              TypeName("Again");
                              driver.TypeKey(pw::VK_ESCAPE, "\x1b");
                          },
                          [&] {
                              if (dialog.Visible()) Click(dialog.OKBtn);
                          }}),
              forms::mrCancel);
    EXPECT_EQ(elem.GetName(), "After");
    EXPECT_TRUE(library.Saved);
}

TEST_F(FormEditTest, AnUnnumberedPatchShowsAndTakesTheFirstPlace) {
    // An element numbered 0 shows position 1, and OK stores 1 without stamping it.
    model::TLibElem& elem = InLibrary(library, model::etPatch, false, true, 0);
    elem.ModifiedDate = 0;
    library.Saved = true;
    int shown = -1;
    EXPECT_EQ(Show(elem, {[&] {
                       shown = dialog.Position.Value();
                       Click(dialog.OKBtn);
                   }}),
              forms::mrOk);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(elem.Number, 1);
    EXPECT_EQ(elem.ModifiedDate, 0);
}

TEST_F(FormEditTest, EachShowingPutsTheFocusInTheNameBox) {
    model::TLibElem& elem = InLibrary(library, model::etPatch, false, true, 5);
    elem.SetName("One", false);
    // The first showing ends with the focus in the position box. The second then types with no
    // click, so the name can reach the name box only if the dialog moves the focus there on
    // opening. Number 5 shows the keys did not reach the position.
    Show(elem, {[&] {
                    Click(dialog.Position, {5, dialog.Position.Height() / 2});
                },
                [&] { Click(dialog.OKBtn); }});
    EXPECT_EQ(Show(elem, {[&] { TypeName("Two"); }, [&] { Click(dialog.OKBtn); }}), forms::mrOk);
    EXPECT_EQ(elem.GetName(), "Two");
    EXPECT_EQ(elem.Number, 5);
}

// The library window's popup Edit, as the user opens it.
class LibraryEditTest : public MainWindowTest {
protected:
    // Renames elem through the dialog, as the user types the new name and confirms.
    void Rename(model::TLibElem& elem, const std::string& name) {
        // The timers are set before EditElement, because their steps must run while the dialog it
        // opens stands. PumpUntilIdle then lets the windows update before the checks.
        TFormEdit& dialog = MakeForm<TFormEdit>();
        After(100, [&] { ClearAndType(driver, name); });
        After(110, [&] { Click(dialog.OKBtn); });
        EditElement(elem);
        testsupport::PumpUntilIdle();
    }
};

TEST_F(LibraryEditTest, ThePopupsEditRenamesTheRightClickedElement) {
    TFormEdit& dialog = MakeForm<TFormEdit>();
    main.FileNew();
    auto* window = dynamic_cast<TFormLibrary*>(main.ActiveMDIChild());
    ASSERT_NE(window, nullptr);
    model::TLibrary& library = window->Library();
    library.Add(model::CreateElemByType(model::etPatch, &library)).SetName("First", false);
    library.Add(model::CreateElemByType(model::etPatch, &library)).SetName("Second", false);
    library.Saved = true;
    // The list is redrawn so the two patches fill the first two rows of the grid before the
    // right-click.
    window->RefreshList(false, true);
    testsupport::PumpUntilIdle();

    // The grid's rows are 18 px high, so y 27 is the middle of the second row, the one holding
    // "Second". The point is turned into screen coordinates for the driver.
    const forms::TPoint row = window->DrawGrid.ClientToScreen({120, 18 + 9});
    // The Edit item's index in the popup, or a negative value when it is not there, which stops
    // the test.
    const int editIndex = PopupItemIndex(window->PopupMenu, window->edit);
    ASSERT_GE(editIndex, 0);
    std::string caption;
    // The popup item is chosen at 100 ms and the dialog's steps run at 200 and 210 ms. All of them
    // fire inside the menu and dialog loops that the right-click below starts.
    After(100, [&] { ClickPopupItem(window->PopupMenu, editIndex); });
    After(200, [&] {
        caption = dialog.Caption();
        Click(dialog.Editname);
        driver.TypeKey(pw::VK_END);
        // End, then one Backspace and "x", turn "Second" into "Seconx". The first patch keeps its
        // name.
        driver.TypeKey(pw::VK_BACK, "\b");
        driver.TypeKey('X', "x");
    });
    After(210, [&] { Click(dialog.OKBtn); });
    driver.Click(row, Qt::RightButton);
    EXPECT_EQ(caption, "Edit property of : Second");
    EXPECT_EQ(library.Elem(1).GetName(), "Seconx");
    EXPECT_EQ(library.Elem(0).GetName(), "First");
    EXPECT_FALSE(library.Saved);
    // The rename leaves the library unsaved and enables the Save menu item.
    EXPECT_TRUE(main.FileSaveItem.Enabled());
}

TEST_F(LibraryEditTest, ABankWindowsPopupEditShowsTheEntryWithoutAPlaceOfItsOwn) {
    TFormEdit& dialog = MakeForm<TFormEdit>();
    main.FileNew();
    auto* window = dynamic_cast<TFormLibrary*>(main.ActiveMDIChild());
    ASSERT_NE(window, nullptr);
    model::TLibrary& library = window->Library();
    auto& bank = library.Add(model::CreateElemByType(model::etPatchBank, &library));
    bank.OpenEditor();
    testsupport::PumpUntilIdle();
    auto* bankWindow = dynamic_cast<TFormBank*>(main.ActiveMDIChild());
    ASSERT_NE(bankWindow, nullptr);

    const int editIndex = PopupItemIndex(bankWindow->PopupMenu, bankWindow->edit);
    ASSERT_GE(editIndex, 0);
    bool shown = false, positionVisible = true, userEnabled = true;
    After(100, [&] { ClickPopupItem(bankWindow->PopupMenu, editIndex); });
    After(200, [&] {
        shown = dialog.Visible();
        positionVisible = dialog.Position.Visible();
        userEnabled = dialog.User.Enabled();
        Click(dialog.CancelBtn);
    });
    // y 9 is the middle of the first row of the bank window's grid.
    driver.Click(bankWindow->DrawGrid.ClientToScreen({120, 9}), Qt::RightButton);
    EXPECT_TRUE(shown);
    // An entry inside a bank shows no position and cannot be moved to user memory.
    EXPECT_FALSE(positionVisible);
    EXPECT_FALSE(userEnabled);
}

TEST_F(LibraryEditTest, AGlobalWindowsPopupEditRenamesItsSystemAndNothingElse) {
    TFormEdit& dialog = MakeForm<TFormEdit>();
    main.FileNew();
    auto* window = dynamic_cast<TFormLibrary*>(main.ActiveMDIChild());
    ASSERT_NE(window, nullptr);
    model::TLibrary& library = window->Library();
    auto& global = dynamic_cast<model::TGlobal&>(
        library.Add(model::CreateElemByType(model::etGlobal, &library)));
    global.OpenEditor();
    testsupport::PumpUntilIdle();
    auto* globalWindow = dynamic_cast<TFormGlobal*>(main.ActiveMDIChild());
    ASSERT_NE(globalWindow, nullptr);
    // The system's memory flags are kept before the rename, to check after it that they are
    // unchanged.
    model::TLibElem& system = global.System();
    const bool memory = system.Memory;
    const bool temporary = system.Temporary;
    library.Saved = true;

    const int editIndex = PopupItemIndex(globalWindow->PopupMenu, globalWindow->edit);
    ASSERT_GE(editIndex, 0);
    std::string caption;
    bool positionVisible = true, userEnabled = true, cardEnabled = true, tempEnabled = true;
    After(100, [&] { ClickPopupItem(globalWindow->PopupMenu, editIndex); });
    After(200, [&] {
        caption = dialog.Caption();
        positionVisible = dialog.Position.Visible();
        userEnabled = dialog.User.Enabled();
        cardEnabled = dialog.Card.Enabled();
        tempEnabled = dialog.Temp.Enabled();
        ClearAndType(driver, "Sy");
    });
    After(210, [&] { Click(dialog.OKBtn); });
    // Without a data card the system is the fourth row.
    const int row = 3;
    // y = 3 × 18 + 9 = 63, the middle of the fourth row.
    driver.Click(globalWindow->DrawGrid.ClientToScreen({120, row * 18 + 9}), Qt::RightButton);
    // rfind with start 0 returns 0 only when the caption begins with the prefix. The name after it
    // is not checked.
    EXPECT_EQ(caption.rfind("Edit property of : ", 0), 0u) << caption;
    EXPECT_FALSE(positionVisible);
    EXPECT_FALSE(userEnabled);
    EXPECT_FALSE(cardEnabled);
    EXPECT_FALSE(tempEnabled);
    EXPECT_EQ(system.GetName(), "Sy");
    EXPECT_EQ(system.Memory, memory);
    EXPECT_EQ(system.Temporary, temporary);
    EXPECT_FALSE(library.Saved);
}

TEST_F(LibraryEditTest, RenamingAnElementWhoseWindowIsOpenRenamesTheWindow) {
    main.FileNew();
    auto* window = dynamic_cast<TFormLibrary*>(main.ActiveMDIChild());
    ASSERT_NE(window, nullptr);
    model::TLibrary& library = window->Library();
    model::TLibElem& patch = library.Add(model::CreateElemByType(model::etPatch, &library));
    patch.SetName("Old", false);
    patch.OpenEditor();
    testsupport::PumpUntilIdle();
    forms::TCustomForm* patchWindow = main.ActiveMDIChild();
    ASSERT_NE(patchWindow, nullptr);
    ASSERT_NE(patchWindow, window);
    // Before the rename, the patch's own window caption begins with its name followed by a space.
    ASSERT_EQ(patchWindow->Caption().rfind("Old ", 0), 0u) << patchWindow->Caption();

    Rename(patch, "New");
    EXPECT_EQ(patch.GetName(), "New");
    // The rename reaches the open window: its caption now begins with "New ".
    EXPECT_EQ(patchWindow->Caption().rfind("New ", 0), 0u) << patchWindow->Caption();
}

// A new name leaves the patch's parameters as they were: a page open on the patch shows the name
// and keeps what it can undo.
TEST_F(LibraryEditTest, RenamingAPatchKeepsTheUndoOfItsOpenPages) {
    main.FileNew();
    auto* window = dynamic_cast<TFormLibrary*>(main.ActiveMDIChild());
    ASSERT_NE(window, nullptr);
    model::TLibrary& library = window->Library();
    auto& patch = dynamic_cast<model::TPatch&>(
        library.Add(model::CreateElemByType(model::etPatch, &library)));
    patch.SetName("Old", false);
    // Parameter 61 of tone 1 is set to 48 in the data directly, before the page opens on it.
    patch.Tone(1).Data()[61] = 48;
    editors::TFormPitch& page = editors::OpenTonePage<editors::TFormPitch>(patch, 1, main);
    testsupport::PumpUntilIdle();
    // The value is set and the control's end-of-change handler is called directly. The parameter
    // becomes 53, 48 plus 5, and the change can be undone.
    page.CoarseTune.SetValue(5);
    page.CoarseTune.OnEndchange(&page.CoarseTune);
    ASSERT_EQ(patch.Tone(1).GetParam(61), 53);
    ASSERT_TRUE(page.BtnUndo.Enabled());

    Rename(patch, "New");
    ASSERT_EQ(patch.GetName(), "New");
    EXPECT_EQ(page.Caption().rfind("New [Pitch] [Tone 1]", 0), 0u) << page.Caption();
    // After the rename the page's caption carries the new name and its undo is still there.
    EXPECT_TRUE(page.BtnUndo.Enabled());
    Click(page.BtnUndo);
    // Undo restores 48, and the control is back at 0, the value it showed for 48.
    EXPECT_EQ(patch.Tone(1).GetParam(61), 48);
    EXPECT_EQ(page.CoarseTune.Value(), 0);
}

} // namespace

} // namespace app::test
