// The expansion set-up dialog: opened by Settings > Expansion, it shows and stores the boards,
// the PCM card and the data card, saves the settings file, and re-lays the open global windows
// only when the data card changed.

#include "app/form_expansion.h"
#include "app/form_global.h"
#include "app/tests/librarian_fixture.h"
#include "model/elements/global.h"
#include "platform/core/ini_file.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace app::test {

namespace {

namespace pc = platform::core;

// The dialog comes from MakeForm for each test. The librarian fixture provides state.Config, the
// main window and the helpers that open library and global windows.
class FormExpansionTest : public LibrarianTest {
protected:
    // Settings > Expansion; the steps run inside the dialog 100 ms apart, and then OK.
    void WithDialog(std::vector<std::function<void()>> steps) {
        // Step k runs at 100 * k ms and OK is clicked 100 ms after the last step. With one step,
        // it runs at 100 and OK at 200; an empty list clicks OK at 100.
        pc::Millis at = 100;
        for (auto& step : steps) {
            After(at, std::move(step));
            at += 100;
        }
        // BitBtn2 closes with OK; the cancel test clicks BitBtn1 instead and expects mrCancel.
        After(at, [this] { Click(expansion.BitBtn2); });
        // The menu click returns only after the dialog has closed, so callers check the results
        // straight after WithDialog.
        main.SetExpansionItem.Click();
    }
    // Copies the items in order so that a whole list can be compared in one EXPECT_EQ.
    static std::vector<std::string> Items(forms::TComboBox& list) {
        std::vector<std::string> items;
        for (int i = 0; i < list.Items().Count(); ++i)
            items.push_back(list.Items()[i]);
        return items;
    }

