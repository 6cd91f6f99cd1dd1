#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_design_copy.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_storage.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"

#include "platform/core/loading_bracket.h"
#include "platform/core/mem_ini_file.h"
#include "platform/core/message_loop.h"
#include "platform/core/registry.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/forms.h"
#include "platform/forms/graphics.h"
#include "platform/forms/screen.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;

// The design: a sub-item with two buttons and two bars, "Tools" with three links. Built by the
// routine a copy runs again.
void BuildDesign(pf::TForm& Form) {
    TdxBarManager& Manager = Form.Own<TdxBarManager>();
    Manager.Name = "Bars";
    Manager.SetStyle(bmsOffice11);
    const char* Names[] = {"NewItem", "OpenItem", "SaveItem"};
    std::vector<TdxBarButton*> Buttons;
    for (const char* Name : Names) {
        TdxBarButton& Button = Form.Own<TdxBarButton>();
        Button.Name = Name;
        Button.SetCaption(Name);
        Manager.AddItem(&Button);
        Buttons.push_back(&Button);
    }
    TdxBarSubItem& File = Form.Own<TdxBarSubItem>();
    File.Name = "FileMenu";
    File.SetCaption("&File");
    Manager.AddItem(&File);
    File.ItemLinks().Add(Buttons[0]);
    File.ItemLinks().Add(Buttons[1]);
    TdxBar& Menu = *Manager.Bars()->Add();
    Menu.SetCaption("Menu");
    Menu.ItemLinks().Add(&File);
    TdxBar& Tools = *Manager.Bars()->Add();
    Tools.SetCaption("Tools");
    for (TdxBarButton* Button : Buttons)
        Tools.ItemLinks().Add(Button);
    Tools.ItemLinks().Items(2)->SetBeginGroup(true);
    Tools.SetDockingStyle(dsTop);
    Tools.SetRow(1);
}

class BarStorageTest : public ::testing::Test {
protected:
    BarStorageTest()
        : Folder("quintaron-bar-storage-"), Env("QUINTARON_CONFIG_DIR", Folder.Path()),
          FRoot(std::make_unique<pc::TComponent>(nullptr)) {}
    ~BarStorageTest() override {
        FRoot.reset();
        pc::ProcessMessages();
    }
    // A form with the design loaded, as the program makes it.
    TdxBarManager& NewDesignedForm(const std::string& FormName = "MainForm") {
        pf::TForm& Form = FRoot->Own<pf::TForm>();
        Form.Name = FormName;
        pc::TLoadingBracket Bracket;
        BuildDesign(Form);
        Bracket.End();
        TdxBarManager* Manager = FindManagerCopy(Form, "Bars");
        Manager->DesignRoutine = BuildDesign;
        return *Manager;
    }
    std::string IniPath() const { return Folder.Path() + "/layout.ini"; }
    static std::vector<std::string> LinkNames(const TdxBarItemLinks& Links) {
        std::vector<std::string> Names;
        for (int I = 0; I < Links.Count(); ++I)
            Names.push_back(Links.Items(I)->Item()->Caption());
        return Names;
    }
    // Changes a person makes: a caption and width on a link, a link gone, a bar moved and one
    // added.
    static void Customise(TdxBarManager& Manager) {
        TdxBar& Tools = *Manager.Bars()->Items(1);
        Tools.ItemLinks().Delete(0);
        Tools.ItemLinks().Items(0)->SetUserCaption("Open it");
        Tools.ItemLinks().Items(1)->SetUserWidth(77);
        Tools.SetDockingStyle(dsLeft);
        Tools.SetFloatClientWidth(140);
        Manager.SetShowShortCutInHint(true);
        Manager.SetMenuAnimations(maFade);
        TdxBar& Mine = *Manager.Bars()->Add();
        Mine.SetCaption("Mine");
        Mine.ItemLinks().Add(Manager.GetItemByName("SaveItem"));
        auto* File = dynamic_cast<TdxBarSubItem*>(Manager.GetItemByName("FileMenu"));
        File->ItemLinks().Delete(1);
    }
    static void ExpectCustomised(TdxBarManager& Manager) {
        ASSERT_EQ(Manager.Bars()->Count(), 3);
        TdxBar& Tools = *Manager.Bars()->Items(1);
        EXPECT_EQ(LinkNames(Tools.ItemLinks()), (std::vector<std::string>{"OpenItem", "SaveItem"}));
        EXPECT_EQ(Tools.ItemLinks().Items(0)->UserCaption(), "Open it");
        EXPECT_EQ(Tools.ItemLinks().Items(1)->UserWidth(), 77);
        EXPECT_TRUE(Tools.ItemLinks().Items(1)->BeginGroup());
        EXPECT_EQ(Tools.DockingStyle(), dsLeft);
        EXPECT_EQ(Tools.FloatClientWidth(), 140);
        EXPECT_EQ(Manager.Bars()->Items(2)->Caption(), "Mine");
        EXPECT_EQ(LinkNames(Manager.Bars()->Items(2)->ItemLinks()),
                  (std::vector<std::string>{"SaveItem"}));
        EXPECT_TRUE(Manager.ShowShortCutInHint());
        EXPECT_EQ(Manager.MenuAnimations(), maFade);
        auto* File = dynamic_cast<TdxBarSubItem*>(Manager.GetItemByName("FileMenu"));
        EXPECT_EQ(LinkNames(File->ItemLinks()), (std::vector<std::string>{"NewItem"}));
    }

    TdxBarUnit Unit;
    testsupport::TempFolder Folder;
    testsupport::EnvironmentOverride Env;
    std::unique_ptr<pc::TComponent> FRoot;
};

