// Scroll bars: their geometry, where they are drawn, and the mouse on them: the
// built-in lists scroll their content, other windows get WM_VSCROLL as in Windows.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ControlScroll.h"
#include "InputRouter.h"
#include "RelayedRouter.h"
#include "ScrollBarGeometry.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "win32/Canvas.h"
#include "win32/ControlDriver.h"
#include "win32/TestDriver.h"
#include "win32/Windows.h"
#include "TestImages.h"

// Named, so that its short control ids stay apart from other files' in a unity batch.
namespace scroll_bar_test {
namespace {

using present::ScrollPart;
using present::ScrollRange;

// Each case gives the range as minimum, maximum, page and position, and the thumb edges expected.
// With page 10 of 100 units the thumb is 184 * 10 / 100 = 18 pixels, which leaves 166 free.
// Position 90 is the last one that still shows a full page, so the thumb's top lands at 16 + 166 =
// 182.
TEST(ScrollBarGeometryTest, TheThumbShowsPageAndPosition) {
    const RECT bar{0, 0, 16, 216};  // a 184-pixel track between the arrows
    struct Case {
        ScrollRange range;
        // Worked for page 1 at position 50: the thumb would be 1 pixel and is held at 8, leaving
        // 176 free for positions 0 to 99. 176 * 50 / 99 is 88 rounded down, so the top is 16 + 88
        // = 104.
        int thumbTop, thumbBottom;  // 0, 0: no thumb
    } cases[] = {
        {{0, 99, 10, 0}, 16, 34},                                 // a tenth of the track, at its start
        {{0, 99, 10, 90}, 182, 200},                              // at its end
        {{0, 99, 50, 25}, 62, 154},  {{0, 99, 1, 50}, 104, 112},  // never thinner than 8 pixels
        {{0, 9, 10, 0}, 0, 0},                                    // the page covers everything
        {{0, 99, 0, 99}, 184, 200},                               // no page: an arrow-sized thumb
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.pos);
        const present::ScrollBarLayout l = present::LayOutScrollBar(bar, true, c.range);
        EXPECT_EQ(l.thumb.top, c.thumbTop);
        EXPECT_EQ(l.thumb.bottom, c.thumbBottom);
        if (c.thumbBottom) {
            // The way back from pixel to position must give the same position, or grabbing a thumb
            // without moving it would scroll. For the 8-pixel thumb, 88 * 99 / 176 is 49.5 and has
            // to come back as 50, so rounding down in both directions would fail here.
            EXPECT_EQ(present::ScrollPosForThumbAt(l, c.range, l.thumb.top), c.range.pos);
        }
    }
    // At position 50 the thumb covers about 108 to 126, so y 20 lies in the track above it and y
    // 190 in the track below. The arrows take 0 to 16 and 200 to 216.
    const present::ScrollBarLayout l = present::LayOutScrollBar(bar, true, {0, 99, 10, 50});
    EXPECT_EQ(present::ScrollPartAt(l, {8, 5}), ScrollPart::LineBack);
    EXPECT_EQ(present::ScrollPartAt(l, {8, 20}), ScrollPart::PageBack);
    EXPECT_EQ(present::ScrollPartAt(l, {8, (l.thumb.top + l.thumb.bottom) / 2}), ScrollPart::Thumb);
    EXPECT_EQ(present::ScrollPartAt(l, {8, 190}), ScrollPart::PageForward);
    EXPECT_EQ(present::ScrollPartAt(l, {8, 210}), ScrollPart::LineForward);
    // The height matches the down arrow, but x 30 is outside the 16-pixel bar, so both coordinates
    // have to count.
    EXPECT_EQ(present::ScrollPartAt(l, {30, 210}), ScrollPart::None);
}

TEST(ScrollBarGeometryTest, RequestsMoveWithinTheRange) {
    // The highest position is 99 - 10 + 1 = 90, not 99. From 85 a page down would reach 95 and
    // stops at 90, as does a thumb position of 500, while SB_ENDSCROLL leaves 85 as it is.
    const ScrollRange r{0, 99, 10, 85};
    struct Case {
        int code, thumb, expected;
    } cases[] = {
        {SB_LINEUP, 0, 84},   {SB_LINEDOWN, 0, 86},    {SB_PAGEUP, 0, 75},
        {SB_PAGEDOWN, 0, 90}, {SB_THUMBTRACK, 40, 40}, {SB_THUMBPOSITION, 500, 90},
        {SB_TOP, 0, 0},       {SB_BOTTOM, 0, 90},      {SB_ENDSCROLL, 0, 85},
    };
    for (const Case& c : cases) EXPECT_EQ(present::ScrollPosAfter(r, c.code, c.thumb), c.expected) << c.code;
}

// WM_VSCROLL as the window got it: code, position, SIF_TRACKPOS at the time.
struct VScroll {
    int code, pos, trackPos;
    // Lets the test compare whole vectors of messages, so a missing, extra or reordered message
    // fails too.
    bool operator==(const VScroll&) const = default;
};
// Global because a window procedure is a plain function with no fixture to write to. SetUp empties
// it last, so that nothing sent while the dialog is built counts.
std::vector<VScroll> g_vscrolls;

// Records WM_VSCROLL and never sets a new position, so the bar stays at 0 whatever the user does.
// The expected messages and the thumb's place in the own-bar test rest on that.
LRESULT CALLBACK OwnScrollerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_VSCROLL) {
        SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        // Has to be asked while the message is being handled, since the track position belongs to
        // the drag in progress.
        GetScrollInfo(hwnd, SB_VERT, &si);
        g_vscrolls.push_back({LOWORD(wParam), HIWORD(wParam), si.nTrackPos});
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

enum { kList = 10, kListView, kTree, kEdit, kOwn, kShortList, kWideList };

class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnScrollerProc;
        wc.lpszClassName = "OwnScroller";
        RegisterClass(&wc);
        router = std::make_unique<presenttest::RelayedRouter>();
        win32::DialogTemplate t;
        t.cx = 300;
        t.cy = 120;
        t.style = WS_POPUP | WS_CAPTION | DS_SETFONT | WS_VISIBLE;
        t.items = {win32::ChildItem("ListBox", "", kList, LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 5, 5, 60, 50),
                   win32::ChildItem("SysListView32", "", kListView, LVS_REPORT | WS_BORDER, 70, 5, 70, 50),
                   win32::ChildItem("SysTreeView32", "", kTree, TVS_HASBUTTONS | WS_BORDER, 145, 5, 70, 50),
                   win32::ChildItem("Edit", "", kEdit, ES_MULTILINE | WS_VSCROLL | WS_BORDER, 220, 5, 70, 50),
                   win32::ChildItem("OwnScroller", "", kOwn, WS_VSCROLL, 5, 60, 60, 50),
                   win32::ChildItem("ListBox", "", kShortList, WS_VSCROLL | WS_BORDER, 70, 60, 60, 50),
                   win32::ChildItem("ListBox", "", kWideList, WS_VSCROLL | WS_HSCROLL | WS_BORDER, 145, 60, 70, 50)};
        // No dialog procedure is needed, as the tests ask the controls directly.
        dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, nullptr, 0);
        ASSERT_TRUE(dlg);
        std::string lines;
        HWND listView = GetDlgItem(dlg, kListView);
        LVCOLUMN col{};
        col.mask = LVCF_WIDTH | LVCF_TEXT;
        col.cx = 60;
        col.pszText = const_cast<char*>("Axis");
        // The column comes before the rows, because a report view shows its items' text in
        // columns.
        SendMessage(listView, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
        // The list, list view, tree and edit get the same 30 rows, so one set of expectations fits
        // all four. The row's number is its index, which the tree's case reads back from the text.
        for (int i = 0; i < 30; ++i) {
            const std::string text = "row " + std::to_string(i);
            SendDlgItemMessage(dlg, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            LVITEM item{};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = const_cast<char*>(text.c_str());
            SendMessage(listView, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
            TVINSERTSTRUCT tv{};
            tv.hParent = TVI_ROOT;
            tv.hInsertAfter = TVI_LAST;
            tv.item.mask = TVIF_TEXT;
            tv.item.pszText = const_cast<char*>(text.c_str());
            SendDlgItemMessage(dlg, kTree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&tv));
            // The last row gets no line break. With one, the edit would count an empty 31st line
            // and its last page would start one line later than in the other controls.
            lines += text + (i < 29 ? "\r\n" : "");
        }
        SetDlgItemText(dlg, kEdit, lines.c_str());
        SendDlgItemMessage(dlg, kShortList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("only"));
        SendDlgItemMessage(dlg, kWideList, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>("C:\\Program Files\\Velquin\\a file left behind.dat"));
        // 100 units with a page of 10 leave something to scroll, at position 0. These numbers are
        // repeated in the test that drags this bar's thumb.
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
        SetScrollInfo(GetDlgItem(dlg, kOwn), SB_VERT, &si, TRUE);
        g_vscrolls.clear();
    }
    void TearDown() override {
        // The router goes before the thread's windows are reset, and the class after them, since
        // Windows refuses to unregister a class that still has windows.
        router.reset();
        win32test::ResetThread();
        UnregisterClass("OwnScroller", nullptr);
    }

    // A point of the control's vertical bar in screen coordinates: y from its top.
    POINT OnBar(int id, int y) const {
        HWND w = GetDlgItem(dlg, id);
        // The bar's rectangle is in client coordinates, hence the conversion before the point goes
        // to the router.
        const RECT bar = present::ScrollBarRect(w, SB_VERT);
        POINT p{(bar.left + bar.right) / 2, bar.top + y};
        ClientToScreen(w, &p);
        return p;
    }
    // Measured from the lower end: with 16-pixel arrows, 4 up hits the down arrow and 20 up hits
    // the track just above it.
    POINT BarBottom(int id, int up) const {
        const RECT bar = present::ScrollBarRect(GetDlgItem(dlg, id), SB_VERT);
        return OnBar(id, bar.bottom - bar.top - up);
    }
    void Click(POINT p) {
        router->Press(dlg, p, present::MouseButton::Left, {}, ++time_ms);
        router->Release(dlg, p, present::MouseButton::Left, {});
        win32test::Pump();
        // Puts a second between clicks, beyond the usual 500 ms double-click time of Windows, so
        // that two clicks on one spot remain single ones.
        time_ms += 1000;
    }
    int Top(int id) const {
        HWND w = GetDlgItem(dlg, id);
        return present::ScrollBarOf(w, SB_VERT).range.pos;
    }

    std::unique_ptr<presenttest::RelayedRouter> router;
    HWND dlg = nullptr;
    std::uint64_t time_ms = 0;
};

