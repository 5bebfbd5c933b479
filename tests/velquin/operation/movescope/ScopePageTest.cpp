// The Scope page driven as a user does: the distance label, Go with an empty value
// axis with and without AUTO, and a velocity run of a 20 mm move whose plot rises to
// the top in the middle of the plot.
#include "velquin/support/OperationFixture.h"

#include "TestImages.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "velquin/app/PageObjects.h"
#include "velquin/operation/movescope/MoveScopePage.h"
#include "velquin/operation/movescope/MoveScopePageIds.h"
#include "velquin/settings/PageSettings.h"
#include "win32/Canvas.h"
#include "win32/ControlDriver.h"
#include "win32/TestDriver.h"

#include <algorithm>
#include <string>

namespace operation_test {
namespace {

// Drives the shown Scope page through its own controls and judges it by control text, the
// settings, the stored samples, the drawn picture and the commands the controller received. SetUp
// connects, shows the page and only then empties the command log, so Asked sees what the test
// itself caused. RunMeasurement ticks Go and returns once the worker has gone quiet and the page
// has handled its messages. The tests set every input they depend on before Go, and read labels
// and samples after it.
class ScopePageTest : public OperationFixture {
protected:
    void SetUp() override {
        OperationFixture::SetUp();
        ConnectAndShowScope();
        ASSERT_EQ(ShownPage(), &MoveScopePage);
        // Without this, commands sent while connecting and showing the page would count in Asked.
        controller->ClearCommandLog();
    }
    HWND Control(int id) const { return PageControl(MoveScopePage, id); }
    std::string Text(int id) const { return win32test::Text(Control(id)); }
    bool Checked(int id) const { return IsDlgButtonChecked(MoveScopePage.m_hWnd, id) == BST_CHECKED; }
    // True if a logged command starts with prefix: rfind with position 0 can match only at index
    // 0. "?isvel" thus finds the query for whichever axis. The local log keeps begin and end on
    // the same vector.
    bool Asked(const std::string& prefix) const {
        const std::vector<std::string> log = controller->CommandLog();
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    // Clicks Go and lets the measurement run to its end; the worker's waits between
    // samples let the time pass.
    void RunMeasurement() {
        win32test::Click(Control(IDC_SCOPE_GO));
        CFenloThread* worker = WorkerThread.load();
        // Both conditions are needed: the queue is already empty while the last command taken from
        // it is still being worked on.
        ASSERT_TRUE(win32test::PumpUntil([&] { return worker->PendingCommands() == 0 && worker->Idle; }));
        // Handles what is still queued for the page, so that the checks after a run see its final
        // state.
        win32test::Pump();
    }
};

TEST_F(ScopePageTest, TheValueLabelFollowsTheMode) {
    win32test::Click(Control(IDC_SCOPE_DISTANCE));
    EXPECT_EQ(Text(IDC_SCOPE_VALUE_LABEL), "Move Distance [mm]");
    EXPECT_TRUE(IsWindowEnabled(Control(IDC_SCOPE_RETURN)));
    win32test::Click(Control(IDC_SCOPE_TIME_MODE));
    EXPECT_EQ(Text(IDC_SCOPE_VALUE_LABEL), "Measuring Time [sec]");
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_SCOPE_RETURN)));
    // Time mode was clicked last, and the setting follows the click at once, without a Go.
    EXPECT_EQ(ScopeSettings.Measure, 0);
}

