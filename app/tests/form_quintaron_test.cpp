/*
 * Tests the program's main window through its own methods and through simulated mouse and keyboard
 * input. The covered behaviour is captions, hints and pictures, menu enabling, the bin and trash
 * window, desktop restore and the record written at shut-down, the Shift+right-button preview, the
 * import and export layout, printing, menu bar input and help. The fixture routes every model
 * dialog to QueuedDialogs, which answers message boxes from a queue and records each question.
 * After each action the test pumps the message loop until idle, then inspects child windows, the
 * settings file, screen pixels or the messages the instrument received. Tests that close the main
 * window call ResetTerminated afterwards so the shared application object can run the next test.
 * Tests that install LayoutDialogs put the queued dialogs back before their local goes away.
 */
#include "app/form_quintaron.h"

#include "app/app_images.h"
#include "app/form_keyboard.h"
#include "app/form_library.h"
#include "app/form_monitor.h"
#include "app/form_preview_setup.h"
#include "app/printer_target.h"
#include "app/sto_html_help.h"
#include "app/tests/main_window_fixture.h"
#include "app/tests/recording_help_library.h"
#include "model/elements/library.h"
#include "model/elements/patch.h"
#include "model/files/element_files.h"
#include "model/preview/midi_file_player.h"
#include "model/preview/preview.h"
#include "model/print/print_target.h"
#include "model/program/config.h"
#include "platform/core/byte_file.h"
#include "platform/core/ini_file.h"
#include "platform/forms/printers.h"
#include "platform/forms/screen.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/surface.h"
#include "platform/win/layered_windows.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "testsupport/forms/recording_printer.h"
#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/windows/dx_bar_control.h"
#include "toolkit/bars/windows/dx_bar_dock_control.h"
#include "toolkit/bars/windows/dx_bar_menu_animation.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_shadow.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <regex>

namespace app::test {

namespace {

namespace forms = platform::forms;
namespace bars = toolkit::bars;
namespace pc = platform::core;
namespace pw = platform::win;

// Answers the message boxes in turn, writing each question down.
class QueuedDialogs : public RecordingDialogs {
public:
    // The open dialog gives OpenAnswer, or is cancelled when it is empty.
    bool OpenDialog(model::TFileDialogRequest& request) override {
        // An empty OpenAnswer makes the dialog report a cancel, so FileOpen opens nothing;
        // otherwise the path goes back through the request as the user's choice.
        if (OpenAnswer.empty()) return false;
        request.FileName = OpenAnswer;
        return true;
    }
    model::TModalResult MessageDlg(const std::string& text, model::TMsgDlgType,
                                   model::TMsgDlgButtons) override {
        // Each question is recorded before it is answered, so a test can compare the exact
        // sequence of questions even after the queue has run dry.
        messages.push_back(text);
        // With no scripted answer left, every further question gets No, so an unplanned "save it?"
        // declines saving instead of stopping the test.
        if (answers.empty()) return model::mrNo;
        // Answers are used first in, first out: the first question asked gets the first answer
        // queued.
        const model::TModalResult next = answers.front();
        answers.pop_front();
        return next;
    }
    // Filled by a test before the action that asks; an answer left over simply stays unused.
    std::deque<model::TModalResult> answers;
    // The path the next open dialog returns; a test sets it just before FileOpen and leaves it
    // empty for a cancel.
    std::string OpenAnswer;
};

// Members used here but not declared here, such as main, state, folder, driver and clock, come
// from MainWindowTest.
class FormquintaronTest : public MainWindowTest {
protected:
    // The pointer goes to the member queued, which is constructed before this body runs; tests
    // that install other dialogs set it back to &queued at their end.
    FormquintaronTest() { model::SetDialogs(&queued); }

