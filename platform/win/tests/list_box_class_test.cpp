#include "platform/gdi/colors.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text_out.h"
#include "platform/win/input_state.h"
#include "platform/win/list_box_class.h"
#include "platform/win/painting.h"
#include "platform/win/scroll_bar_info.h"
#include "platform/win/tests/win_test_support.h"

namespace platform::win::test {
namespace {

constexpr int ListId = 7;
// The width of the wide rows in the sideways-scrolling lists.
constexpr int Extent = 300;

// A parent window that answers WM_MEASUREITEM with heights by item and records what its list
// box tells it; the list box sits at (10, 10) on a parent at the screen's origin.
class ListBoxTest : public WindowTest {
protected:
    ListBoxTest() {
        RegisterListBoxClass();
        handler = [this](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT& result) {
            if (msg == WM_MEASUREITEM) {
                auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
                measured.push_back(*m);
                if (measureHeight) m->itemHeight = measureHeight(*m);
                result = 1;
                return true;
            }
            if (msg == WM_DRAWITEM) {
                auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
                drawn.push_back(*d);
                const bool selected = (d->itemState & ODS_SELECTED) != 0;
                gdi::FillRect(
                    d->hDC, &d->rcItem,
                    gdi::GetSysColorBrush(selected ? gdi::COLOR_HIGHLIGHT : gdi::COLOR_WINDOW));
                TRect swatch{d->rcItem.Left + 2, d->rcItem.Top + 2, d->rcItem.Left + 22,
                             d->rcItem.Bottom - 2};
                gdi::HBRUSH brush = gdi::CreateSolidBrush(static_cast<gdi::COLORREF>(d->itemData));
                gdi::FillRect(d->hDC, &swatch, brush);
                gdi::DeleteObject(brush);
                result = 1;
                return true;
            }
            return false;
        };
        parent = Create(WS_POPUP | WS_VISIBLE, gdi::Bounds(0, 0, 300, 300));
    }

    HWND MakeList(DWORD style, std::vector<std::string> texts = {}, int height = 100) {
        HWND lb = CreateWindowEx(0, WC_LISTBOX, "", WS_CHILD | WS_VISIBLE | style, 10, 10, 120,
                                 height, parent, ListId);
        for (const auto& t : texts)
            core::SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
        PumpUntilIdle();
        return lb;
    }

    // The list box's notifications to its parent, in order.
    std::vector<int> Notes() const {
        std::vector<int> codes;
        for (const auto& r : Got(parent, {WM_COMMAND})) {
            EXPECT_EQ(LOWORD(r.wParam), ListId);
            codes.push_back(HIWORD(r.wParam));
        }
        return codes;
    }

