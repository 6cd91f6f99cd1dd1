#include "platform/core/exception.h"
#include "platform/core/message_loop.h"
#include "platform/core/timer.h"
#include "platform/forms/clipbrd.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/menus.h"
#include "platform/forms/printers.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_ctrls.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/win/cursors.h"
#include "platform/win/input_state.h"
#include "platform/win/modal_loop.h"
#include "platform/win/painting.h"
#include "platform/win/print_spooler.h"
#include "platform/win/window.h"
#include "testsupport/forms/recording_printer.h"
#include "testsupport/pdf_file.h"
#include "testsupport/temp_folder.h"

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform::forms::test {
namespace {

using namespace win;

class ApplicationTest : public FormsTest {
protected:
    using Keys = std::vector<std::pair<int, const char*>>;
    // A shown form whose field has the keys, under the menus the tests open.
    struct FormWithField {
        TForm& form;
        TEdit& field;
    };
    FormWithField ShowFormWithField() {
        TForm& form = MakeForm();
        form.SetBounds(100, 100, 300, 200);
        TEdit& field = form.Own<TEdit>();
        field.SetParent(&form);
        field.SetBounds(10, 10, 100, 24);
        form.Show();
        field.SetFocus();
        Pump();
        return {form, field};
    }
    // Opens the menu over the form and types the keys into it: the menu is closed after, and
    // nothing typed reached the field.
    void TypeIntoMenu(const FormWithField& under, TPopupMenu& menu, const Keys& keys) {
        // The offscreen screen may leave no window active once a menu hides; the user's keys
        // come from the form.
        driver.ActivateWindow(under.form.Handle());
        under.field.SetFocus();
        Pump();
        After(100, [&] {
            for (const auto& [vk, text] : keys)
                driver.TypeKey(vk, text);
        });
        menu.Popup(50, 50);
        Pump();
        EXPECT_EQ(menu.WindowHandle(), NullHWnd);
        EXPECT_EQ(under.field.Text(), "");
    }
};

TEST_F(ApplicationTest, ExceptionLeavingAHandlerIsShownInAMessageBox) {
    TForm& form = MakeForm();
    form.SetBounds(100, 100, 200, 100);
    TPanel& panel = form.Own<TPanel>();
    panel.SetParent(&form);
    panel.SetBounds(10, 10, 100, 50);
    panel.OnClick = [](TObject*) { throw core::Exception("Error Loading Library"); };
    form.Show();
    TDialogScript script;
    script.Answer("Error Loading Library.", IDOK);
    Click(panel);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Mismatches().empty());
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].Caption, Application().Title);
    EXPECT_EQ(script.Asked()[0].Flags, MB_OK | MB_ICONSTOP);
}

TEST_F(ApplicationTest, AnExceptionHandedOnWithASenderReachesOnExceptionWithIt) {
    core::TComponent source(nullptr);
    TObject* seen = nullptr;
    std::string text;
    Application().OnException = [&](TObject* sender, const std::exception_ptr& e) {
        seen = sender;
        try {
            std::rethrow_exception(e);
        } catch (const core::Exception& error) {
            text = error.Message();
        }
    };
    try {
        throw core::Exception("from a handler");
    } catch (...) {
        Application().HandleException(&source, std::current_exception());
    }
    EXPECT_EQ(seen, &source);
    EXPECT_EQ(text, "from a handler");
    Application().HandleException(std::make_exception_ptr(core::Exception("x")));
    EXPECT_EQ(seen, &Application());
}

// A timer whose handler fails on every tick, as a transfer's did when its MIDI system went away:
// the box's own loop runs the timer, and each failure while the box is shown would open another
// box inside it until the stack ran out.
TEST_F(ApplicationTest, AFailureWhileOneIsShownIsNotStackedOnIt) {
    core::TTimer timer(nullptr);
    int failures = 0;
    int deepest = 0;
    timer.SetInterval(50);
    timer.SetOnTimer([&](TObject*) {
        deepest = std::max(deepest, win::ModalLoopDepth());
        // Enough to show stacking, few enough that stacked boxes can still be answered.
        if (++failures <= 5) throw core::Exception("No MIDI port is present");
        timer.SetEnabled(false);
    });
    for (int i = 1; i <= 6; ++i)
        After(1000 * i, [] { testsupport::InputDriver().TypeKey(win::VK_RETURN, "\r"); });
    Pump();
    while (timer.Enabled())
        core::RunFor(clock, 100);
    EXPECT_EQ(failures, 6);
    EXPECT_EQ(deepest, 1) << "a box was opened inside another";
}