TEST_F(ScopePageTest, AnEmptyValueAxisStopsGoWithoutAutoAndIsWidenedWithIt) {
    // Upper and lower limit both 0 leave the value axis without any height.
    win32test::TypeText(Control(IDC_SCOPE_YMAX), "0");
    win32test::TypeText(Control(IDC_SCOPE_YMIN), "0");
    win32test::Click(Control(IDC_SCOPE_TIME_MODE));
    win32test::TypeText(Control(IDC_SCOPE_VALUE), "0");
    // A click toggles the box, so it is clicked only when ticked; an unconditional click could
    // switch AUTO on.
    if (Checked(IDC_SCOPE_AUTO)) win32test::Click(Control(IDC_SCOPE_AUTO));
    win32test::Click(Control(IDC_SCOPE_GO));
    EXPECT_FALSE(Checked(IDC_SCOPE_GO)) << "nothing is measured";
    win32test::Pump();
    EXPECT_FALSE(Asked("?isvel"));

    // AUTO is known to be off here, so this one click switches it on.
    win32test::Click(Control(IDC_SCOPE_AUTO));
    RunMeasurement();
    // With a measuring time of 0 the run ends at its first sample and stores none, so there are no
    // results to scale by. The empty axis 0 to 0 becomes -1 to 1, shown with three decimals.
    EXPECT_EQ(Text(IDC_SCOPE_YMAX), "1.000");
    EXPECT_EQ(Text(IDC_SCOPE_YMIN), "-1.000");
    EXPECT_TRUE(Asked("?encamp x"));
    EXPECT_FALSE(Checked(IDC_SCOPE_GO));
    EXPECT_TRUE(IsWindowEnabled(Control(IDC_SCOPE_GO)));
}

TEST_F(ScopePageTest, AVelocityRunOfA20mmMoveRisesToTheTopInTheMiddle) {
    // Item 0 is the x axis; item 1 of the signal box is the velocity.
    win32test::PickComboItem(Control(IDC_SCOPE_AXIS), 0);
    win32test::PickComboItem(Control(IDC_SCOPE_SIGNAL), 1);
    win32test::Click(Control(IDC_SCOPE_DISTANCE));
    win32test::TypeText(Control(IDC_SCOPE_VALUE), "20");
    if (!Checked(IDC_SCOPE_AUTO)) win32test::Click(Control(IDC_SCOPE_AUTO));
    RunMeasurement();
    // A distance of 20 is sampled with a period of 1 ms, so a whole move leaves far more than 100
    // samples. The assertion ends the test here because the pixel checks below mean nothing
    // without a curve.
    ASSERT_GT(MoveScopePage.Samples.SampleCount(), 100);
    EXPECT_EQ(Text(IDC_SCOPE_POINTS), std::to_string(MoveScopePage.Samples.SampleCount()));
    EXPECT_GT(ScopeSettings.YMax, 0.0) << "AUTO took the axis from the results";
    EXPECT_GT(MoveScopePage.TimeGridStep, 0.0);

    const win32::Canvas canvas = present::RenderWindow(MoveScopePage.m_hWnd);
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("scope_velocity.png")));
    RECT plot{}, page{};
    GetWindowRect(Control(IDC_SCOPE_PLOT), &plot);
    GetWindowRect(MoveScopePage.m_hWnd, &page);
    // GetWindowRect gives screen coordinates, while the canvas starts at the page's own corner.
    // With the page at left 100 and the plot at left 130, the plot begins at canvas column 30.
    OffsetRect(&plot, -page.left, -page.top);
    const int width = plot.right - plot.left;
    const int height = plot.bottom - plot.top;
    const COLORREF navy = RGB(0, 0, 128);
    // The middle fifth of the width and the top tenth of the height: in a plot of 400 by 200 these
    // are columns 160 to 240 and rows 0 to 20.
    const RECT middleTop{plot.left + width * 2 / 5, plot.top, plot.left + width * 3 / 5, plot.top + height / 10};
    const RECT startBottom{plot.left, plot.bottom - height / 10, plot.left + width / 20, plot.bottom};
    // The band just above the bottom tenth, under the middle of the curve. A curve that is at full
    // speed there leaves it empty; one that stayed low would cross it.
    const RECT middleBottom{plot.left + width * 2 / 5, plot.bottom - height / 5, plot.left + width * 3 / 5,
                            plot.bottom - height / 10};
    // More than 20 pixels ask for a stretch of curve near the top, not a stray dot.
    EXPECT_GT(win32::CountPixels(canvas, middleTop, navy), 20) << "full speed in the middle";
    EXPECT_GT(win32::CountPixels(canvas, startBottom, navy), 0) << "at rest at the start";
    EXPECT_EQ(win32::CountPixels(canvas, middleBottom, navy), 0);
}

}  // namespace
}  // namespace operation_test
