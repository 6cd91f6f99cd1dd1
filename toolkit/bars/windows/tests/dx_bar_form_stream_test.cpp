// A form with a bar manager written to a form stream and read back into another form: the same
// manager comes back, every property of it, its bars, their links, its categories and its
// group, and once loaded its bars show where they stood.

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/model/dx_bar_backgrounds.h"
#include "toolkit/bars/model/dx_bar_combo.h"
#include "toolkit/bars/model/dx_bar_edit.h"
#include "toolkit/bars/model/dx_bar_group.h"
#include "toolkit/bars/model/dx_bar_list_item.h"
#include "toolkit/bars/model/dx_bar_popup_menu_links.h"
#include "toolkit/bars/windows/dx_bar_dock_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"

#include "platform/core/streams.h"
#include "platform/forms/actions.h"
#include "platform/forms/img_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;

// A bitmap of W x H pixels of one colour.
void Paint(pf::TBitmap& Bitmap, int W, int H, pg::TColor Color) {
    // The size is set before the fill so that the rectangle {0, 0, W, H} covers the whole new
    // bitmap; with W = 3 and H = 1 that is three pixels in one row.
    Bitmap.SetSize(W, H);
    Bitmap.Canvas().Brush().SetColor(Color);
    Bitmap.Canvas().FillRect({0, 0, W, H});
}

// The stream starts empty, so the bytes are exactly Root and what it writes with it. The tests
// compare two such byte vectors, and any property that is lost or changed on a round trip makes
// them differ.
std::vector<std::uint8_t> Written(const pc::TComponent& Root) {
    pc::TMemoryStream Stream;
    Stream.WriteComponent(Root);
    return Stream.Bytes();
}

// Design builds the original form on the fixture's Form. ReadBack writes that form and reads it
// into Copy, a second form, so each test can compare the read objects against the ones it built.
class FormStreamTest : public MenuFormFixture {
protected:
    // The stream names the class of each component it writes, and reading creates components from
    // registered classes, so the image list Design adds could not be read back without this. The
    // destructor unregisters it so the registration lasts only for one test.
    FormStreamTest() { pc::RegisterClass(pf::TImageList::ClassRef()); }
    ~FormStreamTest() override { pc::UnRegisterClass(pf::TImageList::ClassRef()); }