    TFormExpansion& expansion = MakeForm<TFormExpansion>();
};

TEST_F(FormExpansionTest, TheListsHoldTheBoardsAndCardsAsTheyAreWritten) {
    // The expected strings keep their trailing spaces, so the padding and spelling of each item
    // must match exactly.
    const std::vector<std::string> boards = {"( None )",
                                             "Pop        ",
                                             "Orchestral     ",
                                             "Piano        ",
                                             "Vintage      ",
                                             "World        ",
                                             "Dance       ",
                                             "Super Sound      ",
                                             "Key S60S70S     ",
                                             "Session ",
                                             "Bass & Drum",
                                             "Techno",
                                             "Hip Hop",
                                             "Vocal",
                                             "Asia",
                                             "Special EFX",
                                             "Orchestral II",
                                             "Country"};
    // All four slots hold the same board list, and each must be a drop-down list, so only listed
    // entries can be picked.
    for (forms::TComboBox* list :
         {&expansion.ExpA, &expansion.ExpB, &expansion.ExpC, &expansion.ExpD}) {
        EXPECT_EQ(Items(*list), boards);
        EXPECT_EQ(list->Style, forms::csDropDownList);
    }
    EXPECT_EQ(Items(expansion.PcmCard),
              (std::vector<std::string>{"( None )", "Piano Selection", "Guitar & Brass",
                                        "Rock Drums", "Gand Piano", "Accordition", "Baroque",
                                        "Orchestral FX", "Country, Blue Grass, Folk"}));
    EXPECT_EQ(expansion.Caption(), "Expansion Setup");
    // The help context and screen-centre position are design-time properties, so they are checked
    // without showing the dialog.
    EXPECT_EQ(expansion.HelpContext, 8);
    EXPECT_EQ(expansion.Position, forms::poScreenCenter);
    EXPECT_EQ(expansion.DataCard.Caption(), " Data Card Installed");
}

TEST_F(FormExpansionTest, OkStoresTheChoicesAndSavesTheSettingsFile) {
    // Stored values are set before opening, and the recorded indexes {0, 3, 0, 0, 8} prove the
    // dialog shows them.
    state.Config.ExpB = 3;
    state.Config.PCMCard = 8;
    std::vector<int> shown;
    WithDialog({[&] {
        for (forms::TComboBox* list : {&expansion.ExpA, &expansion.ExpB, &expansion.ExpC,
                                       &expansion.ExpD, &expansion.PcmCard})
            shown.push_back(list->ItemIndex());
        EXPECT_TRUE(testsupport::SaveWindowPng(expansion.Handle(), Png("expansion.png")));
        // Indexes 17, 9 and 4 all differ from what was shown, and the data card starts off, so
        // every stored result shows that OK copied the new choice.
        expansion.ExpA.SetItemIndex(17);
        expansion.ExpD.SetItemIndex(9);
        expansion.PcmCard.SetItemIndex(4);
        Click(expansion.DataCard);
    }});
    EXPECT_EQ(shown, (std::vector<int>{0, 3, 0, 0, 8}));
    EXPECT_EQ(expansion.ModalResult(), forms::mrOk);
    const model::TConfig& c = state.Config;
    // ExpB and ExpC were not touched in the dialog, so they keep 3 and 0.
    EXPECT_EQ((std::vector<int>{c.ExpA, c.ExpB, c.ExpC, c.ExpD, c.PCMCard}),
              (std::vector<int>{17, 3, 0, 9, 4}));
    EXPECT_TRUE(c.DataCardInstalled);
    // The file is read back from disk. The default of -1 makes a missing key fail instead of
    // matching a real value, and the card is stored as 1.
    const pc::TIniFile ini(model::SettingsFileName);
    EXPECT_EQ(ini.ReadInteger("Expansion", "ExpA", -1), 17);
    EXPECT_EQ(ini.ReadInteger("Expansion", "ExpD", -1), 9);
    EXPECT_EQ(ini.ReadInteger("Expansion", "PCMCard", -1), 4);
    EXPECT_EQ(ini.ReadInteger("Data Card", "Installed", -1), 1);
}

TEST_F(FormExpansionTest, TogglingTheDataCardReLaysOpenGlobalWindowsAndTheListsAloneDoNot) {
    // Two global windows are opened, so the re-layout is shown to reach each open window and not
    // only one.
    TFormLibrary& library = OpenLibrary({{model::etGlobal, "Studio"}, {model::etGlobal, "Live"}});
    std::vector<TFormGlobal*> windows;
    for (int i = 0; i < 2; ++i)
        windows.push_back(&OpenWindow<TFormGlobal>(library.Library().Elem(i), 450, 100 * i));
    const auto rows = [&] {
        std::vector<int> counts;
        for (TFormGlobal* window : windows)
            counts.push_back(window->DrawGrid.RowCount());
        return counts;
    };
    // Without a data card each grid has 4 rows; the first window's height is kept to compare after
    // later re-layouts.
    ASSERT_EQ(rows(), (std::vector<int>{4, 4}));
    const int fourRowHeight = windows[0]->Height();

    // Turning the card on grows each grid from 4 to 7 rows, and the window grows with it.
    WithDialog({[&] { Click(expansion.DataCard); }});
    EXPECT_EQ(rows(), (std::vector<int>{7, 7}));
    EXPECT_GT(windows[0]->Height(), fourRowHeight);

    // The setting alone, with the dialog not telling: the windows stay as they were laid.
    state.Config.DataCardInstalled = false;
    // The config now says false, so the dialog opens unchecked and closes unchanged. From the
    // dialog's side the card did not change: only ExpC is stored, and the grids stay at 7 rows.
    WithDialog({[&] { expansion.ExpC.SetItemIndex(2); }});
    EXPECT_EQ(rows(), (std::vector<int>{7, 7}));
    EXPECT_EQ(state.Config.ExpC, 2);

    // From false, this click turns the card on and the next turns it off. After that second change
    // the grids are back to 4 rows and the first window is back to its first height.
    WithDialog({[&] { Click(expansion.DataCard); }});
    EXPECT_TRUE(state.Config.DataCardInstalled);
    WithDialog({[&] { Click(expansion.DataCard); }});
    EXPECT_FALSE(state.Config.DataCardInstalled);
    EXPECT_EQ(rows(), (std::vector<int>{4, 4}));
    EXPECT_EQ(windows[0]->Height(), fourRowHeight);
}

TEST_F(FormExpansionTest, CancelLeavesTheSettingsTheFileAndTheGlobalWindowsAsTheyWere) {
    // One open window is enough to show that Cancel does not re-lay it, even though the data card
    // was clicked.
    TFormLibrary& library = OpenLibrary({{model::etGlobal, "Studio"}});
    TFormGlobal& window = OpenWindow<TFormGlobal>(library.Library().Elem(0), 450, 0);
    ASSERT_EQ(window.DrawGrid.RowCount(), 4);
    state.Config.ExpB = 3;
    state.Config.PCMCard = 8;
    // The file is read fresh on each call with -1 for a missing key, so comparing before with
    // after holds whether or not the file has the keys.
    const auto fileValues = [] {
        const pc::TIniFile ini(model::SettingsFileName);
        return std::vector<int>{ini.ReadInteger("Expansion", "ExpA", -1),
                                ini.ReadInteger("Expansion", "ExpB", -1),
                                ini.ReadInteger("Expansion", "PCMCard", -1),
                                ini.ReadInteger("Data Card", "Installed", -1)};
    };
    const std::vector<int> fileBefore = fileValues();

    // Every control is changed, then Cancel is clicked 100 ms later. WithDialog is not used here
    // because it would finish with OK.
    After(100, [&] {
        expansion.ExpA.SetItemIndex(17);
        expansion.ExpB.SetItemIndex(1);
        expansion.PcmCard.SetItemIndex(4);
        Click(expansion.DataCard);
    });
    After(200, [&] { Click(expansion.BitBtn1); });
    main.SetExpansionItem.Click();

    EXPECT_EQ(expansion.ModalResult(), forms::mrCancel);
    const model::TConfig& c = state.Config;
    // After Cancel each stored value is what was set before opening, and the data card stays off.
    EXPECT_EQ((std::vector<int>{c.ExpA, c.ExpB, c.ExpC, c.ExpD, c.PCMCard}),
              (std::vector<int>{0, 3, 0, 0, 8}));
    EXPECT_FALSE(c.DataCardInstalled);
    EXPECT_EQ(fileValues(), fileBefore);
    EXPECT_EQ(window.DrawGrid.RowCount(), 4);

    // Shown again, the dialog shows the settings, not what was cancelled.
    std::vector<int> shown;
    bool checked = true;
    // Opening again loads the stored settings into the lists and the check box, so none of the
    // cancelled choices show.
    WithDialog({[&] {
        for (forms::TComboBox* list : {&expansion.ExpA, &expansion.ExpB, &expansion.ExpC,
                                       &expansion.ExpD, &expansion.PcmCard})
            shown.push_back(list->ItemIndex());
        checked = expansion.DataCard.Checked();
    }});
    EXPECT_EQ(shown, (std::vector<int>{0, 3, 0, 0, 8}));
    EXPECT_FALSE(checked);
}

TEST_F(FormExpansionTest, EachListIsLabelledWithItsSlot) {
    // Labels are matched to their slots only by caption text; where they sit on the dialog is not
    // checked.
    const std::vector<std::pair<forms::TLabel*, const char*>> labels = {
        {&expansion.Label1, "Expansion A"},
        {&expansion.Label2, "Expansion B"},
        {&expansion.Label3, "Expansion C"},
        {&expansion.Label4, "Expansion D"},
        {&expansion.Label5, "PCM Card"}};
    for (const auto& [label, text] : labels)
        EXPECT_EQ(label->Caption(), text);
}

} // namespace

} // namespace app::test