    // Screen point of an item's middle.
    TPoint ItemPoint(HWND lb, int index) {
        TRect r;
        core::SendMessage(lb, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        TPoint p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        ClientToScreen(lb, &p);
        return p;
    }

    static LRESULT Send(HWND lb, UINT msg, WPARAM w = 0, LPARAM l = 0) {
        return core::SendMessage(lb, msg, w, l);
    }
    static LRESULT SendText(HWND lb, UINT msg, WPARAM w, const char* text) {
        return core::SendMessage(lb, msg, w, reinterpret_cast<LPARAM>(text));
    }
    static std::string Text(HWND lb, int index) {
        std::string s(static_cast<std::size_t>(Send(lb, LB_GETTEXTLEN, index)), '\0');
        Send(lb, LB_GETTEXT, index, reinterpret_cast<LPARAM>(s.data()));
        return s;
    }

    // Owner-drawn rows of a sideways-scrolling list: the parent marks each row's start with the
    // item's swatch and its end with a black one, so the pixels tell where the row stands.
    HWND MakeWideList(DWORD style, int items = 3) {
        measureHeight = [](const MEASUREITEMSTRUCT&) { return 18u; };
        auto swatches = handler;
        handler = [swatches](HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            if (!swatches(wnd, msg, wParam, lParam, result)) return false;
            if (msg == WM_DRAWITEM) {
                auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
                TRect end{d->rcItem.Right - 12, d->rcItem.Top + 2, d->rcItem.Right - 2,
                          d->rcItem.Bottom - 2};
                gdi::FillRect(d->hDC, &end,
                              static_cast<gdi::HBRUSH>(gdi::GetStockObject(gdi::BLACK_BRUSH)));
            }
            return true;
        };
        HWND lb = MakeList(LBS_OWNERDRAWFIXED | style);
        for (int i = 0; i < items; ++i)
            Send(lb, LB_ADDSTRING, 0, 0x00FF00);
        PumpUntilIdle();
        return lb;
    }

    static TRect Client(HWND lb) {
        TRect r;
        GetClientRect(lb, &r);
        return r;
    }

    // The window x where the first row's start swatch ends (-1 when it is out of view) and where
    // its end mark begins (-1 likewise).
    static int SwatchEnd(HWND lb) {
        auto surface = WindowSurface(lb);
        int end = -1;
        for (int x = 0; x < Client(lb).Width(); ++x)
            if ((surface->Pixel(x, 9) & 0xFFFFFF) == Green()) end = x + 1;
        return end;
    }
    static int MarkStart(HWND lb) {
        auto surface = WindowSurface(lb);
        for (int x = 0; x < Client(lb).Width(); ++x)
            if ((surface->Pixel(x, 9) & 0xFFFFFF) == Black()) return x;
        return -1;
    }
    static std::uint32_t Green() { return gdi::ColorToPixel(gdi::RGB(0, 255, 0)) & 0xFFFFFF; }
    static std::uint32_t Black() { return gdi::ColorToPixel(gdi::RGB(0, 0, 0)) & 0xFFFFFF; }
    static std::uint32_t SysPixel(int index) {
        return gdi::ColorToPixel(gdi::GetSysColor(index)) & 0xFFFFFF;
    }

    const int cxv = gdi::GetSystemMetrics(gdi::SM_CXVSCROLL);
    const int cyh = gdi::GetSystemMetrics(gdi::SM_CYHSCROLL);

    HWND parent{};
    std::function<UINT(const MEASUREITEMSTRUCT&)> measureHeight;
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
};

TEST_F(ListBoxTest, FindStringIsCaseInsensitiveAndStartsAfterTheGivenIndexWrapping) {
    HWND lb = MakeList(0, {"apple", "Banana", "apricot", "BANDANA", "cherry"});
    struct Case {
        UINT msg;
        int start;
        const char* text;
        LRESULT found;
    } cases[] = {
        {LB_FINDSTRING, -1, "ap", 0},
        {LB_FINDSTRING, 0, "AP", 2},
        {LB_FINDSTRING, 2, "ap", 0},
        {LB_FINDSTRING, -1, "ban", 1},
        {LB_FINDSTRING, 1, "BAN", 3},
        {LB_FINDSTRING, 3, "ban", 1},
        {LB_FINDSTRING, 1, "banana", 1},
        {LB_FINDSTRING, 4, "", 0},
        {LB_FINDSTRING, -1, "x", LB_ERR},
        {LB_FINDSTRINGEXACT, -1, "banana", 1},
        {LB_FINDSTRINGEXACT, -1, "ban", LB_ERR},
        {LB_FINDSTRINGEXACT, 1, "BANANA", 1},
        {LB_FINDSTRINGEXACT, 99, "cherry", 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SendText(lb, c.msg, static_cast<WPARAM>(c.start), c.text), c.found)
            << (c.msg == LB_FINDSTRING ? "find " : "exact ") << c.start << " " << c.text;
    }
    // Select-string finds as find-string does and selects what it found.
    EXPECT_EQ(SendText(lb, LB_SELECTSTRING, 1, "b"), 3);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 3);
    EXPECT_EQ(SendText(lb, LB_SELECTSTRING, -1, "zz"), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 3);
}

TEST_F(ListBoxTest, VariableOwnerDrawHeightsFollowMeasureItem) {
    measureHeight = [](const MEASUREITEMSTRUCT& m) {
        return static_cast<UINT>(10 + 5 * (m.itemData % 4));
    };
    HWND lb = MakeList(LBS_OWNERDRAWVARIABLE, {}, 50);
    for (LPARAM data : {0, 1, 2, 3, 1})
        Send(lb, LB_ADDSTRING, 0, data);
    ASSERT_EQ(measured.size(), 5u);
    EXPECT_EQ(measured[3].CtlType, ODT_LISTBOX);
    EXPECT_EQ(measured[3].CtlID, static_cast<UINT>(ListId));
    EXPECT_EQ(measured[3].itemID, 3u);
    EXPECT_EQ(measured[3].itemData, 3u);

    struct Case {
        int top, index;
        TRect rect;
    } cases[] = {
        {0, 0, {0, 0, 120, 10}},  {0, 1, {0, 10, 120, 25}}, {0, 2, {0, 25, 120, 45}},
        {0, 3, {0, 45, 120, 70}}, {0, 4, {0, 70, 120, 85}}, {2, 0, {0, -25, 120, -15}},
        {2, 2, {0, 0, 120, 20}},  {2, 4, {0, 45, 120, 60}},
    };
    for (const auto& c : cases) {
        Send(lb, LB_SETTOPINDEX, c.top);
        TRect r;
        ASSERT_EQ(Send(lb, LB_GETITEMRECT, c.index, reinterpret_cast<LPARAM>(&r)), LB_OKAY);
        EXPECT_EQ(r, c.rect) << "top " << c.top << " item " << c.index;
        EXPECT_EQ(Send(lb, LB_GETITEMHEIGHT, c.index), c.rect.Height());
        EXPECT_EQ(Send(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, c.rect.Top + c.rect.Height() / 2)),
                  c.rect.Top >= 0 ? MAKELPARAM(c.index, 0) : MAKELPARAM(1, 1))
            << "top " << c.top << " item " << c.index;
    }
    // The parent draws each visible item in the rectangle LB_GETITEMRECT gives.
    Send(lb, LB_SETTOPINDEX, 0);
    Send(lb, LB_SETITEMHEIGHT, 1, 30);
    drawn.clear();
    InvalidateRect(lb, nullptr, 1);
    PumpUntilIdle();
    ASSERT_EQ(drawn.size(), 3u); // the rest lie below the window
    for (const auto& d : drawn) {
        TRect r;
        Send(lb, LB_GETITEMRECT, d.itemID, reinterpret_cast<LPARAM>(&r));
        EXPECT_EQ(d.rcItem, r) << d.itemID;
        EXPECT_EQ(d.hwndItem, lb);
    }
    EXPECT_EQ(drawn[2].rcItem, (TRect{0, 40, 120, 60}));
}

TEST_F(ListBoxTest, FixedOwnerDrawAsksOnceAndKeepsItemData) {
    measureHeight = [](const MEASUREITEMSTRUCT&) { return 18u; };
    HWND lb = MakeList(LBS_OWNERDRAWFIXED);
    ASSERT_EQ(measured.size(), 1u);
    for (LPARAM data : {0x0000FF, 0x00FF00, 0xFF0000})
        Send(lb, LB_ADDSTRING, 0, data);
    EXPECT_EQ(measured.size(), 1u);
    EXPECT_EQ(Send(lb, LB_GETITEMHEIGHT, 2), 18);
    EXPECT_EQ(Send(lb, LB_GETITEMDATA, 1), 0x00FF00);
    EXPECT_EQ(SendText(lb, LB_FINDSTRING, -1, reinterpret_cast<const char*>(0xFF0000)), 2);
    Send(lb, LB_SETCURSEL, 1);
    PumpUntilIdle();
    SaveWindowPng(parent, (TempFolder() / "owner_drawn_list.png").string());
    // The swatch of the selected item over the highlight.
    auto surface = WindowSurface(lb);
    EXPECT_EQ(surface->Pixel(10, 18 + 9) & 0xFFFFFF,
              gdi::ColorToPixel(gdi::RGB(0, 255, 0)) & 0xFFFFFF);
    EXPECT_EQ(surface->Pixel(60, 18 + 9) & 0xFFFFFF,
              gdi::ColorToPixel(gdi::GetSysColor(gdi::COLOR_HIGHLIGHT)) & 0xFFFFFF);
}

TEST_F(ListBoxTest, SortedListsInsertInOrderAndSingleSelectionFollowsTheItems) {
    HWND lb = MakeList(LBS_SORT, {"delta", "Alpha", "charlie", "bravo"});
    std::vector<std::string> texts;
    for (int i = 0; i < Send(lb, LB_GETCOUNT); ++i)
        texts.push_back(Text(lb, i));
    EXPECT_EQ(texts, (std::vector<std::string>{"Alpha", "bravo", "charlie", "delta"}));
    // LB_INSERTSTRING does not sort; -1 appends.
    EXPECT_EQ(SendText(lb, LB_INSERTSTRING, 0, "zulu"), 0);
    EXPECT_EQ(SendText(lb, LB_INSERTSTRING, static_cast<WPARAM>(-1), "echo"), 5);

    EXPECT_EQ(Send(lb, LB_SETCURSEL, 3), 3);
    Send(lb, LB_SETITEMDATA, 3, 42);
    EXPECT_EQ(Send(lb, LB_DELETESTRING, 0), 5);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
    EXPECT_EQ(Send(lb, LB_GETITEMDATA, 2), 42);
    EXPECT_EQ(Send(lb, LB_GETSEL, 2), 1);
    EXPECT_EQ(Send(lb, LB_DELETESTRING, 2), 4);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(lb, LB_SETCURSEL, 9), LB_ERR);
    EXPECT_EQ(Send(lb, LB_DELETESTRING, 9), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETTEXTLEN, 9), LB_ERR);
    // A single-selection list refuses the multiple-selection messages.
    EXPECT_EQ(Send(lb, LB_SETSEL, 1, 0), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETSELCOUNT), LB_ERR);
    EXPECT_EQ(Send(lb, LB_RESETCONTENT), LB_OKAY);
    EXPECT_EQ(Send(lb, LB_GETCOUNT), 0);
    // Changes made by messages are not notified.
    EXPECT_TRUE(Notes().empty());
}