    // A library file with one patch, written where the test keeps its files.
    std::string LibraryFile(const std::string& name) {
        // A fresh library written to disk, so a test can open or restore a real file by path.
        model::TLibrary library;
        // Files go under folder, so they sit beside the screenshots each test writes.
        library.FileName = (folder / name).string();
        // The single patch is named after the file, e.g. "One.Lib", so each library written is
        // told apart by its content too.
        library.Add(std::make_unique<model::TPatch>(&library)).SetName(name, false);
        // A failed save is recorded as a test failure, but the path is still returned so the test
        // goes on.
        EXPECT_TRUE(library.SaveFile(false));
        return library.FileName;
    }
    // The library file's bytes in the import and export layout or the normal one.
    std::vector<std::uint8_t> LibraryBytes(model::TLibrary& library, bool importExport) {
        // WriteLibrary reads the mode from the shared program state, so the flag is set only for
        // this one write.
        state.ImportExportMode = importExport;
        pc::TByteWriter file;
        library.WriteLibrary(file);
        // Reset to false rather than to its earlier value; callers therefore compare against the
        // normal layout afterwards.
        state.ImportExportMode = false;
        // TakeBytes hands over the buffer, so the byte count of the returned vector is the file
        // size that layout would give.
        return file.TakeBytes();
    }
    TFormLibrary& LibraryWindow(int index) {
        // Index 0 is the front child, as the restore test shows, and later-opened windows come
        // first; a child of another kind casts to null and fails the check.
        auto* window = dynamic_cast<TFormLibrary*>(main.MDIChildren(index));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // The names of the enabled items among the commands.
    std::vector<std::string> EnabledCommands() {
        // Names are read from each item's Name, the same strings Always and WindowItems use, so
        // the two sides can be compared directly.
        std::vector<std::string> names;
        // The 22 commands below the menus; the top-level menus File1, Settings1 and the rest are
        // left out.
        for (bars::TdxBarItem* item : std::initializer_list<bars::TdxBarItem*>{
                 &main.FileNewItem,        &main.FileOpenItem,        &main.FileImportFrom,
                 &main.FileCloseItem,      &main.FileSaveItem,        &main.FileSaveAsItem,
                 &main.FileExportto,       &main.FileSaveAllItem,     &main.FilePrintItem,
                 &main.FileExitItem,       &main.SetMidiMidiPortItem, &main.SetPreviewItem,
                 &main.SetExpansionItem,   &main.SetPatchAndPerf,     &main.GadgetsKeyboardItem,
                 &main.GadgetsMonitorItem, &main.WindowCascadeItem,   &main.WindowTileItem,
                 &main.WindowArrangeItem,  &main.WindowMinimizeItem,  &main.Index1,
                 &main.HelpAboutItem})
            if (item->Enabled()) names.push_back(item->Name);
        // Names come back in the order of the list above, so every comparison sorts both sides
        // first.
        return names;
    }
    // Builds a new TIniFile object over the settings file on each call, so a read after the close
    // goes through an object made after the close.
    pc::TIniFile Settings() { return pc::TIniFile(model::SettingsFileName); }

    // The dialog sink installed by the constructor; tests set its answers and OpenAnswer and read
    // its messages.
    QueuedDialogs queued;
};

using Names = std::vector<std::string>;
// The twelve commands enabled with no child window at all; every expected set in the enabling
// tests is built on it.
const Names Always = {
    "FileNewItem",         "FileOpenItem",       "FileImportFrom",   "FileExitItem",
    "SetMidiMidiPortItem", "SetPreviewItem",     "SetExpansionItem", "SetPatchAndPerf",
    "GadgetsKeyboardItem", "GadgetsMonitorItem", "Index1",           "HelpAboutItem"};
// The four window commands, enabled in the tests below once any child (monitor, keyboard, library
// or trash) is open.
const Names WindowItems = {"WindowCascadeItem", "WindowTileItem", "WindowArrangeItem",
                           "WindowMinimizeItem"};

// Takes the list by value and returns a sorted copy, so a shared list like Always keeps its order.
Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}
// Appends more, removes every occurrence of each name in less, then sorts; e.g. Plus(Always,
// WindowItems, {"GadgetsMonitorItem"}) gives 12 + 4 − 1 = 15 names. A name in both names and more
// is kept twice.
Names Plus(Names names, const Names& more, const Names& less = {}) {
    names.insert(names.end(), more.begin(), more.end());
    std::erase_if(names, [&](const std::string& n) {
        return std::find(less.begin(), less.end(), n) != less.end();
    });
    return Sorted(names);
}

// The empty bin shows and the full one is hidden at start, with no child window open.
TEST_F(FormquintaronTest, StandsAsTheMainWindowWithTheEmptyBinAndItsCaptions) {
    EXPECT_EQ(MainWindow(), &main);
    EXPECT_EQ(main.Caption(), "Quintaron 3.0");
    EXPECT_TRUE(main.TrashVuoto.Visible());
    EXPECT_FALSE(main.TrashPieno.Visible());
    EXPECT_EQ(main.FileImportFrom.Caption(), "Import From Synth");
    EXPECT_EQ(main.FileImportFrom.Hint, "Import From Synth");
    EXPECT_EQ(main.FileExportto.Caption(), "Export To Synth");
    EXPECT_EQ(main.HelpContext, 25);
    // The bin panel sits 15 pixels in from the client area's right and bottom; e.g. a client width
    // of 800 and a panel 48 wide give Left 737.
    EXPECT_EQ(main.PanelTrash.Left(), main.ClientWidth() - main.PanelTrash.Width() - 15);
    EXPECT_EQ(main.PanelTrash.Top(), main.ClientHeight() - main.PanelTrash.Height() - 15);
    // Only the end of the help path is checked, so the test does not depend on the folder in front
    // of the file name.
    const std::string help = forms::Application().HelpFile;
    EXPECT_EQ(help.substr(help.size() - std::string("/QUINTARON.chm").size()), "/QUINTARON.chm");
}

TEST_F(FormquintaronTest, EveryCommandCarriesItsCaptionAndTheHintsOfTheMenus) {
    // One row per item; the caption always has to match, while a null hint means that item's hint
    // is not checked.
    const struct {
        bars::TdxBarItem* item;
        const char* caption;
        const char* hint; // null: none of its own
    } commands[] = {
        {&main.File1, "&File", "File related commands"},
        {&main.FileNewItem, "&New", "Create a new file"},
        {&main.FileOpenItem, "&Open", "Open an existing file"},
        {&main.FileImportFrom, "Import From Synth", nullptr},
        {&main.FileCloseItem, "&Close", "Close current file"},
        {&main.FileSaveItem, "&Save", "Save current file"},
        {&main.FileSaveAsItem, "Save &As...", "Save current file as..."},
        {&main.FileExportto, "Export To Synth", nullptr},
        {&main.FileSaveAllItem, "Save A&ll", nullptr},
        {&main.FilePrintItem, "&Print", nullptr},
        {&main.FileExitItem, "E&xit", "Exit the application"},
        {&main.Settings1, "Settings", nullptr},
        {&main.SetMidiMidiPortItem, "&Midi", nullptr},
        {&main.SetPreviewItem, "&Preview", nullptr},
        {&main.SetExpansionItem, "&Expansion", nullptr},
        {&main.SetPatchAndPerf, "&Names", nullptr},
        {&main.Gaggets1, "Gadgets", nullptr},
        {&main.GadgetsKeyboardItem, "&Keyboard", nullptr},
        {&main.GadgetsMonitorItem, "&Monitor", nullptr},
        {&main.Window1, "&Window", "Window related commands such as Tile and Cascade"},
        {&main.WindowCascadeItem, "&Cascade", "Arrange windows to overlap"},
        {&main.WindowTileItem, "&Tile", "Arrange windows without overlap"},
        {&main.WindowArrangeItem, "&Arrange Icons",
         "Arrange window icons at bottom of main window"},
        {&main.WindowMinimizeItem, "&Minimize All", "Minimize all windows"},
        {&main.Help1, "&Help", "Help topics"},
        {&main.Index1, "&Index", nullptr},
        {&main.HelpAboutItem, "&About", nullptr},
    };
    for (const auto& c : commands) {
        // The trace names the item in any failure, since the loop otherwise reports only the line.
        SCOPED_TRACE(c.item->Name);
        EXPECT_EQ(c.item->Caption(), c.caption);
        if (c.hint != nullptr) {
            EXPECT_EQ(c.item->Hint, c.hint);
        }
    }
}

// The bin keeps to the bottom right corner, 15 pixels in, however the main window is sized.
TEST_F(FormquintaronTest, TheBinFollowsTheCornerWhenTheMainWindowIsResized) {
    // Two window sizes in turn; the trace tells them apart by width alone.
    for (const forms::TPoint size : {forms::TPoint{640, 480}, forms::TPoint{900, 650}}) {
        SCOPED_TRACE(size.X);
        // Position is kept and only the outer size changes; pumping lets the resize handler move
        // the panel before the checks read it.
        main.SetBounds(main.Left(), main.Top(), size.X, size.Y);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(main.PanelTrash.Left(), main.ClientWidth() - main.PanelTrash.Width() - 15);
        EXPECT_EQ(main.PanelTrash.Top(), main.ClientHeight() - main.PanelTrash.Height() - 15);
    }
}

// A bitmap's pixels, row by row.
std::vector<platform::gdi::TColor> PixelsOf(forms::TBitmap& bitmap) {
    // Row-major order; comparing two such vectors also compares their lengths, so bitmaps of
    // different sizes never match.
    std::vector<platform::gdi::TColor> pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            pixels.push_back(bitmap.Canvas().Pixel(x, y));
    return pixels;
}

// Whether the picture's drawn pixels (those not ImageBackground) stand somewhere inside rect of
// the window, exactly as drawn.
bool ShowsPicture(platform::win::HWND window, const platform::gdi::TRect& rect,
                  forms::TBitmap& picture) {
    // Tries every placement where the picture fits inside rect, top to bottom and left to right,
    // and stops at the first one whose pixels all agree; a picture larger than rect never fits and
    // gives false.
    const platform::gdi::HDC dc = platform::win::GetDC(window);
    bool found = false;
    for (int top = rect.Top; !found && top + picture.Height() <= rect.Bottom; ++top)
        for (int left = rect.Left; !found && left + picture.Width() <= rect.Right; ++left) {
            // A placement starts as a match and any differing pixel clears found, which also ends
            // the pixel loops and moves on to the next placement.
            found = true;
            for (int y = 0; found && y < picture.Height(); ++y)
                for (int x = 0; found && x < picture.Width(); ++x) {
                    const platform::gdi::TColor colour = picture.Canvas().Pixel(x, y);
                    // ImageBackground pixels match anything, so they act as transparent; screen
                    // pixels are masked to their low 24 bits before being compared to the cast
                    // colour.
                    found = colour == ImageBackground ||
                            (platform::gdi::GetPixel(dc, left + x, top + y) & 0xFFFFFF) ==
                                static_cast<platform::gdi::COLORREF>(colour);
                }
        }
    // The window's device context is released once the search ends, whether or not a placement
    // matched.
    platform::win::ReleaseDC(window, dc);
    return found;
}

TEST_F(FormquintaronTest, EveryCommandCarriesItsPictureAndTheToolbarShowsItsNine) {
    // The bar manager draws from the menu image list, which must hold exactly MenuImageCount
    // pictures for the indexes below to be valid.
    EXPECT_EQ(main.dxBarManager1.Images(), &main.ImageListMenu);
    EXPECT_EQ(main.ImageListMenu.Count(), MenuImageCount);
    const std::pair<bars::TdxBarItem*, TMenuImage> commands[] = {
        {&main.FileNewItem, TMenuImage::New},
        {&main.FileOpenItem, TMenuImage::Open},
        {&main.FileImportFrom, TMenuImage::ImportFromSynth},
        {&main.FileCloseItem, TMenuImage::Close},
        {&main.FileSaveItem, TMenuImage::Save},
        {&main.FileSaveAsItem, TMenuImage::SaveAs},
        {&main.FileExportto, TMenuImage::ExportToSynth},
        {&main.FileSaveAllItem, TMenuImage::SaveAll},
        {&main.FilePrintItem, TMenuImage::Print},
        {&main.FileExitItem, TMenuImage::Exit},
        {&main.SetMidiMidiPortItem, TMenuImage::Midi},
        {&main.SetPreviewItem, TMenuImage::Preview},
        {&main.SetExpansionItem, TMenuImage::Expansion},
        {&main.SetPatchAndPerf, TMenuImage::Names},
        {&main.GadgetsKeyboardItem, TMenuImage::Keyboard},
        {&main.GadgetsMonitorItem, TMenuImage::Monitor},
        {&main.WindowCascadeItem, TMenuImage::Cascade},
        {&main.WindowTileItem, TMenuImage::Tile},
        {&main.WindowArrangeItem, TMenuImage::Arrange},
        {&main.WindowMinimizeItem, TMenuImage::MinimizeAll},
        {&main.Index1, TMenuImage::HelpIndex},
        {&main.HelpAboutItem, TMenuImage::About}};
    // Each command's index is the one MenuImageIndex gives for its picture, so the enum and the
    // list order stay in step.
    for (const auto& [item, picture] : commands)
        EXPECT_EQ(item->ImageIndex(), MenuImageIndex(picture)) << item->Name;
    // The top-level menus carry no picture, shown by index -1.
    for (bars::TdxBarItem* menu : std::initializer_list<bars::TdxBarItem*>{
             &main.File1, &main.Settings1, &main.Gaggets1, &main.Window1, &main.Help1})
        EXPECT_EQ(menu->ImageIndex(), -1) << menu->Name;

    // With an unsaved library every toolbar button is enabled and shows its picture as drawn.
    main.FileNew();
    // The tests call EnableMenuItems after writing Saved directly, so Save and Save All come up
    // enabled on the toolbar.
    main.ActiveLibrary()->Saved = false;
    main.EnableMenuItems();
    // The bar at index 1 is taken to be the toolbar, and its caption is checked before anything
    // else relies on that.
    bars::TdxBar& tools = *main.dxBarManager1.Bars()->Items(1);
    ASSERT_EQ(tools.Caption(), "ToolBar");
    bars::TdxBarItemLinks& links = tools.ItemLinks();
    ASSERT_NE(links.BarControl(), nullptr);
    // Repaints and pumps so the pixels read below show the buttons in their enabled state.
    links.BarControl()->Repaint();
    testsupport::PumpUntilIdle();
    // The toolbar's visible buttons, left to right, with the picture each should show.
    const TMenuImage shown[] = {TMenuImage::New,     TMenuImage::Open,     TMenuImage::Save,
                                TMenuImage::SaveAll, TMenuImage::Print,    TMenuImage::Midi,
                                TMenuImage::Preview, TMenuImage::Keyboard, TMenuImage::Monitor};
    // The count is asserted first, so shown[i] below never reads past the table.
    ASSERT_EQ(links.VisibleItemCount(), static_cast<int>(std::size(shown)));
    for (int i = 0; i < links.VisibleItemCount(); ++i) {
        forms::TBitmap picture;
        // The reference picture is drawn by the same DrawMenuImage the program uses, then searched
        // for inside the button's rectangle.
        DrawMenuImage(picture, shown[i]);
        EXPECT_TRUE(
            ShowsPicture(links.BarControl()->Handle(), links.VisibleItems(i)->ItemRect, picture))
            << "toolbar button " << i;
    }
    // A screenshot for a person to look at; nothing is checked on it.
    testsupport::SaveWindowPng(main.Handle(), (folder / "main_window_toolbar.png").string());
}

TEST_F(FormquintaronTest, TheElementButtonsTheBinsAndTheCursorsAreTheProgramsPictures) {
    // Each element button is paired with the element type whose icon it should show.
    const std::pair<forms::TBitBtn*, std::int16_t> icons[] = {
        {&main.Patch, model::etPatch},
        {&main.PatchBank, model::etPatchBank},
        {&main.Performance, model::etPerformance},
        {&main.PerformanceBank, model::etPerformanceBank},
        {&main.Rhythm, model::etRhythm},
        {&main.RhythmBank, model::etRhythmBank},
        {&main.System, model::etSystem},
        {&main.global, model::etGlobal}};
    for (const auto& [button, type] : icons) {
        forms::TBitmap expected;
        DrawElemIcon(expected, type);
        // The glyph must equal DrawElemIcon's drawing pixel for pixel, size included.
        EXPECT_EQ(PixelsOf(button->Glyph()), PixelsOf(expected)) << "type " << type;
    }
    // The first image is drawn as the full bin and the second as the empty one.
    for (const auto& [image, full] :
         {std::pair{&main.TrashPieno, true}, {&main.TrashVuoto, false}}) {
        forms::TBitmap expected;
        DrawBin(expected, full);
        EXPECT_EQ(PixelsOf(image->Picture().Bitmap()), PixelsOf(expected)) << "full " << full;
        // Both bin images are transparent, so the panel behind shows through their background.
        EXPECT_TRUE(image->Transparent);
    }
    // The cursor slot crHelp holds the preview cursor, the one the preview tests expect while
    // Shift and the right button are held.
    EXPECT_EQ(forms::Screen().Cursors(model::crHelp), AppCursor(TAppCursor::Preview));
    EXPECT_EQ(forms::Screen().Cursors(forms::crDrag), AppCursor(TAppCursor::Drag));
}

TEST_F(FormquintaronTest, TheMenusAreEnabledByTheActiveWindow) {
    // With no child window only the baseline commands are on.
    EXPECT_EQ(Sorted(EnabledCommands()), Sorted(Always)) << "no child";

    main.GadgetsMonitor();
    // With the monitor open the window commands join in and the monitor command goes off, since
    // that window is already up.
    EXPECT_EQ(Sorted(EnabledCommands()), Plus(Always, WindowItems, {"GadgetsMonitorItem"}))
        << "monitor open";
    main.Monitor()->Close();
    // Pumping lets the close finish, so Monitor() is null and the menus are back to the baseline.
    testsupport::PumpUntilIdle();
    EXPECT_EQ(main.Monitor(), nullptr);
    EXPECT_EQ(Sorted(EnabledCommands()), Sorted(Always)) << "monitor closed";

    main.FileNew();
    const Names withLibrary = {"FileCloseItem", "FileSaveAsItem", "FilePrintItem"};
    const Names unsaved = {"FileSaveItem", "FileExportto", "FileSaveAllItem"};
    // A saved library adds Close, Save As and Print; Plus is nested because it takes one list to
    // add, e.g. 12 + 3 + 4 = 19 names.
    EXPECT_EQ(Sorted(EnabledCommands()), Plus(Always, Plus(withLibrary, WindowItems)))
        << "saved library";
    LibraryWindow(0).Library().Saved = false;
    // Once unsaved, Save, Export To and Save All also come on, so all 22 commands are enabled.
    main.EnableMenuItems();
    EXPECT_EQ(Sorted(EnabledCommands()),
              Plus(Always, Plus(Plus(withLibrary, unsaved), WindowItems)))
        << "unsaved library";

    // Two clicks in a row form the double click on the empty bin that opens the trash window.
    Click(main.TrashVuoto);
    Click(main.TrashVuoto);
    testsupport::PumpUntilIdle();
    ASSERT_NE(main.TrashWindow, nullptr);
    // The trash window becomes the active child, so the commands follow it rather than the
    // library.
    EXPECT_EQ(main.ActiveMDIChild(), main.TrashWindow);
    // The library behind it is still unsaved.
    EXPECT_EQ(Sorted(EnabledCommands()), Plus(Always, Plus(WindowItems, {"FileSaveAllItem"})))
        << "trash window active";
}

TEST_F(FormquintaronTest, TheBinsDoubleClickOpensTheTrashWindowAndItsCloseShowsTheBinAgain) {
    Click(main.TrashVuoto);
    Click(main.TrashVuoto);
    testsupport::PumpUntilIdle();

    ASSERT_NE(main.TrashWindow, nullptr);
    // The trash window shows the main window's trash library, in trash mode.
    EXPECT_EQ(main.TrashWindow->Caption(), "Trash Library");
    EXPECT_TRUE(main.TrashWindow->TrashMode());
    EXPECT_EQ(&main.TrashWindow->Library(), &main.TrashLibrary());
    // The bin panel hides while the trash window is up.
    EXPECT_FALSE(main.PanelTrash.Visible());

    // Adding a patch before the close is what makes the bin come back full.
    main.TrashLibrary().Add(std::make_unique<model::TPatch>(&main.TrashLibrary()));
    main.TrashWindow->Close();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(main.TrashWindow, nullptr);
    EXPECT_EQ(main.MDIChildCount(), 0);
    // After the close the panel shows again, now with the full bin and the empty one hidden.
    EXPECT_TRUE(main.PanelTrash.Visible());
    EXPECT_TRUE(main.TrashPieno.Visible());
    EXPECT_FALSE(main.TrashVuoto.Visible());
}

// The desktop keys of three libraries, the second entry given.
void WriteDesktop(pc::TIniFile& ini, const std::vector<std::string>& files, int monitor) {
    // Keys are numbered from 1: files[0] becomes Library1, so three files write Library1 to
    // Library3 and a count of 3.
    ini.WriteInteger("Desktop", "Num Library", static_cast<int>(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i)
        ini.WriteString("Desktop", "Library" + std::to_string(i + 1), files[i]);
    // Monitor Open is written as the integer given, 1 to reopen the monitor and 0 not to.
    ini.WriteInteger("Monitor", "Open", monitor);
}

TEST_F(FormquintaronTest, TheRestoreSkipsAnEmptyEntryOpensTheOthersInOrderAndReopensTheMonitor) {
    pc::TIniFile ini = Settings();
    // The middle entry is empty, so only One.Lib and Three.Lib have files to open.
    WriteDesktop(ini, {LibraryFile("One.Lib"), "", LibraryFile("Three.Lib")}, 1);

    main.LoadDesktopLibrary();

    // Three children: the two libraries and the monitor; the empty entry makes no window.
    ASSERT_EQ(main.MDIChildCount(), 3);
    ASSERT_NE(main.Monitor(), nullptr);
    EXPECT_TRUE(state.MonitorOpen);
    // The front window came last.
    EXPECT_EQ(main.MDIChildren(0), main.Monitor());
    // Later-opened windows come earlier in the child list, so Three.Lib, opened second, sits at 1
    // and One.Lib at 2.
    EXPECT_EQ(LibraryWindow(1).Caption(), "Library : Three.Lib");
    EXPECT_EQ(LibraryWindow(2).Caption(), "Library : One.Lib");
    // A library just restored is marked saved and holds the one patch LibraryFile wrote.
    EXPECT_TRUE(LibraryWindow(2).Library().Saved);
    EXPECT_EQ(LibraryWindow(2).Library().Count(), 1);
    // For a person to look at.
    testsupport::SaveWindowPng(
        main.Handle(),
        (std::filesystem::temp_directory_path() / "quintaron_main_window.png").string());
}

// A damaged or hand-edited settings file: the restore looks at no more entries than the file
// holds, and no size or place it reads can make a window beyond the screen.
TEST_F(FormquintaronTest, TheRestoreOfAnAbsurdDesktopEndsWithWhatTheFileHolds) {
    pc::TIniFile ini = Settings();
    // The count is the largest int, far more than the file's entries; the restore must not go on
    // looking past what exists.
    ini.WriteString("Desktop", "Num Library", "2147483647");
    ini.WriteString("Desktop", "Library1", LibraryFile("One.Lib"));
    // Library7 is found though Library2 to Library6 are missing, while Library08 is not taken for
    // entry 8: only the exact key names count.
    ini.WriteString("Desktop", "Library7", LibraryFile("Seven.Lib"));
    ini.WriteString("Desktop", "Library08", LibraryFile("NotAnEntry.Lib"));
    ini.WriteInteger("Monitor", "Open", 1);
    // Extreme, negative, hex-style and non-numeric sizes and places for the monitor's window.
    ini.WriteString("Monitor", "Width", "2147483647");
    ini.WriteString("Monitor", "Height", "-2147483648");
    ini.WriteString("Monitor", "Left", "$7FFFFFFF");
    ini.WriteString("Monitor", "Top", "garbage");
    ini.WriteInteger("Keyboard", "Open", 1);
    // The keyboard gets the same kind of values for its width and left edge.
    ini.WriteString("Keyboard", "Width", "2147483647");
    ini.WriteString("Keyboard", "Left", "-2147483648");

    main.LoadDesktopLibrary();

    // Four children: One.Lib, Seven.Lib, the monitor and the keyboard.
    ASSERT_EQ(main.MDIChildCount(), 4);
    // Seven.Lib, opened after One.Lib, stands before it in the child list.
    EXPECT_EQ(LibraryWindow(2).Caption(), "Library : Seven.Lib");
    EXPECT_EQ(LibraryWindow(3).Caption(), "Library : One.Lib");
    ASSERT_NE(main.Monitor(), nullptr);
    // The two front children are the gadget windows, opened after the libraries; each must fit the
    // screen and lie within one screen size of it either way.
    const int screenWidth = forms::Screen().Width();
    const int screenHeight = forms::Screen().Height();
    for (int i = 0; i < 2; ++i) {
        const forms::TCustomForm& window = *main.MDIChildren(i);
        SCOPED_TRACE(window.Caption());
        EXPECT_LE(window.Width(), screenWidth);
        EXPECT_LE(window.Height(), screenHeight);
        EXPECT_GE(window.Left(), -screenWidth);
        EXPECT_LE(window.Left(), screenWidth);
        EXPECT_GE(window.Top(), -screenHeight);
        EXPECT_LE(window.Top(), screenHeight);
    }
}

// Files that are no library: opened or restored, each is refused aloud, no window comes up for
// it, and so the desktop written at the close does not name it.
TEST_F(FormquintaronTest, AFileThatIsNoLibraryOpensNoWindowAndStaysOffTheDesktop) {
    // The ofstream is a temporary, so it closes at the end of the statement and the file is
    // complete before it is used.
    const auto write = [this](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    };
    // 2000 bytes from a fixed-seed generator, each the top byte of the state, so the same file is
    // written on every run.
    std::vector<std::uint8_t> noise(2000);
    std::uint32_t seed = 45;
    for (std::uint8_t& byte : noise) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    // Eleven bytes written as Cut.Lib, the third refused file.
    const std::vector<std::uint8_t> comment = {5, 0, 'S', 'o', 'u', 'n', 'd', 0xFF, 0xFF, 1, 0};
    // Each write returns its full path, later used both for the open dialog and for the desktop
    // entries.
    const std::vector<std::string> refused = {write("Empty.Lib", {}), write("Random.Lib", noise),
                                              write("Cut.Lib", comment)};
    for (const std::string& file : refused) {
        SCOPED_TRACE(file);
        // Messages are cleared for each file, so the single message checked belongs to that file.
        queued.messages.clear();
        queued.OpenAnswer = file;
        // OpenAnswer hands the refused path to FileOpen's dialog.
        main.FileOpen();
        testsupport::PumpUntilIdle();
        EXPECT_EQ(main.MDIChildCount(), 0);
        ASSERT_EQ(queued.messages.size(), 1u);
        // The message names the file without its folder, as filename() gives it.
        EXPECT_EQ(queued.messages[0],
                  "Error Loading Library: " + std::filesystem::path(file).filename().string() +
                      " is not a library file.");
    }

    // Recorded by an earlier run, they are refused at the restore too.
    pc::TIniFile ini = Settings();
    // One good file among the refused ones, so the restore goes on past each refusal.
    const std::string kept = LibraryFile("Kept.Lib");
    WriteDesktop(ini, {refused[0], kept, refused[1], refused[2]}, 0);
    queued.messages.clear();
    main.LoadDesktopLibrary();
    ASSERT_EQ(main.MDIChildCount(), 1);
    EXPECT_EQ(LibraryWindow(0).Caption(), "Library : Kept.Lib");
    // One message for each of the three refused files, none for the good one.
    EXPECT_EQ(queued.messages.size(), 3u);

    main.Close();
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(forms::Application().Terminated());
    // The close writes only the window that came up: a count of 1, with Library1 the good file.
    EXPECT_EQ(Settings().ReadInteger("Desktop", "Num Library", -1), 1);
    EXPECT_EQ(Settings().ReadString("Desktop", "Library1", ""), kept);
    // Clears the terminated flag the close set, so the shared application can run later tests.
    forms::Application().ResetTerminated();
    // The files are as they were.
    EXPECT_EQ(std::filesystem::file_size(refused[0]), 0u);
    EXPECT_EQ(std::filesystem::file_size(refused[1]), noise.size());
}

TEST_F(FormquintaronTest, ShutDownCancelledAtTheSecondQuestionKeepsTheProgramAndRecordsNoLibrary) {
    pc::TIniFile ini = Settings();
    WriteDesktop(ini, {LibraryFile("One.Lib"), LibraryFile("Two.Lib"), LibraryFile("Three.Lib")},
                 0);
    main.LoadDesktopLibrary();
    ASSERT_EQ(main.MDIChildCount(), 3);
    // All three are marked unsaved, so each would be asked about.
    for (int i = 0; i < 3; ++i)
        LibraryWindow(i).Library().Saved = false;
    // Questions come from the back of the child list: index 2 first, then index 1.
    const std::string last = LibraryWindow(2).Library().GetName();
    const std::string middle = LibraryWindow(1).Library().GetName();
    // No lets the first library close unsaved; Cancel at the second question stops the whole
    // close.
    queued.answers = {model::mrNo, model::mrCancel};

    main.Close();
    testsupport::PumpUntilIdle();

    EXPECT_EQ(queued.messages, (std::vector<std::string>{last + " Was Not Saved, Save It ?",
                                                         middle + " Was Not Saved, Save It ?"}));
    // Only the library answered with No has closed; the other two stay open.
    EXPECT_EQ(main.MDIChildCount(), 2);
    EXPECT_FALSE(forms::Application().Terminated());
    EXPECT_TRUE(main.Visible());
    EXPECT_TRUE(state.CloseCancelled);
    // WriteDesktop set a count of 3 before; the cancelled close has rewritten it as 0.
    EXPECT_EQ(Settings().ReadInteger("Desktop", "Num Library", -1), 0);
    // The menus still follow the active window.
    EXPECT_TRUE(forms::Screen().OnActiveFormChange != nullptr);
}

TEST_F(FormquintaronTest, ShutDownWithAFailedSaveCancelsTheCloseAndKeepsTheLibrary) {
    main.FileNew();
    // The patch makes the library hold something that would be lost if it closed.
    LibraryWindow(0).Library().Add(std::make_unique<model::TPatch>(nullptr));
    LibraryWindow(0).Library().Saved = false;
    queued.answers = {model::mrYes}; // the save dialog is cancelled (RecordingDialogs)

    main.Close();
    testsupport::PumpUntilIdle();

    // The save dialog is cancelled, so the close stops: the library, its patch and its unsaved
    // mark all stay.
    ASSERT_EQ(main.MDIChildCount(), 1);
    EXPECT_EQ(LibraryWindow(0).Library().Count(), 1);
    EXPECT_FALSE(LibraryWindow(0).Library().Saved);
    EXPECT_FALSE(forms::Application().Terminated());
    EXPECT_EQ(Settings().ReadInteger("Desktop", "Num Library", -1), 0);
}

TEST_F(FormquintaronTest, ShutDownRecordsSavedLibrariesButNotAnUntitledOne) {
    pc::TIniFile ini = Settings();
    const std::string file = LibraryFile("Kept.Lib");
    // One restored library, already saved, plus a new untitled one marked unsaved.
    WriteDesktop(ini, {file}, 0);
    main.LoadDesktopLibrary();
    main.FileNew();
    LibraryWindow(0).Library().Saved = false;
    queued.answers = {model::mrNo};

    main.Close();
    testsupport::PumpUntilIdle();

    // Only the untitled library is asked about; the restored one is saved and closes silently.
    EXPECT_EQ(queued.messages, (std::vector<std::string>{"Untitled.Lib Was Not Saved, Save It ?"}));
    EXPECT_TRUE(forms::Application().Terminated());
    // The restored file is recorded and the untitled one is not, so Library2 stays empty.
    EXPECT_EQ(Settings().ReadInteger("Desktop", "Num Library", -1), 1);
    EXPECT_EQ(Settings().ReadString("Desktop", "Library1", ""), file);
    EXPECT_EQ(Settings().ReadString("Desktop", "Library2", ""), "");
    // The monitor was not open at the close, so Open is written as 0.
    EXPECT_EQ(Settings().ReadInteger("Monitor", "Open", -1), 0);
    forms::Application().ResetTerminated();
}

// Only files that still exist are written down: a library whose file went away while it was open
// closes without a question and is left off the desktop.
TEST_F(FormquintaronTest, ShutDownLeavesOffALibraryWhoseFileWentAway) {
    pc::TIniFile ini = Settings();
    const std::string gone = LibraryFile("Gone.Lib");
    const std::string kept = LibraryFile("Kept.Lib");
    WriteDesktop(ini, {gone, kept}, 0);
    main.LoadDesktopLibrary();
    ASSERT_EQ(main.MDIChildCount(), 2);
    // The file is removed while its window is still open.
    std::filesystem::remove(gone);

    main.Close();
    testsupport::PumpUntilIdle();

    // No question is asked, though one library's file is gone.
    EXPECT_TRUE(queued.messages.empty());
    EXPECT_TRUE(forms::Application().Terminated());
    // Only Kept.Lib remains in the record, as Library1.
    EXPECT_EQ(Settings().ReadInteger("Desktop", "Num Library", -1), 1);
    EXPECT_EQ(Settings().ReadString("Desktop", "Library1", ""), kept);
    forms::Application().ResetTerminated();
}

// The trash window is no library's: the close shuts it without a question, though the trash holds
// what was thrown away, and records nothing for it.
TEST_F(FormquintaronTest, ShutDownClosesTheTrashWindowWithoutAQuestionAndRecordsNothing) {
    // The trash holds a patch and is marked unsaved, yet no question follows.
    main.TrashLibrary().Add(std::make_unique<model::TPatch>(&main.TrashLibrary()));
    main.TrashLibrary().Saved = false;
    // A double click on the empty bin opens the trash window.
    Click(main.TrashVuoto);
    Click(main.TrashVuoto);
    testsupport::PumpUntilIdle();
    ASSERT_NE(main.TrashWindow, nullptr);

    main.Close();
    testsupport::PumpUntilIdle();

    EXPECT_TRUE(queued.messages.empty());
    EXPECT_TRUE(forms::Application().Terminated());
    // Nothing is recorded for the trash window, so the count stays 0.
    EXPECT_EQ(Settings().ReadInteger("Desktop", "Num Library", -1), 0);
    forms::Application().ResetTerminated();
}

// A settings file that cannot be written stops the desktop's record at its first key; the close
// goes on as the platform's own, and the program ends.
TEST_F(FormquintaronTest, ShutDownWithAnUnwritableSettingsFileStillEndsTheProgram) {
    // The settings file's own path is turned into a directory, so writing the file there must
    // fail.
    const std::filesystem::path settings = pc::TIniFile(model::SettingsFileName).Path();
    std::filesystem::create_directories(settings);
    // An open library gives the close something to record.
    main.FileNew();

    main.Close();
    testsupport::PumpUntilIdle();

    // The program still ends and no message box comes up.
    EXPECT_TRUE(forms::Application().Terminated());
    EXPECT_TRUE(queued.messages.empty());
    forms::Application().ResetTerminated();
    // Removes the empty directory again, so later tests can write their settings.
    std::filesystem::remove(settings);
}

// A library opened by File Open or by the desktop restore and left as it is closes at the exit
// without a question and stays as it was on the disk, whatever window place and size its file
// holds: the place and size its window is given on opening are no change of the user's.
struct UnchangedCase {
    // Used as the test's name through the instantiation's name generator.
    const char* name;
    // True opens the file by desktop restore, false by File Open.
    bool restored;
    // The window fields of the file: never placed or sized (-1), or a size the window cannot
    // take (its width is its panel's, its height at least what keeps its buttons clear).
    std::int16_t left, top, width, height;
};

// gtest prints a case by its name alone, rather than dumping its bytes.
void PrintTo(const UnchangedCase& c, std::ostream* os) {
    *os << c.name;
}

// Each run gets the FormquintaronTest fixture together with one UnchangedCase.
class UnchangedLibraryTest : public FormquintaronTest,
                             public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(UnchangedLibraryTest, IsNotAskedToBeSavedAtExit) {
    const UnchangedCase& c = GetParam();
    std::string file;
    {
        // The library lives only in this block, so it is gone before the program opens the same
        // file.
        model::TLibrary library;
        library.FileName = (folder / "Kept.Lib").string();
        library.Add(std::make_unique<model::TPatch>(&library)).SetName("Kept", false);
        // The window fields come straight from the case, e.g. -1 everywhere for never placed.
        library.EditorLeft = c.left;
        library.EditorTop = c.top;
        library.Width = c.width;
        library.Height = c.height;
        ASSERT_TRUE(library.SaveFile(false));
        file = library.FileName;
    }
    // The write time and size are taken now, to show the close wrote nothing.
    const auto written = std::filesystem::last_write_time(file);
    const auto size = std::filesystem::file_size(file);
    if (c.restored) {
        pc::TIniFile ini = Settings();
        WriteDesktop(ini, {file}, 0);
        main.LoadDesktopLibrary();
    } else {
        queued.OpenAnswer = file;
        main.FileOpen();
    }
    testsupport::PumpUntilIdle();
    ASSERT_EQ(main.MDIChildCount(), 1);
    // Right after opening the library counts as saved, even though its window was just placed and
    // sized.
    EXPECT_TRUE(LibraryWindow(0).Library().Saved);

    main.Close();
    testsupport::PumpUntilIdle();

    // No question comes at the close.
    EXPECT_EQ(queued.messages, std::vector<std::string>{});
    EXPECT_TRUE(forms::Application().Terminated());
    forms::Application().ResetTerminated();
    // The file is still recorded on the desktop.
    EXPECT_EQ(Settings().ReadString("Desktop", "Library1", ""), file);
    // Its write time and size are unchanged, so the close never saved it.
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    EXPECT_EQ(std::filesystem::file_size(file), size);
}

// Eleven cases: opened or restored, never placed, out of size, far off, above left, huge,
// negative, zero, or with only one coordinate placed; the lambda names each run after its case.
INSTANTIATE_TEST_SUITE_P(
    Openings, UnchangedLibraryTest,
    ::testing::Values(UnchangedCase{"OpenedNeverPlaced", false, -1, -1, -1, -1},
                      UnchangedCase{"OpenedOutOfSize", false, 30, 20, 900, 100},
                      UnchangedCase{"RestoredNeverPlaced", true, -1, -1, -1, -1},
                      UnchangedCase{"RestoredOutOfSize", true, 30, 20, 900, 100},
                      UnchangedCase{"RestoredFarOff", true, 30000, 30000, 583, 420},
                      UnchangedCase{"RestoredAboveLeft", true, -3000, -2000, 583, 420},
                      UnchangedCase{"RestoredHuge", true, 10, 10, 30000, 30000},
                      UnchangedCase{"RestoredNegativeSize", true, 10, 10, -300, -300},
                      UnchangedCase{"RestoredZeroSize", true, 10, 10, 0, 0},
                      UnchangedCase{"RestoredOnlyLeftPlaced", true, 50, -1, 583, 420},
                      UnchangedCase{"RestoredOnlyTopPlaced", true, -1, 50, 583, 420}),
    [](const auto& info) { return std::string(info.param.name); });

using PreviewTest = WithPreview<FormquintaronTest>;

TEST_F(PreviewTest, ShiftAndTheRightButtonOverTheBackgroundSoundTheNoteWhereverTheWindowSits) {
    // Sounding a note needs the MIDI connection online.
    ASSERT_TRUE(state.Midi.Online());
    // Two window origins, so the screen point has to follow where the window sits.
    for (const forms::TPoint origin : {forms::TPoint{0, 0}, forms::TPoint{150, 60}}) {
        SCOPED_TRACE(origin.X);
        main.SetBounds(origin.X, origin.Y, 800, 600);
        testsupport::PumpUntilIdle();
        // Only messages after this count are checked, so earlier traffic does not matter.
        const std::size_t before = instrument().Received().size();
        // Client point (300, 300) lies over the empty background, not over a child window.
        const forms::TPoint point = main.ClientToScreen({300, 300});

        driver.HoldKey(pw::VK_SHIFT);
        driver.Press(point, Qt::RightButton);
        Run(5);
        // While Shift and the right button are held the cursor is crHelp, the preview cursor.
        EXPECT_EQ(forms::Screen().Cursor(), model::crHelp);
        driver.Release(point, Qt::RightButton);
        driver.ReleaseKey(pw::VK_SHIFT);
        Run(5);

        const auto received = instrument().Received();
        // Exactly two new messages reach the instrument, compared byte for byte.
        ASSERT_EQ(received.size(), before + 2);
        EXPECT_EQ(received[before], (std::vector<std::uint8_t>{0x90, 64, 99}));
        EXPECT_EQ(received[before + 1], (std::vector<std::uint8_t>{0x80, 64, 0}));
        // After the release the cursor is back to the default.
        EXPECT_EQ(forms::Screen().Cursor(), forms::crDefault);
    }
}

// Sent a patch, the grids leave the note to the preview timer: one second on it sounds the
// configured note, once.
TEST_F(PreviewTest, ThePreviewTimerSoundsTheNoteOneSecondOnAndStopsItself) {
    // The timer starts disabled, with a 1000 interval.
    EXPECT_FALSE(main.TimerPreview.Enabled());
    EXPECT_EQ(main.TimerPreview.Interval(), 1000u);
    Run(5);
    const std::size_t before = instrument().Received().size();
    main.TimerPreview.SetEnabled(true);
    // Just short of the interval nothing has been sent.
    Run(999);
    EXPECT_EQ(instrument().Received().size(), before);
    // Reaching 1000 fires the timer; Run(0) lets what it started run before the check.
    Run(1);
    Run(0);
    const auto received = instrument().Received();
    // Exactly one message is sent, the configured note.
    ASSERT_EQ(received.size(), before + 1);
    EXPECT_EQ(received[before], (std::vector<std::uint8_t>{0x90, 64, 99}));
    // The timer turns itself off after firing.
    EXPECT_FALSE(main.TimerPreview.Enabled());
    Run(3000);
    // A further 3000 brings nothing more, so it fires once.
    EXPECT_EQ(instrument().Received().size(), before + 1);
}

// With a MIDI file chosen, the file plays while the preview is held, the program's ports closed;
// the release stops it and opens them again, and what the instrument plays passes thru again.
TEST_F(PreviewTest, ShiftAndTheRightButtonPlayTheMidiFileAndTheReleaseOpensThePortsAgain) {
    // The setup form owns the media player that plays the MIDI file.
    TFormPreviewSetup& setup = MakeForm<TFormPreviewSetup>();
    // One note at 200 ms, released at 700 ms, 1 ms a tick.
    const std::vector<std::uint8_t> song = {'M',  'T',  'h',  'd',  0,    0,    0,    6,    0,
                                            0,    0,    1,    0x01, 0xF4, 'M',  'T',  'r',  'k',
                                            0,    0,    0,    13,   0x81, 0x48, 0x90, 0x3C, 0x50,
                                            0x83, 0x74, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    const auto path = folder / "Song.Mid";
    // The song bytes are written as they stand to folder/Song.Mid.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(song.data()),
               static_cast<std::streamsize>(song.size()));
    // With the single note off and a file chosen, the preview plays the file.
    state.Config.SingleNote = false;
    state.Config.MidiFile = path.string();
    // Routes every application message through main.Preview; the test installs this hook itself.
    forms::Application().OnMessage = [this](pc::MSG& msg, bool& handled) {
        main.Preview(msg, handled);
    };
    Run(5);
    const std::size_t before = instrument().Received().size();
    const forms::TPoint point = main.ClientToScreen({300, 300});

    driver.HoldKey(pw::VK_SHIFT);
    driver.Press(point, Qt::RightButton);
    // After 300 the file's note has been sent while the buttons are still held.
    Run(300);
    EXPECT_TRUE(state.Midi.Online());
    EXPECT_TRUE(setup.MediaPlayer().IsOpen());
    const auto playing = instrument().Received();
    // Exactly one message so far, the file's note, byte for byte.
    ASSERT_EQ(playing.size(), before + 1);
    EXPECT_EQ(playing[before], (std::vector<std::uint8_t>{0x90, 0x3C, 0x50}));
    driver.Release(point, Qt::RightButton);
    driver.ReleaseKey(pw::VK_SHIFT);
    Run(5);

    // The release closes the media player and puts the cursor back.
    EXPECT_FALSE(setup.MediaPlayer().IsOpen());
    EXPECT_EQ(forms::Screen().Cursor(), forms::crDefault);
    EXPECT_TRUE(state.Midi.Online());
    // No error message came up while the file played and stopped.
    EXPECT_TRUE(queued.messages.empty());
    // With Thrue at 1, a message from the instrument is passed back out to it unchanged.
    state.Config.Thrue = 1;
    const std::size_t released = instrument().Received().size();
    FromInstrument({0x90, 0x40, 0x20});
    const auto after = instrument().Received();
    ASSERT_GT(after.size(), released);
    EXPECT_EQ(after.back(), (std::vector<std::uint8_t>{0x90, 0x40, 0x20}));
}

// Two library windows side by side: a press on the grid of the one behind is that grid's, as
// the click brings its window forward, so its patch goes to the edit buffer for the audition
// and the configured note does not sound.
TEST_F(PreviewTest, ShiftAndTheRightButtonOverTheGridOfAWindowBehindAuditionThatGrid) {
    // The first library gets a named patch and its view is refreshed, so its grid shows a cell to
    // press.
    main.FileNew();
    model::TLibrary& library = LibraryWindow(0).Library();
    library.Add(std::make_unique<model::TPatch>(&library)).SetName("Behind", false);
    LibraryWindow(0).Updateview();
    // A second library opens in front, and tiling puts the two side by side.
    main.FileNew();
    main.WindowTileItem.Click();
    testsupport::PumpUntilIdle();
    // The first library, opened earlier, now stands at index 1 and is not the active child.
    TFormLibrary& behind = LibraryWindow(1);
    ASSERT_EQ(&behind.Library(), &library);
    ASSERT_NE(main.ActiveMDIChild(), &behind);
    Run(5);
    const std::size_t before = instrument().Received().size();
    // Client point (120, 9) of the behind window's grid, converted to screen.
    const forms::TPoint point = behind.DrawGrid.ClientToScreen({120, 9});
    // The grid must be the topmost window at that point, so tiling has left it uncovered.
    ASSERT_EQ(pw::WindowFromPoint(point), behind.DrawGrid.Handle());

    // The hook as the program installs it, noting the active window when the press comes by.
    const auto activeAtHook = std::make_shared<forms::TCustomForm*>(nullptr);
    forms::Application().OnMessage = [this, activeAtHook](pc::MSG& msg, bool& handled) {
        // Notes the active child at the moment the right press passes the hook, before Preview
        // handles it.
        if (msg.message == pw::WM_RBUTTONDOWN) *activeAtHook = main.ActiveMDIChild();
        main.Preview(msg, handled);
    };
    driver.HoldKey(pw::VK_SHIFT);
    driver.Press(point, Qt::RightButton);
    Run(5);
    // The hook saw the press while the other window was the active one.
    ASSERT_NE(*activeAtHook, nullptr);
    // The hook saw the press while the other library was still the active one.
    EXPECT_NE(*activeAtHook, &behind);
    const auto received = instrument().Received();
    EXPECT_EQ(received.size(), before + 5) << "the patch goes out as its five blocks";
    // The timer is running, so the note is left to it.
    EXPECT_TRUE(main.TimerPreview.Enabled());
    // None of the messages sent on the press is the configured note.
    for (std::size_t i = before; i < received.size(); ++i)
        EXPECT_NE(received[i], (std::vector<std::uint8_t>{0x90, 64, 99}));
    driver.Release(point, Qt::RightButton);
    driver.ReleaseKey(pw::VK_SHIFT);
    // Releases the keys and runs long enough for the preview timer to finish.
    Run(2000);
}

// The monitor and the keyboard open at the close are written down as open for the next start,
// and go with the program.
TEST_F(FormquintaronTest, ShutDownRecordsTheOpenMonitorAndKeyboardAndClosesThem) {
    main.GadgetsMonitor();
    main.GadgetsKeyboard();
    testsupport::PumpUntilIdle();
    // Both gadget windows are open before the close.
    ASSERT_TRUE(state.MonitorOpen);
    ASSERT_TRUE(state.KeyboardOpen);

    main.Close();
    testsupport::PumpUntilIdle();

    EXPECT_TRUE(forms::Application().Terminated());
    EXPECT_TRUE(queued.messages.empty());
    // Both are recorded as open, with no libraries.
    EXPECT_EQ(Settings().ReadInteger("Monitor", "Open", -1), 1);
    EXPECT_EQ(Settings().ReadInteger("Keyboard", "Open", -1), 1);
    EXPECT_EQ(Settings().ReadInteger("Desktop", "Num Library", -1), 0);
    // The close has shut both, so their open flags are cleared.
    EXPECT_FALSE(state.MonitorOpen);
    EXPECT_FALSE(state.KeyboardOpen);
    forms::Application().ResetTerminated();
}

// The keyboard is no library's window: while it is the active one, the commands on a library
// rest, and Save All still sees the unsaved library behind it.
TEST_F(FormquintaronTest, WithTheKeyboardActiveTheCommandsOnALibraryRest) {
    main.FileNew();
    LibraryWindow(0).Library().Saved = false;
    main.GadgetsKeyboard();
    testsupport::PumpUntilIdle();
    // The keyboard is the active child.
    ASSERT_NE(dynamic_cast<TFormKeyboard*>(main.ActiveMDIChild()), nullptr);
    EXPECT_FALSE(main.GadgetsKeyboardItem.Enabled());
    // The library commands go off and the keyboard command is disabled, but Save All stays on for
    // the unsaved library behind it.
    EXPECT_EQ(Sorted(EnabledCommands()),
              Plus(Always, Plus(WindowItems, {"FileSaveAllItem"}), {"GadgetsKeyboardItem"}));
}

// Answers the file dialogs, writing down whether the import and export layout was on while each
// was up.
class LayoutDialogs : public QueuedDialogs {
public:
    // Holds the program state by reference, so this object must not outlive it.
    explicit LayoutDialogs(model::TQuintaron& state) : state_(state) {}
    // Records whether the import and export layout was on while the dialog was up, then answers as
    // QueuedDialogs does.
    bool OpenDialog(model::TFileDialogRequest& request) override {
        modes.push_back(state_.ImportExportMode);
        return QueuedDialogs::OpenDialog(request);
    }
    // An empty SaveAnswer cancels the save dialog; otherwise its path goes back through the
    // request.
    bool SaveDialog(model::TFileDialogRequest& request) override {
        modes.push_back(state_.ImportExportMode);
        if (SaveAnswer.empty()) return false;
        request.FileName = SaveAnswer;
        return true;
    }
    // One entry for each file dialog shown, in the order they came up.
    std::vector<bool> modes;
    std::string SaveAnswer;

private:
    model::TQuintaron& state_;
};

// Import From runs Open and Export To runs Save As, each in the import and export layout, which
// is off again once the command is done, whether its dialog was cancelled or not.
TEST_F(FormquintaronTest, ImportAndExportRunOpenAndSaveAsInTheirLayoutAndLeaveItOff) {
    // A local sink takes over every dialog until the test puts back &queued.
    LayoutDialogs dialogs(state);
    model::SetDialogs(&dialogs);
    main.FileImportFrom.Click();
    testsupport::PumpUntilIdle();
    // Import From showed one open dialog in the layout; it was cancelled, so no window opens and
    // the layout is off again.
    EXPECT_EQ(dialogs.modes, (std::vector<bool>{true}));
    EXPECT_FALSE(state.ImportExportMode);
    EXPECT_EQ(main.MDIChildCount(), 0);

    main.FileNew();
    model::TLibrary& library = LibraryWindow(0).Library();
    auto& patch =
        dynamic_cast<model::TPatch&>(library.Add(std::make_unique<model::TPatch>(&library)));
    // A byte of the patch common that the import and export layout leaves out.
    patch.Common->Data()[model::ShortCommonDataLength] = 0x33;
    library.Saved = false;
    // The library's name before the export, to show the export does not rename it.
    const std::string former = library.FileName;
    main.EnableMenuItems();
    // The library was marked unsaved and EnableMenuItems called, so Export To is enabled.
    ASSERT_TRUE(main.FileExportto.Enabled());
    main.FileExportto.Click();
    testsupport::PumpUntilIdle();
    // The first export's save dialog is cancelled, yet it too ran in the layout and left it off.
    EXPECT_EQ(dialogs.modes, (std::vector<bool>{true, true}));
    EXPECT_FALSE(state.ImportExportMode);

    // The second export answers with a path, so a file is written.
    dialogs.SaveAnswer = (folder / "Out.Lib").string();
    main.FileExportto.Click();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(dialogs.modes, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(state.ImportExportMode);
    // The file written is the shorter layout; the library still holds the byte it dropped, not
    // saved anywhere, under the name it had.
    EXPECT_EQ(std::filesystem::file_size(folder / "Out.Lib"), LibraryBytes(library, true).size());
    EXPECT_LT(LibraryBytes(library, true).size(), LibraryBytes(library, false).size());
    // The byte the short layout leaves out is still in the patch's common data.
    EXPECT_EQ(patch.Common->Data()[model::ShortCommonDataLength], 0x33);
    // Exporting leaves the library unsaved and under its former name.
    EXPECT_FALSE(library.Saved);
    EXPECT_EQ(library.FileName, former);
    EXPECT_TRUE(main.FileExportto.Enabled());
    // Puts the fixture's dialogs back before dialogs, a local, goes away.
    model::SetDialogs(&queued);
}

// A library exported but never saved is still asked about when the program closes.
TEST_F(FormquintaronTest, ALibraryOnlyExportedIsAskedAboutAtTheClose) {
    LayoutDialogs dialogs(state);
    // The save dialog of the export is answered with a path.
    dialogs.SaveAnswer = (folder / "Out.Lib").string();
    model::SetDialogs(&dialogs);
    main.FileNew();
    model::TLibrary& library = LibraryWindow(0).Library();
    library.Add(std::make_unique<model::TPatch>(&library));
    library.Saved = false;
    main.EnableMenuItems();
    main.FileExportto.Click();
    testsupport::PumpUntilIdle();
    // The export wrote the file.
    ASSERT_TRUE(std::filesystem::exists(folder / "Out.Lib"));

    main.Close();
    testsupport::PumpUntilIdle();

    // The library is still asked about at the close, since the export left it unsaved.
    EXPECT_EQ(dialogs.messages,
              (std::vector<std::string>{"Untitled.Lib Was Not Saved, Save It ?"}));
    EXPECT_TRUE(forms::Application().Terminated());
    forms::Application().ResetTerminated();
    model::SetDialogs(&queued);
}

// The file name is the one the library had when its turn came: an untitled library saved at its
// question is written where the user chose, but the desktop does not name it.
TEST_F(FormquintaronTest, ALibraryFirstSavedAtTheCloseIsWrittenButNotRecorded) {
    LayoutDialogs dialogs(state);
    // Yes at the question, then the save dialog names Saved.Lib.
    dialogs.answers = {model::mrYes};
    dialogs.SaveAnswer = (folder / "Saved.Lib").string();
    model::SetDialogs(&dialogs);
    main.FileNew();
    model::TLibrary& library = LibraryWindow(0).Library();
    library.Add(std::make_unique<model::TPatch>(&library));
    library.Saved = false;

    main.Close();
    testsupport::PumpUntilIdle();

    EXPECT_EQ(dialogs.messages,
              (std::vector<std::string>{"Untitled.Lib Was Not Saved, Save It ?"}));
    // The library is written to the chosen file.
    EXPECT_TRUE(std::filesystem::exists(folder / "Saved.Lib"));
    EXPECT_TRUE(forms::Application().Terminated());
    // It was untitled when its turn came, so the record stays empty.
    EXPECT_EQ(Settings().ReadInteger("Desktop", "Num Library", -1), 0);
    forms::Application().ResetTerminated();
    model::SetDialogs(&queued);
}

// A change to an element re-enables the commands at once: the library that holds it can be saved.
TEST_F(FormquintaronTest, AChangedElementEnablesSaveAtOnce) {
    main.FileNew();
    model::TLibrary& library = LibraryWindow(0).Library();
    model::TLibElem& patch = library.Add(std::make_unique<model::TPatch>(&library));
    // The library starts saved, with Save disabled.
    library.Saved = true;
    main.EnableMenuItems();
    ASSERT_FALSE(main.FileSaveItem.Enabled());

    // Marking the element changed clears Saved on its library and enables the save commands at
    // once, without a call to EnableMenuItems.
    patch.SetModified();

    EXPECT_FALSE(library.Saved);
    EXPECT_TRUE(main.FileSaveItem.Enabled());
    EXPECT_TRUE(main.FileExportto.Enabled());
    EXPECT_TRUE(main.FileSaveAllItem.Enabled());
}

TEST_F(FormquintaronTest, PrintingTheActiveLibraryFramesTheTitleAtTheTop) {
    // Ownership moves into the platform; the raw reference is kept to read what was printed.
    auto recording = std::make_unique<testsupport::TRecordingPrinter>();
    testsupport::TRecordingPrinter& printer = *recording;
    forms::SetPrinter(std::move(recording));
    TPrinterTarget target;
    // The target is set for the print and cleared after it, before target goes out of scope.
    model::SetPrintTarget(&target);
    main.FileNew();
    // The name the printed title and the PDF name are taken from.
    LibraryWindow(0).Library().FileName = "Live.Lib";
    LibraryWindow(0).Library().Add(std::make_unique<model::TPatch>(nullptr));

    main.FilePrintItem.Click();

    model::SetPrintTarget(nullptr);
    // The listing is the active library's: a PDF would be named after it.
    EXPECT_EQ(printer.FileName, (folder / "documents" / "Quintaron" / "Live.pdf").string());
    ASSERT_EQ(printer.Documents().size(), 1u);
    // The first page's drawing calls, each recorded as a string.
    const auto& page = printer.Documents()[0].Pages.at(0);
    std::smatch frame;
    // Finds the first rectangle starting at (30, 10); its right and bottom are captured into
    // frame.
    const auto framed = std::find_if(page.begin(), page.end(), [&](const std::string& call) {
        return std::regex_match(call, frame, std::regex("Rectangle\\(30,10,(\\d+),(\\d+)\\)"));
    });
    ASSERT_NE(framed, page.end());
    // The right edge is the page width less 60; e.g. a width of 4960 gives 4900.
    EXPECT_EQ(std::stoi(frame[1]), printer.PageWidth() - 60);
    // The frame is three lines high, so a bottom of 150 gives a line height of 50 and a title
    // baseline y of 60.
    const int lineHeight = std::stoi(frame[2]) / 3;
    // The title is drawn at y = 10 + lineHeight, with the library name and the "Printed" part
    // padded with exactly the spaces written here.
    const std::regex title("ExtTextOut\\(\\d+," + std::to_string(10 + lineHeight) +
                           ",.*\"Library Live.Lib                Printed .*\"\\)");
    EXPECT_TRUE(std::any_of(page.begin(), page.end(), [&](const std::string& call) {
        return std::regex_match(call, title);
    }));
    // Clears the printer again, so later tests do not print into the recording one.
    forms::SetPrinter(nullptr);
}

// The screen centre of a link in the bar window that shows it.
forms::TPoint CentreOf(bars::TdxBarItemLinks& links, int index) {
    // ItemRect is in the bar window's client coordinates; the integer centre is converted to
    // screen coordinates for the input driver.
    const platform::gdi::TRect r = links.VisibleItems(index)->ItemRect;
    return links.BarControl()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

TEST_F(FormquintaronTest, FileOpensByMouseAndByAltFAndNewMakesALibraryWindow) {
    bars::TdxBar& menu = *main.dxBarManager1.MainMenuBar();
    ASSERT_NE(menu.Control(), nullptr);
    // The menu bar in row 0 at the top, the toolbar in row 1 below it.
    bars::TdxDockControl& top = *main.dxBarManager1.Bars()->DockControls(bars::dsTop);
    bars::TdxBar& tools = *main.dxBarManager1.Bars()->FindByName("ToolBar");
    ASSERT_NE(tools.Control(), nullptr);
    // The menu bar sits in row 0 and the toolbar in row 1, right beneath it.
    EXPECT_EQ(top.IndexOfRow(top.FindCol(menu.Control())->Row), 0);
    EXPECT_EQ(top.IndexOfRow(top.FindCol(tools.Control())->Row), 1);
    EXPECT_EQ(menu.Control()->BoundsRect().Top, 0);
    EXPECT_EQ(tools.Control()->BoundsRect().Top, menu.Control()->BoundsRect().Bottom);
    // The window is activated first, so the simulated input reaches it.
    driver.ActivateWindow(main.Handle());
    testsupport::PumpUntilIdle();
    // The pointer is moved before the click, so the item is hot when pressed.
    driver.MoveTo(CentreOf(menu.ItemLinks(), 0));
    driver.Click(CentreOf(menu.ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    // File's bar control exists only while its menu is open, which is how the open is checked.
    ASSERT_NE(main.File1.ItemLinks().BarControl(), nullptr) << "File did not open";
    driver.MoveTo(CentreOf(main.File1.ItemLinks(), 0));
    // The first visible item of File makes an untitled library window.
    driver.Click(CentreOf(main.File1.ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(main.MDIChildCount(), 1);
    EXPECT_EQ(main.MDIChildren(0)->Caption(), "Library : Untitled.Lib");

    // Alt+F opens File through the ampersand in its caption "&File".
    driver.HoldKey(pw::VK_MENU);
    driver.TypeKey('F', "f");
    driver.ReleaseKey(pw::VK_MENU);
    testsupport::PumpUntilIdle();
    ASSERT_NE(main.File1.ItemLinks().BarControl(), nullptr) << "Alt+F did not open File";
    testsupport::SaveWindowPng(main.Handle(), (folder / "main_window.png").string());
    testsupport::SaveWindowPng(main.File1.ItemLinks().BarControl()->Handle(),
                               (folder / "file_menu.png").string());
    // N picks "&New" in the open menu, so a second library window appears.
    driver.TypeKey('N', "n");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(main.MDIChildCount(), 2);
}

TEST_F(FormquintaronTest, TheFileMenuOpensAtOnceAndCastsItsShadowOverWhatLiesBelow) {
    namespace pg = platform::gdi;
    // Menu animation is off, so the menu is fully drawn at once.
    EXPECT_EQ(main.dxBarManager1.MenuAnimations(), bars::maNone);
    bars::TdxBar& menu = *main.dxBarManager1.MainMenuBar();
    driver.ActivateWindow(main.Handle());
    testsupport::PumpUntilIdle();
    // The click alone opens File; no prior move is needed here.
    driver.Click(CentreOf(menu.ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    auto* file = dynamic_cast<bars::TdxBarSubMenuControl*>(main.File1.ItemLinks().BarControl());
    ASSERT_NE(file, nullptr) << "File did not open";
    EXPECT_FALSE(bars::dxBarMenuAnimating(file));
    bars::TdxBarShadow& shadow = file->Shadow();
    ASSERT_TRUE(shadow.Visible());
    // The shadow has at least two windows of its own.
    ASSERT_GE(shadow.PartCount(), 2);

    // The menu and its shadow as the screen shows them over a white desktop.
    pg::TRect w{};
    pw::GetWindowRect(file->Handle(), &w);
    const int s = bars::TdxBarShadow::Size();
    // A 32-bit white picture the size of the menu plus the shadow size in both directions.
    pg::Surface screen(w.Width() + s, w.Height() + s, 32);
    screen.Fill(0xFFFFFF);
    auto surface = pw::WindowSurface(file->Handle());
    // The menu's own pixels are copied in at the origin.
    for (int y = 0; y < w.Height(); ++y)
        for (int x = 0; x < w.Width(); ++x)
            screen.SetPixel(x, y, surface->Pixel(x, y));
    // Each shadow part is placed by its position relative to the menu window; pixels outside the
    // picture are skipped.
    for (int i = 0; i < shadow.PartCount(); ++i) {
        pg::TRect r{};
        pw::GetWindowRect(shadow.Parts(i)->Handle(), &r);
        auto picture = pw::LayeredPicture(shadow.Parts(i)->Handle());
        ASSERT_NE(picture, nullptr);
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) {
                const int sx = r.Left - w.Left + x, sy = r.Top - w.Top + y;
                if (!screen.Contains(sx, sy)) continue;
                // The alpha byte gives the shadow's darkness over white: grey = 255 − alpha, e.g.
                // alpha 64 gives 191 and alpha 0 leaves white.
                const unsigned alpha = picture->Pixel(x, y) >> 24;
                const unsigned grey = 255 * (255 - alpha) / 255;
                screen.SetPixel(sx, sy, (grey << 16) | (grey << 8) | grey);
            }
    }
    // Darkest next to the menu's right edge, lighter outwards, white beyond.
    const int midY = w.Height() / 2;
    // Reads the blue channel on the menu's middle row, which for grey equals the other two
    // channels.
    const auto grey = [&](int x) { return screen.Pixel(x, midY) & 0xFF; };
    // The column right at the menu's edge is darker than the shadow's last column, which is still
    // not white.
    EXPECT_LT(grey(w.Width()), grey(w.Width() + s - 1));
    EXPECT_LT(grey(w.Width() + s - 1), 255u);
    screen.SavePng((folder / "file_menu_shadow.png").string());
}

TEST_F(FormquintaronTest, HelpIndexAsksContextTwenty) {
    std::vector<Call> calls;
    // A help file is set for the call and cleared again after it.
    forms::Application().HelpFile = "QUINTARON.chm";
    {
        // The recording library is used only inside this block, so only the click on Index1 goes
        // to it.
        TStoHtmlHelpRegistration registration(
            [&] { return std::make_unique<RecordingLibrary>(calls); });
        main.Index1.Click();
    }
    forms::Application().HelpFile.clear();
    ASSERT_FALSE(calls.empty());
    // The first call asks for context 20, though the main window's own help context is 25.
    EXPECT_EQ(calls[0].command, platform::win::HH_HELP_CONTEXT);
    EXPECT_EQ(calls[0].data, 20u);
}

} // namespace

} // namespace app::test