    // Every property of the manager, its bars and links away from its default.
    void Design() {
        // The form's name is written with it; the first test expects the copy to read back as
        // "Editor".
        Form->Name = "Editor";
        // This sets up Manager and Bar, which every following line uses, so it must come first.
        MakeOffice11MainMenu();
        Manager->Name = "Bars";
        Manager->Categories().Add("File");
        Manager->Categories().Add("Edit");
        // Category numbers index the manager's category list. Because the list is written with the
        // manager, the same numbers still mean the same categories after reading.
        TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
        File.Name = "FileMenu";
        File.SetCategory(1);
        // This sets up Tools, which the lines below fill.
        MakeToolbar();
        Open = &Button(Tools->ItemLinks(), "&Open");
        Open->Name = "Open";
        Open->SetCategory(1);
        TdxBarButton& Save = Button(Tools->ItemLinks(), "&Save");
        Save.Name = "Save";
        Save.SetCategory(1);
        TdxBarButton& Print = Button(Tools->ItemLinks(), "&Print");
        Print.Name = "Print";
        Print.SetCategory(1);
        // Open and Save are linked twice, on Tools and in the File menu. Reading must give both
        // link lists the same read items, not copies.
        File.ItemLinks().Add(Open);
        File.ItemLinks().Add(&Save);
        // Cut has no link on Tools. It goes only on the floating bar and in the group, under
        // category 2, which is hidden further down.
        auto& Cut = Form->Own<TdxBarButton>();
        Cut.Name = "Cut";
        Cut.SetCaption("Cu&t");
        Cut.SetCategory(2);

        // Items(1) is Save's link. Its user caption "&Keep" is what the bar shows, so the
        // read-back test finds "&Save" among the item captions but "&Keep" among the shown
        // captions.
        TdxBarItemLink& SaveLink = *Tools->ItemLinks().Items(1);
        SaveLink.SetBeginGroup(true);
        SaveLink.SetUserCaption("&Keep");
        SaveLink.SetUserPaintStyle(psCaption);
        pf::TBitmap Glyph;
        Paint(Glyph, 2, 2, 0x0000FF);
        SaveLink.SetUserGlyph(Glyph);
        SaveLink.SetUserWidth(60);
        SaveLink.SetMostRecentlyUsed(false);
        // With Print's link hidden, Tools shows two captions while still holding three links.
        Tools->ItemLinks().Items(2)->SetVisible(false);

        // One named list serves every image property. It is written by name, and the copy's Images
        // must come back owned by the copy, not pointing at the original's list.
        auto& Images = Form->Own<pf::TImageList>();
        Images.Name = "Images1";
        Manager->AllowCallFromAnotherForm = true;
        Manager->AllowReset = false;
        Manager->AlwaysMerge = true;
        Manager->AlwaysSaveText = true;
        Manager->SetDockColor(0x123456);
        Manager->SetAutoHideEmptyBars(true);
        Manager->SetScaled(false);
        Manager->Font().SetName("Arial");
        Manager->Font().SetHeight(-13);
        Manager->Font().SetStyle(pg::fsItalic);
        // The two backgrounds get different sizes, 2 x 2 and 3 x 1, so they cannot be confused
        // when compared.
        Paint(Manager->Backgrounds()->Bar(), 2, 2, 0x00FF00);
        Paint(Manager->Backgrounds()->SubMenu(), 3, 1, 0xFF0000);
        Manager->SetButtonArrowWidth(13);
        Manager->CanCustomize = false;
        // Category 2 is Cut's. The read-back test checks both settings on it.
        Manager->SetCategoryVisible(2, false);
        Manager->SetCategoryItemsVisible(2, ivInCustomizing);
        Manager->SetFlatCloseButton(true);
        Paint(Manager->HelpButtonGlyph(), 1, 1, 0x808080);
        Manager->HelpContext = 12;
        Manager->SetHideFloatingBarsWhenInactive(false);
        Manager->SetHotImages(&Images);
        Manager->SetImageListBkColor(0x00FF00);
        Manager->SetImages(&Images);
        Manager->SetDisabledImages(&Images);
        Manager->SetDisabledLargeImages(&Images);
        Manager->IniFileName = "bars.ini";
        Manager->SetLargeImages(&Images);
        Manager->SetLargeButtonArrowWidth(15);
        Manager->SetLargeIcons(true);
        Manager->LookAndFeel().SetKind(toolkit::base::lfFlat);
        Manager->LookAndFeel().SetNativeStyle(true);
        Manager->SetMakeDisabledImagesFaded(true);
        Manager->SetMenuAnimations(maSlide);
        Manager->SetMenusShowRecentItemsFirst(false);
        Manager->SetMostRecentItemsPercents(80);
        // dxDockingStyleBit turns a docking style into one bit of a set, so NotDocking here
        // forbids only the right side.
        Manager->SetNotDocking(dxDockingStyleBit(dsRight));
        // This link has no menu; its ProcessChildren alone differs from a new link.
        Manager->PopupMenuLinks()->Add()->ProcessChildren = false;
        Manager->RegistryPath = "Software\\Quintaron";
        Manager->SetShowCloseButton(true);
        Manager->SetShowFullMenusAfterDelay(false);
        Manager->SetShowHelpButton(true);
        Manager->SetShowHint(false);
        Manager->ShowHintForDisabledItems = false;
        Manager->SetShowShortCutInHint(true);
        Manager->StretchGlyphs = false;
        Manager->SetSunkenBorder(true);
        Manager->UseF10ForMenu = false;
        Manager->UseFullReset = true;
        Manager->SetUseLargeImagesForLargeIcons(true);
        Manager->SetWaitForDockingTime(40);

        // DockedDockingStyle is set to dsLeft while Tools actually docks on top; the copy is
        // expected to come back on top. The float position and size are written even though the
        // bar is docked.
        Tools->Name = "Tools1";
        Tools->SetAllowClose(false);
        Tools->AllowCustomizing = false;
        Tools->SetAllowQuickCustomizing(false);
        Tools->AllowReset = false;
        Tools->SetColor(0x00AA00);
        Tools->SetDockedLeft(5);
        Tools->SetDockedTop(6);
        Tools->DockedDockingStyle = dsLeft;
        Tools->SetFloatLeft(300);
        Tools->SetFloatTop(200);
        Tools->SetFloatClientWidth(120);
        Tools->SetFloatClientHeight(30);
        Tools->Font().SetName("Courier New");
        Tools->SetHidden(true);
        Tools->SetMultiLine(true);
        Tools->SetNotDocking(dxDockingStyleBit(dsLeft));
        Tools->OneOnRow = true;
        Tools->SetRotateWhenVertical(false);
        Tools->SetShowMark(false);
        Tools->SetSizeGrip(false);
        Tools->SetUseRecentItems(false);
        Tools->SetUseRestSpace(true);
        Paint(Tools->BackgroundBitmap(), 2, 2, 0x0000AA);
        Tools->SetAlphaBlendValue(200);

        // This third bar floats at 400, 300. After reading, its control's left edge must match the
        // original's.
        Floating = Manager->Bars()->Add();
        Floating->SetCaption("Floating");
        Floating->SetBorderStyle(bbsNone);
        Floating->SetDockingStyle(dsNone);
        Floating->SetFloatLeft(400);
        Floating->SetFloatTop(300);
        Floating->SetWholeRow(true);
        Floating->ItemLinks().Add(&Cut);

        // The group is written with the manager. After reading, the test expects Open, its first
        // item, to be disabled in the copy.
        TdxBarGroup& Group = *Manager->AddGroup();
        Group.Add(Open);
        Group.Add(&Cut);
        Group.SetEnabled(false);
        // Both bars are shown and the queue drained before writing, so the floating bar has a
        // control whose bounds the test can compare.
        ShowBars();
        Floating->SetVisible(true);
        testsupport::PumpUntilIdle();
    }

