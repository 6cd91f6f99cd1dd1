// The comment dialog on a library window's comment button: which ways of closing keep or take
// the memo's lines, and which leave the library unsaved; its layout when it is sized.

#include "app/form_comment.h"
#include "app/form_library.h"
#include "app/tests/main_window_fixture.h"
#include "platform/core/message_loop.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/drawing.h"
#include "platform/win/messages.h"
#include "platform/win/painting.h"
#include "testsupport/win/input_driver.h"

#include <functional>
#include <string>
#include <vector>

namespace app::test {

namespace {

namespace pc = platform::core;
namespace pw = platform::win;
namespace pg = platform::gdi;

class FormCommentTest : public MainWindowTest {
protected:
    // Each test starts from a new library window that is the active child. Its comment holds two
    // lines and it counts as saved. Saved is set after the two Adds, so whatever the Adds do to
    // it, the test begins from a saved library. EnableMenuItems then brings the Save item in line
    // with that, and PumpUntilIdle runs the queued messages before the first step.
    FormCommentTest() {
        main.FileNew();
        // A window of another kind casts to null, which the next line reports.
        window = dynamic_cast<TFormLibrary*>(main.ActiveMDIChild());
        EXPECT_NE(window, nullptr);
        window->Library().Comment.Add("first line");
        window->Library().Comment.Add("second");
        window->Library().Saved = true;
        main.EnableMenuItems();
        testsupport::PumpUntilIdle();
    }
    // Clicks the comment button; the steps run while the dialog stands, one every 10 ms.
    void EditComment(std::vector<std::function<void()>> steps) {
        // The timers are set before the click, because they have to fire while the dialog the
        // click opens is still up. The first step runs at 100 ms, so two steps run at 100 and 110
        // ms.
        pc::Millis at = 100;
        for (auto& step : steps) {
            After(at, std::move(step));
            at += 10;
        }
        Click(window->Speedcomment);
    }
    // Copies the library's lines into a vector, so a whole comment can be compared with one
    // EXPECT_EQ.
    std::vector<std::string> Comment() const {
        const auto& lines = window->Library().Comment;
        return {lines.begin(), lines.end()};
    }