TEST_F(BarStorageTest, ALayoutRoundTripsThroughTheSettingsFile) {
    TdxBarManager& First = NewDesignedForm();
    Customise(First);
    First.SaveToIniFile(IniPath());
    pc::TMemIniFile Ini(IniPath());
    EXPECT_EQ(Ini.ReadInteger("MainForm.Bars.Main", "BarCount", 0), 3);
    EXPECT_EQ(Ini.ReadString("MainForm.Bars.Bar1.ItemLink0", "ItemName", ""), "OpenItem");
    EXPECT_EQ(Ini.ReadInteger("MainForm.Bars.Bar1.ItemLink0", "UserDefine", 0), 1);

    TdxBarManager& Second = NewDesignedForm("MainForm");
    Second.LoadFromIniFile(IniPath());
    ExpectCustomised(Second);
}

TEST_F(BarStorageTest, ALayoutRoundTripsThroughTheRegistryStandIn) {
    TdxBarManager& First = NewDesignedForm();
    Customise(First);
    First.SaveToRegistry("Software\\Test\\Bars\\");
    {
        pc::TRegistry Registry;
        ASSERT_TRUE(Registry.OpenKey("\\Software\\Test\\Bars\\Bar1\\ItemLink0", false));
        EXPECT_EQ(Registry.ReadString("ItemName"), "OpenItem");
        EXPECT_EQ(Registry.ReadBinaryData("UserDefine"), std::vector<std::uint8_t>{1});
    }
    TdxBarManager& Second = NewDesignedForm("Other");
    Second.LoadFromRegistry("\\Software\\Test\\Bars");
    ExpectCustomised(Second);
}