    // Copy is owned by FRoot, not Form, so it is a separate form. It is sized before the read, so
    // the bars laid out during loading have a fixed area to work in.
    TdxBarManager& ReadBack() {
        Copy = &FRoot->Own<pf::TForm>();
        Copy->SetBounds(0, 0, 640, 300);
        // The whole original form is written, and the stream is built from those bytes, so the
        // read starts at their beginning.
        pc::TMemoryStream Stream(Written(*Form));
        Stream.ReadComponent(*Copy);
        // This returns the first manager among the copy's components. It throws if there is none,
        // because the result is a reference.
        for (int I = 0; I < Copy->ComponentCount(); ++I)
            if (auto* Read = dynamic_cast<TdxBarManager*>(Copy->Components(I))) return *Read;
        throw pc::Exception("no manager read");
    }

    TdxBarButton* Open = nullptr;
    TdxBar* Floating = nullptr;
    pf::TForm* Copy = nullptr;
};

TEST_F(FormStreamTest, AManagerReadBackIsTheManagerWritten) {
    Design();
    TdxBarManager& Read = ReadBack();
    // A false here means reading has finished its loading phase, so the checks below see the
    // manager as loaded.
    EXPECT_FALSE(Read.IsLoading());
    EXPECT_EQ(Copy->Name, "Editor");
    EXPECT_EQ(Read.Name, "Bars");
    // Written again, the copy is the same stream: every property came back.
    // Written again once shown as the original is, the copy is the same stream: every
    // property came back.
    Copy->Show();
    testsupport::PumpUntilIdle();
    // The original was shown in Design, so the copy is shown too before it is written.
    EXPECT_EQ(Written(*Copy), Written(*Form));

    // What the loading applied: the bars, their links and docking, the group, the categories.
    ASSERT_EQ(Read.Bars()->Count(), 3);
    // The bars read back in the order they were added: the main menu, Tools, then Floating.
    TdxBar& Menu = *Read.Bars()->Items(0);
    TdxBar& ReadTools = *Read.Bars()->Items(1);
    TdxBar& ReadFloating = *Read.Bars()->Items(2);
    EXPECT_EQ(Read.MainMenuBar(), &Menu);
    EXPECT_TRUE(Menu.Visible() && Menu.Control() != nullptr);
    EXPECT_TRUE(ReadTools.Predefined());
    // The current docking comes back on top, even though the remembered DockedDockingStyle is
    // dsLeft.
    EXPECT_EQ(ReadTools.DockingStyle(), dsTop);
    EXPECT_EQ(ReadTools.Row(), Tools->Row());
    EXPECT_EQ(ReadFloating.DockingStyle(), dsNone);
    ASSERT_NE(ReadFloating.Control(), nullptr);
    EXPECT_EQ(ReadFloating.Control()->BoundsRect().Left, Floating->Control()->BoundsRect().Left);
    EXPECT_EQ(ItemCaptions(ReadTools.ItemLinks()),
              (std::vector<std::string>{"&Open", "&Save", "&Print"}));
    EXPECT_EQ(ShownCaptions(ReadTools.ItemLinks()), (std::vector<std::string>{"&Open", "&Keep"}));
    auto* ReadFile = dynamic_cast<TdxBarSubItem*>(Menu.ItemLinks().Items(0)->Item());
    ASSERT_NE(ReadFile, nullptr);
    EXPECT_EQ(ItemCaptions(ReadFile->ItemLinks()), (std::vector<std::string>{"&Open", "&Save"}));
    ASSERT_EQ(Read.GetGroupCount(), 1);
    TdxBarGroup& Group = *Read.GetGroup(0);
    ASSERT_EQ(Group.Count(), 2);
    EXPECT_EQ(Group.Items(0)->Name, "Open");
    EXPECT_EQ(Group.Items(1)->Name, "Cut");
    // Group members are held as components, so the cast is needed to read Enabled.
    EXPECT_FALSE(dynamic_cast<TdxBarItem*>(Group.Items(0))->Enabled());
    EXPECT_EQ(Read.GetCategoryItemsVisible(2), ivInCustomizing);
    EXPECT_FALSE(Read.GetCategoryVisible(2));
    ASSERT_NE(Read.Images(), nullptr);
    // The owner check shows the reference was resolved to the copy's own image list.
    EXPECT_EQ(Read.Images()->Owner(), Copy);
}

