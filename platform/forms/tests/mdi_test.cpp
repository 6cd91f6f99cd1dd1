// The multiple-document parent and its children: their order and activation, cascading and
// tiling, the child's caption and states, the client area's scroll bars and the icons of
// minimised children.

#include "platform/core/message_loop.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/frame_scroll_hold.h"
#include "platform/forms/menus.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_ctrls.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/gdi/colors.h"
#include "platform/win/host_widget.h"
#include "platform/win/input_state.h"
#include "platform/win/painting.h"
#include "platform/win/system_menu.h"
#include "platform/win/window.h"

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform::forms::test {
namespace {

using namespace win;

class MdiTest : public FormsTest {
protected:
    // The application's main form: an MDI frame of 800 x 600 at the screen's corner, shown.
    TForm& ShowMainFrame() {
        TForm& main = MakeForm<TForm>(fsMDIForm);
        Application().SetMainForm(&main);
        main.SetBounds(0, 0, 800, 600);
        main.Show();
        return main;
    }
    // The program minimises the frame.
    void MinimiseByTheProgram(TForm& main) {
        core::SendMessage(main.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        Pump();
        ASSERT_EQ(main.WindowState(), wsMinimized);
    }
    // A dialog the program brings up and ends `at` ms on.
    void RunDialogEndedAt(int at) {
        TForm& dialog = MakeForm();
        dialog.SetBounds(100, 100, 300, 100);
        After(at, [&dialog] { dialog.SetModalResult(mrOk); });
        EXPECT_EQ(dialog.ShowModal(), mrOk);
        Pump();
    }
    // The frame restored from its icon and active again: by the desktop (the task bar), or by
    // the program's command.
    void RestoreByDesktop(TForm& main) {
        HostWidgetOf(main.Handle())->setWindowState(Qt::WindowNoState);
        Pump();
        driver.ActivateWindow(main.Handle());
        Pump();
    }
    void RestoreByTheProgram(TForm& main) {
        core::SendMessage(main.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
        Pump();
        driver.ActivateWindow(main.Handle());
        Pump();
    }
    // The field has the keys: what the user types goes into it.
    void ExpectTheKeysIn(TEdit& field, char key) {
        EXPECT_TRUE(field.Focused());
        const std::string before = field.Text();
        const char typed = static_cast<char>(key - 'A' + 'a');
        driver.TypeKey(key, QString(QChar(typed)));
        Pump();
        EXPECT_EQ(field.Text(), before + typed);
    }
    // The frame goes off the screen and is the program's main form no more.
    void PutAwayMainFrame(TForm& main) {
        Application().SetMainForm(nullptr);
        main.Hide();
        Pump();
    }
    // A child of a border that keeps its size, at bounds.
    TForm& MakeFixedChild(TBorderStyle border, TRect bounds, const std::string& caption = {}) {
        TForm& child = Owner().Own<TForm>(fsMDIChild);
        child.SetBorderStyle(border);
        child.SetBoundsRect(bounds);
        child.SetCaption(caption);
        child.AfterConstruction();
        return child;
    }
    // A child at bounds, shown, with a field at its corner.
    std::pair<TForm*, TEdit*> ChildWithField(TRect bounds) {
        TForm& child = MakeFixedChild(bsSizeable, bounds);
        TEdit& field = child.Own<TEdit>();
        field.SetParent(&child);
        field.SetBounds(10, 10, 100, 21);
        child.Show();
        Pump();
        return {&child, &field};
    }
    // Gives field the keys with a click on child restored, then minimises child: its icon then
    // holds the keys.
    void MinimiseWithTheKeysIn(TForm& child, TEdit& field) {
        child.SetWindowState(wsNormal);
        Pump();
        Click(field);
        Pump();
        ASSERT_TRUE(field.Focused());
        child.SetWindowState(wsMinimized);
        Pump();
        ASSERT_EQ(GetFocus(), child.Handle());
    }
    // Ctrl+F6 (with Shift, Ctrl+Shift+F6), as the user types it, and what it leads to.
    void TypeCtrlF6(bool shift = false) {
        driver.HoldKey(VK_CONTROL);
        if (shift) driver.HoldKey(VK_SHIFT);
        driver.TypeKey(VK_F6);
        if (shift) driver.ReleaseKey(VK_SHIFT);
        driver.ReleaseKey(VK_CONTROL);
        Pump();
    }
    static TMDIClient& ClientOf(TCustomForm& main) {
        return *dynamic_cast<TMDIClient*>(FindControl(main.ClientHandle()));
    }
    // A screen point of a bar of the client, from a point of the bar (window coordinates).
    static TPoint OnScreen(TCustomForm& main, TPoint window) {
        TRect r;
        GetWindowRect(main.ClientHandle(), &r);
        return {r.Left + window.X, r.Top + window.Y};
    }
    // The centre of a caption button of a child (its icon's, when minimised), on the screen.
    static TPoint ButtonAt(TCustomForm& child, TCustomForm::TCaptionButton button) {
        TRect window;
        GetWindowRect(child.Handle(), &window);
        const TRect r = child.CaptionButtonRect(button);
        return {window.Left + (r.Left + r.Right) / 2, window.Top + (r.Top + r.Bottom) / 2};
    }
};

std::vector<TCustomForm*> Children(const TCustomForm& main) {
    std::vector<TCustomForm*> result;
    for (int i = 0; i < main.MDIChildCount(); ++i)
        result.push_back(main.MDIChildren(i));
    return result;
}

// Where a child's window lies in the client area: its icon while it is minimised.
TRect IconRect(TCustomForm& main, TCustomForm& child) {
    TRect r;
    GetWindowRect(child.Handle(), &r);
    TPoint corners[2] = {r.TopLeft(), r.BottomRight()};
    MapWindowPoints(NullHWnd, main.ClientHandle(), corners, 2);
    return {corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
}

TEST_F(MdiTest, ChildrenOrderFollowsActivationAndMinimising) {
    TForm& main = ShowMainFrame();
    std::vector<std::string> changes;
    TForm& a = MakeForm<TForm>(fsMDIChild);
    a.SetCaption("A");
    TForm& b = MakeForm<TForm>(fsMDIChild);
    b.SetCaption("B");
    TForm& c = MakeForm<TForm>(fsMDIChild);
    c.SetCaption("C");
    for (TForm* f : {&a, &b, &c}) {
        f->OnActivate = [&changes, f](TObject*) { changes.push_back("+" + f->Caption()); };
        f->OnDeactivate = [&changes, f](TObject*) { changes.push_back("-" + f->Caption()); };
    }
    a.SetBounds(10, 10, 200, 150);
    b.SetBounds(40, 40, 200, 150);
    c.SetBounds(70, 70, 200, 150);
    EXPECT_EQ(Children(main), (std::vector<TCustomForm*>{&c, &b, &a}));
    EXPECT_EQ(main.ActiveMDIChild(), &c);

    // A click on what shows of the child at the back brings it forward.
    driver.Click(At(a, {5, 5}));
    EXPECT_EQ(main.ActiveMDIChild(), &a);
    EXPECT_EQ(Children(main), (std::vector<TCustomForm*>{&a, &c, &b}));
    EXPECT_EQ(changes, (std::vector<std::string>{"-C", "+A"}));

    // Minimising the front child activates the next; the icon goes to the back.
    changes.clear();
    a.SetWindowState(wsMinimized);
    EXPECT_EQ(main.ActiveMDIChild(), &c);
    EXPECT_EQ(Children(main), (std::vector<TCustomForm*>{&c, &b, &a}));
    EXPECT_EQ(changes, (std::vector<std::string>{"-A", "+C"}));
    TRect client;
    GetClientRect(main.ClientHandle(), &client);
    EXPECT_EQ(IconRect(main, a).Bottom, client.Bottom);
    EXPECT_EQ(IconRect(main, a).Left, 0);
    EXPECT_EQ(a.BoundsRect(), (TRect{10, 10, 210, 160}));

    a.SetWindowState(wsNormal);
    EXPECT_EQ(main.ActiveMDIChild(), &a);
    EXPECT_EQ(a.BoundsRect(), (TRect{10, 10, 210, 160}));
    Application().SetMainForm(nullptr);
}

TEST_F(MdiTest, CascadeAndTileLayTheChildrenOut) {
    TForm& main = ShowMainFrame();
    TForm& a = MakeForm<TForm>(fsMDIChild);
    TForm& b = MakeForm<TForm>(fsMDIChild);
    TRect client;
    GetClientRect(main.ClientHandle(), &client);
    main.Tile();
    EXPECT_EQ(b.BoundsRect(), (TRect{0, 0, client.Right, client.Bottom / 2}));
    EXPECT_EQ(a.BoundsRect(), (TRect{0, client.Bottom / 2, client.Right, client.Bottom}));
    main.Cascade();
    EXPECT_EQ(a.Left(), 0);
    EXPECT_GT(b.Left(), a.Left());
    EXPECT_EQ(b.Top() - a.Top(), b.Left() - a.Left());
    EXPECT_EQ(main.ActiveMDIChild(), &b);
    Application().SetMainForm(nullptr);
}

// Children placed by default each open below and right of the one before, by one step, and
// start again at the corner before one would reach past the client area; a child of designed
// place stands where it was put and leaves the steps alone.
TEST_F(MdiTest, ChildrenPlacedByDefaultStepDownAndRightAndWrap) {
    TForm& main = ShowMainFrame();
    TRect client;
    GetClientRect(main.ClientHandle(), &client);
    auto make = [&](TPosition position) -> TForm& {
        TForm& child = Owner().Own<TForm>(fsMDIChild);
        child.SetBounds(40, 30, 300, 200);
        child.Position = position;
        child.AfterConstruction();
        return child;
    };
    std::vector<TRect> places;
    for (int i = 0; i < 40; ++i) {
        if (i == 2) {
            TForm& designed = make(poDesigned);
            EXPECT_EQ(IconRect(main, designed), (TRect{40, 30, 340, 230}));
        }
        places.push_back(IconRect(main, make(i % 2 ? poDefault : poDefaultPosOnly)));
    }
    EXPECT_EQ(places[0], (TRect{0, 0, 300, 200}));
    const int step = places[1].Left;
    ASSERT_GT(step, 0);
    int wraps = 0;
    for (std::size_t i = 1; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        const TRect& before = places[i - 1];
        EXPECT_EQ(places[i].Width(), 300);
        EXPECT_EQ(places[i].Height(), 200);
        EXPECT_LE(places[i].Bottom, client.Bottom);
        EXPECT_LE(places[i].Right, client.Right);
        if (places[i].Left == 0) {
            // One more step would have reached past the bottom.
            EXPECT_GT(before.Bottom + step, client.Bottom);
            EXPECT_EQ(places[i].Top, 0);
            ++wraps;
        } else {
            EXPECT_EQ(places[i].Left, before.Left + step);
            EXPECT_EQ(places[i].Top, before.Top + step);
        }
    }
    EXPECT_GE(wraps, 2);
    Application().SetMainForm(nullptr);
}

// A child that keeps a least height and one with a dialog border (only moved, as the platform
// moves a window it cannot size) push the others on: the tiled children never overlap.
TEST_F(MdiTest, TileKeepsChildrenThatHoldTheirSizeApart) {
    TForm& main = ShowMainFrame();
    TForm& tall = MakeForm<TForm>(fsMDIChild);
    tall.OnResize = [&tall](TObject*) {
        if (tall.Height() < 300) tall.SetHeight(300);
    };
    TForm& fixed = MakeForm<TForm>(fsMDIChild);
    fixed.SetBorderStyle(bsDialog);
    fixed.SetBounds(20, 20, 250, 120);
    TForm& plain = MakeForm<TForm>(fsMDIChild);
    for (const TTileMode mode : {tbHorizontal, tbVertical}) {
        SCOPED_TRACE(mode == tbHorizontal ? "horizontal" : "vertical");
        main.TileMode = mode;
        main.Tile();
        const std::vector<TRect> rects = {tall.BoundsRect(), fixed.BoundsRect(),
                                          plain.BoundsRect()};
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                TRect overlap;
                EXPECT_FALSE(platform::gdi::IntersectRect(overlap, rects[i], rects[j]))
                    << i << " and " << j;
            }
        EXPECT_GE(tall.Height(), 300);
        EXPECT_EQ(fixed.Width(), 250);
        EXPECT_EQ(fixed.Height(), 120);
    }
    Application().SetMainForm(nullptr);
}

// A child that keeps its size and is wider than its column: the next column starts at its right
// edge, so that the children of the two columns do not overlap.
TEST_F(MdiTest, TileStartsTheNextColumnRightOfAChildWiderThanItsColumn) {
    TForm& main = ShowMainFrame();
    std::vector<TForm*> children;
    for (int i = 0; i < 4; ++i)
        children.push_back(&MakeForm<TForm>(fsMDIChild));
    // Made last, it stands in front: the first of the first column (of two columns tiled
    // horizontally, of three vertically).
    TForm& wide = MakeFixedChild(bsDialog, {0, 0, 500, 120});
    children.push_back(&wide);
    for (const TTileMode mode : {tbHorizontal, tbVertical}) {
        SCOPED_TRACE(mode == tbHorizontal ? "horizontal" : "vertical");
        main.TileMode = mode;
        main.Tile();
        EXPECT_EQ(wide.BoundsRect(), (TRect{0, 0, 500, 120}));
        int nextColumn = 800;
        for (TForm* child : children)
            if (child->Left() > 0) nextColumn = std::min(nextColumn, child->Left());
        EXPECT_EQ(nextColumn, 500);
        for (std::size_t i = 0; i < children.size(); ++i)
            for (std::size_t j = i + 1; j < children.size(); ++j) {
                TRect overlap;
                EXPECT_FALSE(platform::gdi::IntersectRect(overlap, children[i]->BoundsRect(),
                                                          children[j]->BoundsRect()))
                    << i << " and " << j;
            }
    }
    Application().SetMainForm(nullptr);
}

TEST_F(MdiTest, ChildCaptionMovesAndItsButtonsWork) {
    TForm& main = ShowMainFrame();
    TForm& child = MakeForm<TForm>(fsMDIChild);
    child.SetBounds(50, 60, 300, 200);
    TRect window;
    GetWindowRect(child.Handle(), &window);
    auto onScreen = [&](TRect r) {
        GetWindowRect(child.Handle(), &window);
        return TPoint{window.Left + (r.Left + r.Right) / 2, window.Top + (r.Top + r.Bottom) / 2};
    };
    const TPoint grip{window.Left + 40, window.Top + 10};
    driver.MoveTo(grip);
    driver.Drag(grip, {grip.X + 30, grip.Y + 20});
    EXPECT_EQ(child.BoundsRect(), (TRect{80, 80, 380, 280}));
    driver.Click(onScreen(child.CaptionButtonRect(TCustomForm::cbMaximize)));
    EXPECT_EQ(child.WindowState(), wsMaximized);
    TRect client;
    GetClientRect(main.ClientHandle(), &client);
    EXPECT_EQ(child.BoundsRect(), client);
    EXPECT_TRUE(IsZoomed(child.Handle()));
    BOOL maximized = 0;
    EXPECT_EQ(core::SendMessage(main.ClientHandle(), WM_MDIGETACTIVE, 0,
                                reinterpret_cast<LPARAM>(&maximized)),
              static_cast<LRESULT>(child.Handle()));
    EXPECT_TRUE(maximized);
    core::SendMessage(main.ClientHandle(), WM_MDIRESTORE, static_cast<WPARAM>(child.Handle()), 0);
    EXPECT_FALSE(IsZoomed(child.Handle()));
    child.SetWindowState(wsNormal);
    EXPECT_EQ(child.BoundsRect(), (TRect{80, 80, 380, 280}));
    int closes = 0;
    child.OnClose = [&](TObject*, TCloseAction& action) {
        ++closes;
        EXPECT_EQ(action, caMinimize);
        action = caNone;
    };
    driver.Click(onScreen(child.CaptionButtonRect(TCustomForm::cbClose)));
    EXPECT_EQ(closes, 1);
    Application().SetMainForm(nullptr);
}

// The child's window as the screen shows it, through a picture of the frame saved at shot.
std::vector<gdi::COLORREF> ChildAsSeen(TForm& main, TCustomForm& child,
                                       const std::filesystem::path& shot) {
    std::vector<gdi::COLORREF> pixels;
    if (!testsupport::SaveWindowPng(main.Handle(), shot.string())) return pixels;
    const QImage picture(QString::fromStdString(shot.string()));
    TRect frame, window;
    GetWindowRect(main.Handle(), &frame);
    GetWindowRect(child.Handle(), &window);
    for (int y = window.Top; y < window.Bottom; ++y)
        for (int x = window.Left; x < window.Right; ++x) {
            const QRgb c = picture.pixel(x - frame.Left, y - frame.Top);
            pixels.push_back(gdi::RGB(qRed(c), qGreen(c), qBlue(c)));
        }
    return pixels;
}

// A new caption is on the screen as soon as the program is idle again, whether the child is
// active, behind another or minimised to its icon: what a repaint of the whole frame would draw.
TEST_F(MdiTest, ANewCaptionIsPaintedAtOnceInEveryState) {
    TForm& main = ShowMainFrame();
    const auto shot = TempFolder() / "caption.png";
    const auto seen = [&](TCustomForm& child) { return ChildAsSeen(main, child, shot); };
    const struct {
        const char* name;
        bool active;
        bool minimised;
    } cases[] = {
        {"active", true, false},
        {"behind another", false, false},
        {"minimised, active", true, true},
        {"minimised, behind another", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The child made last is the active one; a minimised child stays active only when no
        // other is left open.
        const auto make = [&](bool first) -> TForm& {
            return first ? MakeFixedChild(bsSizeable, {380, 20, 680, 220}, "Other")
                         : MakeFixedChild(bsSizeable, {20, 20, 320, 220}, "Untitled.Lib");
        };
        TForm& firstMade = make(c.active);
        TForm& lastMade = make(!c.active);
        TForm& child = c.active ? lastMade : firstMade;
        TForm& other = c.active ? firstMade : lastMade;
        if (c.minimised && c.active) other.SetWindowState(wsMinimized);
        if (c.minimised) child.SetWindowState(wsMinimized);
        Pump();
        ASSERT_EQ(main.ActiveMDIChild() == &child, c.active);
        const auto before = seen(child);
        child.SetCaption("Renamed.Lib");
        Pump();
        const auto after = seen(child);
        RedrawWindow(child.Handle(), nullptr, gdi::NullObject,
                     RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        ASSERT_FALSE(after.empty());
        EXPECT_NE(after, before) << "the caption changed on the screen";
        EXPECT_EQ(after, seen(child)) << "as a repaint of the frame draws it";
        child.Release();
        other.Release();
        Pump();
    }
    Application().SetMainForm(nullptr);
}

// A child's new border or caption buttons are on the screen as soon as the program is idle
// again, whether the child is active, behind another or minimised to its icon: what a repaint
// of the whole frame would draw, the buttons it lost gone at once.
TEST_F(MdiTest, AChildsNewBorderAndCaptionButtonsArePaintedAtOnce) {
    TForm& main = ShowMainFrame();
    const auto shot = TempFolder() / "border.png";
    const auto seen = [&](TCustomForm& child) { return ChildAsSeen(main, child, shot); };
    struct Change {
        const char* name;
        std::function<void(TForm&)> make;
    };
    const Change changes[] = {
        {"caption buttons: only the close button",
         [](TForm& f) { f.SetBorderIcons(biSystemMenu); }},
        {"dialog border", [](TForm& f) { f.SetBorderStyle(bsDialog); }},
        {"tool window border", [](TForm& f) { f.SetBorderStyle(bsToolWindow); }},
    };
    const struct {
        const char* name;
        bool active;
        bool minimised;
    } states[] = {
        {"active", true, false},
        {"behind another", false, false},
        {"minimised, active", true, true},
    };
    for (const auto& s : states)
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(s.name) + ", " + change.name);
            TForm& firstMade = MakeFixedChild(
                bsSizeable, s.active ? TRect{380, 20, 680, 220} : TRect{20, 20, 320, 220},
                s.active ? "Other" : "Untitled.Lib");
            TForm& lastMade = MakeFixedChild(
                bsSizeable, s.active ? TRect{20, 20, 320, 220} : TRect{380, 20, 680, 220},
                s.active ? "Untitled.Lib" : "Other");
            TForm& child = s.active ? lastMade : firstMade;
            TForm& other = s.active ? firstMade : lastMade;
            if (s.minimised) {
                other.SetWindowState(wsMinimized);
                child.SetWindowState(wsMinimized);
            }
            Pump();
            ASSERT_EQ(main.ActiveMDIChild() == &child, s.active);
            const auto before = seen(child);
            change.make(child);
            Pump();
            const auto after = seen(child);
            RedrawWindow(child.Handle(), nullptr, gdi::NullObject,
                         RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Pump();
            ASSERT_FALSE(after.empty());
            if (!s.minimised) {
                EXPECT_NE(after, before) << "the border changed on the screen";
            }
            EXPECT_EQ(after, seen(child)) << "as a repaint of the frame draws it";
            child.Release();
            other.Release();
            Pump();
        }
    Application().SetMainForm(nullptr);
}

TEST_F(MdiTest, ClosingTheActiveChildActivatesTheNext) {
    TForm& main = ShowMainFrame();
    TForm& a = MakeForm<TForm>(fsMDIChild);
    TForm& b = MakeForm<TForm>(fsMDIChild);
    int changes = 0;
    Screen().OnActiveFormChange = [&](TObject*) { ++changes; };
    b.OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    b.Close();
    EXPECT_EQ(main.ActiveMDIChild(), &a);
    EXPECT_GT(changes, 0);
    Pump();
    EXPECT_EQ(main.MDIChildCount(), 1);
    Application().SetMainForm(nullptr);
}

TEST_F(MdiTest, TheChildsSystemMenuCommandsWorkAsItsButtonsDo) {
    TForm& main = ShowMainFrame();
    TForm& a = MakeForm<TForm>(fsMDIChild);
    TForm& b = MakeForm<TForm>(fsMDIChild);
    a.SetBounds(10, 10, 200, 150);
    b.SetBounds(40, 40, 200, 150);
    int closes = 0;
    b.OnClose = [&](TObject*, TCloseAction& action) {
        ++closes;
        action = caNone;
    };
    struct Step {
        WPARAM command;
        TWindowState state;
        bool iconic;
        bool zoomed;
        TCustomForm* active;
    };
    const Step steps[] = {
        {SC_MAXIMIZE, wsMaximized, false, true, &b}, {SC_RESTORE, wsNormal, false, false, &b},
        {SC_MINIMIZE, wsMinimized, true, false, &a}, {SC_RESTORE, wsNormal, false, false, &b},
        {SC_NEXTWINDOW, wsNormal, false, false, &a}, {SC_CLOSE, wsNormal, false, false, &a},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.command));
        core::SendMessage(b.Handle(), WM_SYSCOMMAND, step.command, 0);
        EXPECT_EQ(b.WindowState(), step.state);
        EXPECT_EQ(static_cast<bool>(IsIconic(b.Handle())), step.iconic);
        EXPECT_EQ(static_cast<bool>(IsZoomed(b.Handle())), step.zoomed);
        EXPECT_TRUE(IsWindowVisible(b.Handle()));
        EXPECT_EQ(main.ActiveMDIChild(), step.active);
    }
    EXPECT_EQ(closes, 1);
    // The menu lists what the child's state allows.
    ShowWindow(b.Handle(), SW_SHOWNORMAL);
    HMENU menu = GetSystemMenu(b.Handle(), false);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(SC_RESTORE), MF_BYCOMMAND),
              MF_GRAYED | MF_DISABLED);
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(SC_NEXTWINDOW), MF_BYCOMMAND), MF_ENABLED);
    Application().SetMainForm(nullptr);
}