// A glyph the user gave a link comes back from either store with its pixels, and the link
// knows it for the user's own: the flag is stored with the glyph.
TEST_F(BarStorageTest, AUserGlyphRoundTripsThroughTheRegistryAndTheSettingsFile) {
    pf::TBitmap Glyph;
    Glyph.SetSize(5, 3);
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 5; ++X)
            platform::gdi::SetPixelV(Glyph.Canvas().Handle(), X, Y,
                                     platform::gdi::RGB(40 * X, 80 * Y, 200));
    const auto Pixels = [](const pf::TBitmap& B) {
        std::vector<platform::gdi::COLORREF> Result;
        for (int Y = 0; Y < B.Height(); ++Y)
            for (int X = 0; X < B.Width(); ++X)
                Result.push_back(
                    platform::gdi::GetPixel(const_cast<pf::TBitmap&>(B).Canvas().Handle(), X, Y));
        return Result;
    };
    struct Case {
        const char* Name;
        std::function<void(TdxBarManager&)> Save, Load;
    };
    const std::string Ini = IniPath();
    const Case Cases[] = {
        {"registry", [](TdxBarManager& M) { M.SaveToRegistry("Software\\Test\\Glyphs"); },
         [](TdxBarManager& M) { M.LoadFromRegistry("\\Software\\Test\\Glyphs"); }},
        {"settings file", [&Ini](TdxBarManager& M) { M.SaveToIniFile(Ini); },
         [&Ini](TdxBarManager& M) { M.LoadFromIniFile(Ini); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TdxBarManager& First = NewDesignedForm();
        First.Bars()->Items(1)->ItemLinks().Items(1)->SetUserGlyph(Glyph);
        C.Save(First);

        TdxBarManager& Second = NewDesignedForm();
        C.Load(Second);
        TdxBarItemLink& Loaded = *Second.Bars()->Items(1)->ItemLinks().Items(1);
        EXPECT_TRUE(Loaded.UserDefine() & dxUserDefineBit(udGlyph));
        ASSERT_NE(Loaded.GetGlyph(), nullptr);
        EXPECT_NE(Loaded.GetGlyph(), &Loaded.Item()->Glyph());
        EXPECT_EQ(Loaded.GetGlyph()->Width(), 5);
        EXPECT_EQ(Loaded.GetGlyph()->Height(), 3);
        EXPECT_EQ(Pixels(*Loaded.GetGlyph()), Pixels(Glyph));
        // The links beside it keep their items' glyphs.
        TdxBarItemLink& Plain = *Second.Bars()->Items(1)->ItemLinks().Items(0);
        EXPECT_FALSE(Plain.UserDefine() & dxUserDefineBit(udGlyph));
        EXPECT_EQ(Plain.GetGlyph(), &Plain.Item()->Glyph());
    }
    // The settings file holds the whole set, the glyph's flag with it.
    EXPECT_EQ(pc::TMemIniFile(Ini).ReadInteger("MainForm.Bars.Bar1.ItemLink1", "UserDefine", 0),
              dxUserDefineBit(udGlyph));
}

// A link told to show a glyph of its own that has none (as a form stream may say) shows none
// after a reload too, rather than falling back to its item's.
TEST_F(BarStorageTest, ALinkWithAnEmptyGlyphOfItsOwnKeepsItThroughTheSettingsFile) {
    TdxBarManager& First = NewDesignedForm();
    First.Bars()->Items(1)->ItemLinks().Items(1)->SetUserDefine(dxUserDefineBit(udGlyph));
    First.SaveToIniFile(IniPath());
    TdxBarManager& Second = NewDesignedForm();
    Second.LoadFromIniFile(IniPath());
    TdxBarItemLink& Loaded = *Second.Bars()->Items(1)->ItemLinks().Items(1);
    EXPECT_TRUE(Loaded.UserDefine() & dxUserDefineBit(udGlyph));
    EXPECT_TRUE(Loaded.GetGlyph() == nullptr || Loaded.GetGlyph()->Empty());
}

// A settings file whose glyph is missing or damaged names a picture it cannot give: the link
// shows its item's glyph, and the rest of its values still load.
TEST_F(BarStorageTest, AMissingOrDamagedGlyphInTheSettingsFileLeavesTheItemsGlyph) {
    struct Case {
        const char* Name;
        const char* Glyph; // nullptr: no value
    };
    const Case Cases[] = {
        {"no glyph value", nullptr},
        {"an odd number of digits", "424"},
        {"no hexadecimal digits", "XYZW"},
        {"no bitmap", "00112233"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TdxBarManager& First = NewDesignedForm();
        First.Bars()->Items(1)->ItemLinks().Items(1)->SetUserCaption("Mine");
        First.SaveToIniFile(IniPath());
        {
            pc::TMemIniFile Ini(IniPath());
            const char* Link = "MainForm.Bars.Bar1.ItemLink1";
            Ini.WriteInteger(Link, "UserDefine",
                             dxUserDefineBit(udCaption) | dxUserDefineBit(udGlyph));
            if (C.Glyph) Ini.WriteString(Link, "UserGlyph", C.Glyph);
            Ini.UpdateFile();
        }
        TdxBarManager& Second = NewDesignedForm();
        Second.LoadFromIniFile(IniPath());
        TdxBarItemLink& Loaded = *Second.Bars()->Items(1)->ItemLinks().Items(1);
        EXPECT_FALSE(Loaded.UserDefine() & dxUserDefineBit(udGlyph));
        EXPECT_EQ(Loaded.GetGlyph(), &Loaded.Item()->Glyph());
        EXPECT_EQ(Loaded.GetCaption(), "Mine");
    }
}

// A component that a named holder on the manager's form owns is named from the form down, and
// that name finds it again (here it is no dock site, which reading the name refuses).
TEST_F(BarStorageTest, AComponentHeldInsideTheFormIsNamedFromTheFormAndFoundByThatName) {
    TdxBarManager& Manager = NewDesignedForm();
    pc::TComponent& Form = *Manager.Form();
    pc::TComponent& Holder = Form.Own<pc::TComponent>();
    Holder.Name = "Holder";
    pc::TComponent& Held = Holder.Own<pc::TComponent>();
    Held.Name = "Site";
    pc::TComponent& Direct = Form.Own<pc::TComponent>();
    Direct.Name = "Direct";
    EXPECT_EQ(GetComponentNamePath(&Direct, &Form), "Direct");
    EXPECT_EQ(GetComponentNamePath(&Held, &Form), "MainForm.Holder.Site");
    EXPECT_THROW(FindDockControlByPath(Manager, GetComponentNamePath(&Held, &Form)), pc::Exception);
    EXPECT_EQ(FindDockControlByPath(Manager, "MainForm.Holder.Gone"), nullptr);
}

// The personalised-menu options and the usage data are kept only outside the standard style,
// and read only there; saving erases the manager's own sections and nobody else's.
TEST_F(BarStorageTest, TheStandardStyleKeepsNoUsageDataAndOtherManagersSectionsStay) {
    const char* Main = "MainForm.Bars.Main";
    const char* MenuLink = "MainForm.Bars.SubItem_FileMenu.ItemLink0";
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsOffice11}) {
        SCOPED_TRACE(Style);
        const bool Kept = Style != bmsStandard;
        {
            pc::TMemIniFile Ini(IniPath());
            Ini.WriteString("Other.Bars.Main", "BarCount", "7");
            Ini.WriteString("MainForm.Bars.Bar9", "Row", "0");
            Ini.UpdateFile();
        }
        TdxBarManager& First = NewDesignedForm();
        First.SetStyle(Style);
        First.SaveToIniFile(IniPath());
        {
            pc::TMemIniFile Ini(IniPath());
            EXPECT_EQ(Ini.ReadString("Other.Bars.Main", "BarCount", ""), "7");
            EXPECT_FALSE(Ini.SectionExists("MainForm.Bars.Bar9"));
            EXPECT_TRUE(Ini.ValueExists(Main, "LargeIcons"));
            EXPECT_EQ(Ini.ValueExists(Main, "MenusShowRecentItemsFirst"), Kept);
            EXPECT_EQ(Ini.ValueExists(Main, "ShowFullMenusAfterDelay"), Kept);
            EXPECT_TRUE(Ini.ValueExists(MenuLink, "ItemName"));
            EXPECT_EQ(Ini.ValueExists(MenuLink, "UseCount"), Kept);
            EXPECT_EQ(Ini.ValueExists(MenuLink, "RecentIndex"), Kept);
            Ini.WriteString(Main, "MenusShowRecentItemsFirst", "0");
            Ini.WriteString(Main, "ShowFullMenusAfterDelay", "0");
            Ini.WriteString(MenuLink, "UseCount", "9");
            Ini.WriteString(MenuLink, "RecentIndex", "0");
            // A width below the link's least is read as that least.
            Ini.WriteString("MainForm.Bars.Bar1.ItemLink0", "UserDefine", "8");
            Ini.WriteString("MainForm.Bars.Bar1.ItemLink0", "UserWidth", "5");
            Ini.UpdateFile();
        }
        TdxBarManager& Second = NewDesignedForm();
        Second.SetStyle(Style);
        Second.LoadFromIniFile(IniPath());
        EXPECT_EQ(Second.MenusShowRecentItemsFirst(), !Kept);
        EXPECT_EQ(Second.ShowFullMenusAfterDelay(), !Kept);
        auto* File = dynamic_cast<TdxBarSubItem*>(Second.GetItemByName("FileMenu"));
        EXPECT_EQ(File->ItemLinks().Items(0)->UseCount == 9, Kept);
        EXPECT_EQ(Second.Bars()->Items(1)->ItemLinks().Items(0)->UserWidth(), 20);
    }
}