// Every kind of item with each of its properties away from its default comes back: the action
// and the drop-down menu as the copy's own components of those names, the glyphs pixel for
// pixel, the links of a sub-item and of a container, the entries of a combo and of a list.
TEST_F(FormStreamTest, EveryItemKindComesBackWithEachOfItsProperties) {
    // Reading must create the action and the popup menu by class name. Both registrations are
    // removed once ReadBack has run.
    pc::RegisterClass(pf::TCustomAction::ClassRef());
    pc::RegisterClass(TdxBarPopupMenu::ClassRef());
    Form->Name = "Editor";
    MakeOffice11MainMenu();
    Manager->Name = "Bars";
    Manager->Categories().Add("Items");
    // The lambda sets the name on any component. It sets a category only on bar items, since the
    // action and the popup menu have no SetCategory.
    auto Named = []<class T>(T& Component, const char* Name) -> T& {
        Component.Name = Name;
        if constexpr (std::is_base_of_v<TdxBarItem, T>) Component.SetCategory(0);
        return Component;
    };
    auto& Send = Named(Form->Own<pf::TCustomAction>(), "actSend");
    auto& Popup = Named(Form->Own<TdxBarPopupMenu>(), "Popup");

    auto& B = Named(Form->Own<TdxBarButton>(), "btnSend");
    // The action and the drop-down menu are held by reference. After reading, they must be the
    // copy's own components of those names.
    B.SetAction(&Send);
    B.SetButtonStyle(bsDropDown);
    B.SetDropDownMenu(&Popup);
    // The three glyphs have different sizes (2 x 2, 3 x 1, 1 x 2), so a glyph read into the wrong
    // item fails SameGlyph's size checks.
    Paint(B.Glyph(), 2, 2, 0x0000FF);
    auto& S = Named(Form->Own<TdxBarSubItem>(), "subMore");
    Paint(S.Glyph(), 3, 1, 0x00FF00);
    S.ItemLinks().Add(&B);
    auto& E = Named(Form->Own<TdxBarEdit>(), "edName");
    E.SetText("Bank 1");
    Paint(E.Glyph(), 1, 2, 0xFF0000);
    E.SetImageIndex(3);
    E.SetMaxLength(12);
    E.ReadOnly = true;
    E.SetShowCaption(true);
    E.SetWidth(150);
    auto& C = Named(Form->Own<TdxBarCombo>(), "cbBank");
    C.ShowEditor = false;
    C.DropDownCount = 4;
    C.DropDownWidth = 90;
    C.ItemHeight = 18;
    for (const char* Entry : {"Cello", "Alto", "Bass"})
        C.Items().Add(Entry);
    // Sorting turns Cello, Alto, Bass into Alto, Bass, Cello. SetText("Bass") then selects index
    // 1, which is the ItemIndex the copy must report.
    C.SetSorted(true);
    C.SetText("Bass");
    auto& L = Named(Form->Own<TdxBarListItem>(), "lstRecent");
    // The "-" entry sits between the two files. The test expects ItemIndex 2 to come back together
    // with DataIndex 1.
    for (const char* Entry : {"a.syx", "-", "b.syx"})
        L.Items().Add(Entry);
    L.ItemIndex = 2;
    L.ShowCheck = true;
    L.ShowNumbers = false;
    // B is now linked from both the sub-item and the container. Each read link list must point at
    // the same read button.
    auto& K = Named(Form->Own<TdxBarContainerItem>(), "cntTools");
    K.ItemLinks().Add(&B);
    K.ItemLinks().Add(&E);
    ShowMainMenu();

    ReadBack();
    pc::UnRegisterClass(TdxBarPopupMenu::ClassRef());
    pc::UnRegisterClass(pf::TCustomAction::ClassRef());
    // Find returns the first component with that name, or null. A missing component or one of the
    // wrong kind both end as null after the casts and fail the check at 664.
    auto Find = [this](const std::string& Name) -> pc::TComponent* {
        for (int I = 0; I < Copy->ComponentCount(); ++I)
            if (Copy->Components(I)->Name == Name) return Copy->Components(I);
        return nullptr;
    };
    auto* ReadB = dynamic_cast<TdxBarButton*>(Find("btnSend"));
    auto* ReadS = dynamic_cast<TdxBarSubItem*>(Find("subMore"));
    auto* ReadE = dynamic_cast<TdxBarEdit*>(Find("edName"));
    auto* ReadC = dynamic_cast<TdxBarCombo*>(Find("cbBank"));
    auto* ReadL = dynamic_cast<TdxBarListItem*>(Find("lstRecent"));
    auto* ReadK = dynamic_cast<TdxBarContainerItem*>(Find("cntTools"));
    ASSERT_TRUE(ReadB && ReadS && ReadE && ReadC && ReadL && ReadK);

    EXPECT_EQ(ReadB->Action(), Find("actSend"));
    ASSERT_NE(ReadB->DropDownMenu(), nullptr);
    EXPECT_EQ(static_cast<pc::TComponent*>(ReadB->DropDownMenu()), Find("Popup"));
    // The button's drop-down links are expected to be the read menu's own link list, not a copy of
    // it.
    EXPECT_EQ(ReadB->DropDownLinks(), &ReadB->DropDownMenu()->ItemLinks());
    // The size checks return only from this lambda, so a size mismatch skips the pixel loop while
    // the test goes on.
    auto SameGlyph = [](pf::TBitmap& Read, pf::TBitmap& Written) {
        ASSERT_EQ(Read.Width(), Written.Width());
        ASSERT_EQ(Read.Height(), Written.Height());
        for (int Y = 0; Y < Read.Height(); ++Y)
            for (int X = 0; X < Read.Width(); ++X)
                EXPECT_EQ(Read.Canvas().Pixel(X, Y), Written.Canvas().Pixel(X, Y));
    };
    SameGlyph(ReadB->Glyph(), B.Glyph());
    SameGlyph(ReadS->Glyph(), S.Glyph());
    SameGlyph(ReadE->Glyph(), E.Glyph());
    ASSERT_EQ(ReadS->ItemLinks().Count(), 1);
    EXPECT_EQ(ReadS->ItemLinks().Items(0)->Item(), ReadB);
    EXPECT_EQ(ReadE->Text(), "Bank 1");
    EXPECT_EQ(ReadE->ImageIndex(), 3);
    EXPECT_EQ(ReadE->MaxLength(), 12);
    EXPECT_TRUE(ReadE->ReadOnly);
    EXPECT_TRUE(ReadE->ShowCaption());
    EXPECT_EQ(ReadE->Width(), 150);
    EXPECT_FALSE(ReadC->ShowEditor);
    EXPECT_EQ(ReadC->DropDownCount, 4);
    EXPECT_EQ(ReadC->DropDownWidth, 90);
    EXPECT_EQ(ReadC->ItemHeight, 18);
    // Comparing the whole text of both lists checks the entries and their sorted order at once.
    EXPECT_EQ(ReadC->Items().Text(), C.Items().Text());
    EXPECT_TRUE(ReadC->Sorted());
    EXPECT_EQ(ReadC->ItemIndex(), 1);
    EXPECT_EQ(ReadC->Text(), "Bass");
    EXPECT_EQ(ReadL->Items().Text(), L.Items().Text());
    EXPECT_EQ(ReadL->ItemIndex, 2);
    EXPECT_EQ(ReadL->DataIndex(), 1);
    EXPECT_TRUE(ReadL->ShowCheck);
    EXPECT_FALSE(ReadL->ShowNumbers);
    ASSERT_EQ(ReadK->ItemLinks().Count(), 2);
    EXPECT_EQ(ReadK->ItemLinks().Items(0)->Item(), ReadB);
    EXPECT_EQ(ReadK->ItemLinks().Items(1)->Item(), ReadE);

    // Written again, the copy is the same stream: nothing else was lost.
    Copy->Show();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Written(*Copy), Written(*Form));
}