TEST_F(ListBoxTest, MultipleSelectionKeepsAFlagPerItem) {
    HWND lb = MakeList(LBS_MULTIPLESEL, {"a", "b", "c", "d", "e"});
    EXPECT_EQ(Send(lb, LB_SETCURSEL, 1), LB_ERR);
    Send(lb, LB_SETSEL, 1, 1);
    Send(lb, LB_SETSEL, 1, 3);
    Send(lb, LB_SELITEMRANGE, 1, MAKELPARAM(4, 4));
    EXPECT_EQ(Send(lb, LB_GETSELCOUNT), 3);
    int sel[8] = {};
    ASSERT_EQ(Send(lb, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(sel)), 3);
    EXPECT_EQ((std::vector<int>{sel[0], sel[1], sel[2]}), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Send(lb, LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(sel)), 2);
    EXPECT_EQ(Send(lb, LB_GETCARETINDEX), 3);
    Send(lb, LB_SETSEL, 0, -1);
    EXPECT_EQ(Send(lb, LB_GETSELCOUNT), 0);
    Send(lb, LB_SETSEL, 1, -1);
    EXPECT_EQ(Send(lb, LB_GETSELCOUNT), 5);
    // A click toggles the item under the mouse.
    input.Click(ItemPoint(lb, 2));
    EXPECT_EQ(Send(lb, LB_GETSEL, 2), 0);
    input.Click(ItemPoint(lb, 2));
    EXPECT_EQ(Send(lb, LB_GETSEL, 2), 1);
}