    // The dialog is made before any step runs, so every step can reach its memo and buttons.
    TFormcomment& dialog = MakeForm<TFormcomment>();
    TFormLibrary* window = nullptr;
};

enum class TEditBy { Nothing, DeleteKey, Typing };
enum class TCloseBy { Ok, Cancel, TitleBar };

// One way of editing and one way of closing, with the expected comment and Saved state. saved also
// decides whether the Save menu item should be enabled (its opposite).
struct TCommentCase {
    const char* name;
    TEditBy edit;
    TCloseBy close;
    std::vector<std::string> comment;
    bool saved;
};

TEST_F(FormCommentTest, TheWayOfClosingDecidesTheCommentAndTheLibrarysSavedState) {
    const std::vector<std::string> kept = {"first line", "second"};
    const std::vector<TCommentCase> cases = {
        // Keys that type no character change the text all the same.
        {"Delete then OK", TEditBy::DeleteKey, TCloseBy::Ok, {" line", "second"}, false},
        {"typing then OK", TEditBy::Typing, TCloseBy::Ok, {"first line", "secondxy"}, false},
        {"nothing then OK", TEditBy::Nothing, TCloseBy::Ok, kept, true},
        {"typing then Cancel", TEditBy::Typing, TCloseBy::Cancel, kept, true},
        {"Delete then the title bar", TEditBy::DeleteKey, TCloseBy::TitleBar, kept, true},
        // The title bar keeps the list, yet typing has marked the comment changed.
        {"typing then the title bar", TEditBy::Typing, TCloseBy::TitleBar, kept, false},
    };
    // Every case puts back the two lines, Saved and ModifiedDate first, so no case depends on the
    // one before it. EnableMenuItems then resets the Save item to match.
    for (const TCommentCase& c : cases) {
        SCOPED_TRACE(c.name);
        window->Library().Comment.Clear();
        for (const std::string& line : kept)
            window->Library().Comment.Add(line);
        window->Library().Saved = true;
        // With ModifiedDate at 0, the last check shows that no way of closing stamps the library.
        window->Library().ModifiedDate = 0;
        main.EnableMenuItems();
        std::vector<std::string> shown;
        EditComment(
            {[&] {
                 // Read before any key is given, so shown is what the dialog put in the memo on
                 // opening.
                 shown = {dialog.Memo.Lines().List().begin(), dialog.Memo.Lines().List().end()};
                 switch (c.edit) {
                 case TEditBy::Nothing:
                     break;
                 case TEditBy::DeleteKey:
                     // The caret to the start of the first line, then five Deletes.
                     Click(dialog.Memo, {3, 5});
                     for (int i = 0; i < 5; ++i)
                         driver.TypeKey(pw::VK_DELETE);
                     break;
                 case TEditBy::Typing:
                     // The letters go where the dialog puts the caret, which is the end of the
                     // last line, so "second" becomes "secondxy".
                     driver.TypeKey('X', "x");
                     driver.TypeKey('Y', "y");
                     break;
                 }
             },
             [&] {
                 // The second step, 10 ms later, closes the dialog after the edit has been given.
                 switch (c.close) {
                 case TCloseBy::Ok:
                     Click(dialog.OKBtn);
                     break;
                 case TCloseBy::Cancel:
                     Click(dialog.CancelBtn);
                     break;
                 case TCloseBy::TitleBar:
                     // This is the message the title bar's close button sends. It is posted rather
                     // than sent, so this step returns and the dialog handles the message in its
                     // own loop.
                     pc::PostMessage(dialog.Handle(), pw::WM_SYSCOMMAND, pw::SC_CLOSE, 0);
                     break;
                 }
             }});
        // EditComment has returned, so the dialog has closed. shown must always be the two lines,
        // whatever the case did next.
        EXPECT_FALSE(dialog.Visible());
        EXPECT_EQ(shown, kept);
        EXPECT_EQ(Comment(), c.comment);
        EXPECT_EQ(window->Library().Saved, c.saved);
        // The Save item follows Saved: it is enabled only for the cases that leave the library
        // unsaved.
        EXPECT_EQ(main.FileSaveItem.Enabled(), !c.saved);
        EXPECT_EQ(window->Library().ModifiedDate, 0);
    }
}

// Cancel never marks the library saved again: Saved stays false even though the comment is
// unchanged.
TEST_F(FormCommentTest, AnUnsavedLibraryStaysUnsavedWhateverTheDialogReports) {
    window->Library().Saved = false;
    EditComment({[&] { Click(dialog.CancelBtn); }});
    EXPECT_FALSE(window->Library().Saved);
}

// Keys that type a character into the memo mark the comment changed, even when the dialog is
// then closed without taking the text.
TEST_F(FormCommentTest, BackspaceEnterAndCtrlKeysMarkTheCommentChanged) {
    const std::vector<std::string> kept = {"first line", "second"};
    struct TKeyCase {
        const char* name;
        int vk;
        QString text;
        bool ctrl;
    };
    // Each key is sent with the character it types. Ctrl+A types character code 1.
    const std::vector<TKeyCase> cases = {
        {"Backspace", pw::VK_BACK, "\b", false},
        {"Enter", pw::VK_RETURN, "\r", false},
        {"Ctrl+A", 'A', QString(QChar(1)), true},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        window->Library().Saved = true;
        main.EnableMenuItems();
        bool openAfterTheKey = false;
        EditComment({[&] {
                         // Control is held around the key, so the key arrives as Ctrl+A, and
                         // released again before the next case.
                         if (c.ctrl) driver.HoldKey(pw::VK_CONTROL);
                         driver.TypeKey(c.vk, c.text);
                         if (c.ctrl) driver.ReleaseKey(pw::VK_CONTROL);
                     },
                     [&] {
                         // Records that the key itself did not close the dialog; Enter, for
                         // example, might otherwise confirm it. Then the dialog is closed by the
                         // title bar.
                         openAfterTheKey = dialog.Visible();
                         pc::PostMessage(dialog.Handle(), pw::WM_SYSCOMMAND, pw::SC_CLOSE, 0);
                     }});
        EXPECT_TRUE(openAfterTheKey);
        EXPECT_FALSE(dialog.Visible());
        // The title bar keeps the two lines, yet the library is left unsaved.
        EXPECT_EQ(Comment(), kept);
        EXPECT_FALSE(window->Library().Saved);
    }
}

// The lines include empty ones, to check that OK returns the list unchanged line for line and does
// not mark the library when nothing was typed.
TEST_F(FormCommentTest, OkOnAnUntouchedCommentKeepsItsEmptyLinesAndTheLibrarySaved) {
    const std::vector<std::string> lines = {"first", "", "third", "", "fifth"};
    window->Library().Comment.Clear();
    for (const std::string& line : lines)
        window->Library().Comment.Add(line);
    window->Library().Saved = true;
    EditComment({[&] { Click(dialog.OKBtn); }});
    EXPECT_EQ(Comment(), lines);
    EXPECT_TRUE(window->Library().Saved);
}

// The arrow keys move the caret only, so closing by the title bar keeps both the lines and the
// Saved state.
TEST_F(FormCommentTest, ArrowKeysMoveTheCaretWithoutMarkingTheComment) {
    const std::vector<std::string> kept = {"first line", "second"};
    EditComment({[&] {
                     driver.TypeKey(pw::VK_UP);
                     driver.TypeKey(pw::VK_LEFT);
                     driver.TypeKey(pw::VK_DOWN);
                     driver.TypeKey(pw::VK_RIGHT);
                 },
                 [&] { pc::PostMessage(dialog.Handle(), pw::WM_SYSCOMMAND, pw::SC_CLOSE, 0); }});
    EXPECT_FALSE(dialog.Visible());
    EXPECT_EQ(Comment(), kept);
    EXPECT_TRUE(window->Library().Saved);
}

TEST_F(FormCommentTest, EnterSplitsALineAndOkTakesBothParts) {
    window->Library().ModifiedDate = 0;
    // The caret goes to the start of "first line", moves right five times past "first", and Enter
    // splits the line there: "first" and " line".
    EditComment({[&] {
                     // The caret to the start of the first line, then past "first".
                     Click(dialog.Memo, {3, 5});
                     for (int i = 0; i < 5; ++i)
                         driver.TypeKey(pw::VK_RIGHT);
                     driver.TypeKey(pw::VK_RETURN, "\r");
                 },
                 [&] { Click(dialog.OKBtn); }});
    EXPECT_EQ(Comment(), (std::vector<std::string>{"first", " line", "second"}));
    EXPECT_FALSE(window->Library().Saved);
    // Taking the new lines leaves ModifiedDate at 0, as in the table test.
    EXPECT_EQ(window->Library().ModifiedDate, 0);
}

TEST_F(FormCommentTest, TheDialogOpensWithItsDesignedClientArea) {
    int width = 0, height = 0;
    // The sizes are read while the dialog is open, then Cancel closes it. 502 by 343 is the client
    // area it opens with.
    EditComment({[&] {
        width = dialog.ClientWidth();
        height = dialog.ClientHeight();
        Click(dialog.CancelBtn);
    }});
    EXPECT_EQ(width, 502);
    EXPECT_EQ(height, 343);
    EXPECT_EQ(dialog.Caption(), "Formcomment");
}

TEST_F(FormCommentTest, AccentedLettersGoIntoTheCommentAsTheyWereTyped) {
    window->Library().Comment.Clear();
    // The stored byte above 0x7F has to reach the memo and come back as the same byte.
    window->Library().Comment.Add("Caf\xE9");
    window->Library().Saved = true;
    std::vector<std::string> shown;
    EditComment({[&] {
                     shown = {dialog.Memo.Lines().List().begin(), dialog.Memo.Lines().List().end()};
                     // The character code typed here comes back as the single byte 0xE8 after the
                     // first word, so one character maps to one byte in both directions.
                     driver.TypeKey('E', QString(QChar(0xE8)));
                 },
                 [&] { Click(dialog.OKBtn); }});
    EXPECT_EQ(shown, (std::vector<std::string>{"Caf\xE9"}));
    EXPECT_EQ(Comment(), (std::vector<std::string>{"Caf\xE9\xE8"}));
    EXPECT_FALSE(window->Library().Saved);
}

TEST_F(FormCommentTest, ACommentLongerThanTheMemoShowsAVerticalScrollBar) {
    window->Library().Comment.Clear();
    // Sixty lines are more than the memo shows at once.
    for (int i = 1; i <= 60; ++i)
        window->Library().Comment.Add("line " + std::to_string(i));
    int marked = 0;
    // Counts the pixels in a strip inside the memo's right edge, in the middle third of its
    // height, that differ from the window background colour. A visible bar gives a count above 0.
    EditComment({[&] {
                     const pw::HWND memo = dialog.Memo.Handle();
                     const pg::HDC dc = pw::GetDC(memo);
                     const pg::COLORREF blank = pg::ColorToRGB(pg::clWindow);
                     // The strip where a vertical bar stands, well clear of the short lines.
                     const int barWidth = pg::GetSystemMetrics(pg::SM_CXVSCROLL);
                     const int right = dialog.Memo.ClientWidth() - 2;
                     // The strip starts 2 px inside the bar's width and stops 1 px short of right,
                     // keeping clear of the bar's own edges. For example, with a client width of
                     // 480 and a bar 17 px wide, right is 478 and x runs from 463 to 476.
                     for (int x = right - barWidth + 2; x < right - 1; ++x)
                         for (int y = dialog.Memo.ClientHeight() / 3;
                              y < 2 * dialog.Memo.ClientHeight() / 3; ++y)
                             if (pg::GetPixel(dc, x, y) != blank) ++marked;
                     // Releases the device context that GetDC took above.
                     pw::ReleaseDC(memo, dc);
                 },
                 [&] { Click(dialog.CancelBtn); }});
    EXPECT_GT(marked, 0);
}

TEST_F(FormCommentTest, ALineWiderThanTheMemoShowsAHorizontalScrollBar) {
    window->Library().Comment.Clear();
    std::string wide;
    // Twelve copies of a 20-character phrase make one line of 240 characters, wider than the memo.
    for (int i = 0; i < 12; ++i)
        wide += "a long comment line ";
    window->Library().Comment.Add(wide);
    int marked = 0;
    EditComment({[&] {
                     const pw::HWND memo = dialog.Memo.Handle();
                     const pg::HDC dc = pw::GetDC(memo);
                     const pg::COLORREF blank = pg::ColorToRGB(pg::clWindow);
                     // The strip where a horizontal bar stands, well below the one line.
                     const int barHeight = pg::GetSystemMetrics(pg::SM_CYHSCROLL);
                     // As in the vertical test, but turned: a strip 2 px inside the bottom edge,
                     // across the middle third of the width.
                     const int bottom = dialog.Memo.ClientHeight() - 2;
                     for (int y = bottom - barHeight + 2; y < bottom - 1; ++y)
                         for (int x = dialog.Memo.ClientWidth() / 3;
                              x < 2 * dialog.Memo.ClientWidth() / 3; ++x)
                             if (pg::GetPixel(dc, x, y) != blank) ++marked;
                     pw::ReleaseDC(memo, dc);
                 },
                 [&] { Click(dialog.CancelBtn); }});
    EXPECT_GT(marked, 0);
}

TEST_F(FormCommentTest, SizingTheDialogLaysOutPanelsMemoAndButtons) {
    EXPECT_EQ(dialog.Caption(), "Formcomment");
    EXPECT_EQ(dialog.OKBtn.Caption(), "Ok");
    EXPECT_EQ(dialog.CancelBtn.Caption(), "Cancel");
    // Formcomment() returns the same dialog that the fixture made.
    EXPECT_EQ(Formcomment(), &dialog);
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{502, 343}, Case{640, 420}, Case{300, 200}}) {
        SCOPED_TRACE(c.width);
        // Setting the client size lays out the children at once, so the checks right after it see
        // the new layout.
        dialog.SetClientWidth(c.width);
        dialog.SetClientHeight(c.height);
        // The button panel stands 4 px above the bottom edge. The main panel then runs from its
        // own top down to 4 px above the button panel.
        const int butTop = c.height - dialog.PanelBut.Height() - 4;
        EXPECT_EQ(dialog.PanelBut.Top(), butTop);
        EXPECT_EQ(dialog.PanelBut.Width(), c.width - 8);
        EXPECT_EQ(dialog.Panel.Height(), butTop - dialog.Panel.Top() - 4);
        EXPECT_EQ(dialog.Panel.Width(), c.width - 8);
        // The memo is 10 px narrower and 10 px shorter than its panel. At 502 px wide the panels
        // are 494 and the memo 484.
        EXPECT_EQ(dialog.Memo.Width(), c.width - 8 - 10);
        EXPECT_EQ(dialog.Memo.Height(), dialog.Panel.Height() - 10);
        // Each button sits a fifth of the panel width in from its own side. At 502, OK's Left is
        // 494 / 5 = 98, and Cancel's right edge is 98 px from the panel's right edge.
        EXPECT_EQ(dialog.OKBtn.Left(), (c.width - 8) / 5);
        EXPECT_EQ(dialog.CancelBtn.Left(),
                  c.width - 8 - (c.width - 8) / 5 - dialog.CancelBtn.Width());
    }
    // The designed size is put back before the picture, so comment.png shows the dialog as it
    // opens.
    dialog.SetClientWidth(502);
    dialog.SetClientHeight(343);
    EditComment({[&] {
                     EXPECT_TRUE(testsupport::SaveWindowPng(dialog.Handle(),
                                                            (folder / "comment.png").string()));
                 },
                 [&] { Click(dialog.CancelBtn); }});
}

} // namespace

} // namespace app::test