// A popup menu comes back with its manager, its side strip, its own font, its links, its
// personalised flag and its background; a menu on the manager's font does not write one.
TEST_F(FormStreamTest, APopupMenuComesBackWithEachOfItsProperties) {
    pc::RegisterClass(TdxBarPopupMenu::ClassRef());
    Form->Name = "Editor";
    MakeOffice11MainMenu();
    Manager->Name = "Bars";
    auto& Cut = Form->Own<TdxBarButton>();
    Cut.Name = "Cut";
    Cut.SetCaption("Cu&t");
    auto& Popup = Form->Own<TdxBarPopupMenu>();
    Popup.Name = "Popup";
    Popup.SetBarSize(24);
    Popup.Font().SetName("Courier New");
    // Giving the menu a font name switches it to its own font. This is checked before writing so
    // that the later check on the read menu means something.
    ASSERT_TRUE(Popup.UseOwnFont());
    // Add returns the new link, so the group start is set on the link itself. On reading it is
    // expected as the link's own flag.
    Popup.ItemLinks().Add(&Cut)->SetBeginGroup(true);
    Popup.SetUseRecentItems(true);
    Paint(Popup.BackgroundBitmap(), 2, 3, 0x00FF00);
    // Plain keeps every default. The checks on it show that nothing of Popup's spills over and
    // that a menu using the manager's font reads back without one.
    auto& Plain = Form->Own<TdxBarPopupMenu>();
    Plain.Name = "Plain";

    ReadBack();
    pc::UnRegisterClass(TdxBarPopupMenu::ClassRef());
    TdxBarPopupMenu* Read = nullptr;
    TdxBarPopupMenu* ReadPlain = nullptr;
    TdxBarManager* ReadManager = nullptr;
    TdxBarButton* ReadCut = nullptr;
    for (int I = 0; I < Copy->ComponentCount(); ++I) {
        pc::TComponent* C = Copy->Components(I);
        if (C->Name == "Popup") Read = dynamic_cast<TdxBarPopupMenu*>(C);
        if (C->Name == "Plain") ReadPlain = dynamic_cast<TdxBarPopupMenu*>(C);
        if (C->Name == "Bars") ReadManager = dynamic_cast<TdxBarManager*>(C);
        if (C->Name == "Cut") ReadCut = dynamic_cast<TdxBarButton*>(C);
    }
    ASSERT_TRUE(Read && ReadPlain && ReadManager && ReadCut);
    EXPECT_EQ(Read->BarManager(), ReadManager);
    EXPECT_EQ(Read->BarSize(), 24);
    EXPECT_TRUE(Read->UseOwnFont());
    EXPECT_EQ(Read->Font().Name(), "Courier New");
    ASSERT_EQ(Read->ItemLinks().Count(), 1);
    EXPECT_EQ(Read->ItemLinks().Items(0)->Item(), ReadCut);
    EXPECT_TRUE(Read->ItemLinks().Items(0)->OwnBeginGroup());
    EXPECT_TRUE(Read->UseRecentItems());
    EXPECT_EQ(Read->BackgroundBitmap().Width(), 2);
    EXPECT_EQ(Read->BackgroundBitmap().Height(), 3);
    // Pixel (1, 2) is the bottom-right corner of the 2 x 3 background, so a cropped or shifted
    // bitmap fails here.
    EXPECT_EQ(Read->BackgroundBitmap().Canvas().Pixel(1, 2), 0x00FF00);
    EXPECT_FALSE(ReadPlain->UseOwnFont());
    EXPECT_EQ(ReadPlain->BarSize(), 0);
    EXPECT_FALSE(ReadPlain->UseRecentItems());
    EXPECT_EQ(ReadPlain->ItemLinks().Count(), 0);
    EXPECT_EQ(Written(*Copy), Written(*Form));
}