TEST_F(BarStorageTest, AManagerLoadsItsStoredLayoutWhenItFinishesLoading) {
    TdxBarManager& First = NewDesignedForm();
    Customise(First);
    First.SaveToIniFile(IniPath());
    pf::TForm& Form = FRoot->Own<pf::TForm>();
    Form.Name = "MainForm";
    pc::TLoadingBracket Bracket;
    BuildDesign(Form);
    TdxBarManager* Second = FindManagerCopy(Form, "Bars");
    Second->StoreInIniFile = true;
    Second->IniFileName = IniPath();
    Bracket.End();
    ExpectCustomised(*Second);
}

TEST_F(BarStorageTest, CorruptInputLoadsWithoutACrashInBoundedTime) {
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
    };
    const Case Cases[] = {
        {"set byte 255", "MainForm.Bars.Bar1.ItemLink0", "UserDefine", "255"},
        {"docking style 9", "MainForm.Bars.Bar1", "DockingStyle", "9"},
        {"docked docking style 9", "MainForm.Bars.Bar1", "DockedDockingStyle", "9"},
        {"recent index -5", "MainForm.Bars.Bar1.ItemLink0", "RecentIndex", "-5"},
        {"bar count 10^9", "MainForm.Bars.Main", "BarCount", "1000000000"},
        {"link count 10^9", "MainForm.Bars.Bar1", "ItemLinkCount", "1000000000"},
        {"row 10^9", "MainForm.Bars.Bar1", "Row", "1000000000"},
        {"width -7", "MainForm.Bars.Bar1", "FloatClientWidth", "-7"},
        {"animations 77", "MainForm.Bars.Main", "MenuAnimations", "77"},
        {"paint style 200", "MainForm.Bars.Bar1.ItemLink0", "UserPaintStyle", "200"},
        {"dock site of another class", "MainForm.Bars.Bar1", "DockControl", "Bars"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.name);
        TdxBarManager& First = NewDesignedForm();
        First.SaveToIniFile(IniPath());
        {
            pc::TMemIniFile Ini(IniPath());
            Ini.WriteString(C.section, C.key, C.value);
            Ini.WriteString("MainForm.Bars.Bar1.ItemLink0", "UserPaintStyle", "1");
            Ini.UpdateFile();
        }
        TdxBarManager& Second = NewDesignedForm();
        const auto Start = std::chrono::steady_clock::now();
        Second.LoadFromIniFile(IniPath());
        EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(5));
        ASSERT_EQ(Second.Bars()->Count(), 2);
        TdxBar& Tools = *Second.Bars()->Items(1);
        EXPECT_LE(Tools.DockingStyle(), dsBottom);
        EXPECT_LE(Tools.DockedDockingStyle, dsBottom);
        EXPECT_LE(Tools.Row(), 2);
        EXPECT_GE(Tools.FloatClientWidth(), 0);
        EXPECT_LE(Second.MenuAnimations(), maFade);
        EXPECT_TRUE(Tools.Visible() || !First.Bars()->Items(1)->Visible());
        for (int I = 0; I < Tools.ItemLinks().Count(); ++I) {
            EXPECT_EQ(Tools.ItemLinks().Items(I)->UserDefine() & ~0x0F, 0);
            EXPECT_LE(Tools.ItemLinks().Items(I)->UserPaintStyle(), psCaptionGlyph);
        }
    }
}

TEST_F(BarStorageTest, AStoredRowIsClampedToTheBarsThatLoad) {
    // The stored count names far more bars than have a section; a hidden bar keeps its row as
    // loaded, so nothing but the clamp stands between the file and the bar.
    struct Case {
        const char* name;
        const char* extraSection; // a bar section written besides the designed two, or nil
        int bars;
    };
    const Case Cases[] = {
        {"only the designed bars", nullptr, 2},
        {"one more bar at index 4", "MainForm.Bars.Bar4", 5},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.name);
        TdxBarManager& First = NewDesignedForm();
        First.Bars()->Items(1)->SetVisible(false);
        First.SaveToIniFile(IniPath());
        {
            pc::TMemIniFile Ini(IniPath());
            Ini.WriteString("MainForm.Bars.Main", "BarCount", "500");
            Ini.WriteString("MainForm.Bars.Bar1", "Row", "1000000000");
            if (C.extraSection) {
                Ini.WriteString(C.extraSection, "Row", "0");
                Ini.WriteString(C.extraSection, "Caption", "Extra");
                Ini.WriteString(C.extraSection, "Visible", "0");
            }
            Ini.UpdateFile();
        }
        TdxBarManager& Second = NewDesignedForm();
        Second.LoadFromIniFile(IniPath());
        ASSERT_EQ(Second.Bars()->Count(), C.bars);
        EXPECT_FALSE(Second.Bars()->Items(1)->Visible());
        EXPECT_EQ(Second.Bars()->Items(1)->Row(), C.bars);
    }
}

TEST_F(BarStorageTest, AnOrdinalOutOfItsEnumerationShowsTheBarAndKeepsTheRest) {
    TdxBarManager& First = NewDesignedForm();
    First.Bars()->Items(1)->SetVisible(false);
    First.SaveToIniFile(IniPath());
    {
        pc::TMemIniFile Ini(IniPath());
        Ini.WriteString("MainForm.Bars.Bar1", "DockingStyle", "9");
        Ini.UpdateFile();
    }
    TdxBarManager& Second = NewDesignedForm();
    Second.LoadFromIniFile(IniPath());
    EXPECT_TRUE(Second.Bars()->Items(1)->Visible());
    EXPECT_EQ(Second.Bars()->Items(1)->DockingStyle(), dsTop);
}