TEST_F(ApplicationTest, ASilentAbortLeavingAHandlerIsIgnored) {
    TForm& form = MakeForm();
    form.SetBounds(100, 100, 200, 100);
    TPanel& panel = form.Own<TPanel>();
    panel.SetParent(&form);
    panel.SetBounds(10, 10, 100, 50);
    panel.OnClick = [](TObject*) { core::Abort(); };
    int seen = 0;
    Application().OnException = [&](TObject*, const std::exception_ptr&) { ++seen; };
    form.Show();
    TDialogScript script;
    Click(panel);
    Application().HandleException(std::make_exception_ptr(core::EAbort()));
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(ApplicationTest, DialogScriptChecksTheQuestion) {
    TDialogScript script;
    script.Answer("File Alredy Exist. Overwrite it ?", IDYES);
    script.Answer("The Instrument Is Not Responding.", mrRetry);
    EXPECT_EQ(MessageBox("File Alredy Exist. Overwrite it ?", "", MB_YESNO), IDYES);
    EXPECT_EQ(MessageDlg("Something else", mtWarning, mbRetry | mbCancel, 0), mrCancel);
    ASSERT_EQ(script.Mismatches().size(), 1u);
    EXPECT_EQ(script.Mismatches()[0],
              "expected \"The Instrument Is Not Responding.\", asked \"Something else\"");
    EXPECT_EQ(script.Asked()[1].Caption, "Warning");
    EXPECT_EQ(script.Asked()[1].Buttons, mbRetry | mbCancel);
    EXPECT_EQ(MessageBox("Unasked", "Title", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(script.Mismatches().size(), 2u);
}

TEST_F(ApplicationTest, MessageDialogWithoutAScriptIsAModalForm) {
    After(100, [] {
        // The dialog is the active window; Enter takes its default button.
        testsupport::InputDriver().TypeKey(win::VK_RETURN, "\r");
    });
    EXPECT_EQ(MessageDlg("Proceed?", mtConfirmation, mbYes | mbNo, 0), mrYes);
    After(100, [] { testsupport::InputDriver().TypeKey(win::VK_ESCAPE, "\x1b"); });
    EXPECT_EQ(MessageBox("Retry?", "Quintaron", MB_RETRYCANCEL), IDCANCEL);
}

// A message longer than half the screen breaks into lines between its words: the box is no
// wider than half the screen (and a little margin) and its text's ink stands on several lines.
TEST_F(ApplicationTest, ALongMessageBreaksIntoLinesWithinHalfTheScreen) {
    std::string text = "Error Loading Library:";
    for (int i = 0; i < 24; ++i)
        text += " /home/musician/Libraries/Part" + std::to_string(i);
    const int half = Screen().Width() / 2;
    struct Box {
        int width = 0;
        // The rows of the box that hold text ink.
        std::vector<int> inkRows;
    };
    auto Show = [&](const std::string& message) {
        Box box;
        After(100, [&] {
            const HWND wnd = GetActiveWindow();
            TRect bounds;
            win::GetWindowRect(wnd, &bounds);
            box.width = bounds.Right - bounds.Left;
            win::UpdateWindow(wnd);
            const auto surface = win::WindowSurface(wnd);
            // The form's own pixels: the buttons are windows of their own.
            for (int y = 0; y < surface->Height(); ++y) {
                bool ink = false;
                for (int x = 0; x < surface->Width(); ++x) {
                    const gdi::COLORREF c = gdi::PixelToColor(surface->Pixel(x, y) & 0xFFFFFF);
                    if (gdi::GetRValue(c) < 64 && gdi::GetGValue(c) < 64 &&
                        gdi::GetBValue(c) < 64) {
                        ink = true;
                        break;
                    }
                }
                if (ink) box.inkRows.push_back(y);
            }
            testsupport::InputDriver().TypeKey(win::VK_RETURN, "\r");
        });
        EXPECT_EQ(MessageDlg(message, mtError, mbOK, 0), mrOk);
        return box;
    };
    const Box shortBox = Show("Error Loading Library");
    const Box longBox = Show(text);
    ASSERT_FALSE(shortBox.inkRows.empty());
    ASSERT_FALSE(longBox.inkRows.empty());
    EXPECT_LE(longBox.width, half + 64);
    // Lines of text: runs of ink rows apart from each other.
    auto Lines = [](const std::vector<int>& rows) {
        int lines = rows.empty() ? 0 : 1;
        for (std::size_t i = 1; i < rows.size(); ++i)
            if (rows[i] > rows[i - 1] + 1) ++lines;
        return lines;
    };
    EXPECT_EQ(Lines(shortBox.inkRows), 1);
    EXPECT_GE(Lines(longBox.inkRows), 3);
}

TEST_F(ApplicationTest, FileDialogsAddTheDefaultExtensionAndCheckExistence) {
    const std::string folder = TempFolder().string();
    std::ofstream(folder + "/Bank.SYX") << "x";
    TDialogScript script;
    TOpenDialog open(nullptr);
    open.Title = "Open Library";
    open.Filter = "SysEx files (*.syx)|*.syx|All files (*.*)|*.*";
    open.DefaultExt = "syx";
    open.InitialDir = folder;
    open.Options |= ofFileMustExist;
    script.AnswerFile("Open Library", "Bank.SYX");
    script.AnswerFile("Open Library", "Missing");
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, folder + "/Bank.SYX");
    EXPECT_FALSE(open.Execute());
    TSaveDialog save(nullptr);
    save.Title = "Save Library";
    save.DefaultExt = "lib";
    script.AnswerFile("Save Library", folder + "/New");
    script.AnswerFile("Save Library", "");
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, folder + "/New.lib");
    EXPECT_FALSE(save.Execute());
    EXPECT_TRUE(script.Mismatches().empty());
    EXPECT_EQ(script.Asked()[0].Filter, open.Filter);
    EXPECT_EQ(script.Asked()[0].InitialDir, folder);
}

TEST_F(ApplicationTest, ScreenCursorOverridesAndCustomCursorsReplaceTheTable) {
    const HCURSOR before = Screen().Cursors(crHelp);
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::black);
    HCURSOR custom = CreateCursorFromImage(image, 0, 0);
    Screen().SetCursors(crHelp, custom);
    EXPECT_EQ(Screen().Cursors(crHelp), custom);
    TForm& form = MakeForm();
    form.SetBounds(100, 100, 200, 100);
    form.Show();
    Screen().SetCursor(crHelp);
    EXPECT_EQ(GetCursor(), custom);
    driver.MoveTo(At(form));
    EXPECT_EQ(GetCursor(), custom);
    Screen().SetCursor(crDefault);
    Screen().SetCursors(crHelp, before);
    DestroyCursor(custom);
}

TEST_F(ApplicationTest, ActiveFormFollowsActivation) {
    TForm& a = MakeForm();
    a.SetBounds(10, 10, 200, 100);
    TForm& b = MakeForm();
    b.SetBounds(300, 10, 200, 100);
    int changes = 0;
    Screen().OnActiveFormChange = [&](TObject*) { ++changes; };
    a.Show();
    EXPECT_EQ(Screen().ActiveForm(), &a);
    b.Show();
    EXPECT_EQ(Screen().ActiveForm(), &b);
    EXPECT_EQ(Screen().Forms(0), &b);
    driver.ActivateWindow(a.Handle());
    EXPECT_EQ(Screen().ActiveForm(), &a);
    EXPECT_EQ(changes, 3);
}