// A popup-menu link read back binds the copy's menu of the same name, with its ProcessChildren.
TEST_F(FormStreamTest, APopupMenuLinkComesBackBoundToTheReadMenu) {
    pc::RegisterClass(TdxBarPopupMenu::ClassRef());
    Form->Name = "Editor";
    MakeOffice11MainMenu();
    Manager->Name = "Bars";
    auto& Popup = Form->Own<TdxBarPopupMenu>();
    Popup.Name = "Popup";
    // The link is bound to Popup by reference. After reading it must point at the copy's Popup,
    // with no control made for it.
    TdxBarPopupMenuLink& Link = *Manager->PopupMenuLinks()->Add();
    Link.SetPopupMenu(&Popup);
    Link.ProcessChildren = false;

    TdxBarManager& Read = ReadBack();
    pc::UnRegisterClass(TdxBarPopupMenu::ClassRef());
    pc::TComponent* ReadPopup = nullptr;
    for (int I = 0; I < Copy->ComponentCount(); ++I)
        if (Copy->Components(I)->Name == "Popup") ReadPopup = Copy->Components(I);
    ASSERT_NE(ReadPopup, nullptr);
    ASSERT_EQ(Read.PopupMenuLinks()->Count(), 1);
    const TdxBarPopupMenuLink& ReadLink = *Read.PopupMenuLinks()->Items(0);
    EXPECT_EQ(ReadLink.PopupMenu(), ReadPopup);
    EXPECT_EQ(ReadLink.Control(), nullptr);
    EXPECT_FALSE(ReadLink.ProcessChildren);
    EXPECT_EQ(Written(*Copy), Written(*Form));
}