TEST_F(ListBoxTest, ExtendedSelectionByClickShiftClickAndControlClick) {
    HWND lb = MakeList(LBS_EXTENDEDSEL | LBS_NOTIFY, {"a", "b", "c", "d", "e", "f"});
    auto selected = [&] {
        std::vector<int> s;
        for (int i = 0; i < 6; ++i)
            if (Send(lb, LB_GETSEL, i) > 0) s.push_back(i);
        return s;
    };
    input.Click(ItemPoint(lb, 1));
    EXPECT_EQ(selected(), (std::vector<int>{1}));
    input.KeyDown(Qt::Key_Shift);
    input.Click(ItemPoint(lb, 3));
    input.KeyUp(Qt::Key_Shift);
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
    input.KeyDown(Qt::Key_Control);
    input.Click(ItemPoint(lb, 5));
    input.Click(ItemPoint(lb, 2));
    input.KeyUp(Qt::Key_Control);
    EXPECT_EQ(selected(), (std::vector<int>{1, 3, 5}));
    clock.Advance(GetDoubleClickTime() + 1);
    input.Click(ItemPoint(lb, 4));
    EXPECT_EQ(selected(), (std::vector<int>{4}));
    EXPECT_EQ(Notes(), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE,
                                         LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(ListBoxTest, TheUserSelectingNotifiesAndADoubleClickTellsItsOwn) {
    HWND lb = MakeList(LBS_NOTIFY, {"one", "two", "three"});
    Forget();
    input.Click(ItemPoint(lb, 1));
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 1);
    input.Click(ItemPoint(lb, 1));
    EXPECT_EQ(Notes(), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK}));
    // A press below the last item chooses nothing.
    clock.Advance(GetDoubleClickTime() + 1);
    Forget();
    input.Click({60, 100});
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 1);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndTypingSelectsByPrefix) {
    std::vector<std::string> texts;
    for (int i = 0; i < 30; ++i)
        texts.push_back("item " + std::to_string(100 + i));
    texts[12] = "pear";
    texts[20] = "plum";
    texts[25] = "PEACH";
    HWND lb = MakeList(LBS_NOTIFY | WS_VSCROLL, texts);
    SetFocus(lb);
    const int page = 100 / static_cast<int>(Send(lb, LB_GETITEMHEIGHT, 0));
    struct Step {
        int key;
        const char* text;
        int selected;
    } steps[] = {
        {Qt::Key_Down, "", 0},   {Qt::Key_Down, "", 1}, {Qt::Key_PageDown, "", page},
        {Qt::Key_End, "", 29},   {Qt::Key_Up, "", 28},  {Qt::Key_Home, "", 0},
        {Qt::Key_PageUp, "", 0}, {Qt::Key_P, "p", 12},  {Qt::Key_P, "p", 20},
        {Qt::Key_P, "p", 25},    {Qt::Key_P, "p", 12},
    };
    for (const auto& s : steps) {
        clock.Advance(2 * GetDoubleClickTime());
        input.Key(s.key, s.text);
        EXPECT_EQ(Send(lb, LB_GETCURSEL), s.selected) << s.key;
        // The selection is always in view.
        const int top = static_cast<int>(Send(lb, LB_GETTOPINDEX));
        EXPECT_LE(top, s.selected);
        EXPECT_LT(s.selected, top + page);
    }
    // Characters typed close together make one prefix.
    clock.Advance(2 * GetDoubleClickTime());
    input.Key(Qt::Key_P, "p");
    input.Key(Qt::Key_L, "l");
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 20);
    EXPECT_EQ(Send(lb, WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListBoxTest, TheScrollBarShowsWhenItemsOverflowAndScrollsThem) {
    HWND lb = MakeList(WS_VSCROLL, {"a", "b"});
    TRect client;
    GetClientRect(lb, &client);
    EXPECT_EQ(client.Width(), 120);
    for (int i = 0; i < 40; ++i)
        SendText(lb, LB_ADDSTRING, 0, "more");
    GetClientRect(lb, &client);
    const int bar = gdi::GetSystemMetrics(gdi::SM_CXVSCROLL);
    EXPECT_EQ(client.Width(), 120 - bar);
    const int h = static_cast<int>(Send(lb, LB_GETITEMHEIGHT, 0));
    const int maxTop = 42 - client.Height() / h;

    // The down arrow, the page below the thumb, the wheel, the scroll messages.
    const TPoint arrowDown{10 + 120 - bar / 2, 10 + 100 - 3};
    input.Click(arrowDown);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 1);
    clock.Advance(GetDoubleClickTime() + 1);
    input.Click({10 + 120 - bar / 2, 10 + 100 - bar - 4});
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 1 + client.Height() / h - 1);
    Send(lb, LB_SETTOPINDEX, 0);
    SetFocus(lb); // the wheel goes to the focus
    input.Wheel({50, 50}, -WHEEL_DELTA);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 3);
    Send(lb, WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), maxTop);
    EXPECT_EQ(Send(lb, LB_SETTOPINDEX, 41), LB_OKAY);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), maxTop);
    EXPECT_EQ(Send(lb, LB_SETTOPINDEX, 42), LB_ERR);
    Send(lb, WM_VSCROLL, MAKEWPARAM(static_cast<int>(SB_THUMBPOSITION), 5));
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 5);
    // The caret index scrolls its item into view.
    Send(lb, LB_SETCARETINDEX, 30);
    EXPECT_EQ(Send(lb, LB_GETCARETINDEX), 30);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 30 - client.Height() / h + 1);
    // Emptied, the bar goes.
    Send(lb, LB_RESETCONTENT);
    GetClientRect(lb, &client);
    EXPECT_EQ(client.Width(), 120);
}