// The keys of a child's system menu work from a field of the child: Ctrl+F10 maximises, Ctrl+F5
// restores, Ctrl+F6 and Ctrl+Shift+F6 go round the children with the keys in the field of the
// one that comes forward, and Ctrl+F4 asks to close. A field of the frame's own keeps them.
TEST_F(MdiTest, TheChildsSystemMenuKeysDoItsCommands) {
    TForm& main = ShowMainFrame();
    TEdit& frameField = main.Own<TEdit>();
    frameField.SetParent(&main);
    frameField.SetAlign(alTop);
    auto [a, aField] = ChildWithField({10, 10, 210, 160});
    auto [b, bField] = ChildWithField({40, 40, 240, 190});
    Pump();
    int closes = 0;
    b->OnClose = [&](TObject*, TCloseAction& action) {
        ++closes;
        action = caNone;
    };
    bField->SetFocus();
    Pump();
    ASSERT_TRUE(bField->Focused());
    struct Step {
        const char* name;
        int key;
        bool shift;
        TWindowState state;
        TEdit* focused;
    };
    const Step steps[] = {
        {"Ctrl+F10", VK_F10, false, wsMaximized, bField},
        {"Ctrl+F5", VK_F5, false, wsNormal, bField},
        {"Ctrl+F6", VK_F6, false, wsNormal, aField},
        {"Ctrl+Shift+F6", VK_F6, true, wsNormal, bField},
        {"Ctrl+F4", VK_F4, false, wsNormal, bField},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        driver.HoldKey(VK_CONTROL);
        if (step.shift) driver.HoldKey(VK_SHIFT);
        driver.TypeKey(step.key);
        if (step.shift) driver.ReleaseKey(VK_SHIFT);
        driver.ReleaseKey(VK_CONTROL);
        Pump();
        EXPECT_EQ(b->WindowState(), step.state);
        EXPECT_TRUE(step.focused->Focused());
        EXPECT_EQ(main.ActiveMDIChild(), step.focused == aField ? a : b);
    }
    EXPECT_EQ(closes, 1);
    frameField.SetFocus();
    Pump();
    TypeCtrlF6();
    EXPECT_EQ(main.ActiveMDIChild(), b);
    EXPECT_TRUE(frameField.Focused());
    Application().SetMainForm(nullptr);
}

// With three children, Ctrl+Shift+F6 goes back the way Ctrl+F6 goes on: to the child at the back,
// then Ctrl+F6 to the one that had the keys, its field taking them again.
TEST_F(MdiTest, CtrlShiftF6GoesToThePreviousChild) {
    TForm& main = ShowMainFrame();
    auto [a, aField] = ChildWithField({10, 10, 210, 160});
    ChildWithField({40, 40, 240, 190});
    auto [c, cField] = ChildWithField({70, 70, 270, 220});
    Click(*cField);
    Pump();
    ASSERT_EQ(main.ActiveMDIChild(), c);
    TypeCtrlF6(true);
    EXPECT_EQ(main.ActiveMDIChild(), a);
    EXPECT_TRUE(aField->Focused());
    TypeCtrlF6();
    EXPECT_EQ(main.ActiveMDIChild(), c);
    EXPECT_TRUE(cField->Focused());
    Application().SetMainForm(nullptr);
}

// With a child maximised, the children come forward maximised: Ctrl+F6 maximises the next
// child and restores the one before to its place behind it, so Ctrl+F6 and Ctrl+Shift+F6 still
// reach every child in turn; closing the maximised child maximises the one that comes forward.
TEST_F(MdiTest, TheMaximisedStatePassesToTheChildComingForward) {
    TForm& main = ShowMainFrame();
    auto [a, aField] = ChildWithField({10, 10, 210, 160});
    auto [b, bField] = ChildWithField({40, 40, 240, 190});
    auto [c, cField] = ChildWithField({70, 70, 270, 220});
    c->SetWindowState(wsMaximized);
    Pump();
    ASSERT_EQ(main.ActiveMDIChild(), c);
    const TRect client = ClientOf(main).ClientRect();
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Ctrl+Shift+F6" : "Ctrl+F6");
        std::vector<TCustomForm*> reached;
        for (int i = 0; i < 3; ++i) {
            TypeCtrlF6(shift);
            TCustomForm* active = main.ActiveMDIChild();
            ASSERT_NE(active, nullptr);
            reached.push_back(active);
            for (TForm* f : {a, b, c}) {
                SCOPED_TRACE(f == a ? "a" : f == b ? "b" : "c");
                EXPECT_EQ(f->WindowState(), f == active ? wsMaximized : wsNormal);
                EXPECT_EQ(static_cast<bool>(IsZoomed(f->Handle())), f == active);
            }
            EXPECT_EQ(active->BoundsRect(), client);
        }
        if (!shift) {
            EXPECT_EQ(reached, (std::vector<TCustomForm*>{b, a, c}));
        } else {
            std::sort(reached.begin(), reached.end());
            std::vector<TCustomForm*> all{a, b, c};
            std::sort(all.begin(), all.end());
            EXPECT_EQ(reached, all) << "every child is reached going back too";
            for (int i = 0; i < 3 && main.ActiveMDIChild() != c; ++i)
                TypeCtrlF6(true);
        }
    }
    EXPECT_EQ(a->BoundsRect(), (TRect{10, 10, 210, 160}));
    EXPECT_TRUE(cField->Focused());

    c->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    c->Close();
    Pump();
    ASSERT_NE(main.ActiveMDIChild(), nullptr);
    EXPECT_EQ(main.ActiveMDIChild()->WindowState(), wsMaximized);
    EXPECT_EQ(main.ActiveMDIChild()->BoundsRect(), client);
    Application().SetMainForm(nullptr);
}

// With a child maximised, the children closed one after another: each time the child coming
// forward is maximised, the others keep their own places, till the last one.
TEST_F(MdiTest, ClosingTheMaximisedChildrenInTurnMaximisesEachOneComingForward) {
    TForm& main = ShowMainFrame();
    std::vector<TForm*> children;
    for (int i = 0; i < 4; ++i) {
        auto [child, field] =
            ChildWithField({10 + 30 * i, 10 + 30 * i, 210 + 30 * i, 160 + 30 * i});
        child->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        children.push_back(child);
    }
    children.back()->SetWindowState(wsMaximized);
    Pump();
    const TRect client = ClientOf(main).ClientRect();
    for (int left = 3; left > 0; --left) {
        SCOPED_TRACE(testing::Message() << left << " left");
        TCustomForm* closing = main.ActiveMDIChild();
        ASSERT_NE(closing, nullptr);
        std::erase(children, closing);
        closing->Close();
        Pump();
        ASSERT_EQ(main.MDIChildCount(), left);
        TCustomForm* active = main.ActiveMDIChild();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->WindowState(), wsMaximized);
        EXPECT_TRUE(IsZoomed(active->Handle()));
        EXPECT_EQ(active->BoundsRect(), client);
        for (TForm* f : children)
            if (f != active) {
                EXPECT_EQ(f->WindowState(), wsNormal);
            }
    }
    Application().SetMainForm(nullptr);
}