TEST_F(ScrollBarTest, EachBuiltInListScrollsByTheArrowTheTrackAndTheWheel) {
    struct Case {
        const char* what;
        int id;
        std::function<int(HWND)> top;  // the first row shown, as the control itself says
    } cases[] = {
        {"list box", kList, [](HWND w) { return static_cast<int>(SendMessage(w, LB_GETTOPINDEX, 0, 0)); }},
        {"list view", kListView, [](HWND w) { return ListView_GetTopIndex(w); }},
        {"tree view", kTree,
         [](HWND w) {
             HTREEITEM first = TreeView_GetNextItem(w, nullptr, TVGN_FIRSTVISIBLE);
             // Skips the four characters of "row ", so "row 12" gives 12.
             return std::stoi(win32test::TreeItemText(w, first).substr(4));
         }},
        {"multi-line edit", kEdit,
         [](HWND w) { return static_cast<int>(SendMessage(w, EM_GETFIRSTVISIBLELINE, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND w = GetDlgItem(dlg, c.id);
        // Taken before any scrolling; its page is the step that the later expectations are built
        // on. With a page of 5, the top row would read 1, 6, 3 and then 25.
        const present::ScrollBarInfo info = present::ScrollBarOf(w, SB_VERT);
        ASSERT_TRUE(info.shown && info.enabled);
        Click(BarBottom(c.id, 4));  // the down arrow
        EXPECT_EQ(c.top(w), 1);
        Click(BarBottom(c.id, 20));  // the track below the thumb
        EXPECT_EQ(c.top(w), 1 + info.range.page);
        // A positive delta turns the wheel away from the user, so the list goes back three rows
        // for the one notch.
        router->Wheel(dlg, OnBar(c.id, 30), present::kWheelDelta, {});
        EXPECT_EQ(c.top(w), 1 + info.range.page - 3);
        // The thumb dragged to the bottom shows the last page.
        const RECT bar = present::ScrollBarRect(w, SB_VERT);
        // Laid out afresh, because the clicks and the wheel have moved the thumb since the loop
        // began.
        const present::ScrollBarLayout layout =
            present::LayOutScrollBar(bar, true, present::ScrollBarOf(w, SB_VERT).range);
        POINT grab{(bar.left + bar.right) / 2, (layout.thumb.top + layout.thumb.bottom) / 2};
        ClientToScreen(w, &grab);
        router->Press(dlg, grab, present::MouseButton::Left, {}, ++time_ms);
        // 500 pixels is far past the bar's end, so the drag also checks that the position stops at
        // the last full page.
        router->Move(dlg, POINT{grab.x, grab.y + 500}, {});
        router->Release(dlg, POINT{grab.x, grab.y + 500}, present::MouseButton::Left, {});
        win32test::Pump();
        EXPECT_EQ(c.top(w), 30 - info.range.page);
    }
}

TEST_F(ScrollBarTest, AnOwnBarSendsTheWindowWhatTheUserDoes) {
    Click(BarBottom(kOwn, 4));
    // The up arrow is reported although the bar already stands at 0: the window is told what was
    // pressed, not whether it can move.
    Click(OnBar(kOwn, 4));
    const RECT bar = present::ScrollBarRect(GetDlgItem(dlg, kOwn), SB_VERT);
    // Position 0 still holds after both clicks, since the window's procedure ignores the requests.
    const present::ScrollBarLayout layout = present::LayOutScrollBar(bar, true, {0, 99, 10, 0});
    POINT grab{(bar.left + bar.right) / 2, layout.thumb.top + 2};
    ClientToScreen(GetDlgItem(dlg, kOwn), &grab);
    router->Press(dlg, grab, present::MouseButton::Left, {}, ++time_ms);
    router->Move(dlg, POINT{grab.x, grab.y + 500}, {});
    // No pump follows, so the messages must have reached the window by the time the release
    // returns. SB_ENDSCROLL carries position 0, while the track position still reads 90 from the
    // drag.
    router->Release(dlg, POINT{grab.x, grab.y + 500}, present::MouseButton::Left, {});
    const std::vector<VScroll> expected = {
        {SB_LINEDOWN, 0, 0},     {SB_ENDSCROLL, 0, 0},       {SB_LINEUP, 0, 0},     {SB_ENDSCROLL, 0, 0},
        {SB_THUMBTRACK, 90, 90}, {SB_THUMBPOSITION, 90, 90}, {SB_ENDSCROLL, 0, 90},
    };
    EXPECT_EQ(g_vscrolls, expected);
}

TEST_F(ScrollBarTest, BarsAreDrawnOnlyWhereThereIsSomethingToScroll) {
    EXPECT_FALSE(present::ScrollBarOf(GetDlgItem(dlg, kShortList), SB_VERT).shown);
    EXPECT_FALSE(present::ScrollBarOf(GetDlgItem(dlg, kListView), SB_HORZ).shown) << "the column fits";
    const win32::Canvas pixels = present::RenderWindow(dlg);
    EXPECT_TRUE(present::SavePng(pixels, fenlo_test::ImagePath("present_scroll_bars.png")));
    RECT dlgWindow{};
    GetWindowRect(dlg, &dlgWindow);
    for (int id : {kList, kListView, kTree, kEdit, kOwn, kShortList}) {
        SCOPED_TRACE(id);
        HWND w = GetDlgItem(dlg, id);
        RECT client{};
        GetClientRect(w, &client);
        POINT origin{0, 0};
        // The rendered canvas starts at the dialog's outer corner, caption included, so the
        // window's own origin is subtracted from the screen point below.
        ClientToScreen(w, &origin);
        // The right strip of the client area: the arrow buttons' face where a bar is.
        const RECT strip{origin.x - dlgWindow.left + client.right - 16, origin.y - dlgWindow.top,
                         origin.x - dlgWindow.left + client.right, origin.y - dlgWindow.top + 16};
        // The strip is 16 by 16, or 256 pixels. An arrow button fills well over 100 of them with
        // the face colour; the short list, which has no bar, must stay below 20.
        const int face = win32::CountPixels(pixels, strip, GetSysColor(COLOR_3DFACE));
        if (id == kShortList)
            EXPECT_LT(face, 20);
        else
            EXPECT_GT(face, 100);
    }
}

TEST_F(ScrollBarTest, AListBoxScrollsAcrossToTheEndOfItsHorizontalExtent) {
    HWND w = GetDlgItem(dlg, kWideList);
    EXPECT_FALSE(present::ScrollBarOf(w, SB_HORZ).shown) << "no extent set";
    RECT client{};
    GetClientRect(w, &client);
    // The extent is the text's width in pixels, so the horizontal range and its page are counted
    // in pixels too, not in rows.
    SendMessage(w, LB_SETHORIZONTALEXTENT, 400, 0);
    const present::ScrollBarInfo info = present::ScrollBarOf(w, SB_HORZ);
    ASSERT_TRUE(info.shown && info.enabled);
    EXPECT_EQ(info.range.page, client.right) << "one row: no vertical bar takes width";
    const RECT bar = present::ScrollBarRect(w, SB_HORZ);
    EXPECT_EQ(bar.bottom, client.bottom);
    const auto across = [&](int x) {
        POINT p{x, (bar.top + bar.bottom) / 2};
        ClientToScreen(w, &p);
        return p;
    };
    Click(across(bar.right - 4));  // the right arrow
    // One click on the arrow moves the text by 8 pixels.
    EXPECT_EQ(GetScrollPos(w, SB_HORZ), 8);
    // False lays the bar out horizontally, so the thumb is read by its left and right edges.
    const present::ScrollBarLayout layout =
        present::LayOutScrollBar(bar, false, present::ScrollBarOf(w, SB_HORZ).range);
    const POINT grab = across((layout.thumb.left + layout.thumb.right) / 2);
    router->Press(dlg, grab, present::MouseButton::Left, {}, ++time_ms);
    router->Move(dlg, POINT{grab.x + 500, grab.y}, {});
    router->Release(dlg, POINT{grab.x + 500, grab.y}, present::MouseButton::Left, {});
    win32test::Pump();
    EXPECT_EQ(GetScrollPos(w, SB_HORZ), 400 - client.right) << "the last page of the extent";
    // An extent 20 pixels wider than the client area leaves 20 as the last position, and the list
    // must move there by itself, with no further input.
    SendMessage(w, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(client.right + 20), 0);
    EXPECT_EQ(GetScrollPos(w, SB_HORZ), 20) << "a narrower extent pulls the text back";
    EXPECT_TRUE(
        present::SavePng(present::RenderWindow(dlg), fenlo_test::ImagePath("present_list_scrolled_across.png")));
}

}  // namespace
}  // namespace scroll_bar_test