TEST_F(ListBoxTest, TheSidewaysBarComesAndGoesWithTheExtentAndTheWidth) {
    HWND lb = MakeWideList(WS_HSCROLL);
    EXPECT_EQ(Send(lb, LB_GETHORIZONTALEXTENT), 0);
    EXPECT_EQ(Client(lb), (TRect{0, 0, 120, 100}));

    // Wider than the window: the bar takes the bottom of the window.
    Send(lb, LB_SETHORIZONTALEXTENT, Extent);
    PumpUntilIdle();
    EXPECT_EQ(Send(lb, LB_GETHORIZONTALEXTENT), Extent);
    EXPECT_EQ(Client(lb), (TRect{0, 0, 120, 100 - cyh}));
    auto surface = WindowSurface(lb);
    EXPECT_EQ(surface->Pixel(60, 100 - cyh / 2) & 0xFFFFFF, SysPixel(gdi::COLOR_SCROLLBAR))
        << "the track between the arrows";
    EXPECT_NE(surface->Pixel(60, 100 - cyh / 2) & 0xFFFFFF, SysPixel(gdi::COLOR_WINDOW));
    // The rows are as wide as the extent: the parent draws them so.
    TRect row;
    Send(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    EXPECT_EQ(row, (TRect{0, 0, Extent, 18}));

    // No wider than the window: no bar.
    Send(lb, LB_SETHORIZONTALEXTENT, 120);
    PumpUntilIdle();
    EXPECT_EQ(Client(lb), (TRect{0, 0, 120, 100}));
    EXPECT_EQ(WindowSurface(lb)->Pixel(60, 100 - cyh / 2) & 0xFFFFFF, SysPixel(gdi::COLOR_WINDOW));

    // Wide again, then the window made wide enough: the bar goes with the width.
    Send(lb, LB_SETHORIZONTALEXTENT, Extent);
    EXPECT_EQ(Client(lb).Height(), 100 - cyh);
    SetWindowPos(lb, NullHWnd, 0, 0, Extent + 10, 100, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Client(lb), (TRect{0, 0, Extent + 10, 100}));
    SetWindowPos(lb, NullHWnd, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Client(lb), (TRect{0, 0, 200, 100 - cyh}));
}

TEST_F(ListBoxTest, WithoutTheStyleNothingScrollsSidewaysAndDisabledNoScrollKeepsTheBar) {
    HWND plain = MakeWideList(0);
    Send(plain, LB_SETHORIZONTALEXTENT, Extent);
    EXPECT_EQ(Send(plain, LB_GETHORIZONTALEXTENT), Extent);
    Send(plain, WM_HSCROLL, SB_RIGHT);
    PumpUntilIdle();
    EXPECT_EQ(Client(plain), (TRect{0, 0, 120, 100}));
    EXPECT_EQ(SwatchEnd(plain), 22);
    DestroyWindow(plain);

    // The bar shows even with nothing to scroll, greyed, and scrolls nothing.
    HWND lb = MakeWideList(WS_HSCROLL | LBS_DISABLENOSCROLL);
    EXPECT_EQ(Client(lb), (TRect{0, 0, 120, 100 - cyh}));
    Send(lb, WM_HSCROLL, SB_PAGERIGHT);
    PumpUntilIdle();
    EXPECT_EQ(SwatchEnd(lb), 22);
    // Wide rows make it live.
    Send(lb, LB_SETHORIZONTALEXTENT, Extent);
    Send(lb, WM_HSCROLL, SB_PAGERIGHT);
    PumpUntilIdle();
    EXPECT_EQ(SwatchEnd(lb), -1);
    EXPECT_EQ(MarkStart(lb), -1);
}

TEST_F(ListBoxTest, TheScrollCodesMoveTheRowsByCharactersPagesAndToEitherEnd) {
    HWND lb = MakeWideList(WS_HSCROLL);
    Send(lb, LB_SETHORIZONTALEXTENT, Extent);
    auto left = [&] {
        drawn.clear();
        InvalidateRect(lb, nullptr, 1);
        PumpUntilIdle();
        EXPECT_FALSE(drawn.empty());
        return drawn.empty() ? 0 : -drawn.front().rcItem.Left;
    };
    EXPECT_EQ(left(), 0);
    Send(lb, WM_HSCROLL, SB_LINERIGHT);
    const int line = left();
    EXPECT_GE(line, 2) << "about a character";
    EXPECT_LE(line, 12);
    Send(lb, WM_HSCROLL, SB_LINELEFT);
    EXPECT_EQ(left(), 0);
    Send(lb, WM_HSCROLL, SB_LINELEFT);
    EXPECT_EQ(left(), 0);
    Send(lb, WM_HSCROLL, SB_PAGERIGHT);
    EXPECT_EQ(left(), 120);
    Send(lb, WM_HSCROLL, SB_PAGERIGHT);
    EXPECT_EQ(left(), Extent - 120);
    Send(lb, WM_HSCROLL, SB_PAGELEFT);
    EXPECT_EQ(left(), Extent - 240);
    Send(lb, WM_HSCROLL, MAKEWPARAM(static_cast<int>(SB_THUMBTRACK), 77));
    EXPECT_EQ(left(), 77);
    Send(lb, WM_HSCROLL, MAKEWPARAM(static_cast<int>(SB_THUMBPOSITION), 500));
    EXPECT_EQ(left(), Extent - 120);
    Send(lb, WM_HSCROLL, SB_LEFT);
    EXPECT_EQ(left(), 0);
    Send(lb, WM_HSCROLL, SB_RIGHT);
    EXPECT_EQ(left(), Extent - 120);
    // Every row is drawn from the same place, as wide as the extent; the vertical direction is
    // untouched.
    for (const auto& d : drawn)
        EXPECT_EQ(d.rcItem, (TRect{120 - Extent, 18 * static_cast<int>(d.itemID), 120,
                                   18 * static_cast<int>(d.itemID) + 18}));
    EXPECT_EQ(Send(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 20)), MAKELPARAM(1, 0));
    EXPECT_EQ(Send(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(130, 20)), MAKELPARAM(1, 1));
}

// The bars' positions are read as any window's: sideways in pixels, downwards in rows, both
// following every move the list makes, its own clamping included.
TEST_F(ListBoxTest, TheBarsPositionsAreReadBackAsTheListMoves) {
    HWND lb = MakeWideList(WS_HSCROLL | WS_VSCROLL, 40);
    Send(lb, LB_SETHORIZONTALEXTENT, Extent);
    PumpUntilIdle();
    EXPECT_EQ(GetScrollPos(lb, SB_HORZ), 0);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), 0);
    const int width = Client(lb).Width();
    Send(lb, WM_HSCROLL, SB_PAGERIGHT);
    EXPECT_EQ(GetScrollPos(lb, SB_HORZ), width);
    Send(lb, WM_HSCROLL, SB_RIGHT);
    EXPECT_EQ(GetScrollPos(lb, SB_HORZ), Extent - width);
    Send(lb, LB_SETTOPINDEX, 5);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), 5);
    EXPECT_EQ(GetScrollPos(lb, SB_HORZ), Extent - width) << "the sideways place stays";
    // Narrower rows take the sideways place back to where they still reach.
    Send(lb, LB_SETHORIZONTALEXTENT, width + 10);
    EXPECT_EQ(GetScrollPos(lb, SB_HORZ), 10);
    Send(lb, LB_RESETCONTENT);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), 0);
    // No other bar kind, and no window, has a position.
    EXPECT_EQ(GetScrollPos(lb, 2), 0);
    DestroyWindow(lb);
    EXPECT_EQ(GetScrollPos(lb, SB_HORZ), 0);
}