TEST_F(BarStorageTest, TheDesignTimeCopyHasTheDesignAndStoresNothing) {
    TdxBarManager& Manager = NewDesignedForm();
    Manager.StoreInIniFile = true;
    Manager.IniFileName = IniPath();
    Customise(Manager);
    std::unique_ptr<pf::TForm> Copy = CreateDesignTimeCopy(Manager);
    ASSERT_NE(Copy, nullptr);
    TdxBarManager* Designed = FindManagerCopy(*Copy, "Bars");
    ASSERT_NE(Designed, nullptr);
    EXPECT_FALSE(Designed->StoreInIniFile);
    ASSERT_EQ(Designed->Bars()->Count(), 2);
    EXPECT_EQ(LinkNames(Designed->Bars()->Items(1)->ItemLinks()),
              (std::vector<std::string>{"NewItem", "OpenItem", "SaveItem"}));
    EXPECT_TRUE(Designed->Bars()->Items(1)->Predefined());
    Manager.DesignRoutine = nullptr;
    EXPECT_EQ(CreateDesignTimeCopy(Manager), nullptr);
}

TEST_F(BarStorageTest, ResetFindsTheBarsDesignAfterABarAtALowerIndexWentAway) {
    TdxBarManager& Manager = NewDesignedForm();
    // A user bar in front of the predefined one, then deleted: the predefined bar's index
    // changes twice.
    Manager.Bars()->Add()->SetCaption("Mine");
    Manager.Bars()->Delete(0); // the designed menu bar goes
    TdxBar& Tools = *Manager.Bars()->Items(0);
    ASSERT_EQ(Tools.Caption(), "Tools");
    Tools.ItemLinks().Delete(0);
    Tools.ItemLinks().Delete(0);
    EXPECT_EQ(Tools.DesignIdentity(), 1);
    Tools.Reset();
    EXPECT_EQ(LinkNames(Tools.ItemLinks()),
              (std::vector<std::string>{"NewItem", "OpenItem", "SaveItem"}));
    EXPECT_TRUE(Tools.ItemLinks().Items(2)->BeginGroup());
    EXPECT_EQ(Tools.ItemLinks().Items(0)->Item(), Manager.GetItemByName("NewItem"));
    // A user bar has no design to go back to.
    TdxBar& Mine = *Manager.Bars()->Items(1);
    EXPECT_FALSE(Mine.IsResetAllowed());
    Mine.ItemLinks().Add(Manager.GetItemByName("SaveItem"));
    Mine.Reset();
    EXPECT_EQ(Mine.ItemLinks().Count(), 1);
}

// A program hears of a bar's reset before it and after it, told the manager and the bar: before,
// the bar still has the user's links; after, the designed ones.
TEST_F(BarStorageTest, AResetIsHeardBeforeAndAfterWithTheManagerAndTheBar) {
    TdxBarManager& Manager = NewDesignedForm();
    TdxBar& Tools = *Manager.Bars()->Items(1);
    std::vector<std::string> Heard;
    Manager.OnBarBeforeReset = [&](TdxBarManager* Sender, TdxBar* Bar) {
        EXPECT_EQ(Sender, &Manager);
        EXPECT_EQ(Bar, &Tools);
        Heard.push_back("before " + std::to_string(Bar->ItemLinks().Count()));
    };
    Manager.OnBarAfterReset = [&](TdxBarManager* Sender, TdxBar* Bar) {
        EXPECT_EQ(Sender, &Manager);
        EXPECT_EQ(Bar, &Tools);
        Heard.push_back("after " + std::to_string(Bar->ItemLinks().Count()));
    };
    for (const bool Full : {false, true}) {
        SCOPED_TRACE(Full ? "full reset" : "links only");
        Manager.UseFullReset = Full;
        Heard.clear();
        Tools.ItemLinks().Delete(0);
        Tools.Reset();
        EXPECT_EQ(Heard, (std::vector<std::string>{"before 2", "after 3"}));
    }
}

// The Reset question answered OK resets the bar, whatever its place among the bars; Cancel
// leaves it as the user made it.
TEST_F(BarStorageTest, TheResetQuestionResetsTheBarOnOkOnly) {
    TdxBarManager& Manager = NewDesignedForm();
    std::vector<TdxBar*> Reset;
    Manager.OnBarAfterReset = [&](TdxBarManager*, TdxBar* Bar) { Reset.push_back(Bar); };
    for (const int Index : {0, 1}) {
        TdxBar& Bar = *Manager.Bars()->Items(Index);
        for (const int Answer : {pf::IDCANCEL, pf::IDOK}) {
            SCOPED_TRACE(Bar.Caption() + (Answer == pf::IDOK ? ": OK" : ": Cancel"));
            pf::TDialogScript Script;
            Script.Answer("Are you sure you want to reset the changes made to the '" +
                              Bar.Caption() + "' toolbar?",
                          Answer);
            Reset.clear();
            Bar.ResetWithConfirmation();
            EXPECT_TRUE(Script.Done());
            EXPECT_TRUE(Script.Mismatches().empty());
            EXPECT_EQ(Reset,
                      Answer == pf::IDOK ? std::vector<TdxBar*>{&Bar} : std::vector<TdxBar*>{});
        }
    }
}