// Read before the manager, it notes the size of the manager's top dock site when the reading
// has ended: what the stream gave it before the bars laid themselves out.
class TSiteProbe : public pc::TComponent {
public:
    // The class record gives the name and the owner-taking constructor that reading uses to create
    // a TSiteProbe, once it is registered.
    static const pc::TComponentClass& ClassRef() {
        static const pc::TComponentClass cls(
            "TSiteProbe", &pc::TComponent::ClassRef(),
            pc::ConstructorOf<TSiteProbe, pc::TComponent, pc::TComponent*>());
        return cls;
    }
    const pc::TClass& ClassType() const override { return ClassRef(); }
    explicit TSiteProbe(pc::TComponent* AOwner) : pc::TComponent(AOwner) {}
    // This stays -1 unless Loaded finds a manager among its owner's components.
    int TopHeight = -1;

protected:
    // Loaded runs after the whole stream has been read. The probe scans its owner for the manager
    // and notes the height of the manager's top dock control at that moment.
    void Loaded() override {
        for (int I = 0; I < Owner()->ComponentCount(); ++I)
            if (auto* Manager = dynamic_cast<TdxBarManager*>(Owner()->Components(I)))
                TopHeight = Manager->Bars()->DockControls(dsTop)->Height();
    }
};

TEST_F(FormStreamTest, TheDockSitesAreSizedFromTheStreamBeforeTheBarsLayOut) {
    pc::RegisterClass(TSiteProbe::ClassRef());
    // The probe is the form's first component, so it is written first and ends up as the copy's
    // Components(0), which the test reads below.
    Form->Own<TSiteProbe>().Name = "Probe";
    MakeOffice11MainMenu();
    Sub(Bar->ItemLinks(), "&File").Name = "FileMenu";
    ShowMainMenu();
    // The height is taken after the menu is shown. Reading must give the copy's top dock site this
    // height before any bar lays out.
    const int Top = Manager->Bars()->DockControls(dsTop)->Height();
    ASSERT_GT(Top, 0);
    ReadBack();
    pc::UnRegisterClass(TSiteProbe::ClassRef());
    auto* Probe = dynamic_cast<TSiteProbe*>(Copy->Components(0));
    ASSERT_NE(Probe, nullptr);
    EXPECT_EQ(Probe->TopHeight, Top);
}