TEST_F(ListBoxTest, TheRightArrowAndTheThumbRevealTheEndOfAWideRow) {
    HWND lb = MakeWideList(WS_HSCROLL | LBS_NOTIFY);
    Send(lb, LB_SETHORIZONTALEXTENT, Extent);
    PumpUntilIdle();
    EXPECT_EQ(SwatchEnd(lb), 22);
    EXPECT_EQ(MarkStart(lb), -1);
    const int barY = 10 + 100 - cyh / 2;

    // The right arrow moves the rows a little to the left.
    Forget();
    input.Click({10 + 120 - 3, barY});
    const int afterArrow = SwatchEnd(lb);
    EXPECT_LT(afterArrow, 22);
    EXPECT_GE(afterArrow, 22 - 12);
    // The track right of the thumb pages a window's width.
    clock.Advance(GetDoubleClickTime() + 1);
    input.Click({10 + 120 - cyh - 2, barY});
    EXPECT_EQ(SwatchEnd(lb), -1);
    // Pressing the bar neither selects nor notifies.
    EXPECT_EQ(Send(lb, LB_GETCURSEL), LB_ERR);
    EXPECT_TRUE(Notes().empty());

    // Back to the start, the thumb dragged right as far as it goes shows the row's end mark at
    // the window's right edge.
    Send(lb, WM_HSCROLL, SB_LEFT);
    PumpUntilIdle();
    EXPECT_EQ(SwatchEnd(lb), 22);
    clock.Advance(GetDoubleClickTime() + 1);
    input.Drag({10 + cyh + 3, barY}, {10 + 120 + 40, barY});
    EXPECT_EQ(MarkStart(lb), 120 - 12);
    EXPECT_EQ(SwatchEnd(lb), -1);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), LB_ERR);
    // Dragged halfway back, half the overflow is scrolled.
    clock.Advance(GetDoubleClickTime() + 1);
    const int track = 120 - 2 * cyh;
    const int thumb = track * 120 / Extent;
    const int thumbMid = 10 + cyh + (track - thumb) + thumb / 2;
    input.Drag({thumbMid, barY}, {thumbMid - (track - thumb) / 2, barY});
    TRect row;
    Send(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    EXPECT_NEAR(-row.Left, (Extent - 120) / 2, 2);
    EXPECT_EQ(SwatchEnd(lb), -1) << "neither end of the row in view";
    EXPECT_EQ(MarkStart(lb), -1);
}

TEST_F(ListBoxTest, TheScrollPositionComesBackWhenTheWindowWidensOrTheExtentShrinks) {
    HWND lb = MakeWideList(WS_HSCROLL);
    Send(lb, LB_SETHORIZONTALEXTENT, Extent);
    Send(lb, WM_HSCROLL, SB_RIGHT);
    PumpUntilIdle();
    EXPECT_EQ(MarkStart(lb), 120 - 12);
    // Wider, the end of the rows stays at the window's right edge.
    SetWindowPos(lb, NullHWnd, 0, 0, 250, 100, SWP_NOMOVE | SWP_NOZORDER);
    PumpUntilIdle();
    EXPECT_EQ(MarkStart(lb), 250 - 12);
    EXPECT_EQ(Client(lb).Height(), 100 - cyh);
    // Wide enough for the rows, they start at the left edge again and the bar is gone.
    SetWindowPos(lb, NullHWnd, 0, 0, 290, 100, SWP_NOMOVE | SWP_NOZORDER);
    Send(lb, LB_SETHORIZONTALEXTENT, 200);
    PumpUntilIdle();
    EXPECT_EQ(Client(lb), (TRect{0, 0, 290, 100}));
    EXPECT_EQ(SwatchEnd(lb), 22);
    EXPECT_EQ(MarkStart(lb), 290 - 12);
    // A narrower extent clamps as well.
    SetWindowPos(lb, NullHWnd, 0, 0, 120, 100, SWP_NOMOVE | SWP_NOZORDER);
    Send(lb, WM_HSCROLL, SB_RIGHT);
    Send(lb, LB_SETHORIZONTALEXTENT, 150);
    PumpUntilIdle();
    EXPECT_EQ(MarkStart(lb), 120 - 12);
    EXPECT_EQ(SwatchEnd(lb), -1);
    TRect row;
    Send(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    EXPECT_EQ(row, (TRect{-30, 0, 120, 18}));
}

TEST_F(ListBoxTest, BothBarsShowTogetherAndShareTheCorner) {
    HWND lb = MakeWideList(WS_HSCROLL | WS_VSCROLL, 20);
    EXPECT_EQ(Client(lb), (TRect{0, 0, 120 - cxv, 100}));
    // An extent that only overflows beside the vertical bar still calls for the sideways bar.
    Send(lb, LB_SETHORIZONTALEXTENT, 120 - cxv + 4);
    PumpUntilIdle();
    EXPECT_EQ(Client(lb), (TRect{0, 0, 120 - cxv, 100 - cyh}));
    Send(lb, LB_SETHORIZONTALEXTENT, Extent);
    PumpUntilIdle();
    EXPECT_EQ(Client(lb), (TRect{0, 0, 120 - cxv, 100 - cyh}));
    auto surface = WindowSurface(lb);
    EXPECT_EQ(surface->Pixel(120 - cxv / 2, 100 - cyh / 2) & 0xFFFFFF, SysPixel(gdi::COLOR_BTNFACE))
        << "the corner";
    SaveWindowPng(lb, (TempFolder() / "both_bars.png").string());

    // The vertical bar ends above the corner, the sideways one left of it.
    input.Click({10 + 120 - cxv / 2, 10 + 100 - cyh - 3});
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 1);
    EXPECT_EQ(SwatchEnd(lb), 22);
    clock.Advance(GetDoubleClickTime() + 1);
    input.Click({10 + 120 - cxv - 3, 10 + 100 - cyh / 2});
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 1);
    EXPECT_LT(SwatchEnd(lb), 22);
    // The corner itself scrolls nothing.
    const int before = SwatchEnd(lb);
    clock.Advance(GetDoubleClickTime() + 1);
    input.Click({10 + 120 - cxv / 2, 10 + 100 - cyh / 2});
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 1);
    EXPECT_EQ(SwatchEnd(lb), before);
    // Dragging the sideways thumb to the end shows the rows' end beside the vertical bar.
    clock.Advance(GetDoubleClickTime() + 1);
    Send(lb, WM_HSCROLL, SB_LEFT);
    input.Drag({10 + cyh + 3, 10 + 100 - cyh / 2}, {10 + 200, 10 + 100 - cyh / 2});
    EXPECT_EQ(MarkStart(lb), 120 - cxv - 12);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 1);
}