// The usage data reset from the design: the designed bars and sub-items take the design's
// record of recently used links again; a bar the user added, past the design's bars, keeps its
// own; nothing else about the links changes.
TEST_F(BarStorageTest, TheUsageResetTakesTheDesignsRecordAndLeavesAnAddedBarAlone) {
    TdxBarManager& Manager = NewDesignedForm();
    TdxBar& Tools = *Manager.Bars()->Items(1);
    auto* File = dynamic_cast<TdxBarSubItem*>(Manager.GetItemByName("FileMenu"));
    TdxBar& Mine = *Manager.Bars()->Add();
    Mine.SetCaption("Mine");
    Mine.ItemLinks().Add(Manager.GetItemByName("SaveItem"));
    Tools.ItemLinks().Items(1)->SetMostRecentlyUsed(false);
    File->ItemLinks().Items(0)->SetMostRecentlyUsed(false);
    Mine.ItemLinks().Items(0)->SetMostRecentlyUsed(false);
    Manager.ResetUsageData();
    EXPECT_TRUE(Tools.ItemLinks().Items(1)->MostRecentlyUsed());
    EXPECT_TRUE(File->ItemLinks().Items(0)->MostRecentlyUsed());
    EXPECT_FALSE(Mine.ItemLinks().Items(0)->MostRecentlyUsed());
    EXPECT_EQ(LinkNames(Tools.ItemLinks()),
              (std::vector<std::string>{"NewItem", "OpenItem", "SaveItem"}));
    EXPECT_FALSE(Manager.LockUpdate());
}

TEST_F(BarStorageTest, ResetRestoresTheSubItemsItReaches) {
    TdxBarManager& Manager = NewDesignedForm();
    auto* File = dynamic_cast<TdxBarSubItem*>(Manager.GetItemByName("FileMenu"));
    File->ItemLinks().Clear();
    Manager.Bars()->Items(0)->Reset();
    EXPECT_EQ(LinkNames(File->ItemLinks()), (std::vector<std::string>{"NewItem", "OpenItem"}));
}

TEST_F(BarStorageTest, ResetBringsBackTheDesignedGlyphAndDataOfALink) {
    TdxBarManager& Manager = NewDesignedForm();
    // The design gives the second Tools link a glyph of its own and a data value.
    Manager.DesignRoutine = [](pf::TForm& Form) {
        BuildDesign(Form);
        TdxBarManager* Designed = FindManagerCopy(Form, "Bars");
        TdxBarItemLink& Link = *Designed->Bars()->Items(1)->ItemLinks().Items(1);
        pf::TBitmap Glyph;
        Glyph.SetSize(7, 4);
        Link.SetUserGlyph(Glyph);
        Link.Data = 42;
    };
    TdxBar& Tools = *Manager.Bars()->Items(1);
    Tools.ItemLinks().Delete(1);
    Tools.Reset();
    ASSERT_EQ(LinkNames(Tools.ItemLinks()),
              (std::vector<std::string>{"NewItem", "OpenItem", "SaveItem"}));
    TdxBarItemLink& Open = *Tools.ItemLinks().Items(1);
    EXPECT_TRUE(Open.UserDefine() & dxUserDefineBit(udGlyph));
    ASSERT_NE(Open.GetGlyph(), nullptr);
    EXPECT_EQ(Open.GetGlyph()->Width(), 7);
    EXPECT_EQ(Open.GetGlyph()->Height(), 4);
    EXPECT_EQ(Open.Data, 42);
}

// Links without an item (read from a stream that names none) ahead of a bar's and a menu's
// links: the layout keeps the other links, their order, what the user set on them and their
// recent places.
TEST_F(BarStorageTest, LinksWithoutAnItemLeaveTheOtherLinksToRoundTrip) {
    TdxBarManager& First = NewDesignedForm();
    TdxBarItemLinks& Tools = First.Bars()->Items(1)->ItemLinks();
    Tools.Add();
    Tools.Move(3, 0);
    Tools.Items(2)->SetUserCaption("Open it");
    auto* File = dynamic_cast<TdxBarSubItem*>(First.GetItemByName("FileMenu"));
    File->ItemLinks().Add();
    File->ItemLinks().Move(2, 0);
    File->ItemLinks().Items(2)->MoveInRecentList(0);
    const int OpenRecent = File->ItemLinks().Items(2)->GetRecentIndex();
    const int NewRecent = File->ItemLinks().Items(1)->GetRecentIndex();
    ASSERT_EQ(OpenRecent, 0);
    ASSERT_GT(NewRecent, 0);
    First.SaveToIniFile(IniPath());

    TdxBarManager& Second = NewDesignedForm("MainForm");
    Second.LoadFromIniFile(IniPath());
    TdxBarItemLinks& Loaded = Second.Bars()->Items(1)->ItemLinks();
    ASSERT_EQ(LinkNames(Loaded), (std::vector<std::string>{"NewItem", "OpenItem", "SaveItem"}));
    EXPECT_EQ(Loaded.Items(1)->UserCaption(), "Open it");
    EXPECT_TRUE(Loaded.Items(2)->BeginGroup());
    auto* LoadedFile = dynamic_cast<TdxBarSubItem*>(Second.GetItemByName("FileMenu"));
    ASSERT_EQ(LinkNames(LoadedFile->ItemLinks()),
              (std::vector<std::string>{"NewItem", "OpenItem"}));
    EXPECT_EQ(LoadedFile->ItemLinks().Items(1)->GetRecentIndex(), OpenRecent);
    EXPECT_EQ(LoadedFile->ItemLinks().Items(0)->GetRecentIndex(), NewRecent);
}

