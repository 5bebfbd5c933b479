/*
 * Drives trackbars by message, key and mouse and checks the position together with the scroll
 * messages that reach the parent. Moves made by the program must stay silent, while moves made as
 * a user would must report a full sequence of codes. The recorded events pile up within a test, so
 * a second expectation on them needs a Clear() first. The last test follows custom drawing
 * instead, through a notification handler.
 */
#include "ControlTestParent.h"
#include "win32/ControlDriver.h"

namespace controls_test {
namespace {

class TrackbarTest : public ControlTest {
protected:
    // Reduces the recorded events to pairs of code and position, in order, so that a test can
    // compare a whole sequence at once.
    std::vector<std::pair<UINT, int>> Scrolls(UINT msg) const {
        std::vector<std::pair<UINT, int>> out;
        for (const Event& e : EventsOf(msg)) out.emplace_back(e.code, e.pos);
        return out;
    }
};

TEST_F(TrackbarTest, PositionIsClampedAndSilent) {
    HWND slider = Create(TRACKBAR_CLASS, TBS_HORZ, 1, 216, 30);
    SendMessage(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 1000));
    struct Case {
        LPARAM set;
        LRESULT pos;
    };
    for (const Case& c : {Case{500, 500}, Case{-5, 0}, Case{1001, 1000}}) {
        SendMessage(slider, TBM_SETPOS, TRUE, c.set);
        EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), c.pos);
    }
    // The position is still 1000 from the last case, so the smaller maximum has to pull it down to
    // 200.
    SendMessage(slider, TBM_SETRANGEMAX, TRUE, 200);
    EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 200);
    EXPECT_EQ(SendMessage(slider, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessage(slider, TBM_GETRANGEMAX, 0, 0), 200);
    EXPECT_TRUE(Scrolls(WM_HSCROLL).empty());
}

TEST_F(TrackbarTest, UserMovesScrollTheParent) {
    HWND slider = Create(TRACKBAR_CLASS, TBS_HORZ, 1, 216, 30);
    SendMessage(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 1000));
    win32test::MoveTrackbar(slider, 995);
    EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 995);
    // Only the two thumb codes carry the position; TB_ENDTRACK brings 0.
    EXPECT_EQ(Scrolls(WM_HSCROLL),
              (std::vector<std::pair<UINT, int>>{{TB_THUMBTRACK, 995}, {TB_THUMBPOSITION, 995}, {TB_ENDTRACK, 0}}));
    EXPECT_EQ(EventsOf(WM_HSCROLL)[0].from, slider);

    Clear();
    SendMessage(slider, TBM_SETPAGESIZE, 0, 100);
    SendMessage(slider, WM_KEYDOWN, VK_NEXT, 0);
    SendMessage(slider, WM_KEYUP, VK_NEXT, 0);
    // 995 + 100 = 1095, limited to the maximum of 1000.
    EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 1000);
    EXPECT_EQ(Scrolls(WM_HSCROLL), (std::vector<std::pair<UINT, int>>{{TB_PAGEDOWN, 0}, {TB_ENDTRACK, 0}}));
}

TEST_F(TrackbarTest, VerticalTrackbarsScrollVertically) {
    HWND slider = Create(TRACKBAR_CLASS, TBS_VERT, 1, 30, 116);
    SendMessage(slider, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 1);
    // No key release is sent, so no TB_ENDTRACK follows.
    EXPECT_EQ(Scrolls(WM_VSCROLL), (std::vector<std::pair<UINT, int>>{{TB_LINEDOWN, 0}}));
    EXPECT_TRUE(Scrolls(WM_HSCROLL).empty());
}

TEST_F(TrackbarTest, DraggingTheThumb) {
    HWND slider = Create(TRACKBAR_CLASS, TBS_HORZ, 1, 216, 30);  // channel 8..208: 2 pixels a step
    SendMessage(slider, TBM_SETPOS, TRUE, 50);
    // In the default range of 0 to 100, position 50 puts the thumb at 8 + 50 * 2 = 108, where the
    // press lands. The move by 50 pixels makes 25 steps: 50 + 25 = 75.
    SendMessage(slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(108, 10));
    SendMessage(slider, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(158, 10));
    SendMessage(slider, WM_LBUTTONUP, 0, MAKELPARAM(158, 10));
    EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 75);
    EXPECT_EQ(Scrolls(WM_HSCROLL),
              (std::vector<std::pair<UINT, int>>{{TB_THUMBTRACK, 75}, {TB_THUMBPOSITION, 75}, {TB_ENDTRACK, 0}}));
}

TEST_F(TrackbarTest, PostPaintCarriesTheFocus) {
    HWND slider = Create(TRACKBAR_CLASS, TBS_HORZ, 1, 216, 30);
    std::vector<std::pair<DWORD, UINT>> stages;
    on_notify = [&](NMHDR* hdr) -> LRESULT {
        auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(hdr);
        stages.emplace_back(cd->dwDrawStage, cd->uItemState & CDIS_FOCUS);
        // The post-paint stage is sent only if the answer to CDDS_PREPAINT asks for it.
        return cd->dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
    };
    SetFocus(slider);
    win32test::Pump();
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.back(), std::make_pair(CDDS_POSTPAINT, CDIS_FOCUS));
}

}  // namespace
}  // namespace controls_test