// With a child maximised among children of their own size, one that cannot be maximised and an
// icon, the children closed one after another from the front: each one coming forward is
// maximised when its border lets it, the dialog-bordered one keeps its own bounds, the icon
// stays an icon, and never is a child maximised behind the one in front.
TEST_F(MdiTest, ClosingChildrenInTurnAmongADialogAndAnIconMaximisesOnlyThoseThatCan) {
    TForm& main = ShowMainFrame();
    auto [icon, iconField] = ChildWithField({10, 10, 210, 160});
    TForm& dialog = MakeFixedChild(bsDialog, {250, 120, 470, 260}, "A dialog-bordered window");
    dialog.Show();
    Pump();
    auto [a, aField] = ChildWithField({40, 40, 240, 190});
    auto [b, bField] = ChildWithField({70, 70, 270, 220});
    for (TForm* f : {icon, &dialog, a, b})
        f->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    icon->SetWindowState(wsMinimized);
    Pump();
    b->SetWindowState(wsMaximized);
    Pump();
    ASSERT_EQ(main.ActiveMDIChild(), b);
    const TRect client = ClientOf(main).ClientRect();
    std::vector<TCustomForm*> left{icon, &dialog, a, b};
    while (left.size() > 1) {
        TCustomForm* closing = main.ActiveMDIChild();
        ASSERT_NE(closing, nullptr);
        SCOPED_TRACE(testing::Message() << left.size() - 1 << " left");
        std::erase(left, closing);
        closing->Close();
        Pump();
        ASSERT_EQ(main.MDIChildCount(), static_cast<int>(left.size()));
        TCustomForm* active = main.ActiveMDIChild();
        if (!active) break;
        for (TCustomForm* f : left) {
            SCOPED_TRACE(f == icon ? "the icon" : f == &dialog ? "the dialog" : "a");
            if (f == icon) {
                EXPECT_EQ(f->WindowState(), wsMinimized);
            } else if (f == &dialog) {
                EXPECT_NE(f->WindowState(), wsMaximized);
                EXPECT_EQ(f->BoundsRect(), (TRect{250, 120, 470, 260}));
            } else if (f == active) {
                EXPECT_EQ(f->WindowState(), wsMaximized);
                EXPECT_EQ(f->BoundsRect(), client);
            } else {
                EXPECT_EQ(f->WindowState(), wsNormal);
            }
        }
        if (active == icon) break;
    }
    Application().SetMainForm(nullptr);
}
// With a child maximised, a minimised child reached with Ctrl+F6 is not left behind the
// maximised one: only the child that holds the keys may be maximised.
TEST_F(MdiTest, AnIconReachedWithCtrlF6IsNotLeftBehindAMaximisedChild) {
    TForm& main = ShowMainFrame();
    auto [a, aField] = ChildWithField({10, 10, 210, 160});
    auto [b, bField] = ChildWithField({40, 40, 240, 190});
    auto [c, cField] = ChildWithField({70, 70, 270, 220});
    b->SetWindowState(wsMinimized);
    Pump();
    c->SetWindowState(wsMaximized);
    Pump();
    ASSERT_EQ(main.ActiveMDIChild(), c);
    bool reachedTheIcon = false;
    for (int i = 0; i < 3; ++i) {
        TypeCtrlF6();
        TCustomForm* active = main.ActiveMDIChild();
        ASSERT_NE(active, nullptr);
        if (active == b) reachedTheIcon = true;
        SCOPED_TRACE(active == a ? "a active" : active == b ? "b active" : "c active");
        for (TForm* f : {a, b, c})
            if (f != active) {
                SCOPED_TRACE(f == a ? "a" : f == b ? "b" : "c");
                EXPECT_NE(f->WindowState(), wsMaximized) << "maximised over the active child";
            }
    }
    EXPECT_TRUE(reachedTheIcon);
    Application().SetMainForm(nullptr);
}

// A child of a dialog border cannot be maximised: come forward from a maximised child (with
// Ctrl+F6, or as the maximised one closes), it keeps its own size and place, and the child
// before is restored, not left maximised over it.
TEST_F(MdiTest, AChildThatCannotBeMaximisedComesForwardAtItsOwnSize) {
    for (const bool byClosing : {false, true}) {
        SCOPED_TRACE(byClosing ? "the maximised child closes" : "Ctrl+F6");
        TForm& main = ShowMainFrame();
        TForm& dialog = MakeFixedChild(bsDialog, {250, 120, 470, 260}, "A dialog-bordered window");
        dialog.Show();
        Pump();
        auto [a, aField] = ChildWithField({10, 10, 210, 160});
        a->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        a->SetWindowState(wsMaximized);
        Pump();
        ASSERT_EQ(main.ActiveMDIChild(), a);
        if (byClosing)
            a->Close();
        else
            TypeCtrlF6();
        Pump();
        ASSERT_EQ(main.ActiveMDIChild(), &dialog);
        EXPECT_NE(dialog.WindowState(), wsMaximized);
        EXPECT_FALSE(IsZoomed(dialog.Handle()));
        EXPECT_EQ(dialog.BoundsRect(), (TRect{250, 120, 470, 260}));
        if (!byClosing) {
            EXPECT_NE(a->WindowState(), wsMaximized) << "not left maximised over the dialog";
        }
        PutAwayMainFrame(main);
    }
}

// The open child closed while the others are icons, whether it was maximised or not: an icon
// comes forward, as it is, and holds the keys, so that the user can still reach it from the
// keyboard; none is left maximised.
TEST_F(MdiTest, ClosingTheLastOpenChildBringsAnIconForward) {
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "at its own size");
        TForm& main = ShowMainFrame();
        auto [icon, iconField] = ChildWithField({10, 10, 210, 160});
        auto [open, openField] = ChildWithField({40, 40, 240, 190});
        open->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        icon->SetWindowState(wsMinimized);
        Pump();
        if (maximised) open->SetWindowState(wsMaximized);
        Pump();
        ASSERT_EQ(main.ActiveMDIChild(), open);
        open->Close();
        Pump();
        ASSERT_EQ(main.MDIChildCount(), 1);
        EXPECT_EQ(main.ActiveMDIChild(), icon);
        EXPECT_EQ(icon->WindowState(), wsMinimized);
        EXPECT_EQ(GetFocus(), icon->Handle());
        PutAwayMainFrame(main);
    }
}

// Icons closed in turn with Ctrl+F4 after the last open child: each time another icon comes
// forward and has the keys, until no child is left and none is active.
TEST_F(MdiTest, IconsClosedInTurnAfterTheLastOpenChildEachBringTheNextForward) {
    TForm& main = ShowMainFrame();
    std::vector<TForm*> icons;
    for (int i = 0; i < 3; ++i) {
        auto [icon, iconField] = ChildWithField({10 + 30 * i, 10, 210 + 30 * i, 160});
        icon->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        icons.push_back(icon);
    }
    auto [open, openField] = ChildWithField({40, 40, 240, 190});
    open->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    for (TForm* icon : icons)
        icon->SetWindowState(wsMinimized);
    Pump();
    open->Show();
    openField->SetFocus();
    Pump();
    ASSERT_EQ(main.ActiveMDIChild(), open);
    open->Close();
    Pump();
    for (int left = 3; left > 0; --left) {
        SCOPED_TRACE(left);
        ASSERT_EQ(main.MDIChildCount(), left);
        TCustomForm* active = main.ActiveMDIChild();
        ASSERT_NE(active, nullptr) << "an icon came forward";
        EXPECT_NE(std::find(icons.begin(), icons.end(), active), icons.end());
        EXPECT_EQ(active->WindowState(), wsMinimized);
        EXPECT_EQ(GetFocus(), active->Handle());
        for (TCustomForm* child : Children(main))
            EXPECT_EQ(child->WindowState(), wsMinimized);
        driver.HoldKey(VK_CONTROL);
        driver.TypeKey(VK_F4);
        driver.ReleaseKey(VK_CONTROL);
        Pump();
        EXPECT_EQ(main.MDIChildCount(), left - 1) << "Ctrl+F4 closed the icon with the keys";
        if (main.MDIChildCount() != left - 1) break;
    }
    EXPECT_EQ(main.MDIChildCount(), 0);
    EXPECT_EQ(main.ActiveMDIChild(), nullptr);
    PutAwayMainFrame(main);
}

// The icon that came forward when the last open child closed has the window menu of Alt and
// minus: R restores it, and its field has the keys again.
TEST_F(MdiTest, TheWindowMenuOfTheIconThatCameForwardRestoresIt) {
    TForm& main = ShowMainFrame();
    auto [icon, iconField] = ChildWithField({10, 10, 210, 160});
    MinimiseWithTheKeysIn(*icon, *iconField);
    auto [open, openField] = ChildWithField({300, 40, 500, 190});
    open->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    Click(*openField);
    Pump();
    ASSERT_EQ(main.ActiveMDIChild(), open);
    ASSERT_EQ(icon->WindowState(), wsMinimized);
    open->Close();
    Pump();
    ASSERT_EQ(main.ActiveMDIChild(), icon);
    bool menuOpen = false;
    std::vector<std::string> shown;
    const core::ManualClock::ActionId look = clock.Schedule(clock.Now() + 100, [&, c = icon] {
        TPopupMenu* menu = c->WindowMenu();
        menuOpen = menu != nullptr;
        if (!menu) return;
        for (int i = 0; i < menu->Items().Count(); ++i)
            if (menu->Items().Items(i)->Enabled) shown.push_back(menu->Items().Items(i)->Caption);
        driver.ReleaseKey(VK_MENU);
        driver.TypeKey('R', "r");
    });
    // Closes the menu if R left it open.
    const core::ManualClock::ActionId close = clock.Schedule(clock.Now() + 200, [&, c = icon] {
        if (c->WindowMenu()) driver.TypeKey(VK_ESCAPE, "\x1b");
    });
    driver.HoldKey(VK_MENU);
    driver.TypeKey(VK_OEM_MINUS, "-");
    if (!menuOpen) driver.ReleaseKey(VK_MENU);
    Pump();
    clock.Cancel(look);
    clock.Cancel(close);
    ASSERT_TRUE(menuOpen);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "&Restore"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "Mi&nimize"), shown.end())
        << "an icon cannot be minimised again";
    EXPECT_EQ(icon->WindowMenu(), nullptr);
    EXPECT_EQ(icon->WindowState(), wsNormal);
    EXPECT_EQ(main.ActiveMDIChild(), icon);
    EXPECT_EQ(iconField->Text(), "");
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(iconField->Text(), "x");
    PutAwayMainFrame(main);
}

// With only icons left after the last open child closed, Ctrl+F6 and Ctrl+Shift+F6 bring each
// icon forward in turn, each keeping its state and taking the keys.
TEST_F(MdiTest, CtrlF6AmongTheIconsLeftAfterTheLastOpenChildReachesEachInTurn) {
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Ctrl+Shift+F6" : "Ctrl+F6");
        TForm& main = ShowMainFrame();
        std::vector<TForm*> icons;
        for (int i = 0; i < 2; ++i) {
            auto [icon, iconField] = ChildWithField({10 + 30 * i, 10, 210 + 30 * i, 160});
            icons.push_back(icon);
        }
        auto [open, openField] = ChildWithField({40, 40, 240, 190});
        open->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        for (TForm* icon : icons)
            icon->SetWindowState(wsMinimized);
        Pump();
        openField->SetFocus();
        Pump();
        ASSERT_EQ(main.ActiveMDIChild(), open);
        open->Close();
        Pump();
        std::vector<TCustomForm*> reached{main.ActiveMDIChild()};
        for (int i = 0; i < 2; ++i) {
            TypeCtrlF6(shift);
            reached.push_back(main.ActiveMDIChild());
            EXPECT_EQ(GetFocus(),
                      main.ActiveMDIChild() ? main.ActiveMDIChild()->Handle() : NullHWnd);
        }
        ASSERT_EQ(reached.size(), 3u);
        EXPECT_NE(reached[0], reached[1]) << "another icon came forward";
        EXPECT_EQ(reached[0], reached[2]) << "and back again";
        for (TForm* icon : icons)
            EXPECT_EQ(icon->WindowState(), wsMinimized);
        PutAwayMainFrame(main);
    }
}

// With a child maximised among an icon and a dialog-bordered child, Ctrl+F6 and Ctrl+Shift+F6
// each reach every child in turn: never is a child other than the active one maximised, the icon
// stays an icon, and the dialog-bordered child is never maximised and keeps its bounds.
TEST_F(MdiTest, CtrlF6EitherWayAmongAnIconAndADialogLeavesNoChildMaximisedBehind) {
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Ctrl+Shift+F6" : "Ctrl+F6");
        TForm& main = ShowMainFrame();
        auto [icon, iconField] = ChildWithField({10, 10, 210, 160});
        TForm& dialog = MakeFixedChild(bsDialog, {250, 120, 470, 260}, "A dialog-bordered window");
        dialog.Show();
        Pump();
        auto [a, aField] = ChildWithField({40, 40, 240, 190});
        auto [b, bField] = ChildWithField({70, 70, 270, 220});
        icon->SetWindowState(wsMinimized);
        Pump();
        b->SetWindowState(wsMaximized);
        Pump();
        ASSERT_EQ(main.ActiveMDIChild(), b);
        const std::vector<TCustomForm*> all{icon, &dialog, a, b};
        std::vector<TCustomForm*> reached;
        for (int i = 0; i < 8; ++i) {
            TypeCtrlF6(shift);
            TCustomForm* active = main.ActiveMDIChild();
            ASSERT_NE(active, nullptr);
            SCOPED_TRACE(testing::Message() << "press " << i + 1);
            reached.push_back(active);
            for (TCustomForm* f : all)
                if (f != active) {
                    EXPECT_NE(f->WindowState(), wsMaximized) << "a child maximised behind";
                }
            EXPECT_EQ(icon->WindowState(), wsMinimized);
            EXPECT_NE(dialog.WindowState(), wsMaximized);
            EXPECT_EQ(dialog.BoundsRect(), (TRect{250, 120, 470, 260}));
        }
        for (TCustomForm* f : all)
            EXPECT_NE(std::find(reached.begin(), reached.end(), f), reached.end())
                << "every child is reached";
        PutAwayMainFrame(main);
    }
}

// A child maximised and then restored hands nothing over: a click on another child brings it
// forward at its own size, and the children keep their places.
TEST_F(MdiTest, AfterTheMaximisedChildIsRestoredAClickBringsAChildForwardAtItsOwnSize) {
    TForm& main = ShowMainFrame();
    auto [a, aField] = ChildWithField({10, 10, 210, 160});
    auto [b, bField] = ChildWithField({300, 40, 500, 190});
    b->SetWindowState(wsMaximized);
    Pump();
    b->SetWindowState(wsNormal);
    Pump();
    ASSERT_EQ(main.ActiveMDIChild(), b);
    Click(*aField);
    Pump();
    EXPECT_EQ(main.ActiveMDIChild(), a);
    EXPECT_EQ(a->WindowState(), wsNormal);
    EXPECT_EQ(b->WindowState(), wsNormal);
    EXPECT_EQ(a->BoundsRect(), (TRect{10, 10, 210, 160}));
    EXPECT_EQ(b->BoundsRect(), (TRect{300, 40, 500, 190}));
    EXPECT_TRUE(aField->Focused());
    Application().SetMainForm(nullptr);
}

