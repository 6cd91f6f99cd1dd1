/*
 * Tests TcxEditUnits, whose lifetime brackets the edit framework's start-up and end. While an
 * instance lives, the editors' string groups are registered, the special-folder table is filled
 * from the XDG user-dirs file under a per-test HOME, the misspelling redraw message is registered,
 * and a default edit style controller and mouse-wheel cursor are installed. Destroying the
 * instance undoes the groups, the folder table and the default controller, but a nested instance's
 * end leaves the outer one's work standing. The editor registration table is checked row by row,
 * as is the registration of property classes under their localised descriptions.
 */
#include "toolkit/edit/edit_units.h"

#include "toolkit/edit/cx_container_style.h"
#include "toolkit/edit/cx_edit_style.h"
#include "toolkit/edit/data_strings.h"
#include "toolkit/edit/editor_registrations.h"
#include "toolkit/edit/editor_strings.h"
#include "toolkit/edit/ext_edit_strings.h"
#include "toolkit/edit/filter_control_strings.h"
#include "toolkit/edit/filter_strings.h"
#include "toolkit/edit/library_strings.h"
#include "toolkit/edit/shell_folders.h"

#include "platform/core/folders.h"
#include "platform/core/text.h"
#include "platform/forms/screen.h"
#include "platform/win/messages.h"
#include "testsupport/qt_test_environment.h"
#include "testsupport/temp_folder.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace toolkit::edit {
namespace {

using toolkit::base::cxGetResourceString;
using toolkit::base::dxResourceStringsRepository;

// Kept only for the side effect of registering a QApplication-based environment.
[[maybe_unused]] const auto* QtEnvironment =
    testsupport::AddQtTestEnvironment<QApplication>("toolkit_edit_tests");

// The program's start-up with a home folder of the test's own, whose user-dirs file names the
// desktop and the documents.
class EditUnits : public testing::Test {
protected:
    // Writes a user-dirs file naming Desk and Docs under $HOME; XDG_CONFIG_HOME is unset below, so
    // this file under $HOME/.config is the one read.
    void SetUp() override {
        ASSERT_FALSE(Home.Path().empty());
        ASSERT_TRUE(platform::core::ForceDirectories(Home.PathOf(".config")));
        ASSERT_TRUE(platform::core::ForceDirectories(Home.PathOf("Desk")));
        ASSERT_TRUE(platform::core::ForceDirectories(Home.PathOf("Docs")));
        std::ofstream(Home.PathOf(".config/user-dirs.dirs"))
            << "XDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n";
    }