TEST_F(ListBoxTest, HoldingAnArrowOrTheTrackKeepsScrollingWhileThePointerStaysOnIt) {
    HWND lb = MakeWideList(WS_HSCROLL | WS_VSCROLL, 40);
    Send(lb, LB_SETHORIZONTALEXTENT, Extent);
    PumpUntilIdle();
    const int barY = 10 + 100 - cyh / 2;
    const TPoint right{10 + 120 - cxv - 3, barY};
    auto left = [&] {
        TRect row;
        Send(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        return -row.Left;
    };

    // The right arrow scrolls once on the press, then again after a pause, then briskly.
    input.Press(right);
    const int line = left();
    EXPECT_GT(line, 0);
    clock.Advance(399);
    PumpUntilIdle();
    EXPECT_EQ(left(), line);
    clock.Advance(1);
    PumpUntilIdle();
    EXPECT_EQ(left(), 2 * line);
    for (int i = 0; i < 3; ++i) {
        clock.Advance(60);
        PumpUntilIdle();
    }
    EXPECT_EQ(left(), 5 * line);
    // Off the arrow it stops; back on it, it goes on.
    input.MoveTo({60, 50});
    clock.Advance(60);
    PumpUntilIdle();
    EXPECT_EQ(left(), 5 * line);
    input.MoveTo(right);
    clock.Advance(60);
    PumpUntilIdle();
    EXPECT_EQ(left(), 6 * line);
    input.Release(right);
    clock.Advance(600);
    PumpUntilIdle();
    EXPECT_EQ(left(), 6 * line);
    PumpUntilIdle();
    // The rows are painted where they stand.
    EXPECT_EQ(SwatchEnd(lb), 22 - 6 * line > 0 ? 22 - 6 * line : -1);

    // The vertical track below the thumb, halfway down, pages until the thumb reaches the
    // pointer, well before the end of the list.
    clock.Advance(GetDoubleClickTime() + 1);
    const TPoint track{10 + 120 - cxv / 2, 10 + (100 - cyh) / 2};
    input.Press(track);
    const int page = static_cast<int>(Send(lb, LB_GETTOPINDEX));
    EXPECT_GT(page, 1);
    for (int i = 0; i < 20; ++i) {
        clock.Advance(400);
        PumpUntilIdle();
    }
    input.Release(track);
    const int top = static_cast<int>(Send(lb, LB_GETTOPINDEX));
    EXPECT_GT(top, page);
    EXPECT_LT(top, 40 - 10);
    PumpUntilIdle();
    EXPECT_NE(WindowSurface(lb)->Pixel(track.X - 10, track.Y - 10) & 0xFFFFFF,
              SysPixel(gdi::COLOR_SCROLLBAR))
        << "the thumb under the pointer";
    // Released, nothing more happens.
    clock.Advance(1000);
    PumpUntilIdle();
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), top);
}

TEST_F(ListBoxTest, TextRowsScrollSidewaysPixelForPixel) {
    HWND lb = MakeList(WS_HSCROLL, {"The first row of text, far wider than its list box by far",
                                    "and a second one just as wide as the first row of text"});
    Send(lb, LB_SETHORIZONTALEXTENT, Extent);
    Send(lb, LB_SETCURSEL, 1);
    PumpUntilIdle();
    const int h = static_cast<int>(Send(lb, LB_GETITEMHEIGHT, 0));
    auto rows = [&] {
        auto surface = WindowSurface(lb);
        std::vector<std::vector<std::uint32_t>> pixels(2 * h);
        for (int y = 0; y < 2 * h; ++y)
            for (int x = 0; x < 120; ++x)
                pixels[y].push_back(surface->Pixel(x, y) & 0xFFFFFF);
        return pixels;
    };
    const auto before = rows();
    Send(lb, WM_HSCROLL, MAKEWPARAM(static_cast<int>(SB_THUMBPOSITION), 40));
    PumpUntilIdle();
    const auto after = rows();
    int ink = 0;
    int highlight = 0;
    for (int y = 0; y < 2 * h; ++y) {
        for (int x = 0; x + 40 < 120; ++x) {
            EXPECT_EQ(after[y][x], before[y][x + 40]) << x << "," << y;
            if (before[y][x + 40] == SysPixel(gdi::COLOR_WINDOWTEXT)) ++ink;
        }
        if (y >= h && after[y][119] == SysPixel(gdi::COLOR_HIGHLIGHT)) ++highlight;
    }
    EXPECT_GT(ink, 20) << "text in the compared columns";
    // The selected row's highlight reaches the window's right edge (its text aside).
    EXPECT_GT(highlight, h / 2);
}