// A child shown while another is maximised comes forward maximised in its turn, the one before
// restored behind it; restored, the new child stands at its own bounds.
TEST_F(MdiTest, AChildShownWhileAnotherIsMaximisedComesForwardMaximised) {
    TForm& main = ShowMainFrame();
    auto [a, aField] = ChildWithField({10, 10, 210, 160});
    a->SetWindowState(wsMaximized);
    Pump();
    auto [b, bField] = ChildWithField({300, 40, 500, 190});
    ASSERT_EQ(main.ActiveMDIChild(), b);
    EXPECT_EQ(b->WindowState(), wsMaximized);
    EXPECT_EQ(a->WindowState(), wsNormal);
    EXPECT_EQ(a->BoundsRect(), (TRect{10, 10, 210, 160}));
    b->SetWindowState(wsNormal);
    Pump();
    EXPECT_EQ(b->BoundsRect(), (TRect{300, 40, 500, 190}));
    Application().SetMainForm(nullptr);
}

// With a child maximised, each Ctrl+F6 tells the child coming forward once that it is active and
// the one before once that it is not: the hand-over of the maximised state makes no activation
// of its own.
TEST_F(MdiTest, TheMaximisedStatesHandOverActivatesEachChildOnce) {
    TForm& main = ShowMainFrame();
    auto [a, aField] = ChildWithField({10, 10, 210, 160});
    auto [b, bField] = ChildWithField({40, 40, 240, 190});
    b->SetWindowState(wsMaximized);
    Pump();
    ASSERT_EQ(main.ActiveMDIChild(), b);
    std::vector<std::string> heard;
    for (TForm* f : {a, b}) {
        const std::string name = f == a ? "a" : "b";
        f->OnActivate = [&heard, name](TObject*) { heard.push_back(name + " active"); };
        f->OnDeactivate = [&heard, name](TObject*) { heard.push_back(name + " inactive"); };
    }
    TypeCtrlF6();
    ASSERT_EQ(main.ActiveMDIChild(), a);
    EXPECT_EQ(heard, (std::vector<std::string>{"b inactive", "a active"}));
    heard.clear();
    TypeCtrlF6();
    ASSERT_EQ(main.ActiveMDIChild(), b);
    EXPECT_EQ(heard, (std::vector<std::string>{"a inactive", "b active"}));
    EXPECT_EQ(b->WindowState(), wsMaximized);
    EXPECT_TRUE(bField->Focused());
    Application().SetMainForm(nullptr);
}

// The active child's caption goes inactive with the frame's, when the application is left or
// another window of it is activated, and is active again when the frame is.
TEST_F(MdiTest, TheActiveChildsCaptionFollowsTheFramesActivation) {
    TForm& main = ShowMainFrame();
    TForm& other = MakeForm<TForm>();
    other.SetBounds(600, 400, 150, 100);
    TForm& child = MakeFixedChild(bsSizeable, {20, 20, 320, 220});
    child.Show();
    Pump();
    driver.ActivateWindow(main.Handle());
    Pump();
    ASSERT_EQ(main.ActiveMDIChild(), &child);
    // A point of the child's caption bar clear of its text and buttons.
    const auto caption = [&] {
        TRect window;
        GetWindowRect(child.Handle(), &window);
        const TRect button = child.CaptionButtonRect(TCustomForm::cbMinimize);
        return testsupport::ScreenPixel(
            {window.Left + button.Left - 8, window.Top + (button.Top + button.Bottom) / 2});
    };
    const gdi::COLORREF active = gdi::GetSysColor(gdi::COLOR_ACTIVECAPTION);
    const gdi::COLORREF inactive = gdi::GetSysColor(gdi::COLOR_INACTIVECAPTION);
    ASSERT_NE(active, inactive);
    ASSERT_EQ(caption(), active);
    for (const bool leave : {true, false}) {
        SCOPED_TRACE(leave ? "the application left" : "another window activated");
        if (leave) {
            driver.DeactivateApplication();
        } else {
            other.Show();
            Pump();
            driver.ActivateWindow(other.Handle());
        }
        Pump();
        EXPECT_FALSE(IsFrameActive(main.Handle()));
        EXPECT_EQ(caption(), inactive);
        if (!leave) other.Hide();
        driver.ActivateWindow(main.Handle());
        Pump();
        EXPECT_TRUE(IsFrameActive(main.Handle()));
        EXPECT_EQ(caption(), active);
    }
    Application().SetMainForm(nullptr);
}

// A child whose field that had the keys was disabled while it stood behind another: brought
// forward, it takes the keys, and what is typed no longer reaches the child gone behind.
TEST_F(MdiTest, AChildComingForwardTakesTheKeysThoughItsFieldCannotHaveThem) {
    TForm& main = ShowMainFrame();
    auto [a, aField] = ChildWithField({10, 10, 210, 160});
    auto [b, bField] = ChildWithField({240, 10, 440, 160});
    Click(*bField);
    Pump();
    Click(*aField);
    Pump();
    ASSERT_EQ(main.ActiveMDIChild(), a);
    ASSERT_TRUE(aField->Focused());
    bField->SetEnabled(false);
    TypeCtrlF6();
    ASSERT_EQ(main.ActiveMDIChild(), b);
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == b->Handle() || IsChild(b->Handle(), focus));
    aField->SetText("");
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(aField->Text(), "");
    Application().SetMainForm(nullptr);
}

// The only child, its field having the keys, minimised with its caption button: what is typed
// does not go into the field no longer shown; restored by a double click on its icon, the field
// has the keys again.
TEST_F(MdiTest, AMinimisedChildsFieldTakesNoKeysUntilItIsRestored) {
    TForm& main = ShowMainFrame();
    auto [childForm, fieldEdit] = ChildWithField({30, 20, 330, 220});
    TForm& child = *childForm;
    TEdit& field = *fieldEdit;
    Click(field);
    Pump();
    ASSERT_TRUE(field.Focused());
    driver.Click(ButtonAt(child, TCustomForm::cbMinimize));
    Pump();
    ASSERT_EQ(child.WindowState(), wsMinimized);
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(field.Text(), "");
    const TRect icon = IconRect(main, child);
    const TPoint caption = main.ClientToScreen(
        {icon.Left + 60, icon.Top + gdi::GetSystemMetrics(gdi::SM_CYMINIMIZED) / 2});
    After(100, [&] { driver.Click(caption); });
    driver.MoveTo(caption);
    driver.Click(caption);
    Pump();
    ASSERT_EQ(child.WindowState(), wsNormal);
    EXPECT_EQ(main.ActiveMDIChild(), &child);
    EXPECT_TRUE(field.Focused());
    field.SetText("");
    driver.TypeKey('Y', "y");
    Pump();
    EXPECT_EQ(field.Text(), "y");
    Application().SetMainForm(nullptr);
}