    testsupport::TempFolder Home{"edit_units_"};
    // Declared after Home because it reads Home.Path() during construction, and members are built
    // in declaration order.
    testsupport::EnvironmentOverride HomeVariable{"HOME", Home.Path()};
    testsupport::EnvironmentOverride ConfigVariable{"XDG_CONFIG_HOME", std::nullopt};
};

TEST_F(EditUnits, EveryStringIdResolvesAfterStartUpAndNoneAfterTheEnd) {
    const char* const Groups[] = {cxFilterStringsGroup,  cxFilterControlStringsGroup,
                                  cxDataStringsGroup,    cxEditorStringsGroup,
                                  cxLibraryStringsGroup, cxExtEditStringsGroup};
    auto& Repository = dxResourceStringsRepository();
    std::set<std::string> Names;
    std::vector<const toolkit::base::TResStringRec*> Records;
    {
        TcxEditUnits Units;
        for (const char* Group : Groups) {
            const int Index = Repository.IndexOf(Group);
            ASSERT_NE(Index, -1) << Group;
            const auto& Product = Repository.Items(Index);
            for (int I = 0; I < Product.Count(); ++I) {
                // insert reports false for a name already seen in any group, which flags a
                // duplicate.
                EXPECT_TRUE(Names.insert(Product.Names(I)).second)
                    << Product.Names(I) << " is registered twice";
                Records.push_back(Product.Values(I));
                // Resolvable: a replacement by this name reaches the text through its record.
                Repository.SetReplacement(Product.Names(I), "<" + Product.Names(I) + ">");
                EXPECT_EQ(cxGetResourceString(*Product.Values(I)), "<" + Product.Names(I) + ">");
            }
        }
        // 260 distinct names across the six groups.
        EXPECT_EQ(Names.size(), 50u + 33u + 12u + 102u + 23u + 40u);
    }
    // After the end, each group is gone and each record yields its built-in Text even though the
    // replacements are still set; clearing them afterwards keeps this shared repository clean for
    // later tests.
    for (const char* Group : Groups)
        EXPECT_EQ(Repository.IndexOf(Group), -1) << Group;
    for (const auto* Record : Records)
        EXPECT_EQ(cxGetResourceString(*Record), Record->Text) << "built-in text again";
    Repository.ClearReplacements();
}

TEST_F(EditUnits, StartUpFillsTheSpecialFoldersAndRegistersTheRedrawMessage) {
    {
        TcxEditUnits Units;
        const auto& Table = cxShellSpecialFolderInfoTable();
        // The display name is the last part of the path in the user-dirs file; the upper path is
        // the full path in upper case.
        EXPECT_EQ(Table[CSIDL_DESKTOP].DisplayName, "Desk");
        EXPECT_EQ(Table[CSIDL_PERSONAL].DisplayName, "Docs");
        EXPECT_EQ(Table[CSIDL_PERSONAL].UpperPath, platform::core::UpperCase(Home.PathOf("Docs")));
        EXPECT_EQ(Table[CSIDL_MYMUSIC].DisplayName, "") << "an unknown folder";
        // Registering the same name again returns the same id, so equality shows the framework
        // registered under this name; registered messages lie at 0xC000 and above.
        EXPECT_EQ(cxRedrawMisspellsMessage(),
                  platform::win::RegisterWindowMessage("WM_REDRAWMISSPELLS"));
        EXPECT_GE(cxRedrawMisspellsMessage(), 0xC000u);
    }
    // The end clears the folder table again.
    EXPECT_EQ(cxShellSpecialFolderInfoTable()[CSIDL_DESKTOP].DisplayName, "");
}

// A plain container's style (a popup window's, say) takes what it does not assign from the
// editors' default style controller while the framework is started, and from none after the end.
TEST_F(EditUnits, TheEditorsDefaultStyleControllerIsEveryContainersDefault) {
    {
        TcxEditUnits Units;
        TcxEditStyleController* Default = GetDefaultEditStyleController();
        ASSERT_NE(Default, nullptr);
        EXPECT_EQ(GetDefaultStyleControllerInstance(), Default);
        Default->Style().SetColor(0x123456);
        // With no controller given, the plain style reads its colour from the default controller.
        TcxContainerStyle Plain(nullptr, cssNormal, nullptr, false);
        EXPECT_EQ(Plain.GetColor(), 0x123456);
    }
    EXPECT_EQ(GetDefaultStyleControllerInstance(), nullptr);
    EXPECT_EQ(GetDefaultEditStyleController(), nullptr);
}

// An edit style in direct mode reads only its own values: the default controller, which every
// container takes while the framework runs, is not its controller.
TEST_F(EditUnits, ADirectModeEditStyleTakesNoDefaultController) {
    TcxEditUnits Units;
    ASSERT_NE(GetDefaultStyleControllerInstance(), nullptr);
    TcxEditStyle Direct(nullptr, cssNormal, nullptr, true);
    EXPECT_EQ(Direct.StyleController(), nullptr);
}

// A second start-up inside the first (a test inside the program) changes nothing, and its end
// leaves the first one's work standing: the texts, the default style controller, the cursor.
TEST_F(EditUnits, OnlyTheLastEndUndoesTheStartUp) {
    auto& Repository = dxResourceStringsRepository();
    TcxEditUnits Outer;
    TcxEditStyleController* Default = GetDefaultEditStyleController();
    ASSERT_NE(Default, nullptr);
    const platform::win::HCURSOR Cursor = platform::forms::Screen().Cursors(crcxEditMouseWheel);
    // Differing from cursor 0 shows that start-up installed a cursor of its own.
    EXPECT_NE(Cursor, platform::forms::Screen().Cursors(0));
    {
        TcxEditUnits Inner;
        EXPECT_EQ(GetDefaultEditStyleController(), Default);
    }
    // The inner end did not unregister these groups.
    EXPECT_NE(Repository.IndexOf(cxEditorStringsGroup), -1);
    EXPECT_NE(Repository.IndexOf(cxLibraryStringsGroup), -1);
    EXPECT_EQ(GetDefaultEditStyleController(), Default);
    EXPECT_EQ(GetDefaultStyleControllerInstance(), Default);
    EXPECT_EQ(platform::forms::Screen().Cursors(crcxEditMouseWheel), Cursor);
}

TEST(EditorRegistrations, EachRowNamesItsEditorsDescription) {
    struct Row {
        const char* PropertiesClass;
        const char* ShortName;
        const char* FilterHelper;
    };
    // Each description must begin with its short name and "|"; a null filter helper means the
    // editor has none, compared as an empty string.
    const Row Rows[] = {
        {"TcxTextEditProperties", "TextEdit", "TcxFilterTextEditHelper"},
        {"TcxMaskEditProperties", "MaskEdit", "TcxFilterMaskEditHelper"},
        {"TcxComboBoxProperties", "ComboBox", "TcxFilterComboBoxHelper"},
        {"TcxPopupEditProperties", "PopupEdit", nullptr},
        {"TcxSpinEditProperties", "SpinEdit", "TcxFilterSpinEditHelper"},
        {"TcxCheckBoxProperties", "CheckBox", "TcxFilterCheckBoxHelper"},
    };
    // The rows must cover the whole table, so adding a registration requires a new row here.
    ASSERT_EQ(std::size(Rows), cxEditorRegistrations.size());
    for (const Row& R : Rows) {
        const TcxEditorRegistration* Found = cxFindEditorRegistration(R.PropertiesClass);
        ASSERT_NE(Found, nullptr) << R.PropertiesClass;
        EXPECT_TRUE(
            cxGetResourceString(*Found->Description).starts_with(R.ShortName + std::string("|")))
            << R.PropertiesClass;
        EXPECT_EQ(Found->FilterHelperClassName ? std::string(Found->FilterHelperClassName) : "",
                  R.FilterHelper ? std::string(R.FilterHelper) : "");
    }
    // The abstract base properties class has no row.
    EXPECT_EQ(cxFindEditorRegistration("TcxCustomEditProperties"), nullptr);
}

TEST(EditorRegistrations, AClassIsRegisteredUnderItsRowsCurrentDescription) {
    // Static, so the address the registry keeps stays valid for the Items check.
    static const platform::core::TClass SpinProperties("TcxSpinEditProperties", nullptr);
    static const platform::core::TClass Stranger("TcxStrangerProperties", nullptr);
    toolkit::base::TcxRegisteredClasses Registry;
    // Registers the editor strings, so the replacement below changes the spin row's description,
    // whose part before "|" becomes "Drehfeld".
    InitializeEditorStrings();
    dxResourceStringsRepository().SetReplacement("scxSEditRepositorySpinItem",
                                                 "Drehfeld|Ein Drehfeld");
    EXPECT_TRUE(cxRegisterEditProperties(Registry, SpinProperties));
    // A class with no row is refused and not added, leaving one entry.
    EXPECT_FALSE(cxRegisterEditProperties(Registry, Stranger));
    ASSERT_EQ(Registry.Count(), 1);
    EXPECT_EQ(Registry.Items(0), &SpinProperties);
    EXPECT_EQ(Registry.Descriptions(0), "Drehfeld");
    dxResourceStringsRepository().ClearReplacements();
    FinalizeEditorStrings();
}

} // namespace
} // namespace toolkit::edit