TEST_F(ListBoxTest, AHeldArrowLooksPushedInWhileThePointerIsOnIt) {
    HWND lb = MakeWideList(WS_HSCROLL);
    Send(lb, LB_SETHORIZONTALEXTENT, Extent);
    PumpUntilIdle();
    // The right arrow's pixels, in window coordinates.
    auto arrow = [&] {
        PumpUntilIdle();
        auto surface = WindowSurface(lb);
        std::vector<std::uint32_t> pixels;
        for (int y = 100 - cyh; y < 100; ++y)
            for (int x = 120 - cyh; x < 120; ++x)
                pixels.push_back(surface->Pixel(x, y) & 0xFFFFFF);
        return pixels;
    };
    const auto up = arrow();
    const TPoint right{10 + 120 - cyh / 2, 10 + 100 - cyh / 2};
    input.Press(right);
    const auto pushed = arrow();
    EXPECT_NE(pushed, up);
    input.MoveTo({60, 40});
    EXPECT_EQ(arrow(), up) << "off the arrow it comes back out";
    input.MoveTo(right);
    EXPECT_EQ(arrow(), pushed);
    input.Release(right);
    EXPECT_EQ(arrow(), up);
    // Without time passing, the press scrolled a single line.
    EXPECT_LT(SwatchEnd(lb), 22);
    EXPECT_GE(SwatchEnd(lb), 22 - 12);
}

TEST_F(ListBoxTest, DraggingTheVerticalThumbScrollsTheItemsAndLeavesTheSidewaysPlaceAlone) {
    HWND lb = MakeWideList(WS_VSCROLL | WS_HSCROLL, 40);
    Send(lb, LB_SETHORIZONTALEXTENT, Extent);
    Send(lb, WM_HSCROLL, MAKEWPARAM(static_cast<int>(SB_THUMBPOSITION), 50));
    PumpUntilIdle();
    const int height = Client(lb).Height();
    const int maxTop = 40 - height / 18;
    const int x = 10 + 120 - cxv / 2;
    // From the top of the track to below the window: the last items.
    input.Drag({x, 10 + cxv + 2}, {x, 10 + 200});
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), maxTop);
    // Back up to the top of the window: the first ones.
    const int track = height - 2 * cxv;
    const int thumb = std::max(track * (height / 18) / 40, 8);
    const int thumbMid = 10 + cxv + (track - thumb) + thumb / 2;
    clock.Advance(GetDoubleClickTime() + 1);
    input.Drag({x, thumbMid}, {x, 0});
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 0);
    PumpUntilIdle();
    TRect row;
    Send(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    EXPECT_EQ(row.Left, -50);
    EXPECT_EQ(SwatchEnd(lb), -1);
}

// What becomes of a list box while its right arrow is held: destroyed, hidden, disabled, its rows
// narrowed to the window or its items gone. Disabled or narrowed, it scrolls no further; gone,
// it is touched no more.
TEST_F(ListBoxTest, AHeldArrowStopsWithTheListBoxDestroyedHiddenDisabledOrNarrowed) {
    enum class Change { Destroyed, Hidden, Disabled, Narrowed, Emptied };
    for (const Change change :
         {Change::Destroyed, Change::Hidden, Change::Disabled, Change::Narrowed, Change::Emptied}) {
        SCOPED_TRACE(static_cast<int>(change));
        HWND lb = MakeWideList(WS_HSCROLL | WS_VSCROLL, 40);
        Send(lb, LB_SETHORIZONTALEXTENT, Extent);
        PumpUntilIdle();
        const TPoint right{10 + 120 - cxv - 3, 10 + 100 - cyh / 2};
        auto left = [&] {
            TRect row;
            Send(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
            return -row.Left;
        };
        input.Press(right);
        const int line = left();
        ASSERT_GT(line, 0);
        switch (change) {
        case Change::Destroyed:
            DestroyWindow(lb);
            break;
        case Change::Hidden:
            ShowWindow(lb, SW_HIDE);
            break;
        case Change::Disabled:
            EnableWindow(lb, false);
            break;
        case Change::Narrowed:
            Send(lb, LB_SETHORIZONTALEXTENT, 0);
            break;
        case Change::Emptied:
            Send(lb, LB_RESETCONTENT);
            break;
        }
        PumpUntilIdle();
        for (int i = 0; i < 10; ++i) {
            clock.Advance(400);
            PumpUntilIdle();
        }
        input.Release(right);
        PumpUntilIdle();
        clock.Advance(1000);
        PumpUntilIdle();
        EXPECT_EQ(GetCapture(), NullHWnd);
        if (change == Change::Destroyed) continue;
        if (change == Change::Disabled) {
            EXPECT_EQ(left(), line) << "disabled, it lets the arrow go";
        } else if (change == Change::Narrowed) {
            EXPECT_EQ(left(), 0);
        }
        DestroyWindow(lb);
        PumpUntilIdle();
    }
}

} // namespace
} // namespace platform::win::test