TEST_F(ApplicationTest, PopupMenuRunsTheChosenItemAfterClosing) {
    TForm& form = MakeForm();
    form.SetBounds(100, 100, 300, 200);
    TPopupMenu& menu = form.Own<TPopupMenu>();
    std::vector<std::string> events;
    TMenuItem& move = menu.Items().Add("Move");
    TMenuItem& copy = menu.Items().Add("Copy");
    move.OnClick = [&](TObject*) { events.push_back("move"); };
    copy.OnClick = [&](TObject*) { events.push_back("move, re-pointed"); };
    copy.OnClick = [&](TObject*) {
        events.push_back(menu.WindowHandle() == NullHWnd ? "copy after close" : "copy open");
    };
    menu.OnPopup = [&](TObject*) { events.push_back("popup"); };
    TPanel& panel = form.Own<TPanel>();
    panel.SetParent(&form);
    panel.SetBounds(10, 10, 100, 50);
    panel.SetPopupMenu(&menu);
    form.Show();
    After(100, [&] {
        driver.Click([&] {
            TRect r = menu.ItemScreenRect(1);
            return TPoint{r.Left + 5, r.Top + 5};
        }());
    });
    driver.Click(At(panel), Qt::RightButton);
    EXPECT_EQ(events, (std::vector<std::string>{"popup", "copy after close"}));
    EXPECT_EQ(menu.PopupComponent(), &panel);
    events.clear();
    After(100, [&] { driver.TypeKey(win::VK_ESCAPE, "\x1b"); });
    menu.Popup(50, 50);
    EXPECT_EQ(events, (std::vector<std::string>{"popup"}));
}

// An item's shortcut stands in a column of its own at the row's right end; the menu is wide
// enough for both.
TEST_F(ApplicationTest, PopupMenuShowsShortcutsInTheirOwnColumn) {
    MakeForm().Show();
    // The menu's width and, for each row, the columns of its right third that hold text ink.
    auto Open = [&](TPopupMenu& menu, int& width, std::vector<int>& ink) {
        After(100, [&] {
            const HWND wnd = menu.WindowHandle();
            TRect bounds;
            win::GetWindowRect(wnd, &bounds);
            width = bounds.Right - bounds.Left;
            const auto surface = win::WindowSurface(wnd);
            for (int i = 0; i < menu.Items().Count(); ++i) {
                const TRect row = menu.ItemScreenRect(i);
                int columns = 0;
                for (int x = row.Right - (row.Right - row.Left) / 3; x < row.Right; ++x)
                    for (int y = row.Top; y < row.Bottom; ++y) {
                        const gdi::COLORREF c = gdi::PixelToColor(
                            surface->Pixel(x - bounds.Left, y - bounds.Top) & 0xFFFFFF);
                        if (gdi::GetRValue(c) < 96 && gdi::GetGValue(c) < 96 &&
                            gdi::GetBValue(c) < 96) {
                            ++columns;
                            break;
                        }
                    }
                ink.push_back(columns);
            }
            driver.TypeKey(win::VK_ESCAPE, "\x1b");
        });
        menu.Popup(50, 50);
    };
    TPopupMenu plain(nullptr);
    plain.Items().Add("Restore");
    plain.Items().Add("Move");
    int plainWidth = 0;
    std::vector<int> plainInk;
    Open(plain, plainWidth, plainInk);

    TPopupMenu keyed(nullptr);
    keyed.Items().Add("Restore").ShortCut = TextToShortCut("Ctrl+F5");
    keyed.Items().Add("Move");
    int width = 0;
    std::vector<int> ink;
    Open(keyed, width, ink);
    ASSERT_EQ(ink.size(), 2u);
    EXPECT_GT(ink[0], 10);
    EXPECT_EQ(ink[1], 0);
    EXPECT_GT(width, plainWidth + 30);
}

