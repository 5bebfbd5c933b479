// The main window's status display apart from the polls' marks: the encoder box,
// the busy window and the handlers of the worker's reports.
#include "PollingFixture.h"

#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/ProgramSettings.h"

#include <string>

namespace worker_test {
namespace {

using StatusDisplay = PollingFixture;

// X at 3.0 mm with its encoder 0.0125 mm ahead, shown in mm without the encoder.
class PositionField : public PollingFixture {
protected:
    void SetUp() override {
        PollingFixture::SetUp();
        AxisSettingsTable[0].Dimension = 2;
        ProgramSettings.ShowEncPos = 0;
        Connect();
        controller->SetPosition(0, 3.0);
        controller->SetEncoderOffset(0, 0.0125);
        Tick();
        ASSERT_EQ(Text(kPositionIds[0]), "3.0000");
    }

    // A settings file dropped on the main window in the middle of several poll
    // rounds, so that the reader writes what the running poll reads; then one round.
    void DropWhilePolling(const std::string& name, const std::string& text) {
        WriteWorkFile(name, text);
        const std::string path = (WorkDir() / name).string();
        for (int round = 0; round < 8; ++round) {
            win32test::Advance(200);
            win32test::DropFiles(MainWindow(), {path});
            Settle();
        }
        Tick();
    }
};

TEST_F(PositionField, TheEncoderBoxChoosesEncoderPositions) {
    ASSERT_TRUE(IsWindowVisible(Control(IDC_ENCODER)));
    win32test::Click(Control(IDC_ENCODER));
    EXPECT_EQ(ProgramSettings.ShowEncPos, 1);
    Tick();
    EXPECT_EQ(Text(kPositionIds[0]), "3.0125");

    win32test::Click(Control(IDC_ENCODER));
    EXPECT_EQ(ProgramSettings.ShowEncPos, 0);
    Tick();
    EXPECT_EQ(Text(kPositionIds[0]), "3.0000");
}

TEST_F(StatusDisplay, TheBusyWindowShowsItsMessageCentredOnTheMainWindow) {
    CDialog* busy = BusyWindow.load();
    ASSERT_NE(busy, nullptr);
    Main().ShowBusyWindow("Reading settings...");
    EXPECT_TRUE(busy->IsWindowVisible());
    EXPECT_EQ(win32test::Text(win32test::Control(busy->m_hWnd, IDC_BUSY_TEXT)), "Reading settings...");
    RECT main{};
    RECT box{};
    GetWindowRect(MainWindow(), &main);
    GetWindowRect(busy->m_hWnd, &box);
    EXPECT_NEAR((main.left + main.right) / 2, (box.left + box.right) / 2, 1);
    EXPECT_NEAR((main.top + main.bottom) / 2, (box.top + box.bottom) / 2, 1);
}

TEST_F(StatusDisplay, ReportsSetEveryMarkBarAndMarker) {
    // X active in closed loop, Y reported 0, Z -1, A active; amplifiers on. Limits:
    // X both with the correction flag, Y second only, Z second with the flag.
    const WPARAM axisState = 0x40 | 0x1 | 0x100 | 0x20000 | 0x400000 | 0x8;
    const LPARAM limits = 0x7 | 0x20 | 0x600;
    SendMessage(MainWindow(), UM_AXIS_STATE, axisState, limits);
    const int marks[4] = {308, 310, 246, 245};
    const int bars[4] = {331, 302, 302, 300};
    for (int axis = 0; axis < 4; ++axis) {
        EXPECT_EQ(Image(kAxisStateIds[axis]), marks[axis]) << "axis " << axis;
        EXPECT_EQ(Image(kLimitBarIds[axis]), bars[axis]) << "axis " << axis;
    }

    SendMessage(MainWindow(), UM_ENCODER_STATE, 0x101 | 0x20 | 0x240 | 0x8, 0);
    const int markers[4] = {334, 333, 305, 306};
    for (int axis = 0; axis < 4; ++axis) EXPECT_EQ(Image(kEncoderMarkerIds[axis]), markers[axis]) << "axis " << axis;
}

TEST_F(PositionField, ShowsTheEncoderChoiceOfAFileDroppedWhilePolling) {
    // A counted section makes it a file that loads; one without is not taken.
    DropWhilePolling("encoder.ini", "[Common]\r\nShowEncPos=1\r\n[DLG\\1]\r\n");
    EXPECT_EQ(ProgramSettings.ShowEncPos, 1);
    EXPECT_EQ(Text(kPositionIds[0]), "3.0125");
}

TEST_F(PositionField, ShowsTheUnitsOfAFileDroppedWhilePolling) {
    DropWhilePolling("units.ini", "[Fenlo\\X]\r\nDimension=3\r\n");
    EXPECT_EQ(AxisSettingsTable[0].Dimension, 3);
    EXPECT_EQ(Text(kPositionIds[0]), "3.00");
}

}  // namespace
}  // namespace worker_test