// The frame itself minimised, as its caption button does it, while the active child's field has
// the keys: what is typed goes into no field (none is shown); restored, the child's field has the
// keys again, the frame's own field not.
TEST_F(MdiTest, TheMinimisedFramesChildFieldHasTheKeysAgainWhenTheFrameIsRestored) {
    TForm& main = ShowMainFrame();
    TEdit& frameField = main.Own<TEdit>();
    frameField.SetParent(&main);
    frameField.SetAlign(alTop);
    auto [child, field] = ChildWithField({30, 40, 330, 240});
    Click(*field);
    Pump();
    ASSERT_TRUE(field->Focused());
    MinimiseByTheProgram(main);
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(frameField.Text(), "");
    core::SendMessage(main.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    Pump();
    ASSERT_EQ(main.WindowState(), wsNormal);
    driver.ActivateWindow(main.Handle());
    Pump();
    EXPECT_EQ(main.ActiveMDIChild(), child);
    ExpectTheKeysIn(*field, 'Y');
    EXPECT_EQ(frameField.Text(), "");
    Application().SetMainForm(nullptr);
}

// The frame minimised with the keys in its active child's field; the program brings up a dialog
// and the user closes it: what is typed then goes into no field, the frame stays minimised, and
// restored (by the program or from the desktop) it has the keys in the child's field again.
TEST_F(MdiTest, ADialogClosedOverTheMinimisedFrameLeavesTheChildsFieldTheKeysForTheRestore) {
    for (const bool byDesktop : {false, true}) {
        SCOPED_TRACE(byDesktop ? "restored from the desktop" : "restored by the program");
        TForm& main = ShowMainFrame();
        auto [child, field] = ChildWithField({30, 40, 330, 240});
        Click(*field);
        Pump();
        ASSERT_TRUE(field->Focused());
        MinimiseByTheProgram(main);
        TForm& dialog = MakeForm();
        dialog.SetBounds(100, 100, 300, 100);
        TButton& ok = dialog.Own<TButton>();
        ok.SetParent(&dialog);
        ok.SetBounds(150, 10, 75, 25);
        ok.ModalResult = mrOk;
        After(100, [&] { Click(ok); });
        After(200, [&] {
            if (dialog.Visible()) dialog.SetModalResult(mrCancel);
        });
        EXPECT_EQ(dialog.ShowModal(), mrOk);
        Pump();
        EXPECT_EQ(main.WindowState(), wsMinimized);
        EXPECT_FALSE(field->Focused()) << "the minimised frame's child field has the keys";
        driver.TypeKey('X', "x");
        Pump();
        EXPECT_EQ(field->Text(), "") << "a field of the minimised frame takes the typing";
        if (byDesktop) {
            HostWidgetOf(main.Handle())->setWindowState(Qt::WindowNoState);
            Pump();
        } else {
            core::SendMessage(main.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
            Pump();
        }
        driver.ActivateWindow(main.Handle());
        Pump();
        ASSERT_EQ(main.WindowState(), wsNormal);
        EXPECT_EQ(main.ActiveMDIChild(), child);
        ExpectTheKeysIn(*field, 'Y');
        PutAwayMainFrame(main);
    }
}

// The frame minimised while its active child is minimised too (the child's icon holding the
// keys); a dialog closed over it, then the frame restored: the keys are with the child's icon,
// not in its hidden field.
TEST_F(MdiTest, ADialogClosedOverTheMinimisedFrameWithAnIconActiveLeavesTheIconTheKeys) {
    TForm& main = ShowMainFrame();
    auto [child, field] = ChildWithField({30, 40, 330, 240});
    MinimiseWithTheKeysIn(*child, *field);
    MinimiseByTheProgram(main);
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 100);
    TButton& ok = dialog.Own<TButton>();
    ok.SetParent(&dialog);
    ok.SetBounds(150, 10, 75, 25);
    ok.ModalResult = mrOk;
    After(100, [&] { Click(ok); });
    After(200, [&] {
        if (dialog.Visible()) dialog.SetModalResult(mrCancel);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    Pump();
    RestoreByTheProgram(main);
    ASSERT_EQ(main.WindowState(), wsNormal);
    EXPECT_EQ(child->WindowState(), wsMinimized);
    EXPECT_EQ(GetFocus(), child->Handle());
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(field->Text(), "");
    PutAwayMainFrame(main);
}

// The frame minimised with the keys in its active child's field; the program closes that child
// meanwhile: the other child, come forward, takes no typing while the frame is minimised, and
// has the keys in its field once the frame is restored.
TEST_F(MdiTest, TheChildComingForwardWhileTheFrameIsMinimisedHasTheKeysOnceItIsRestored) {
    TForm& main = ShowMainFrame();
    auto [other, otherField] = ChildWithField({340, 40, 640, 240});
    auto [child, field] = ChildWithField({30, 40, 330, 240});
    Click(*otherField);
    Pump();
    Click(*field);
    Pump();
    ASSERT_TRUE(field->Focused());
    MinimiseByTheProgram(main);
    child->Hide();
    Pump();
    ASSERT_EQ(main.ActiveMDIChild(), other);
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(otherField->Text(), "") << "a field of the minimised frame takes the typing";
    RestoreByTheProgram(main);
    ASSERT_EQ(main.WindowState(), wsNormal);
    ExpectTheKeysIn(*otherField, 'Y');
    PutAwayMainFrame(main);
}

// The program opens a child while the frame lies minimised: the new child's field takes no
// typing until the frame is restored, and then has the keys.
TEST_F(MdiTest, AChildOpenedWhileTheFrameIsMinimisedHasTheKeysOnceItIsRestored) {
    TForm& main = ShowMainFrame();
    auto [first, firstField] = ChildWithField({340, 40, 640, 240});
    Click(*firstField);
    Pump();
    MinimiseByTheProgram(main);
    auto [child, field] = ChildWithField({30, 40, 330, 240});
    ASSERT_EQ(main.ActiveMDIChild(), child);
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(field->Text(), "") << "a field of the minimised frame takes the typing";
    EXPECT_EQ(firstField->Text(), "");
    RestoreByTheProgram(main);
    ASSERT_EQ(main.WindowState(), wsNormal);
    ExpectTheKeysIn(*field, 'Y');
    EXPECT_EQ(firstField->Text(), "");
    PutAwayMainFrame(main);
}

// The frame minimised from the desktop while another form of the program takes the keys; the
// user then switches back to the frame from the desktop (it stays minimised), and restores it:
// what was typed meanwhile went into no field of the frame's, and its child's field has the keys.
TEST_F(MdiTest, AMinimisedFrameActivatedFromTheDesktopGivesTheChildsFieldTheKeysWhenRestored) {
    TForm& main = ShowMainFrame();
    auto [child, field] = ChildWithField({30, 40, 330, 240});
    TForm& other = MakeForm();
    other.SetBounds(820, 10, 200, 150);
    TEdit& otherField = other.Own<TEdit>();
    otherField.SetParent(&other);
    otherField.SetBounds(10, 10, 100, 21);
    other.SetActiveControl(&otherField);
    other.Show();
    Pump();
    driver.ActivateWindow(main.Handle());
    Pump();
    Click(*field);
    Pump();
    ASSERT_TRUE(field->Focused());
    HostWidgetOf(main.Handle())->setWindowState(Qt::WindowMinimized);
    Pump();
    ASSERT_EQ(main.WindowState(), wsMinimized);
    ASSERT_EQ(GetActiveWindow(), other.Handle());
    driver.ActivateWindow(main.Handle());
    Pump();
    ASSERT_EQ(main.WindowState(), wsMinimized);
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(field->Text(), "") << "a field of the minimised frame takes the typing";
    EXPECT_EQ(otherField.Text(), "");
    RestoreByDesktop(main);
    ASSERT_EQ(main.WindowState(), wsNormal);
    EXPECT_EQ(main.ActiveMDIChild(), child);
    ExpectTheKeysIn(*field, 'Y');
    other.Hide();
    PutAwayMainFrame(main);
}

// The frame minimised with its active child maximised and the keys in the child's field; a
// dialog the program brings up closed by the user; the frame restored from the desktop: the
// child is still maximised and its field has the keys.
TEST_F(MdiTest, AMaximisedChildKeepsItsStateAndTheKeysThroughADialogOverTheMinimisedFrame) {
    TForm& main = ShowMainFrame();
    auto [child, field] = ChildWithField({30, 40, 330, 240});
    child->SetWindowState(wsMaximized);
    Pump();
    Click(*field);
    Pump();
    ASSERT_TRUE(field->Focused());
    HostWidgetOf(main.Handle())->setWindowState(Qt::WindowMinimized);
    Pump();
    ASSERT_EQ(main.WindowState(), wsMinimized);
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 100);
    TButton& ok = dialog.Own<TButton>();
    ok.SetParent(&dialog);
    ok.SetBounds(150, 10, 75, 25);
    ok.ModalResult = mrOk;
    After(100, [&] { Click(ok); });
    After(200, [&] {
        if (dialog.Visible()) dialog.SetModalResult(mrCancel);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    Pump();
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(field->Text(), "");
    RestoreByDesktop(main);
    ASSERT_EQ(main.WindowState(), wsNormal);
    EXPECT_EQ(child->WindowState(), wsMaximized);
    EXPECT_TRUE(IsZoomed(child->Handle()));
    ExpectTheKeysIn(*field, 'Y');
    PutAwayMainFrame(main);
}

// A button on a child brings up a dialog; while it is up the desktop minimises the frame under
// it. The user closes the dialog, then restores the frame from the desktop: the child's field
// has the keys, and took none while the frame was minimised.
TEST_F(MdiTest, AFrameMinimisedUnderADialogOfItsChildGivesTheChildsFieldTheKeysWhenRestored) {
    TForm& main = ShowMainFrame();
    auto [child, field] = ChildWithField({30, 40, 330, 240});
    TButton& button = child->Own<TButton>();
    button.SetParent(child);
    button.SetBounds(10, 50, 80, 25);
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 100);
    TButton& ok = dialog.Own<TButton>();
    ok.SetParent(&dialog);
    ok.SetBounds(150, 10, 75, 25);
    ok.ModalResult = mrOk;
    TModalResult result = mrNone;
    button.OnClick = [&](TObject*) {
        After(100, [&] { HostWidgetOf(main.Handle())->setWindowState(Qt::WindowMinimized); });
        After(200, [&] { Click(ok); });
        After(300, [&] {
            if (dialog.Visible()) dialog.SetModalResult(mrCancel);
        });
        result = dialog.ShowModal();
    };
    Click(*field);
    Pump();
    Click(button);
    Pump();
    EXPECT_EQ(result, mrOk);
    ASSERT_EQ(main.WindowState(), wsMinimized);
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(field->Text(), "") << "a field of the minimised frame takes the typing";
    RestoreByDesktop(main);
    ASSERT_EQ(main.WindowState(), wsNormal);
    EXPECT_EQ(main.ActiveMDIChild(), child);
    EXPECT_TRUE(button.Focused()) << "the keys are back on the child's button";
    Click(*field);
    driver.TypeKey('Y', "y");
    Pump();
    EXPECT_EQ(field->Text(), "y");
    PutAwayMainFrame(main);
}

// The frame's own field had the keys when the frame was minimised; a dialog closed over the
// minimised frame, then the frame restored: the frame's field has them again, not the child's.
TEST_F(MdiTest, TheFramesOwnFieldHasTheKeysAgainAfterADialogOverTheMinimisedFrame) {
    TForm& main = ShowMainFrame();
    TEdit& frameField = main.Own<TEdit>();
    frameField.SetParent(&main);
    frameField.SetAlign(alTop);
    auto [child, field] = ChildWithField({30, 40, 330, 240});
    Click(frameField);
    Pump();
    ASSERT_TRUE(frameField.Focused());
    core::SendMessage(main.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
    TForm& dialog = MakeForm();
    dialog.SetBounds(100, 100, 300, 100);
    TButton& ok = dialog.Own<TButton>();
    ok.SetParent(&dialog);
    ok.SetBounds(150, 10, 75, 25);
    ok.ModalResult = mrOk;
    After(100, [&] { Click(ok); });
    After(200, [&] {
        if (dialog.Visible()) dialog.SetModalResult(mrCancel);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    Pump();
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(frameField.Text(), "");
    EXPECT_EQ(field->Text(), "");
    RestoreByTheProgram(main);
    EXPECT_TRUE(frameField.Focused());
    driver.TypeKey('Y', "y");
    Pump();
    EXPECT_EQ(frameField.Text(), "y");
    EXPECT_EQ(field->Text(), "");
    PutAwayMainFrame(main);
}

// A minimised child maximised straight from its icon's button: its field has the keys.
TEST_F(MdiTest, AnIconMaximisedFromItsButtonGivesItsFieldTheKeys) {
    TForm& main = ShowMainFrame();
    auto [child, field] = ChildWithField({30, 40, 330, 240});
    MinimiseWithTheKeysIn(*child, *field);
    driver.Click(ButtonAt(*child, TCustomForm::cbMaximize));
    Pump();
    EXPECT_EQ(child->WindowState(), wsMaximized);
    ExpectTheKeysIn(*field, 'Y');
    PutAwayMainFrame(main);
}

// The frame lies minimised with the keys (after a dialog closed over it, or not): Ctrl+F6 and
// Ctrl+F4 typed then change and close no child the user cannot see; restored, the frame shows its
// children as they were, the same one active with the keys in its field.
TEST_F(MdiTest, CtrlF6AndCtrlF4TypedIntoTheMinimisedFrameReachNoChild) {
    for (const bool afterDialog : {false, true}) {
        SCOPED_TRACE(afterDialog ? "after a dialog" : "minimised");
        TForm& main = ShowMainFrame();
        auto [other, otherField] = ChildWithField({340, 40, 640, 240});
        auto [child, field] = ChildWithField({30, 40, 330, 240});
        Click(*field);
        Pump();
        ASSERT_TRUE(field->Focused());
        MinimiseByTheProgram(main);
        if (afterDialog) {
            RunDialogEndedAt(100);
        }
        driver.HoldKey(VK_CONTROL);
        driver.TypeKey(VK_F6);
        driver.TypeKey(VK_F4);
        driver.ReleaseKey(VK_CONTROL);
        Pump();
        EXPECT_TRUE(child->Visible());
        EXPECT_TRUE(other->Visible());
        EXPECT_EQ(main.ActiveMDIChild(), child);
        RestoreByTheProgram(main);
        EXPECT_EQ(main.ActiveMDIChild(), child);
        EXPECT_TRUE(field->Focused());
        EXPECT_EQ(field->Text(), "");
        EXPECT_EQ(otherField->Text(), "");
        PutAwayMainFrame(main);
    }
}

// The frame lies minimised with the keys (after a dialog closed over it, or not): Alt and the
// minus key typed then open no window menu of its active child, which the user cannot see.
TEST_F(MdiTest, AltMinusTypedIntoTheMinimisedFrameOpensNoWindowMenu) {
    for (const bool afterDialog : {false, true}) {
        SCOPED_TRACE(afterDialog ? "after a dialog" : "minimised");
        TForm& main = ShowMainFrame();
        auto [child, field] = ChildWithField({30, 40, 330, 240});
        Click(*field);
        Pump();
        ASSERT_TRUE(field->Focused());
        MinimiseByTheProgram(main);
        if (afterDialog) {
            RunDialogEndedAt(100);
        }
        bool menuOpen = false;
        const core::ManualClock::ActionId look = clock.Schedule(clock.Now() + 100, [&] {
            menuOpen = child->WindowMenu() || main.WindowMenu();
            if (menuOpen) driver.TypeKey(VK_ESCAPE, "\x1b");
        });
        driver.HoldKey(VK_MENU);
        driver.TypeKey(VK_OEM_MINUS, "-");
        driver.ReleaseKey(VK_MENU);
        Pump();
        clock.Cancel(look);
        EXPECT_FALSE(menuOpen) << "a window menu opens beside the minimised frame's child";
        EXPECT_EQ(child->WindowState(), wsNormal);
        RestoreByTheProgram(main);
        EXPECT_TRUE(field->Focused());
        EXPECT_EQ(field->Text(), "");
        PutAwayMainFrame(main);
    }
}

// A maximised child minimised to its icon, then restored with the icon's button, comes back as
// it was before, maximised, with the keys in its field.
TEST_F(MdiTest, AMaximisedChildMinimisedComesBackMaximisedFromItsIcon) {
    TForm& main = ShowMainFrame();
    auto [child, field] = ChildWithField({30, 40, 330, 240});
    child->SetWindowState(wsMaximized);
    Pump();
    Click(*field);
    Pump();
    ASSERT_TRUE(field->Focused());
    core::SendMessage(child->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
    ASSERT_EQ(child->WindowState(), wsMinimized);
    driver.Click(ButtonAt(*child, TCustomForm::cbMinimize));
    Pump();
    EXPECT_EQ(child->WindowState(), wsMaximized);
    EXPECT_TRUE(IsZoomed(child->Handle()));
    ExpectTheKeysIn(*field, 'Y');
    PutAwayMainFrame(main);
}

// The active child, its field having the keys, minimised with its caption button while another
// child is open: the other child comes forward with the keys in its field.
TEST_F(MdiTest, MinimisingTheActiveChildGivesTheKeysToTheNextChildsField) {
    TForm& main = ShowMainFrame();
    auto [a, aField] = ChildWithField({10, 10, 210, 160});
    auto [b, bField] = ChildWithField({240, 10, 440, 160});
    Click(*aField);
    Pump();
    Click(*bField);
    Pump();
    ASSERT_TRUE(bField->Focused());
    driver.Click(ButtonAt(*b, TCustomForm::cbMinimize));
    Pump();
    ASSERT_EQ(b->WindowState(), wsMinimized);
    EXPECT_EQ(main.ActiveMDIChild(), a);
    ExpectTheKeysIn(*aField, 'X');
    EXPECT_EQ(bField->Text(), "");
    Application().SetMainForm(nullptr);
}

// Ctrl+F4 in the field of the active child, maximised or not, closes it: the other child comes
// forward with the keys in its field.
TEST_F(MdiTest, CtrlF4ClosingTheActiveChildGivesTheKeysToTheNextChildsField) {
    TForm& main = ShowMainFrame();
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        auto [a, aField] = ChildWithField({10, 10, 210, 160});
        auto [b, bField] = ChildWithField({240, 10, 440, 160});
        for (TForm* child : {a, b})
            child->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        Click(*aField);
        Pump();
        Click(*bField);
        Pump();
        if (maximised) b->SetWindowState(wsMaximized);
        Pump();
        ASSERT_TRUE(bField->Focused());
        driver.HoldKey(VK_CONTROL);
        driver.TypeKey(VK_F4);
        driver.ReleaseKey(VK_CONTROL);
        Pump();
        ASSERT_EQ(main.MDIChildCount(), 1);
        EXPECT_EQ(main.ActiveMDIChild(), a);
        EXPECT_TRUE(aField->Focused());
        aField->SetText("");
        driver.TypeKey('X', "x");
        Pump();
        EXPECT_EQ(aField->Text(), "x");
        a->Release();
        Pump();
    }
    Application().SetMainForm(nullptr);
}

// A new child with a field shown by the program while the application is inactive (a transfer
// finishing in the background): when the user comes back to the frame, the new child is the
// active one and its field has the keys.
TEST_F(MdiTest, AChildShownWhileTheApplicationIsInactiveTakesTheKeysWhenTheUserComesBack) {
    TForm& main = ShowMainFrame();
    TEdit& oldField = *ChildWithField({10, 10, 210, 160}).second;
    Click(oldField);
    Pump();
    ASSERT_TRUE(oldField.Focused());
    driver.DeactivateApplication();
    Pump();
    ASSERT_EQ(GetActiveWindow(), NullHWnd);
    auto [shownForm, fieldEdit] = ChildWithField({240, 10, 440, 160});
    TForm& shown = *shownForm;
    TEdit& field = *fieldEdit;
    driver.ActivateWindow(main.Handle());
    Pump();
    EXPECT_EQ(main.ActiveMDIChild(), &shown);
    EXPECT_TRUE(field.Focused());
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(field.Text(), "x");
    EXPECT_EQ(oldField.Text(), "");
    Application().SetMainForm(nullptr);
}

// The only child, its field having the keys, in each of its states while the user works in
// another application: back in the frame, the keys are where they were (in the field, or in the
// child itself while it is an icon, so that nothing typed goes into a field not shown).
TEST_F(MdiTest, TheOnlyChildKeepsTheKeysInEachStateWhenTheUserComesBack) {
    TForm& main = ShowMainFrame();
    auto [childForm, fieldEdit] = ChildWithField({30, 20, 330, 220});
    TForm& child = *childForm;
    TEdit& field = *fieldEdit;
    for (const TWindowState state : {wsNormal, wsMaximized, wsMinimized}) {
        SCOPED_TRACE(static_cast<int>(state));
        child.SetWindowState(wsNormal);
        Pump();
        Click(field);
        Pump();
        ASSERT_TRUE(field.Focused());
        child.SetWindowState(state);
        Pump();
        const HWND keys = state == wsMinimized ? child.Handle() : field.Handle();
        ASSERT_EQ(GetFocus(), keys);
        driver.DeactivateApplication();
        Pump();
        driver.ActivateWindow(main.Handle());
        Pump();
        EXPECT_EQ(main.ActiveMDIChild(), &child);
        EXPECT_EQ(GetFocus(), keys);
        field.SetText("");
        driver.TypeKey('X', "x");
        Pump();
        EXPECT_EQ(field.Text(), state == wsMinimized ? "" : "x");
    }
    Application().SetMainForm(nullptr);
}

// Ctrl+F6 from the field of a child brings forward the other child, an icon: the icon has the
// keys, and what is typed goes into neither the field left nor the icon's field not shown.
TEST_F(MdiTest, CtrlF6ToAMinimisedChildTypesIntoNoField) {
    TForm& main = ShowMainFrame();
    auto [a, aField] = ChildWithField({10, 10, 210, 160});
    auto [b, bField] = ChildWithField({240, 10, 440, 160});
    Click(*bField);
    Pump();
    driver.Click(ButtonAt(*b, TCustomForm::cbMinimize));
    Pump();
    ASSERT_EQ(b->WindowState(), wsMinimized);
    Click(*aField);
    Pump();
    ASSERT_EQ(main.ActiveMDIChild(), a);
    ASSERT_TRUE(aField->Focused());
    TypeCtrlF6();
    ASSERT_EQ(main.ActiveMDIChild(), b);
    EXPECT_EQ(GetFocus(), b->Handle());
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(aField->Text(), "");
    EXPECT_EQ(bField->Text(), "");
    Application().SetMainForm(nullptr);
}

// The only child, minimised while its field has the keys, keeps them itself through Tab and
// Shift+Tab, which would move them between its fields were it shown: what is typed then goes
// into none of its fields not shown.
TEST_F(MdiTest, AnIconWithTheKeysKeepsThemThroughTabAndShiftTab) {
    TForm& main = ShowMainFrame();
    TForm& child = MakeFixedChild(bsSizeable, {30, 20, 330, 220}, "Child");
    TEdit& field = child.Own<TEdit>();
    field.SetParent(&child);
    field.SetBounds(10, 10, 100, 21);
    TEdit& second = child.Own<TEdit>();
    second.SetParent(&child);
    second.SetBounds(10, 40, 100, 21);
    child.Show();
    Pump();
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Shift+Tab" : "Tab");
        ASSERT_NO_FATAL_FAILURE(MinimiseWithTheKeysIn(child, field));
        if (shift) driver.HoldKey(VK_SHIFT);
        driver.TypeKey(VK_TAB, "\t");
        if (shift) driver.ReleaseKey(VK_SHIFT);
        Pump();
        EXPECT_EQ(main.ActiveMDIChild(), &child);
        EXPECT_EQ(GetFocus(), child.Handle());
        field.SetText("");
        second.SetText("");
        driver.TypeKey('X', "x");
        Pump();
        EXPECT_EQ(field.Text(), "");
        EXPECT_EQ(second.Text(), "");
    }
    Application().SetMainForm(nullptr);
}

// The only child, minimised while its field has the keys: the letter of the accelerator of the
// label of that field, typed into the icon, does not take the keys into the field not shown, and
// what is typed next goes into no field.
TEST_F(MdiTest, ALabelsLetterTypedIntoAnIconLeavesTheKeysThere) {
    TForm& main = ShowMainFrame();
    TForm& child = MakeFixedChild(bsSizeable, {30, 20, 330, 220}, "Child");
    TEdit& field = child.Own<TEdit>();
    field.SetParent(&child);
    field.SetBounds(60, 10, 100, 21);
    TLabel& label = child.Own<TLabel>();
    label.SetParent(&child);
    label.SetBounds(10, 12, 45, 17);
    label.SetCaption("&Name");
    label.SetFocusControl(&field);
    child.Show();
    Pump();
    ASSERT_NO_FATAL_FAILURE(MinimiseWithTheKeysIn(child, field));
    driver.TypeKey('N', "n");
    Pump();
    EXPECT_EQ(main.ActiveMDIChild(), &child);
    EXPECT_EQ(GetFocus(), child.Handle());
    field.SetText("");
    driver.TypeKey('X', "x");
    Pump();
    EXPECT_EQ(field.Text(), "");
    Application().SetMainForm(nullptr);
}

// The only child, minimised while its field has the keys: a button's accelerator letter, Enter
// and Esc typed into the icon press none of its buttons not shown (neither the one of the letter
// nor the default nor the cancel button).
TEST_F(MdiTest, KeysTypedIntoAnIconPressNoneOfItsButtons) {
    TForm& main = ShowMainFrame();
    TForm& child = MakeFixedChild(bsSizeable, {30, 20, 330, 220}, "Child");
    TEdit& field = child.Own<TEdit>();
    field.SetParent(&child);
    field.SetBounds(10, 10, 100, 21);
    int pressed = 0;
    int top = 40;
    auto button = [&](const char* caption, bool isDefault, bool isCancel) {
        TButton& b = child.Own<TButton>();
        b.SetParent(&child);
        b.SetBounds(10, top, 75, 25);
        top += 30;
        b.SetCaption(caption);
        b.Default = isDefault;
        b.Cancel = isCancel;
        b.OnClick = [&](TObject*) { ++pressed; };
    };
    button("&Save", false, false);
    button("OK", true, false);
    button("Cancel", false, true);
    child.Show();
    Pump();
    struct Case {
        const char* name;
        int key;
        const char* text;
    };
    const Case cases[] = {
        {"a button's letter", 'S', "s"},
        {"Enter", VK_RETURN, "\r"},
        {"Esc", VK_ESCAPE, "\x1b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(MinimiseWithTheKeysIn(child, field));
        pressed = 0;
        driver.TypeKey(c.key, c.text);
        Pump();
        EXPECT_EQ(pressed, 0);
        EXPECT_EQ(child.WindowState(), wsMinimized);
        EXPECT_EQ(GetFocus(), child.Handle());
    }
    EXPECT_EQ(main.ActiveMDIChild(), &child);
    Application().SetMainForm(nullptr);
}

// A click on a minimised child's icon drops its window menu below the icon (above it when the
// screen has no room below); what is chosen there is done, through the close protocol for
// Close, and Esc or a click elsewhere leaves the child as it was.
TEST_F(MdiTest, AClickOnAnIconOpensItsWindowMenu) {
    TForm& main = ShowMainFrame();
    TForm& other = MakeFixedChild(bsSizeable, {300, 20, 500, 170}, "Other");
    TForm& child = MakeFixedChild(bsSizeable, {30, 20, 330, 220}, "Child");
    bool allowClose = false;
    int asked = 0;
    child.OnCloseQuery = [&](TObject*, bool& canClose) {
        ++asked;
        canClose = allowClose;
    };
    child.OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    const int iconHeight = gdi::GetSystemMetrics(gdi::SM_CYMINIMIZED);
    // How the menu is left: by an item, Esc, or a click elsewhere.
    enum TLeave { byItem, byEscape, byClickElsewhere };
    struct Case {
        const char* name;
        TLeave leave;
        const char* item;
        bool allowClose;
        int frameTop;
        TWindowState state;
        int asked;
        bool gone;
    };
    const Case cases[] = {
        {"restore", byItem, "&Restore", false, 0, wsNormal, 0, false},
        {"maximize", byItem, "Ma&ximize", false, 0, wsMaximized, 0, false},
        {"close, refused", byItem, "&Close", false, 0, wsMinimized, 1, false},
        {"escape, above", byEscape, nullptr, false, 168, wsMinimized, 0, false},
        {"click elsewhere", byClickElsewhere, nullptr, false, 0, wsMinimized, 0, false},
        {"close", byItem, "&Close", true, 0, wsMinimized, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.SetBounds(0, c.frameTop, 800, 600);
        child.SetWindowState(wsMinimized);
        Pump();
        allowClose = c.allowClose;
        asked = 0;
        const TRect icon = IconRect(main, child);
        const TPoint caption = main.ClientToScreen({icon.Left + 60, icon.Top + iconHeight / 2});
        TRect iconOnScreen;
        GetWindowRect(child.Handle(), &iconOnScreen);
        std::vector<std::string> shown;
        TRect menuRect{};
        After(100, [&] {
            TPopupMenu* menu = child.WindowMenu();
            ASSERT_NE(menu, nullptr);
            GetWindowRect(menu->WindowHandle(), &menuRect);
            int chosen = -1;
            for (int i = 0; i < menu->Items().Count(); ++i) {
                const TMenuItem& item = *menu->Items().Items(i);
                shown.push_back(item.Enabled ? item.Caption : "(" + item.Caption + ")");
                if (c.item && item.Caption == c.item) chosen = i;
            }
            switch (c.leave) {
            case byItem: {
                const TRect r = menu->ItemScreenRect(chosen);
                driver.Click({r.Left + 10, (r.Top + r.Bottom) / 2});
                break;
            }
            case byEscape:
                driver.TypeKey(VK_ESCAPE, "\x1b");
                break;
            case byClickElsewhere:
                driver.Click(main.ClientToScreen({600, 100}));
                break;
            }
        });
        driver.MoveTo(caption);
        driver.Click(caption);
        Pump();
        EXPECT_EQ(shown, (std::vector<std::string>{"&Restore", "&Move", "(&Size)", "(Mi&nimize)",
                                                   "Ma&ximize", "-", "&Close", "-", "Nex&t"}));
        EXPECT_EQ(menuRect.Left, iconOnScreen.Left);
        if (c.frameTop == 0) {
            EXPECT_EQ(menuRect.Top, iconOnScreen.Bottom) << "below the icon";
        } else {
            EXPECT_EQ(menuRect.Bottom, iconOnScreen.Top) << "above the icon";
        }
        EXPECT_EQ(asked, c.asked);
        if (c.gone) {
            EXPECT_EQ(main.MDIChildCount(), 1);
            break;
        }
        EXPECT_EQ(child.WindowMenu(), nullptr);
        EXPECT_EQ(child.WindowState(), c.state);
        EXPECT_EQ(static_cast<bool>(IsIconic(child.Handle())), c.state == wsMinimized);
        if (c.state == wsNormal) {
            EXPECT_EQ(IconRect(main, child), (TRect{30, 20, 330, 220}));
        }
        child.SetWindowState(wsNormal);
    }
    EXPECT_EQ(main.MDIChildren(0), &other);
    Application().SetMainForm(nullptr);
}

// Alt and the minus key typed in the active child's field, or in a field of the frame's own,
// open the child's window menu below its caption's left end, as a click on an icon does; the
// minus goes into no field. Esc closes the menu and leaves the keys in the field.
TEST_F(MdiTest, AltMinusOpensTheActiveChildsWindowMenu) {
    for (const bool fromTheFrame : {false, true}) {
        SCOPED_TRACE(fromTheFrame ? "the frame's field" : "the child's field");
        TForm& main = ShowMainFrame();
        TEdit& frameField = main.Own<TEdit>();
        frameField.SetParent(&main);
        frameField.SetAlign(alTop);
        auto [child, childField] = ChildWithField({30, 20, 330, 220});
        TEdit& field = fromTheFrame ? frameField : *childField;
        field.SetFocus();
        Pump();
        ASSERT_TRUE(field.Focused());
        ASSERT_EQ(main.ActiveMDIChild(), child);
        bool menuOpen = false;
        bool altHeld = true;
        std::vector<std::string> shown;
        TRect menuRect{};
        const core::ManualClock::ActionId look = clock.Schedule(clock.Now() + 100, [&, c = child] {
            TPopupMenu* menu = c->WindowMenu();
            menuOpen = menu != nullptr;
            if (!menu) return;
            GetWindowRect(menu->WindowHandle(), &menuRect);
            for (int i = 0; i < menu->Items().Count(); ++i)
                shown.push_back(menu->Items().Items(i)->Caption);
            // The user lets Alt go before Esc.
            driver.ReleaseKey(VK_MENU);
            altHeld = false;
            driver.TypeKey(VK_ESCAPE, "\x1b");
        });
        driver.HoldKey(VK_MENU);
        driver.TypeKey(VK_OEM_MINUS, "-");
        if (altHeld) driver.ReleaseKey(VK_MENU);
        Pump();
        clock.Cancel(look);
        EXPECT_TRUE(menuOpen);
        EXPECT_EQ(shown, (std::vector<std::string>{"&Restore", "&Move", "&Size", "Mi&nimize",
                                                   "Ma&ximize", "-", "&Close", "-", "Nex&t"}));
        TRect childRect;
        GetWindowRect(child->Handle(), &childRect);
        if (menuOpen) {
            EXPECT_EQ(menuRect.Left, childRect.Left);
        }
        EXPECT_EQ(frameField.Text(), "");
        EXPECT_EQ(childField->Text(), "");
        EXPECT_EQ(child->WindowMenu(), nullptr);
        EXPECT_TRUE(field.Focused());
        driver.TypeKey('X', "x");
        Pump();
        EXPECT_EQ(field.Text(), "x");
        EXPECT_EQ((fromTheFrame ? *childField : frameField).Text(), "");
        PutAwayMainFrame(main);
    }
}

// The child's window menu answers the letters of its entries: Alt and minus open it, and x
// maximises the child, r restores it, t brings the next child forward, each closing the menu;
// the letters go into no field, which has the keys again afterwards.
TEST_F(MdiTest, TheWindowMenuRunsTheEntryOfALetter) {
    TForm& main = ShowMainFrame();
    auto [other, otherField] = ChildWithField({200, 100, 400, 250});
    auto [child, childField] = ChildWithField({30, 20, 330, 220});
    childField->SetFocus();
    Pump();
    ASSERT_EQ(main.ActiveMDIChild(), child);
    struct Case {
        const char* name;
        int key;
        const char* text;
        TWindowState state;
        TForm* active;
    };
    const Case cases[] = {
        {"maximise", 'X', "x", wsMaximized, child},
        {"restore", 'R', "r", wsNormal, child},
        {"next", 'T', "t", wsNormal, other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm* from = dynamic_cast<TForm*>(main.ActiveMDIChild());
        ASSERT_NE(from, nullptr);
        bool menuOpen = false;
        const core::ManualClock::ActionId look = clock.Schedule(clock.Now() + 100, [&] {
            menuOpen = from->WindowMenu() != nullptr;
            if (!menuOpen) return;
            driver.ReleaseKey(VK_MENU);
            driver.TypeKey(c.key, c.text);
        });
        driver.HoldKey(VK_MENU);
        driver.TypeKey(VK_OEM_MINUS, "-");
        if (!menuOpen) driver.ReleaseKey(VK_MENU);
        Pump();
        clock.Cancel(look);
        ASSERT_TRUE(menuOpen);
        EXPECT_EQ(from->WindowMenu(), nullptr) << "the menu closed";
        EXPECT_EQ(main.ActiveMDIChild(), c.active);
        EXPECT_EQ(child->WindowState(), c.state);
        EXPECT_EQ(childField->Text(), "");
        EXPECT_EQ(otherField->Text(), "");
    }
    Application().SetMainForm(nullptr);
}

// In the maximised child's window menu Move is greyed: M, its letter, runs nothing, not
// Minimize, which only starts with the same letter; the child stays maximised and in front.
TEST_F(MdiTest, TheLetterOfAGreyedWindowMenuEntryRunsNoOtherEntry) {
    TForm& main = ShowMainFrame();
    ChildWithField({200, 100, 400, 250});
    auto [child, childField] = ChildWithField({30, 20, 330, 220});
    child->SetWindowState(wsMaximized);
    Pump();
    childField->SetFocus();
    Pump();
    ASSERT_EQ(main.ActiveMDIChild(), child);
    bool menuOpen = false;
    const core::ManualClock::ActionId look = clock.Schedule(clock.Now() + 100, [&] {
        menuOpen = child->WindowMenu() != nullptr;
        if (!menuOpen) return;
        driver.ReleaseKey(VK_MENU);
        driver.TypeKey('M', "m");
        // Closes the menu if the letter left it open.
        if (child->WindowMenu()) driver.TypeKey(VK_ESCAPE, "\x1b");
    });
    driver.HoldKey(VK_MENU);
    driver.TypeKey(VK_OEM_MINUS, "-");
    if (!menuOpen) driver.ReleaseKey(VK_MENU);
    Pump();
    clock.Cancel(look);
    ASSERT_TRUE(menuOpen);
    EXPECT_EQ(child->WindowMenu(), nullptr);
    EXPECT_EQ(child->WindowState(), wsMaximized);
    EXPECT_EQ(main.ActiveMDIChild(), child);
    EXPECT_EQ(childField->Text(), "");
    Application().SetMainForm(nullptr);
}

// Alt and the minus key typed in a field outside any child open a window menu only where a child
// the user can reach is active: the active child's, whether it is minimised to its icon or
// maximised; none with no child, with the only child hidden or disabled, from a form that is no
// frame or from a dialog's field. The minus is typed into no field either way, and the field
// has the keys afterwards (after Esc where a menu opened).
TEST_F(MdiTest, AltMinusOutsideAChildOpensTheActiveChildsWindowMenuOnlyWhenTheUserCanReachIt) {
    enum class TFrom { FramesField, OtherFormsField, DialogsField };
    enum class TChild { None, Normal, Minimised, Maximised, Hidden, Disabled };
    struct Case {
        const char* name;
        TFrom from;
        TChild child;
        bool opens;
    };
    const Case cases[] = {
        {"no child", TFrom::FramesField, TChild::None, false},
        {"the active child minimised", TFrom::FramesField, TChild::Minimised, true},
        {"the active child maximised", TFrom::FramesField, TChild::Maximised, true},
        {"the only child hidden", TFrom::FramesField, TChild::Hidden, false},
        {"the only child disabled", TFrom::FramesField, TChild::Disabled, false},
        {"a form that is no frame", TFrom::OtherFormsField, TChild::Normal, false},
        {"a dialog over the frame", TFrom::DialogsField, TChild::Normal, false},
    };
    TForm& main = ShowMainFrame();
    TEdit& frameField = main.Own<TEdit>();
    frameField.SetParent(&main);
    frameField.SetAlign(alTop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm* child = nullptr;
        if (c.child != TChild::None) child = ChildWithField({30, 40, 330, 240}).first;
        if (c.child == TChild::Minimised) child->SetWindowState(wsMinimized);
        if (c.child == TChild::Maximised) child->SetWindowState(wsMaximized);
        if (c.child == TChild::Hidden) child->Hide();
        if (c.child == TChild::Disabled) child->SetEnabled(false);
        Pump();
        TForm* other = nullptr;
        TEdit* field = &frameField;
        if (c.from != TFrom::FramesField) {
            other = &MakeForm();
            other->SetBounds(100, 100, 300, 200);
            field = &other->Own<TEdit>();
            field->SetParent(other);
            field->SetBounds(10, 10, 100, 21);
        }
        bool menuOpen = false;
        bool altHeld = true;
        const auto typeAltMinus = [&] {
            Click(*field);
            Pump();
            ASSERT_TRUE(field->Focused());
            const core::ManualClock::ActionId look = clock.Schedule(clock.Now() + 100, [&] {
                menuOpen = (child && child->WindowMenu()) || (other && other->WindowMenu()) ||
                           main.WindowMenu();
                driver.ReleaseKey(VK_MENU);
                altHeld = false;
                if (menuOpen) driver.TypeKey(VK_ESCAPE, "\x1b");
            });
            driver.HoldKey(VK_MENU);
            driver.TypeKey(VK_OEM_MINUS, "-");
            if (altHeld) driver.ReleaseKey(VK_MENU);
            Pump();
            clock.Cancel(look);
            EXPECT_EQ(menuOpen, c.opens);
            EXPECT_EQ(field->Text(), "");
            ExpectTheKeysIn(*field, 'X');
        };
        if (c.from == TFrom::DialogsField) {
            After(100, [&] {
                typeAltMinus();
                other->SetModalResult(mrCancel);
            });
            other->ShowModal();
        } else {
            if (other) other->Show();
            typeAltMinus();
        }
        if (other) other->Release();
        if (child) child->Release();
        frameField.SetText("");
        Pump();
    }
    Application().SetMainForm(nullptr);
}

// A child whose border changes stays as it was: the active child, in its state and place, with
// the keys in its field when it had them.
TEST_F(MdiTest, AChildWhoseBorderChangesKeepsItsStateAndTheKeys) {
    struct Case {
        const char* name;
        TWindowState state;
    };
    const Case cases[] = {
        {"normal", wsNormal}, {"maximised", wsMaximized}, {"minimised", wsMinimized}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm& main = ShowMainFrame();
        auto [child, field] = ChildWithField({30, 20, 330, 220});
        Click(*field);
        Pump();
        ASSERT_TRUE(field->Focused());
        child->SetWindowState(c.state);
        Pump();
        ASSERT_EQ(main.ActiveMDIChild(), child);
        const bool hadKeys = GetFocus() == field->Handle();
        TRect before;
        GetWindowRect(child->Handle(), &before);
        child->SetBorderStyle(bsSingle);
        Pump();
        EXPECT_TRUE(IsWindowVisible(child->Handle()));
        EXPECT_EQ(main.ActiveMDIChild(), child);
        EXPECT_EQ(child->WindowState(), c.state);
        EXPECT_EQ(IsZoomed(child->Handle()) != 0, c.state == wsMaximized);
        EXPECT_EQ(IsIconic(child->Handle()) != 0, c.state == wsMinimized);
        TRect after;
        GetWindowRect(child->Handle(), &after);
        EXPECT_EQ(after, before);
        if (c.state != wsMinimized) {
            ASSERT_TRUE(hadKeys);
            ExpectTheKeysIn(*field, 'Y');
        }
        PutAwayMainFrame(main);
    }
}

// A maximised child whose border or caption buttons change stays without a caption or border of
// its own, its buttons on the frame's side: its client area, and the panel filling it, cover the
// frame's client area; restored, it has the new border's caption again.
TEST_F(MdiTest, AMaximisedChildWhoseBorderChangesShowsNoCaptionOfItsOwn) {
    TForm& main = ShowMainFrame();
    struct Change {
        const char* name;
        std::function<void(TForm&)> make;
    };
    const Change changes[] = {
        {"single border", [](TForm& f) { f.SetBorderStyle(bsSingle); }},
        {"caption buttons: with help",
         [](TForm& f) { f.SetBorderIcons(biSystemMenu | biMinimize | biMaximize | biHelp); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        auto [child, field] = ChildWithField({30, 20, 330, 220});
        TPanel& panel = child->Own<TPanel>();
        panel.SetParent(child);
        panel.SetAlign(alClient);
        child->SetWindowState(wsMaximized);
        Pump();
        TRect area;
        GetClientRect(main.ClientHandle(), &area);
        change.make(*child);
        Pump();
        EXPECT_TRUE(IsZoomed(child->Handle()));
        EXPECT_EQ(GetWindowLong(child->Handle(), GWL_STYLE) & WS_CAPTION, 0);
        TRect client;
        GetClientRect(child->Handle(), &client);
        EXPECT_EQ(client, area);
        EXPECT_EQ(panel.BoundsRect(), area);
        child->SetWindowState(wsNormal);
        Pump();
        EXPECT_EQ(static_cast<DWORD>(GetWindowLong(child->Handle(), GWL_STYLE)) & WS_CAPTION,
                  WS_CAPTION);
        child->Release();
        Pump();
    }
    Application().SetMainForm(nullptr);
}

// A disabled child stays disabled through maximising and restoring and through a change of its
// border: neither its field nor its close button takes a click, nor its field the keys, until
// the program enables it again.
TEST_F(MdiTest, ADisabledChildStaysDisabledThroughItsStatesAndBorderChanges) {
    TForm& main = ShowMainFrame();
    TEdit& frameField = main.Own<TEdit>();
    frameField.SetParent(&main);
    frameField.SetAlign(alTop);
    auto [child, field] = ChildWithField({30, 40, 330, 240});
    frameField.SetFocus();
    Pump();
    child->SetEnabled(false);
    Pump();
    int closes = 0;
    child->OnClose = [&closes](TObject*, TCloseAction& action) {
        ++closes;
        action = caNone;
    };
    const struct {
        const char* name;
        std::function<void()> make;
    } steps[] = {
        {"maximised", [c = child] { c->SetWindowState(wsMaximized); }},
        {"restored", [c = child] { c->SetWindowState(wsNormal); }},
        {"minimised and restored",
         [c = child] {
             c->SetWindowState(wsMinimized);
             c->SetWindowState(wsNormal);
         }},
        {"a new border", [c = child] { c->SetBorderStyle(bsSingle); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.make();
        Pump();
        EXPECT_FALSE(IsWindowEnabled(child->Handle()));
        Click(*field);
        Pump();
        driver.TypeKey('Z', "z");
        Pump();
        EXPECT_EQ(field->Text(), "");
        if (child->WindowState() == wsNormal) {
            driver.Click(ButtonAt(*child, TCustomForm::cbClose));
            Pump();
            EXPECT_EQ(closes, 0) << "the close button took the click";
        }
    }
    child->SetEnabled(true);
    Pump();
    Click(*field);
    Pump();
    driver.TypeKey('Z', "z");
    Pump();
    EXPECT_EQ(field->Text(), "z");
    Application().SetMainForm(nullptr);
}

// A minimised child whose border changes stays an icon like the others, a caption whatever its
// border, in its place; restored, it has the new border and its panel fills the client area
// that border leaves.
TEST_F(MdiTest, AnIconWhoseBorderChangesStaysACaptionAndIsRestoredWithTheNewBorder) {
    TForm& main = ShowMainFrame();
    for (const TBorderStyle border : {bsNone, bsDialog, bsToolWindow, bsSingle}) {
        SCOPED_TRACE("border " + std::to_string(border));
        auto [child, field] = ChildWithField({30, 20, 330, 220});
        TPanel& panel = child->Own<TPanel>();
        panel.SetParent(child);
        panel.SetAlign(alClient);
        child->SetWindowState(wsMinimized);
        Pump();
        const TRect icon = IconRect(main, *child);
        child->SetBorderStyle(border);
        Pump();
        EXPECT_TRUE(IsIconic(child->Handle()));
        EXPECT_EQ(static_cast<DWORD>(GetWindowLong(child->Handle(), GWL_STYLE)) & WS_CAPTION,
                  WS_CAPTION);
        EXPECT_EQ(IconRect(main, *child), icon);
        child->SetWindowState(wsNormal);
        Pump();
        TRect window, client;
        GetWindowRect(child->Handle(), &window);
        GetClientRect(child->Handle(), &client);
        if (border == bsNone) {
            EXPECT_EQ(client.Width(), window.Width()) << "no border is left";
            EXPECT_EQ(client.Height(), window.Height()) << "no caption is left";
        } else {
            EXPECT_LT(client.Height(), window.Height()) << "the caption is back";
        }
        EXPECT_EQ(panel.BoundsRect(), client);
        child->Release();
        Pump();
    }
    Application().SetMainForm(nullptr);
}

// The frame whose border changes while a child is maximised keeps the child maximised over the
// whole client area the new border leaves.
TEST_F(MdiTest, AMaximisedChildFillsTheClientAreaAfterTheFramesBorderChanges) {
    TForm& main = ShowMainFrame();
    auto [child, field] = ChildWithField({30, 20, 330, 220});
    child->SetWindowState(wsMaximized);
    Pump();
    for (const TBorderStyle border : {bsNone, bsSingle, bsDialog, bsSizeable}) {
        SCOPED_TRACE("border " + std::to_string(border));
        main.SetBorderStyle(border);
        Pump();
        EXPECT_TRUE(IsZoomed(child->Handle()));
        TRect frameClient, area;
        GetClientRect(main.Handle(), &frameClient);
        GetClientRect(main.ClientHandle(), &area);
        EXPECT_EQ(area.Width(), frameClient.Width()) << "the client area spans the frame";
        EXPECT_EQ(child->BoundsRect(), area);
    }
    Application().SetMainForm(nullptr);
}

// A maximised child has no frame of its own whatever its border, the one it was maximised with or
// one given while it is maximised: its client area, and the panel filling it, cover the frame's
// client area.
TEST_F(MdiTest, AMaximisedChildOfEachBorderCoversTheFramesClientArea) {
    TForm& main = ShowMainFrame();
    for (const bool changedWhileMaximised : {false, true}) {
        for (const TBorderStyle border : {bsDialog, bsToolWindow, bsSizeToolWin, bsNone}) {
            SCOPED_TRACE(std::string(changedWhileMaximised ? "changed while maximised"
                                                           : "maximised with it") +
                         ", border " + std::to_string(border));
            auto [child, field] = ChildWithField({30, 20, 330, 220});
            TPanel& panel = child->Own<TPanel>();
            panel.SetParent(child);
            panel.SetAlign(alClient);
            if (!changedWhileMaximised) child->SetBorderStyle(border);
            child->SetWindowState(wsMaximized);
            Pump();
            if (changedWhileMaximised) child->SetBorderStyle(border);
            Pump();
            TRect area, client;
            GetClientRect(main.ClientHandle(), &area);
            GetClientRect(child->Handle(), &client);
            EXPECT_TRUE(IsZoomed(child->Handle()));
            EXPECT_EQ(client, area);
            EXPECT_EQ(panel.BoundsRect(), area);
            child->Release();
            Pump();
        }
    }
    Application().SetMainForm(nullptr);
}

// A child whose border changes, restored or later restored from its maximised or minimised
// state, stands at its normal place and size with the new border; its panel fills the client
// area that border leaves, and its resize handler, which lays its own things out, heard of that
// client area.
TEST_F(MdiTest, AChildWhoseBorderChangedIsRestoredAtItsPlaceWithItsLayoutAndResizeHeard) {
    TForm& main = ShowMainFrame();
    for (const TWindowState state : {wsNormal, wsMaximized, wsMinimized}) {
        SCOPED_TRACE("state " + std::to_string(state));
        auto [child, field] = ChildWithField({30, 20, 330, 220});
        TPanel& panel = child->Own<TPanel>();
        panel.SetParent(child);
        panel.SetAlign(alClient);
        std::pair<int, int> heard{};
        child->OnResize = [&heard, c = child](TObject*) {
            heard = {c->ClientWidth(), c->ClientHeight()};
        };
        child->SetWindowState(state);
        Pump();
        child->SetBorderStyle(bsToolWindow);
        Pump();
        child->SetWindowState(wsNormal);
        Pump();
        EXPECT_EQ(IconRect(main, *child), (TRect{30, 20, 330, 220})) << "its normal place";
        TRect client;
        GetClientRect(child->Handle(), &client);
        EXPECT_EQ(panel.BoundsRect(), client);
        EXPECT_EQ(heard.first, client.Width()) << "the resize handler heard the new client area";
        EXPECT_EQ(heard.second, client.Height()) << "the resize handler heard the new client area";
        child->Release();
        Pump();
    }
    Application().SetMainForm(nullptr);
}

// The frame whose border changes keeps its children: each shown where it was, the active one
// still active with the keys in its field.
TEST_F(MdiTest, AFrameWhoseBorderChangesKeepsItsChildren) {
    TForm& main = ShowMainFrame();
    auto [back, backField] = ChildWithField({200, 150, 500, 350});
    auto [child, field] = ChildWithField({30, 20, 330, 220});
    Click(*field);
    Pump();
    ASSERT_TRUE(field->Focused());
    TRect before;
    GetWindowRect(child->Handle(), &before);
    main.SetBorderStyle(bsSingle);
    Pump();
    EXPECT_EQ(main.MDIChildCount(), 2);
    EXPECT_TRUE(IsWindowVisible(child->Handle()));
    EXPECT_TRUE(IsWindowVisible(back->Handle()));
    EXPECT_EQ(GetAncestor(child->Handle(), GA_ROOT), main.Handle());
    TRect after;
    GetWindowRect(child->Handle(), &after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(main.ActiveMDIChild(), child);
    EXPECT_EQ(GetActiveWindow(), main.Handle());
    driver.TypeKey('Y', "y");
    Pump();
    EXPECT_EQ(field->Text(), "y");
    EXPECT_EQ(backField->Text(), "");
    Application().SetMainForm(nullptr);
}

// Two clicks on an icon's caption within the double-click time restore the child, though the
// first opened the window menu; a second click later only closes the menu.
TEST_F(MdiTest, ADoubleClickOnAnIconRestoresItThoughTheFirstClickOpensTheMenu) {
    TForm& main = ShowMainFrame();
    TForm& child = MakeFixedChild(bsSizeable, {30, 20, 330, 220}, "Child");
    const int iconHeight = gdi::GetSystemMetrics(gdi::SM_CYMINIMIZED);
    for (const auto& [gap, restored] :
         {std::pair{core::Millis(100), true},
          std::pair{core::Millis(GetDoubleClickTime()) + 100, false}}) {
        SCOPED_TRACE(gap);
        child.SetWindowState(wsMinimized);
        Pump();
        const TRect icon = IconRect(main, child);
        const TPoint caption = main.ClientToScreen({icon.Left + 60, icon.Top + iconHeight / 2});
        bool menuOpen = false;
        After(gap, [&] {
            menuOpen = child.WindowMenu() != nullptr;
            driver.Click(caption);
        });
        driver.MoveTo(caption);
        driver.Click(caption);
        Pump();
        EXPECT_TRUE(menuOpen);
        EXPECT_EQ(child.WindowMenu(), nullptr);
        EXPECT_EQ(child.WindowState(), restored ? wsNormal : wsMinimized);
        EXPECT_EQ(static_cast<bool>(IsIconic(child.Handle())), !restored);
        if (restored) {
            EXPECT_EQ(IconRect(main, child), (TRect{30, 20, 330, 220}));
        }
    }
    Application().SetMainForm(nullptr);
}

TEST_F(MdiTest, TiledChildrenThatSpillOverAreReachedThroughTheScrollBars) {
    TForm& main = ShowMainFrame();
    TMDIClient& client = ClientOf(main);
    // Seven pages that keep their size: tiled in two columns, they spill over the client area
    // to the right and downwards.
    std::vector<TForm*> pages;
    for (int i = 0; i < 7; ++i)
        pages.push_back(&MakeFixedChild(bsSingle, {0, 0, 450, 250}));
    main.Tile();
    Pump();
    ASSERT_TRUE(client.ScrollBarShown(true));
    ASSERT_TRUE(client.ScrollBarShown(false));
    const int bar = gdi::GetSystemMetrics(gdi::SM_CXVSCROLL);
    EXPECT_EQ(client.ClientRect(), (TRect{0, 0, 800 - bar, 600 - bar}));
    const auto lowest = *std::max_element(pages.begin(), pages.end(), [](TForm* a, TForm* b) {
        return a->Top() + a->Height() < b->Top() + b->Height();
    });
    const auto rightmost = *std::max_element(pages.begin(), pages.end(), [](TForm* a, TForm* b) {
        return a->Left() + a->Width() < b->Left() + b->Width();
    });
    // Whether all of a page shows, across (vertically) or down (horizontally).
    const auto inView = [&](TForm* page, bool vertical) {
        const TRect r = page->BoundsRect(), c = client.ClientRect();
        return vertical ? r.Top >= 0 && r.Bottom <= c.Bottom : r.Left >= 0 && r.Right <= c.Right;
    };
    ASSERT_FALSE(inView(lowest, true));
    ASSERT_FALSE(inView(rightmost, false));

    // The bars are drawn beside the client area, over whatever lies beyond it.
    const auto shot = TempFolder() / "client_with_scroll_bars.png";
    ASSERT_TRUE(testsupport::SaveWindowPng(main.Handle(), shot.string()));
    const QImage picture(QString::fromStdString(shot.string()));
    const TFrameScrollBar vertical = client.ScrollBar(true);
    const TPoint track{vertical.Bounds.Left + bar / 2, vertical.ThumbRect().Bottom + 4};
    EXPECT_EQ(gdi::RGB(qRed(picture.pixel(track.X, track.Y)),
                       qGreen(picture.pixel(track.X, track.Y)),
                       qBlue(picture.pixel(track.X, track.Y))),
              gdi::GetSysColor(gdi::COLOR_SCROLLBAR));

    // A click on the track below the thumb scrolls a page: the lowest page comes into view.
    driver.Click(OnScreen(main, track));
    Pump();
    EXPECT_TRUE(inView(lowest, true)) << lowest->Top();
    // The horizontal thumb dragged to the end of its track brings the rightmost page in.
    const TFrameScrollBar horizontal = client.ScrollBar(false);
    const TRect thumb = horizontal.ThumbRect();
    const TPoint grip{(thumb.Left + thumb.Right) / 2, (thumb.Top + thumb.Bottom) / 2};
    driver.MoveTo(OnScreen(main, grip));
    driver.Drag(OnScreen(main, grip), OnScreen(main, {horizontal.Bounds.Right, grip.Y}));
    Pump();
    EXPECT_TRUE(inView(rightmost, false)) << rightmost->Left();

    // Once everything fits again, the bars go and the client area has its whole size back.
    main.Cascade();
    Pump();
    EXPECT_FALSE(client.ScrollBarShown(true));
    EXPECT_FALSE(client.ScrollBarShown(false));
    EXPECT_EQ(client.ClientRect(), (TRect{0, 0, 800, 600}));
    Application().SetMainForm(nullptr);
}

// A held arrow scrolls on the press, again after the first delay and then at the repeat
// interval, not while the pointer is off the arrow, and never after the release.
TEST_F(MdiTest, AHeldScrollArrowRepeats) {
    TForm& main = ShowMainFrame();
    TMDIClient& client = ClientOf(main);
    for (int i = 0; i < 7; ++i)
        MakeFixedChild(bsSingle, {0, 0, 450, 250});
    main.Tile();
    Pump();
    ASSERT_TRUE(client.ScrollBarShown(true));
    const int line = gdi::GetSystemMetrics(gdi::SM_CYICONSPACING) / 2;
    // The lines scrolled down: the client area's place below the top of the range.
    const auto lines = [&] {
        const TFrameScrollBar bar = client.ScrollBar(true);
        return (bar.Position - bar.Min) / line;
    };
    const TRect down = client.ScrollBar(true).LineDownRect();
    const TPoint arrow =
        OnScreen(main, {(down.Left + down.Right) / 2, (down.Top + down.Bottom) / 2});
    const TPoint away = OnScreen(main, {400, 300});
    ASSERT_EQ(client.ScrollBar(true).Position, 0);
    ASSERT_GE(client.ScrollBar(true).Max - client.ScrollBar(true).Page, 6 * line);
    // The down arrow as the client window's frame shows it.
    const auto arrowLook = [&] {
        Pump();
        const auto surface = WindowSurface(client.Handle());
        std::vector<std::uint32_t> pixels;
        for (int y = down.Top; y < down.Bottom; ++y)
            for (int x = down.Left; x < down.Right; ++x)
                pixels.push_back(surface->Pixel(x, y));
        return pixels;
    };
    const std::vector<std::uint32_t> raised = arrowLook();

    driver.MoveTo(arrow);
    driver.Press(arrow);
    EXPECT_EQ(lines(), 1) << "the press";
    // Held with the pointer on it, the arrow is pushed in.
    EXPECT_NE(arrowLook(), raised);
    core::RunFor(clock, FrameScrollFirstRepeat - 1);
    EXPECT_EQ(lines(), 1) << "before the first delay";
    core::RunFor(clock, 1);
    EXPECT_EQ(lines(), 2) << "after the first delay";
    core::RunFor(clock, 2 * FrameScrollRepeat);
    EXPECT_EQ(lines(), 4) << "two repeats";
    driver.MoveTo(away);
    core::RunFor(clock, 3 * FrameScrollRepeat);
    EXPECT_EQ(lines(), 4) << "off the arrow";
    EXPECT_EQ(arrowLook(), raised) << "off the arrow";
    driver.MoveTo(arrow);
    core::RunFor(clock, FrameScrollRepeat);
    EXPECT_EQ(lines(), 5) << "back on it";
    EXPECT_NE(arrowLook(), raised) << "back on it";
    driver.Release(arrow);
    core::RunFor(clock, 10 * FrameScrollRepeat);
    EXPECT_EQ(lines(), 5) << "after the release";
    EXPECT_EQ(arrowLook(), raised) << "after the release";
    Application().SetMainForm(nullptr);
}

TEST_F(MdiTest, TheScrollRangeFollowsTheChildren) {
    TForm& main = ShowMainFrame();
    TMDIClient& client = ClientOf(main);
    TForm& other = MakeForm<TForm>(fsMDIChild);
    other.SetBounds(10, 10, 200, 150);
    TForm& child = MakeForm<TForm>(fsMDIChild);
    child.SetBounds(100, 100, 300, 200);
    Pump();
    EXPECT_FALSE(client.ScrollBarShown(false));
    const auto shown = [&] {
        Pump();
        return std::pair{client.ScrollBarShown(false), client.ScrollBarShown(true)};
    };

    // Dragged by its caption half out of the right edge: the horizontal bar comes.
    TRect window;
    GetWindowRect(child.Handle(), &window);
    const TPoint grip{window.Left + 40, window.Top + 10};
    driver.MoveTo(grip);
    driver.Drag(grip, {grip.X + 500, grip.Y});
    EXPECT_EQ(shown(), std::pair(true, false));
    // While a child is maximised there are none; they come back with its restoring.
    other.SetWindowState(wsMaximized);
    EXPECT_EQ(shown(), std::pair(false, false));
    EXPECT_EQ(other.BoundsRect(), (TRect{0, 0, 800, 600}));
    other.SetWindowState(wsNormal);
    EXPECT_EQ(shown(), std::pair(true, false));
    // Dragged back, the bar goes; dragged out again and closed, it goes too.
    GetWindowRect(child.Handle(), &window);
    const TPoint moved{window.Left + 40, window.Top + 10};
    driver.MoveTo(moved);
    driver.Drag(moved, {moved.X - 500, moved.Y + 350});
    EXPECT_EQ(shown(), std::pair(false, true));
    child.OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    child.Close();
    EXPECT_EQ(shown(), std::pair(false, false));
    Application().SetMainForm(nullptr);
}

TEST_F(MdiTest, MinimisedChildrenAreCaptionBarsAlongTheBottomAndComeBackWhereTheyWere) {
    TForm& main = ShowMainFrame();
    TRect client;
    GetClientRect(main.ClientHandle(), &client);
    const int iconWidth = gdi::GetSystemMetrics(gdi::SM_CXMINIMIZED);
    const int iconHeight = gdi::GetSystemMetrics(gdi::SM_CYMINIMIZED);
    // A sizeable child laid out by alignment, a dialog-bordered one with a button, and four
    // more: six icons are more than a row of the client area holds.
    TForm& sizeable = MakeFixedChild(bsSizeable, {30, 20, 300, 200}, "Sizeable");
    TPanel& panel = sizeable.Own<TPanel>();
    panel.SetParent(&sizeable);
    panel.SetAlign(alClient);
    int resizes = 0;
    sizeable.OnResize = [&](TObject*) { ++resizes; };
    TForm& dialog = MakeFixedChild(bsDialog, {250, 120, 320, 180}, "A dialog-bordered window");
    TButton& button = dialog.Own<TButton>();
    button.SetParent(&dialog);
    button.SetBounds(10, 10, 75, 25);
    std::vector<TForm*> children{&sizeable, &dialog};
    for (int i = 0; i < 4; ++i)
        children.push_back(&MakeFixedChild(bsSingle, {60 * i, 40 * i, 200, 150}, "More"));
    std::vector<TRect> bounds;
    for (TForm* child : children)
        bounds.push_back(child->BoundsRect());
    const TRect panelBounds = panel.BoundsRect();

    // The first by its own minimise button, the others as Window > Minimize All does.
    driver.Click(ButtonAt(sizeable, TCustomForm::cbMinimize));
    for (std::size_t i = 1; i < children.size(); ++i)
        children[i]->SetWindowState(wsMinimized);
    Pump();
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        TForm& child = *children[i];
        EXPECT_TRUE(IsIconic(child.Handle()));
        const int row = static_cast<int>(i) / 5, column = static_cast<int>(i) % 5;
        EXPECT_EQ(IconRect(main, child),
                  gdi::Bounds(column * iconWidth, client.Bottom - (row + 1) * iconHeight, iconWidth,
                              iconHeight));
        TRect inside;
        GetClientRect(child.Handle(), &inside);
        EXPECT_TRUE(gdi::IsRectEmpty(inside)) << "an icon shows nothing of the window";
        EXPECT_EQ(child.BoundsRect(), bounds[i]) << "the form keeps its bounds";
    }
    EXPECT_EQ(panel.BoundsRect(), panelBounds);
    EXPECT_EQ(button.BoundsRect(), (TRect{10, 10, 85, 35}));
    EXPECT_EQ(resizes, 0);
    EXPECT_FALSE(ClientOf(main).ScrollBarShown(false));
    EXPECT_FALSE(ClientOf(main).ScrollBarShown(true));

    // The picture: caption bars in a raised frame, the active one in the active caption's
    // colour, each with its title; nothing of the windows themselves.
    const auto shot = TempFolder() / "minimised_children.png";
    ASSERT_TRUE(testsupport::SaveWindowPng(main.Handle(), shot.string()));
    const QImage picture(QString::fromStdString(shot.string()));
    const auto pixel = [&](TPoint p) {
        const QRgb c = picture.pixel(p.X, p.Y);
        return gdi::RGB(qRed(c), qGreen(c), qBlue(c));
    };
    const int frame = gdi::GetSystemMetrics(gdi::SM_CXDLGFRAME);
    for (TForm* child : children) {
        const TRect icon = IconRect(main, *child);
        const bool active = main.ActiveMDIChild() == child;
        EXPECT_EQ(pixel({icon.Left + 60, icon.Top + frame + 1}),
                  gdi::GetSysColor(active ? gdi::COLOR_ACTIVECAPTION : gdi::COLOR_INACTIVECAPTION));
        EXPECT_EQ(pixel({icon.Right - 1, icon.Top + iconHeight / 2}),
                  gdi::GetSysColor(gdi::COLOR_3DDKSHADOW));
        int title = 0;
        const gdi::COLORREF text =
            gdi::GetSysColor(active ? gdi::COLOR_CAPTIONTEXT : gdi::COLOR_INACTIVECAPTIONTEXT);
        for (int x = icon.Left + 22; x < icon.Left + 70; ++x)
            for (int y = icon.Top + frame; y < icon.Bottom - frame; ++y)
                title += pixel({x, y}) == text;
        EXPECT_GT(title, 20) << "the title is written";
    }
    const gdi::COLORREF workspace = gdi::ColorToRGB(gdi::clAppWorkSpace);
    EXPECT_EQ(pixel({5, client.Bottom - 2 * iconHeight - 2}), workspace);
    EXPECT_EQ(pixel({dialog.Left() + 40, dialog.Top() + 40}), workspace)
        << "the dialog's contents are gone with it";

    // A double click on an icon's caption (its first click opens the window menu, the second
    // closes it), or its restore button, brings the window back where it was, as it was.
    const TRect icon = IconRect(main, sizeable);
    const TPoint caption = main.ClientToScreen({icon.Left + 60, icon.Top + iconHeight / 2});
    driver.MoveTo(caption);
    After(100, [&] { driver.Click(caption); });
    driver.Click(caption);
    EXPECT_EQ(sizeable.WindowState(), wsNormal);
    EXPECT_FALSE(IsIconic(sizeable.Handle()));
    EXPECT_EQ(IconRect(main, sizeable), bounds[0]);
    EXPECT_EQ(panel.BoundsRect(), panelBounds);
    driver.Click(ButtonAt(dialog, TCustomForm::cbMinimize));
    EXPECT_EQ(dialog.WindowState(), wsNormal);
    EXPECT_EQ(IconRect(main, dialog), bounds[1]);
    EXPECT_EQ(button.BoundsRect(), (TRect{10, 10, 85, 35}));
    EXPECT_EQ(main.ActiveMDIChild(), &dialog);

    // Arrange Icons closes the row up again.
    main.ArrangeIcons();
    for (std::size_t i = 2; i < children.size(); ++i)
        EXPECT_EQ(IconRect(main, *children[i]),
                  gdi::Bounds(static_cast<int>(i - 2) * iconWidth, client.Bottom - iconHeight,
                              iconWidth, iconHeight));
    Application().SetMainForm(nullptr);
}

// A child minimised from maximised comes back maximised from its icon by a double click on its
// caption, as by Restore on its window menu.
TEST_F(MdiTest, ADoubleClickOnTheIconOfAMaximisedChildBringsItBackMaximised) {
    TForm& main = ShowMainFrame();
    TForm& child = MakeFixedChild(bsSizeable, {30, 20, 330, 220}, "Child");
    child.Show();
    Pump();
    child.SetWindowState(wsMaximized);
    Pump();
    ASSERT_TRUE(IsZoomed(child.Handle()));
    core::SendMessage(child.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
    ASSERT_EQ(child.WindowState(), wsMinimized);
    const int iconHeight = gdi::GetSystemMetrics(gdi::SM_CYMINIMIZED);
    const TRect icon = IconRect(main, child);
    const TPoint caption = main.ClientToScreen({icon.Left + 60, icon.Top + iconHeight / 2});
    After(100, [&] { driver.Click(caption); });
    driver.MoveTo(caption);
    driver.Click(caption);
    Pump();
    EXPECT_EQ(child.WindowMenu(), nullptr);
    EXPECT_EQ(child.WindowState(), wsMaximized);
    EXPECT_TRUE(IsZoomed(child.Handle()));
    EXPECT_FALSE(IsIconic(child.Handle()));
    Application().SetMainForm(nullptr);
}

} // namespace
} // namespace platform::forms::test