// The copy's form has the design's form's size, from before the design is built on it, so that
// its dock sites have the design's room; where the design's form sits is not taken.
TEST_F(BarStorageTest, TheCopysFormHasTheDesignsFormSize) {
    TdxBarManager& Manager = NewDesignedForm();
    Manager.Form()->SetBounds(30, 40, 640, 480);
    std::pair<int, int> Seen{};
    Manager.DesignRoutine = [&Seen](pf::TForm& Form) {
        Seen = {Form.Width(), Form.Height()};
        BuildDesign(Form);
    };
    std::unique_ptr<pf::TForm> Copy = CreateDesignTimeCopy(Manager);
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Seen, std::make_pair(640, 480));
    EXPECT_EQ(Copy->Width(), 640);
    EXPECT_EQ(Copy->Height(), 480);
    EXPECT_NE(Copy->Left(), 30);
    ASSERT_NE(FindManagerCopy(*Copy, "Bars"), nullptr);
}

// A design without the manager gives a form without it; a reset then leaves the bar as it is.
TEST_F(BarStorageTest, ADesignWithoutTheManagerGivesAFormWithoutItAndResetChangesNothing) {
    TdxBarManager& Manager = NewDesignedForm();
    Manager.DesignRoutine = [](pf::TForm&) {};
    std::unique_ptr<pf::TForm> Copy = CreateDesignTimeCopy(Manager);
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(FindManagerCopy(*Copy, "Bars"), nullptr);
    Copy.reset();
    TdxBar& Tools = *Manager.Bars()->Items(1);
    Tools.ItemLinks().Delete(0);
    Tools.Reset();
    EXPECT_EQ(LinkNames(Tools.ItemLinks()), (std::vector<std::string>{"OpenItem", "SaveItem"}));
}

// A design whose manager keeps its layout in a settings file that holds a customised layout for
// the copy's form: the copy still has the design, and freeing it leaves the file as it was.
TEST_F(BarStorageTest, TheCopyLoadsNoStoredLayoutAndStoresNone) {
    TdxBarManager& Customised = NewDesignedForm("TempForm");
    Customise(Customised);
    Customised.SaveToIniFile(IniPath());
    TdxBarManager& Manager = NewDesignedForm();
    const std::string Ini = IniPath();
    Manager.DesignRoutine = [Ini](pf::TForm& Form) {
        BuildDesign(Form);
        TdxBarManager* Designed = FindManagerCopy(Form, "Bars");
        Designed->StoreInIniFile = true;
        Designed->IniFileName = Ini;
    };
    const std::string Before =
        pc::TMemIniFile(Ini).ReadString("TempForm.Bars.Main", "BarCount", "");
    ASSERT_EQ(Before, "3");
    std::unique_ptr<pf::TForm> Copy = CreateDesignTimeCopy(Manager);
    ASSERT_NE(Copy, nullptr);
    TdxBarManager* Designed = FindManagerCopy(*Copy, "Bars");
    ASSERT_NE(Designed, nullptr);
    EXPECT_FALSE(Designed->StoreInIniFile);
    ASSERT_EQ(Designed->Bars()->Count(), 2);
    EXPECT_EQ(LinkNames(Designed->Bars()->Items(1)->ItemLinks()),
              (std::vector<std::string>{"NewItem", "OpenItem", "SaveItem"}));
    Copy.reset();
    pc::ProcessMessages();
    EXPECT_EQ(pc::TMemIniFile(Ini).ReadString("TempForm.Bars.Main", "BarCount", ""), "3");
}

// A design whose manager keeps its layout in the registry too: the copy keeps it in neither place.
TEST_F(BarStorageTest, TheCopyKeepsItsLayoutNowhere) {
    TdxBarManager& Manager = NewDesignedForm();
    Manager.DesignRoutine = [](pf::TForm& Form) {
        BuildDesign(Form);
        TdxBarManager* Designed = FindManagerCopy(Form, "Bars");
        Designed->StoreInRegistry = true;
        Designed->StoreInIniFile = true;
    };
    std::unique_ptr<pf::TForm> Copy = CreateDesignTimeCopy(Manager);
    ASSERT_NE(Copy, nullptr);
    TdxBarManager* Designed = FindManagerCopy(*Copy, "Bars");
    ASSERT_NE(Designed, nullptr);
    EXPECT_FALSE(Designed->StoreInRegistry);
    EXPECT_FALSE(Designed->StoreInIniFile);
}

// The design read halfway when reading fails: no copy, and what was read goes cleanly; the
// manager's own bars stay as they are and a reset leaves them.
TEST_F(BarStorageTest, ADesignThatFailsHalfwayGivesNoCopyAndResetChangesNothing) {
    TdxBarManager& Manager = NewDesignedForm();
    Manager.DesignRoutine = [](pf::TForm& Form) {
        BuildDesign(Form);
        throw pc::Exception("damaged");
    };
    EXPECT_EQ(CreateDesignTimeCopy(Manager), nullptr);
    TdxBar& Tools = *Manager.Bars()->Items(1);
    Tools.ItemLinks().Delete(0);
    Tools.Reset();
    EXPECT_EQ(LinkNames(Tools.ItemLinks()), (std::vector<std::string>{"OpenItem", "SaveItem"}));
    pc::ProcessMessages();
}