// A letter typed in an open menu runs the item whose mnemonic it is, else the one whose
// caption starts with it; where several start with it, each press lights the next and Enter
// runs the lit one. The letters reach no field under the menu, and the captions are measured
// as they show, without their markers.
TEST_F(ApplicationTest, PopupMenuAnswersTheLettersOfItsItems) {
    const FormWithField under = ShowFormWithField();
    TPopupMenu menu(nullptr);
    std::vector<std::string> runs;
    for (const char* caption : {"Save &As", "&Send", "Close", "Clear", "Print", "Item &2"})
        menu.Items().Add(caption, [&runs, caption](TObject*) { runs.emplace_back(caption); });
    // Measured without its markers, a caption takes no more room than the same text without.
    auto WidthOf = [&](const std::string& caption) {
        TPopupMenu one(nullptr);
        one.Items().Add(caption);
        int width = 0;
        After(100, [&] {
            TRect bounds;
            win::GetWindowRect(one.WindowHandle(), &bounds);
            width = bounds.Right - bounds.Left;
            driver.TypeKey('W', "w");
        });
        one.Popup(50, 50);
        return width;
    };
    EXPECT_EQ(WidthOf("&W&W&W&W&W&W&W&W&W&W"), WidthOf("WWWWWWWWWW"));
    struct Case {
        const char* name;
        Keys keys;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"a mnemonic", {{'A', "a"}}, {"Save &As"}},
        {"a digit mnemonic", {{'2', "2"}}, {"Item &2"}},
        {"a mnemonic before a first letter", {{'S', "s"}}, {"&Send"}},
        {"a first letter", {{'P', "p"}}, {"Print"}},
        {"a letter two items start with",
         {{'C', "c"}, {'C', "c"}, {win::VK_RETURN, "\r"}},
         {"Clear"}},
        {"a letter no item has", {{'Z', "z"}, {win::VK_ESCAPE, "\x1b"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runs.clear();
        TypeIntoMenu(under, menu, c.keys);
        EXPECT_EQ(runs, c.runs);
    }
}

// Alt held with a letter in an open menu runs the item whose mnemonic it is, as the letter
// alone does; the letter goes no further: the form's button with the same accelerator stays
// unpressed and the field under the menu stays empty.
TEST_F(ApplicationTest, AltWithALetterInAnOpenMenuRunsItsItemAndReachesNoAccelerator) {
    const FormWithField under = ShowFormWithField();
    TButton& button = under.form.Own<TButton>();
    button.SetParent(&under.form);
    button.SetBounds(10, 50, 100, 24);
    button.SetCaption("&Send now");
    int presses = 0;
    button.OnClick = [&presses](TObject*) { ++presses; };
    TPopupMenu menu(nullptr);
    std::vector<std::string> runs;
    for (const char* caption : {"Save &As", "&Send"})
        menu.Items().Add(caption, [&runs, caption](TObject*) { runs.emplace_back(caption); });
    After(100, [&] {
        driver.HoldKey(VK_MENU);
        driver.TypeKey('S', "s");
        driver.ReleaseKey(VK_MENU);
    });
    menu.Popup(50, 50);
    Pump();
    EXPECT_EQ(runs, (std::vector<std::string>{"&Send"}));
    EXPECT_EQ(menu.WindowHandle(), NullHWnd);
    EXPECT_EQ(presses, 0) << "the letter reaches no accelerator of the form";
    EXPECT_EQ(under.field.Text(), "");
}

// A caption's mnemonic shows underlined: the row of "&Save" differs from the row of "Save" only
// in one line of pixels under the S, and the row of "Sa&ve" only under the v; a doubled marker
// underlines nothing.
TEST_F(ApplicationTest, PopupMenuUnderlinesTheMnemonicLetterOnly) {
    MakeForm().Show();
    // The first row's pixels, row by row, as the open menu shows them.
    auto RowOf = [&](const std::string& caption) {
        TPopupMenu menu(nullptr);
        menu.Items().Add(caption);
        std::vector<std::vector<gdi::COLORREF>> rows;
        After(100, [&] {
            const HWND wnd = menu.WindowHandle();
            TRect bounds;
            win::GetWindowRect(wnd, &bounds);
            const auto surface = win::WindowSurface(wnd);
            const TRect row = menu.ItemScreenRect(0);
            for (int y = row.Top; y < row.Bottom; ++y) {
                rows.emplace_back();
                for (int x = row.Left; x < row.Right; ++x)
                    rows.back().push_back(surface->Pixel(x - bounds.Left, y - bounds.Top) &
                                          0xFFFFFF);
            }
            driver.TypeKey(win::VK_ESCAPE, "\x1b");
        });
        menu.Popup(50, 50);
        return rows;
    };
    // The rows and columns where two rows of the same size differ.
    auto Differences = [](const auto& a, const auto& b, std::vector<int>& ys,
                          std::vector<int>& xs) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t y = 0; y < a.size(); ++y) {
            const std::size_t width = std::min(a[y].size(), b[y].size());
            for (std::size_t x = 0; x < width; ++x)
                if (a[y][x] != b[y][x]) {
                    ys.push_back(static_cast<int>(y));
                    xs.push_back(static_cast<int>(x));
                }
        }
    };
    TFont font;
    int underline = -1;
    int firstLeft = -1;
    const auto plain = RowOf("Save");
    struct Case {
        const char* name;
        const char* caption;
        const char* before;
        const char* letter;
    };
    const Case cases[] = {
        {"the first letter", "&Save", "", "S"},
        {"a later letter", "Sa&ve", "Sa", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> ys, xs;
        Differences(plain, RowOf(c.caption), ys, xs);
        ASSERT_FALSE(ys.empty()) << "something is underlined";
        underline = *std::min_element(ys.begin(), ys.end());
        EXPECT_EQ(underline, *std::max_element(ys.begin(), ys.end())) << "one line of pixels";
        const int left = *std::min_element(xs.begin(), xs.end());
        const int right = *std::max_element(xs.begin(), xs.end());
        EXPECT_LE(right - left + 1, MeasureText(font, c.letter).cx + 1)
            << "no wider than the letter";
        // Under the letter: as far right of the first letter's line as the text before it is wide.
        if (firstLeft < 0) firstLeft = left;
        EXPECT_NEAR(left - firstLeft, MeasureText(font, c.before).cx, 1);
    }
    {
        SCOPED_TRACE("a doubled marker");
        ASSERT_GE(underline, 0);
        const auto doubled = RowOf("R&&D");
        ASSERT_EQ(doubled.size(), plain.size());
        EXPECT_TRUE(doubled[static_cast<std::size_t>(underline)] ==
                    plain[static_cast<std::size_t>(underline)])
            << "nothing on the underline's line";
    }
}

// Alt pressed and let go alone in an open menu leaves the menu, as Esc does: the menu closes
// and runs nothing.
TEST_F(ApplicationTest, AltAloneInAnOpenMenuClosesIt) {
    const FormWithField under = ShowFormWithField();
    TPopupMenu menu(nullptr);
    std::vector<std::string> runs;
    for (const char* caption : {"&Save", "&Print"})
        menu.Items().Add(caption, [&runs, caption](TObject*) { runs.emplace_back(caption); });
    bool openAfterAlt = false;
    After(100, [&] {
        driver.HoldKey(VK_MENU);
        driver.ReleaseKey(VK_MENU);
    });
    After(200, [&] {
        openAfterAlt = menu.WindowHandle() != NullHWnd;
        // Closes the menu if Alt left it open.
        if (openAfterAlt) driver.TypeKey(VK_ESCAPE, "\x1b");
    });
    menu.Popup(50, 50);
    Pump();
    EXPECT_FALSE(openAfterAlt) << "Alt closes the menu";
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(menu.WindowHandle(), NullHWnd);
    EXPECT_EQ(under.field.Text(), "");
}

// Letters skip what cannot run: a disabled item does not run by its mnemonic, nor does a
// separator take a letter; a doubled marker is a plain "&" and no mnemonic, so the letter after
// it does not run the item, though the caption's first letter does.
TEST_F(ApplicationTest, PopupMenuLettersSkipDisabledItemsSeparatorsAndDoubledMarkers) {
    const FormWithField under = ShowFormWithField();
    TPopupMenu menu(nullptr);
    std::vector<std::string> runs;
    for (const char* caption : {"&Copy", "-", "Save && Exit", "R&&D"})
        menu.Items().Add(caption, [&runs, caption](TObject*) { runs.emplace_back(caption); });
    menu.Items().Items(0)->Enabled = false;
    struct Case {
        const char* name;
        Keys keys;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"the disabled item's mnemonic", {{'C', "c"}, {VK_ESCAPE, "\x1b"}}, {}},
        {"the letter after a doubled marker", {{'D', "d"}, {VK_ESCAPE, "\x1b"}}, {}},
        {"the first letter of a caption with a doubled marker", {{'R', "r"}}, {"R&&D"}},
        {"the first letter before a doubled marker", {{'S', "s"}}, {"Save && Exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runs.clear();
        TypeIntoMenu(under, menu, c.keys);
        EXPECT_EQ(runs, c.runs);
    }
}

// Two items share a mnemonic: each press of the letter lights the next of them and runs none,
// Enter runs the lit one; a third press comes round to the first.
TEST_F(ApplicationTest, PopupMenuLettersSharedByMnemonicsLightEachInTurn) {
    const FormWithField under = ShowFormWithField();
    TPopupMenu menu(nullptr);
    std::vector<std::string> runs;
    for (const char* caption : {"&Save", "Print", "&Send"})
        menu.Items().Add(caption, [&runs, caption](TObject*) { runs.emplace_back(caption); });
    struct Case {
        const char* name;
        int presses;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"once", 1, {"&Save"}},
        {"twice", 2, {"&Send"}},
        {"three times", 3, {"&Save"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runs.clear();
        Keys keys(c.presses, {'S', "s"});
        keys.emplace_back(VK_RETURN, "\r");
        TypeIntoMenu(under, menu, keys);
        EXPECT_EQ(runs, c.runs);
    }
}

// A digit typed on the number pad is the same digit as the one above the letters: it runs the
// item whose mnemonic it is, and reaches no field under the menu.
TEST_F(ApplicationTest, PopupMenuAnswersADigitTypedOnTheNumberPad) {
    const FormWithField under = ShowFormWithField();
    TPopupMenu menu(nullptr);
    std::vector<std::string> runs;
    for (const char* caption : {"&1 Report", "&2 Letter", "&3 Notes"})
        menu.Items().Add(caption, [&runs, caption](TObject*) { runs.emplace_back(caption); });
    // Esc closes the menu if the digit left it open.
    TypeIntoMenu(under, menu, {{VK_NUMPAD0 + 2, "2"}, {VK_ESCAPE, "\x1b"}});
    EXPECT_EQ(runs, (std::vector<std::string>{"&2 Letter"}));
}

// A letter beyond the plain alphabet is a letter too: typed, it runs the item whose mnemonic it
// is, else the item whose caption starts with it, and reaches no field under the menu.
TEST_F(ApplicationTest, PopupMenuAnswersAccentedLetters) {
    const FormWithField under = ShowFormWithField();
    TPopupMenu menu(nullptr);
    std::vector<std::string> runs;
    // Captions in the program's code page: the first with an O umlaut as its mnemonic, the
    // second with a sharp s within, the third starting with a U umlaut; the keys type a small o
    // and u umlaut.
    for (const char* caption : {"&\326ffnen", "&Schlie\337en", "\334bersicht"})
        menu.Items().Add(caption, [&runs, caption](TObject*) { runs.emplace_back(caption); });
    struct Case {
        const char* name;
        int vk;
        const char* text;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"an accented mnemonic", VK_OEM_3, "\303\266", {"&\326ffnen"}},
        {"an accented first letter", VK_OEM_1, "\303\274", {"\334bersicht"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runs.clear();
        // Esc closes the menu if the letter left it open.
        TypeIntoMenu(under, menu, {{c.vk, c.text}, {VK_ESCAPE, "\x1b"}});
        EXPECT_EQ(runs, c.runs);
    }
}

// Enter that runs the lit item, and Esc that closes the menu, type nothing into the memo under
// the menu: their characters are the menu's as the keys were.
TEST_F(ApplicationTest, EnterAndEscInAnOpenMenuTypeNothingIntoAMemoUnderIt) {
    TForm& form = MakeForm();
    form.SetBounds(100, 100, 300, 200);
    TMemo& memo = form.Own<TMemo>();
    memo.SetParent(&form);
    memo.SetBounds(10, 10, 200, 100);
    form.Show();
    memo.SetFocus();
    Pump();
    ASSERT_TRUE(memo.Focused());
    TPopupMenu menu(nullptr);
    std::vector<std::string> runs;
    for (const char* caption : {"&Save", "&Send"})
        menu.Items().Add(caption, [&runs, caption](TObject*) { runs.emplace_back(caption); });
    struct Case {
        const char* name;
        Keys keys;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"Enter on the lit item", {{'S', "s"}, {VK_RETURN, "\r"}}, {"&Save"}},
        {"Down and Enter", {{VK_DOWN, ""}, {VK_RETURN, "\r"}}, {"&Save"}},
        {"Esc", {{VK_ESCAPE, "\x1b"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runs.clear();
        memo.Lines().Clear();
        driver.ActivateWindow(form.Handle());
        memo.SetFocus();
        Pump();
        After(100, [&] {
            for (const auto& [vk, text] : c.keys)
                driver.TypeKey(vk, text);
        });
        menu.Popup(50, 50);
        Pump();
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(menu.WindowHandle(), NullHWnd);
        EXPECT_EQ(memo.Text(), "");
        EXPECT_EQ(memo.Lines().Count(), 0);
    }
}

// Shift with a letter types the capital, which is the same letter to the menu; Ctrl with a
// letter types a control character, which chooses nothing and leaves the menu open.
TEST_F(ApplicationTest, AnOpenMenuTakesShiftedLettersAndNotControlCharacters) {
    const FormWithField under = ShowFormWithField();
    TPopupMenu menu(nullptr);
    std::vector<std::string> runs;
    for (const char* caption : {"&Save", "&Print"})
        menu.Items().Add(caption, [&runs, caption](TObject*) { runs.emplace_back(caption); });
    {
        SCOPED_TRACE("Shift");
        runs.clear();
        driver.ActivateWindow(under.form.Handle());
        under.field.SetFocus();
        Pump();
        After(100, [&] {
            driver.HoldKey(VK_SHIFT);
            driver.TypeKey('P', "P");
            driver.ReleaseKey(VK_SHIFT);
        });
        const auto close = clock.Schedule(clock.Now() + 200, [&] {
            if (menu.WindowHandle() != NullHWnd) driver.TypeKey(VK_ESCAPE, "\x1b");
        });
        menu.Popup(50, 50);
        Pump();
        clock.Cancel(close);
        EXPECT_EQ(runs, (std::vector<std::string>{"&Print"}));
        EXPECT_EQ(menu.WindowHandle(), NullHWnd);
        EXPECT_EQ(under.field.Text(), "");
    }
    {
        SCOPED_TRACE("Ctrl");
        runs.clear();
        driver.ActivateWindow(under.form.Handle());
        under.field.SetFocus();
        Pump();
        bool openAfter = false;
        After(100, [&] {
            driver.HoldKey(VK_CONTROL);
            driver.TypeKey('P', "\x10");
            driver.TypeKey('S', "\x13");
            driver.ReleaseKey(VK_CONTROL);
        });
        const auto look = clock.Schedule(clock.Now() + 200, [&] {
            openAfter = menu.WindowHandle() != NullHWnd;
            if (openAfter) driver.TypeKey(VK_ESCAPE, "\x1b");
        });
        menu.Popup(50, 50);
        Pump();
        clock.Cancel(look);
        EXPECT_TRUE(openAfter) << "the menu stays open";
        EXPECT_TRUE(runs.empty());
        EXPECT_EQ(menu.WindowHandle(), NullHWnd);
        EXPECT_EQ(under.field.Text(), "");
    }
}

// Alt held while a letter lights one of two items is no Alt alone: letting it go leaves the
// menu open with the item lit, Enter runs it; Alt pressed and let go alone after that closes
// the menu.
TEST_F(ApplicationTest, AltLetGoAfterALetterLeavesTheMenuOpenAndAltAloneThenClosesIt) {
    const FormWithField under = ShowFormWithField();
    TPopupMenu menu(nullptr);
    std::vector<std::string> runs;
    for (const char* caption : {"&Save", "&Send"})
        menu.Items().Add(caption, [&runs, caption](TObject*) { runs.emplace_back(caption); });
    for (const bool thenAltAlone : {false, true}) {
        SCOPED_TRACE(thenAltAlone ? "then Alt alone" : "then Enter");
        runs.clear();
        driver.ActivateWindow(under.form.Handle());
        under.field.SetFocus();
        Pump();
        bool openAfterLetter = false;
        bool openAtEnd = false;
        After(100, [&] {
            driver.HoldKey(VK_MENU);
            driver.TypeKey('S', "s");
            driver.TypeKey('S', "s");
            driver.ReleaseKey(VK_MENU);
        });
        const auto next = clock.Schedule(clock.Now() + 200, [&] {
            openAfterLetter = menu.WindowHandle() != NullHWnd;
            if (!openAfterLetter) return;
            if (thenAltAlone) {
                driver.HoldKey(VK_MENU);
                driver.ReleaseKey(VK_MENU);
            } else {
                driver.TypeKey(VK_RETURN, "\r");
            }
        });
        const auto look = clock.Schedule(clock.Now() + 300, [&] {
            openAtEnd = menu.WindowHandle() != NullHWnd;
            if (openAtEnd) driver.TypeKey(VK_ESCAPE, "\x1b");
        });
        menu.Popup(50, 50);
        Pump();
        clock.Cancel(next);
        clock.Cancel(look);
        EXPECT_TRUE(openAfterLetter);
        EXPECT_FALSE(openAtEnd);
        EXPECT_EQ(runs,
                  thenAltAlone ? std::vector<std::string>{} : std::vector<std::string>{"&Send"});
        EXPECT_EQ(menu.WindowHandle(), NullHWnd);
        EXPECT_EQ(under.field.Text(), "");
    }
}

// A greyed item's mnemonic shared with an enabled item's runs the enabled one; a greyed item
// without a mnemonic keeps no letter from the enabled item that starts with it too.
TEST_F(ApplicationTest, AGreyedItemSharingItsLetterLeavesItToTheEnabledItem) {
    const FormWithField under = ShowFormWithField();
    TPopupMenu menu(nullptr);
    std::vector<std::string> runs;
    for (const char* caption : {"&Copy", "&Cut", "Paste", "Print"})
        menu.Items().Add(caption, [&runs, caption](TObject*) { runs.emplace_back(caption); });
    menu.Items().Items(0)->Enabled = false;
    menu.Items().Items(2)->Enabled = false;
    struct Case {
        const char* name;
        Keys keys;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"a shared mnemonic", {{'C', "c"}}, {"&Cut"}},
        {"a shared first letter", {{'P', "p"}}, {"Print"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runs.clear();
        TypeIntoMenu(under, menu, c.keys);
        EXPECT_EQ(runs, c.runs);
    }
}

// Alt with a letter in an open menu runs the menu's item and presses no button of the form
// under it; after Alt alone has closed the menu, the same keys reach the form's button.
TEST_F(ApplicationTest, AltWithALetterIsTheMenusWhileOpenAndTheFormsAfterAltAloneClosedIt) {
    const FormWithField under = ShowFormWithField();
    TButton& close = under.form.Own<TButton>();
    close.SetParent(&under.form);
    close.SetBounds(10, 40, 75, 25);
    close.SetCaption("&Close");
    int clicks = 0;
    close.OnClick = [&](TObject*) { ++clicks; };
    TPopupMenu menu(nullptr);
    std::vector<std::string> runs;
    for (const char* caption : {"&Save", "&Close"})
        menu.Items().Add(caption, [&runs, caption](TObject*) { runs.emplace_back(caption); });
    auto altC = [&] {
        driver.HoldKey(VK_MENU);
        driver.TypeKey('C', "c");
        driver.ReleaseKey(VK_MENU);
    };
    for (const bool altAloneFirst : {false, true}) {
        SCOPED_TRACE(altAloneFirst ? "Alt alone, then Alt and C" : "Alt and C");
        runs.clear();
        clicks = 0;
        driver.ActivateWindow(under.form.Handle());
        under.field.SetFocus();
        Pump();
        const auto keys = clock.Schedule(clock.Now() + 100, [&] {
            if (altAloneFirst) {
                driver.HoldKey(VK_MENU);
                driver.ReleaseKey(VK_MENU);
            } else {
                altC();
            }
        });
        const auto escape = clock.Schedule(clock.Now() + 200, [&] {
            if (menu.WindowHandle() != NullHWnd) driver.TypeKey(VK_ESCAPE, "\x1b");
        });
        menu.Popup(50, 50);
        Pump();
        clock.Cancel(keys);
        clock.Cancel(escape);
        EXPECT_EQ(menu.WindowHandle(), NullHWnd);
        if (altAloneFirst) {
            EXPECT_TRUE(runs.empty());
            driver.ActivateWindow(under.form.Handle());
            under.field.SetFocus();
            Pump();
            altC();
            Pump();
            EXPECT_TRUE(runs.empty());
            EXPECT_EQ(clicks, 1);
        } else {
            EXPECT_EQ(runs, (std::vector<std::string>{"&Close"}));
            EXPECT_EQ(clicks, 0);
        }
        EXPECT_EQ(under.field.Text(), "");
    }
}

// A right click asks the control's OnContextPopup first, at the click in its coordinates: when
// the handler handles it the control's pop-up menu stays closed.
TEST_F(ApplicationTest, OnContextPopupComesBeforeThePopupMenu) {
    TForm& form = MakeForm();
    form.SetBounds(100, 100, 300, 200);
    TPopupMenu& menu = form.Own<TPopupMenu>();
    menu.Items().Add("Copy");
    std::vector<std::string> events;
    menu.OnPopup = [&](TObject*) { events.push_back("popup"); };
    TPanel& panel = form.Own<TPanel>();
    panel.SetParent(&form);
    panel.SetBounds(10, 10, 100, 50);
    panel.SetPopupMenu(&menu);
    bool handle = true;
    TPoint seen{};
    panel.OnContextPopup = [&](TObject* sender, TPoint mousePos, bool& handled) {
        events.push_back(sender == &panel ? "panel" : "other");
        seen = mousePos;
        handled = handle;
    };
    form.Show();
    for (const bool handles : {true, false}) {
        handle = handles;
        events.clear();
        if (!handles) After(100, [&] { driver.TypeKey(win::VK_ESCAPE, "\x1b"); });
        driver.Click(panel.ClientToScreen({30, 20}), Qt::RightButton);
        const std::vector<std::string> want = handles ? std::vector<std::string>{"panel"}
                                                      : std::vector<std::string>{"panel", "popup"};
        EXPECT_EQ(events, want) << handles;
        EXPECT_EQ(seen, (TPoint{30, 20}));
    }
}

TEST_F(ApplicationTest, RecordingPrinterKeepsEachPage) {
    auto previous = SetPrinter(std::make_unique<testsupport::TRecordingPrinter>());
    auto& printer = static_cast<testsupport::TRecordingPrinter&>(Printer());
    printer.Title = "Library";
    EXPECT_EQ(printer.PageWidth(), 2480);
    EXPECT_EQ(printer.PageHeight(), 3508);
    printer.BeginDoc();
    printer.Canvas().TextOut(100, 100, "Page one");
    printer.NewPage();
    printer.Canvas().TextOut(100, 100, "Page two");
    EXPECT_EQ(printer.PageNumber(), 2);
    printer.EndDoc();
    ASSERT_EQ(printer.Documents().size(), 1u);
    const auto& doc = printer.Documents()[0];
    EXPECT_EQ(doc.Title, "Library");
    ASSERT_EQ(doc.Pages.size(), 2u);
    auto drew = [](const std::vector<std::string>& calls, const std::string& text) {
        return std::any_of(calls.begin(), calls.end(), [&](const std::string& call) {
            return call.find("ExtTextOut(100,100,0,nil,\"" + text + "\")") != std::string::npos;
        });
    };
    EXPECT_TRUE(drew(doc.Pages[0], "Page one"));
    EXPECT_FALSE(drew(doc.Pages[0], "Page two"));
    EXPECT_TRUE(drew(doc.Pages[1], "Page two"));
    EXPECT_THROW(printer.EndDoc(), core::Exception);
    SetPrinter(std::move(previous));
}

// The system's default printer takes the document; without one it is written to its file.
TEST_F(ApplicationTest, APrinterTakesTheDocumentAndWithoutOneItIsWrittenToItsFile) {
    const std::string folder = TempFolder().string();
    const std::string office = folder + "/office.pdf";
    const std::string file = folder + "/Listing.pdf";
    for (const bool withPrinter : {true, false}) {
        SCOPED_TRACE(withPrinter);
        PrintersOverride printers(withPrinter ? std::vector<StandInPrinter>{{"Office", office}}
                                              : std::vector<StandInPrinter>{});
        TPrinter printer;
        printer.Title = "Listing";
        printer.FileName = file;
        printer.BeginDoc();
        printer.Canvas().TextOut(300, 300, "Hello");
        printer.NewPage();
        printer.EndDoc();
        EXPECT_EQ(printer.PrinterName(), withPrinter ? "Office" : "");
        EXPECT_EQ(testsupport::PdfPageCount(withPrinter ? office : file), 2);
        EXPECT_EQ(std::filesystem::exists(withPrinter ? file : office), false);
        std::filesystem::remove(withPrinter ? office : file);
    }
}

TEST_F(ApplicationTest, WithoutAFileNameTheDocumentIsNamedAfterItsTitleInTheDocumentsFolder) {
    const std::string folder = TempFolder().string();
    const testsupport::EnvironmentOverride documents("QUINTARON_DOCUMENTS_DIR", folder);
    TPrinter printer;
    printer.Title = "Listing";
    EXPECT_EQ(printer.OutputFileName(), folder + "/Listing.pdf");
}

TEST_F(ApplicationTest, ClipboardTextAndBeeps) {
    Clipboard().SetAsText("Patch A-11");
    EXPECT_EQ(Clipboard().AsText(), "Patch A-11");
    EXPECT_TRUE(Clipboard().HasText());
    const int before = MessageBeepCount();
    MessageBeep(0);
    MessageBeep(0x30);
    EXPECT_EQ(MessageBeepCount(), before + 2);
}

// The program minimises the form while a popup menu is open over it: the menu closes with it,
// runs no item and holds the mouse no more; restored, the field has the keys again.
TEST_F(ApplicationTest, APopupMenuOpenOverTheFormClosesAsTheProgramMinimisesIt) {
    const FormWithField under = ShowFormWithField();
    driver.ActivateWindow(under.form.Handle());
    under.field.SetFocus();
    Pump();
    TPopupMenu& menu = under.form.Own<TPopupMenu>();
    int ran = 0;
    menu.Items().Add("Move").OnClick = [&](TObject*) { ++ran; };
    bool openBefore = false;
    After(100, [&] {
        openBefore = menu.WindowHandle() != NullHWnd;
        under.form.SetWindowState(wsMinimized);
    });
    // Should the menu stay, the user ends it, so that the test fails instead of hanging.
    After(300, [&] {
        if (menu.WindowHandle() != NullHWnd) driver.TypeKey(VK_ESCAPE, "\x1b");
    });
    const core::Millis start = clock.Now();
    menu.Popup(50, 50);
    Pump();
    EXPECT_TRUE(openBefore);
    EXPECT_LT(clock.Now() - start, 300u) << "the menu closed as the form went";
    EXPECT_EQ(menu.WindowHandle(), NullHWnd);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(GetCapture(), NullHWnd);
    under.form.SetWindowState(wsNormal);
    Pump();
    driver.ActivateWindow(under.form.Handle());
    Pump();
    driver.TypeKey('K', "k");
    Pump();
    EXPECT_EQ(under.field.Text(), "k");
}

// A context menu's item whose handler frees the control the menu was opened on (Delete on
// the control's own menu) leaves nothing of it to touch.
TEST_F(ApplicationTest, APopupMenuItemFreeingTheControlItWasOpenedOnLeavesNothingToTouch) {
    TForm& form = MakeForm();
    form.SetBounds(100, 100, 300, 200);
    TPopupMenu& menu = form.Own<TPopupMenu>();
    TMenuItem& close = menu.Items().Add("Close");
    TPanel& panel = form.Own<TPanel>();
    panel.SetParent(&form);
    panel.SetBounds(10, 10, 100, 50);
    panel.SetPopupMenu(&menu);
    form.Show();
    bool freed = false;
    close.OnClick = [&](TObject*) {
        if (freed) return;
        freed = true;
        form.FreeComponent(panel);
    };
    After(100, [&] {
        const TRect r = menu.ItemScreenRect(0);
        driver.Click({r.Left + 5, r.Top + 5});
    });
    driver.Click(At(panel), Qt::RightButton);
    Pump();
    EXPECT_TRUE(freed);
    EXPECT_EQ(GetCapture(), NullHWnd);
}

// A context menu's item whose handler frees the form that holds the menu (a window's own Close
// on its context menu) leaves nothing of the form or the menu to touch.
TEST_F(ApplicationTest, APopupMenuItemFreeingTheFormThatHoldsTheMenuLeavesNothingToTouch) {
    TForm& form = MakeForm();
    form.SetBounds(100, 100, 300, 200);
    TPopupMenu& menu = form.Own<TPopupMenu>();
    TMenuItem& close = menu.Items().Add("Close");
    TPanel& panel = form.Own<TPanel>();
    panel.SetParent(&form);
    panel.SetBounds(10, 10, 100, 50);
    panel.SetPopupMenu(&menu);
    form.Show();
    bool freed = false;
    close.OnClick = [&](TObject*) {
        if (freed) return;
        freed = true;
        Owner().FreeComponent(form);
    };
    After(100, [&] {
        const TRect r = menu.ItemScreenRect(0);
        driver.Click({r.Left + 5, r.Top + 5});
    });
    driver.Click(At(panel), Qt::RightButton);
    Pump();
    EXPECT_TRUE(freed);
    EXPECT_EQ(GetCapture(), NullHWnd);
}

} // namespace
} // namespace platform::forms::test
