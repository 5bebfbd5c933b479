// The Encoder Amplitude window: opened and closed by the page's "Amp" box and by the
// user, its bar and text for amplitudes, its placement kept in "Velquin.ini", and
// the rendered bar's colours.
#include "EncoderFixture.h"

#include "TestImages.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "velquin/operation/encoderscope/EncoderAmplitudeDlg.h"
#include "win32/Canvas.h"
#include "velquin/operation/encoderscope/EncoderReads.h"

#include <gmock/gmock.h>

namespace operation_test {
namespace {

using ::testing::HasSubstr;

// Feeds amplitudes to the encoder page and reads back what its amplitude windows show and where
// they stand. The page holds at most one window per channel in ChannelData: the channel's box
// opens and closes it, and Esc closes it too. SetUp stops the page's own activity, or live
// readings would overwrite the test's values. A window's place goes into EncoderInfoSettings when
// it closes and into "Velquin.ini" when the program does, and the next start takes it from there.
class AmplitudeWindowTest : public EncoderFixture {
protected:
    void SetUp() override {
        EncoderFixture::SetUp();
        EncoderScopePage.StopActivity();  // amplitudes come only from the test
    }
    CEncoderAmplitudeDlg* Window(int channel) const { return EncoderScopePage.ChannelData(channel).window.get(); }
    // The click toggles the box, so on a channel whose window is already open it closes that
    // window and returns null. The page owns the window; the pointer is good only until it closes.
    CEncoderAmplitudeDlg* Open(int channel) {
        win32test::Click(Box(Ids(channel).ampBox));
        return Window(channel);
    }
    void SendAmplitude(int channel, int value) {
        // Goes the way of the worker's readings, as a posted message with the channel in wParam.
        // The value is shown only once Pump has handled it.
        EncoderScopePage.PostMessage(UM_ENC_AMPLITUDE, static_cast<WPARAM>(channel), value);
        win32test::Pump();
    }
    std::string BarText(CEncoderAmplitudeDlg& window) const {
        return win32test::Text(win32test::Control(window.m_hWnd, IDC_AMP_TEXT));
    }
    int BarPos(CEncoderAmplitudeDlg& window) const {
        return static_cast<int>(window.SendDlgItemMessage(IDC_AMP_BAR, PBM_GETPOS));
    }
    // Pixels of colour inside the rendered bar.
    int BarPixels(CEncoderAmplitudeDlg& window, COLORREF colour) const {
        const win32::Canvas canvas = present::RenderWindow(window.m_hWnd);
        RECT frame{};
        RECT bar{};
        window.GetWindowRect(&frame);
        GetWindowRect(win32test::Control(window.m_hWnd, IDC_AMP_BAR), &bar);
        // GetWindowRect gives screen coordinates, while the canvas starts at the window's own
        // corner. For a window at x 300, a bar at screen x 320 is counted from x 20.
        OffsetRect(&bar, -frame.left, -frame.top);
        return win32::CountPixels(canvas, bar, colour);
    }
    // The window with a history, as a picture for a person to look at.
    void Keep(CEncoderAmplitudeDlg& window) {
        // The 60 values climb from 50 to 79 twice, so the history has a visible shape.
        for (int k = 0; k < 60; ++k) SendAmplitude(window.Channel, 50 + k % 30);
        EXPECT_TRUE(present::SavePng(present::RenderWindow(window.m_hWnd), fenlo_test::ImagePath("amplitude.png")));
    }
};

TEST_F(AmplitudeWindowTest, TheAmpBoxOpensAnOwnedTaskBarWindowPerChannel) {
    CEncoderAmplitudeDlg* window = Open(1);
    ASSERT_NE(window, nullptr);
    // Channels count from 0 but the title from 1, so channel 1 is number 2, Y.
    EXPECT_EQ(win32test::Text(window->m_hWnd), "Encoder Amplitude 2 [Y]");
    // Windows gives an owned window no task bar button unless it has WS_EX_APPWINDOW, so both this
    // style and the owner are checked.
    EXPECT_TRUE(GetWindowLongPtr(window->m_hWnd, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_EQ(GetWindow(window->m_hWnd, GW_OWNER), MainWindow());
    EXPECT_TRUE(IsWindowVisible(window->m_hWnd));
    win32test::Click(Box(Ids(1).ampBox));
    EXPECT_EQ(Window(1), nullptr);
}

TEST_F(AmplitudeWindowTest, TheBarShowsItsBandsColourAndClampsAt120) {
    struct Case {
        int amplitude;
        const char* text;
        int position;
        COLORREF colour;
    };
    const COLORREF red = RGB(220, 96, 96), yellow = RGB(220, 220, 96), green = RGB(96, 220, 96);
    // The bands are tried near their edges: 29 is red and 35 yellow, 90 yellow and 96 red. Bar and
    // text have different limits: 150 keeps its text but stops the bar at 120, while 250 is cut to
    // "200%" as well.
    const Case cases[] = {
        {29, "29%", 29, red}, {35, "35%", 35, yellow}, {60, "60%", 60, green},  {90, "90%", 90, yellow},
        {96, "96%", 96, red}, {150, "150%", 120, red}, {250, "200%", 120, red},
    };
    CEncoderAmplitudeDlg* window = Open(0);
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amplitude);
        SendAmplitude(0, c.amplitude);
        EXPECT_EQ(BarText(*window), c.text);
        EXPECT_EQ(BarPos(*window), c.position);
        EXPECT_GT(BarPixels(*window, c.colour), 50);
    }
    Keep(*window);
}

TEST_F(AmplitudeWindowTest, EscClosesTheWindowAndUnchecksTheBox) {
    CEncoderAmplitudeDlg* window = Open(2);
    ASSERT_NE(window, nullptr);
    SendAmplitude(2, 70);
    win32test::PressKey(window->m_hWnd, VK_ESCAPE);
    win32test::Pump();
    // The old pointer is no longer valid after Esc, so the page is asked for its window again.
    EXPECT_EQ(Window(2), nullptr);
    EXPECT_FALSE(Checked(Ids(2).ampBox));
    SendAmplitude(2, 71);  // nothing to feed any more
}

TEST_F(AmplitudeWindowTest, ThePlacementIsKeptInTheSettingsFileAndRestored) {
    CEncoderAmplitudeDlg* window = Open(0);
    ASSERT_NE(window, nullptr);
    window->SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    win32test::Click(Box(Ids(0).ampBox));  // closed, it keeps its place
    EXPECT_EQ(Window(0), nullptr);
    EXPECT_EQ(EncoderInfoSettings.WinLeft[0], 300);
    Open(0);
    Close();  // with the window open
    EXPECT_THAT(ReadWorkFile("Velquin.ini"), HasSubstr("WinLeftX=300"));
    EXPECT_THAT(ReadWorkFile("Velquin.ini"), HasSubstr("AmpWindowX=1"));
    // Spoils the value in memory, so that the 300 found after the new start can only have come
    // from the file.
    EncoderInfoSettings.WinLeft[0] = -1;
    Start();
    Connect();
    SelectSlot(kEncoderScopeSlot);  // the window was open: it opens again where it was
    ASSERT_NE(Window(0), nullptr);
    RECT r{};
    Window(0)->GetWindowRect(&r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
}

TEST_F(AmplitudeWindowTest, WithoutAStoredPlaceTheWindowsCascade) {
    // A stored left edge of 0 counts as no place. Channel 2's window then lies one dialog frame to
    // the right of channel 1's and one caption height below it; only this distance is checked, not
    // where the cascade begins.
    for (int c = 0; c < 3; ++c) EncoderInfoSettings.WinLeft[c] = 0;
    Open(1);
    Open(2);
    RECT one{}, two{};
    Window(1)->GetWindowRect(&one);
    Window(2)->GetWindowRect(&two);
    EXPECT_EQ(two.left - one.left, GetSystemMetrics(SM_CXDLGFRAME));
    EXPECT_EQ(two.top - one.top, GetSystemMetrics(SM_CYCAPTION));
}

}  // namespace
}  // namespace operation_test