// The user waits with the hourglass while the design is read again, and has the cursor they had
// back afterwards, also when reading fails.
TEST_F(BarStorageTest, TheHourglassShowsWhileTheDesignIsReadAndTheCursorComesBack) {
    TdxBarManager& Manager = NewDesignedForm();
    std::vector<pf::TCursor> Seen;
    bool Fail = false;
    Manager.DesignRoutine = [&](pf::TForm& Form) {
        Seen.push_back(pf::Screen().Cursor());
        if (Fail) throw pc::Exception("unreadable");
        BuildDesign(Form);
    };
    pf::Screen().SetCursor(pf::crCross);
    std::unique_ptr<pf::TForm> Copy = CreateDesignTimeCopy(Manager);
    EXPECT_NE(Copy, nullptr);
    EXPECT_EQ(pf::Screen().Cursor(), pf::crCross);
    Fail = true;
    EXPECT_EQ(CreateDesignTimeCopy(Manager), nullptr);
    EXPECT_EQ(pf::Screen().Cursor(), pf::crCross);
    pf::Screen().SetCursor(pf::crDefault);
    EXPECT_EQ(Seen, (std::vector<pf::TCursor>{pf::crHourGlass, pf::crHourGlass}));
}

// The design as the program builds it gives its commands their handlers; the copy carries none,
// so freeing it or clicking its items runs nothing of the program's.
TEST_F(BarStorageTest, TheDesignTimeCopyHasNoEventHandlers) {
    TdxBarManager& Manager = NewDesignedForm();
    std::vector<std::string> Ran;
    Manager.DesignRoutine = [&Ran](pf::TForm& Form) {
        BuildDesign(Form);
        TdxBarManager* Designed = FindManagerCopy(Form, "Bars");
        Designed->OnClickItem = [&Ran](TdxBarManager*, TdxBarItem*) {
            Ran.push_back("click item");
        };
        TdxBarItem* Open = Designed->GetItemByName("OpenItem");
        Open->OnClick = [&Ran](pc::TObject*) { Ran.push_back("click"); };
        Open->OnDestroy = [&Ran](pc::TObject*) { Ran.push_back("destroy"); };
    };
    std::unique_ptr<pf::TForm> Copy = CreateDesignTimeCopy(Manager);
    ASSERT_NE(Copy, nullptr);
    TdxBarManager* Designed = FindManagerCopy(*Copy, "Bars");
    ASSERT_NE(Designed, nullptr);
    EXPECT_FALSE(Designed->OnClickItem);
    TdxBarItem* Open = Designed->GetItemByName("OpenItem");
    ASSERT_NE(Open, nullptr);
    EXPECT_FALSE(Open->OnClick);
    EXPECT_FALSE(Open->OnDestroy);
    Copy.reset();
    EXPECT_EQ(Ran, std::vector<std::string>{});
}

// Handlers the design gives are not the copy's even while it is read, also when the design
// fails after giving them: an item's after-loaded handler, which the program's own form runs as
// it loads, and the manager's own, for a designed bar shown and docked as it loads.
TEST_F(BarStorageTest, NoHandlerOfTheDesignRunsWhileTheCopyIsRead) {
    TdxBarManager& Manager = NewDesignedForm();
    for (const bool Fails : {false, true}) {
        std::vector<std::string> Ran;
        Manager.DesignRoutine = [&Ran, Fails](pf::TForm& Form) {
            BuildDesign(Form);
            TdxBarManager* Designed = FindManagerCopy(Form, "Bars");
            Designed->GetItemByName("OpenItem")->OnAfterLoaded = [&Ran](pc::TObject*) {
                Ran.push_back("after loaded");
            };
            Designed->OnBarVisibleChange = [&Ran](TdxBarManager*, TdxBar*) {
                Ran.push_back("visible change");
            };
            Designed->OnBarDockingStyleChange = [&Ran](TdxBarManager*, TdxBar*) {
                Ran.push_back("docking change");
            };
            Designed->OnItemLinkAdd = [&Ran](TdxBarManager*, TdxBarItemLink*) {
                Ran.push_back("link add");
            };
            Designed->OnBarAdd = [&Ran](TdxBarManager*, TdxBar*) { Ran.push_back("bar add"); };
            Designed->OnBarDelete = [&Ran](TdxBarManager*, TdxBar*) {
                Ran.push_back("bar delete");
            };
            TdxBar& Shown = *Designed->Bars()->Add();
            Shown.SetCaption("Shown");
            Shown.ItemLinks().Add(Designed->GetItemByName("SaveItem"));
            Shown.SetDockingStyle(dsBottom);
            Shown.SetVisible(true);
            if (Fails) throw pc::Exception("damaged");
        };
        std::unique_ptr<pf::TForm> Copy = CreateDesignTimeCopy(Manager);
        EXPECT_EQ(Copy == nullptr, Fails);
        if (Copy) {
            TdxBarManager* Designed = FindManagerCopy(*Copy, "Bars");
            ASSERT_NE(Designed, nullptr);
            EXPECT_EQ(Designed->Bars()->Count(), 3);
        }
        Copy.reset();
        EXPECT_EQ(Ran, std::vector<std::string>{}) << (Fails ? "failing" : "whole");
    }
}

// Whatever goes wrong while the design is read again, the caller gets no copy: the failure does
// not reach it.
TEST_F(BarStorageTest, AnyFailureWhileTheDesignIsReadGivesNoCopy) {
    TdxBarManager& Manager = NewDesignedForm();
    Manager.DesignRoutine = [](pf::TForm& Form) {
        BuildDesign(Form);
        throw std::runtime_error("out of resources");
    };
    std::unique_ptr<pf::TForm> Copy;
    EXPECT_NO_THROW(Copy = CreateDesignTimeCopy(Manager));
    EXPECT_EQ(Copy, nullptr);
}

} // namespace
} // namespace toolkit::bars