// A popup menu's links come back hidden and out of the recent order as they were written: the
// menu applies what its links read once it has loaded.
TEST_F(FormStreamTest, APopupMenusLinksComeBackHiddenAndOutOfTheRecentOrder) {
    pc::RegisterClass(TdxBarPopupMenu::ClassRef());
    Form->Name = "Editor";
    MakeOffice11MainMenu();
    Manager->Name = "Bars";
    auto& Cut = Form->Own<TdxBarButton>();
    Cut.Name = "Cut";
    auto& Paste = Form->Own<TdxBarButton>();
    Paste.Name = "Paste";
    auto& Popup = Form->Own<TdxBarPopupMenu>();
    Popup.Name = "Popup";
    // Cut's link is hidden, so the read menu should hold two links but count only one as visible.
    Popup.ItemLinks().Add(&Cut)->SetVisible(false);
    // Paste's link is taken out of the recent order; the copy must show that flag and a use count
    // of zero.
    Popup.ItemLinks().Add(&Paste)->SetMostRecentlyUsed(false);

    ReadBack();
    pc::UnRegisterClass(TdxBarPopupMenu::ClassRef());
    TdxBarPopupMenu* Read = nullptr;
    for (int I = 0; I < Copy->ComponentCount(); ++I)
        if (Copy->Components(I)->Name == "Popup")
            Read = dynamic_cast<TdxBarPopupMenu*>(Copy->Components(I));
    ASSERT_NE(Read, nullptr);
    ASSERT_EQ(Read->ItemLinks().Count(), 2);
    EXPECT_FALSE(Read->ItemLinks().Items(0)->Visible());
    EXPECT_EQ(Read->ItemLinks().VisibleItemCount(), 1);
    EXPECT_FALSE(Read->ItemLinks().Items(1)->MostRecentlyUsed());
    EXPECT_EQ(Read->ItemLinks().Items(1)->UseCount, 0);
    EXPECT_EQ(Written(*Copy), Written(*Form));
}

} // namespace
} // namespace toolkit::bars
