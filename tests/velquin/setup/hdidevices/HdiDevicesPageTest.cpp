// The HDI devices page: what it shows of the worker's reports (through the poll
// against the simulated controller, and as single messages), its timer, and the
// amplitude and key-level rules as tables.
#include "velquin/support/SentBesidesPolls.h"
#include "velquin/support/OperationFixture.h"
#include "velquin/page/TreeSlots.h"

#include "present/Renderer.h"
#include "velquin/app/PageObjects.h"
#include "velquin/setup/hdidevices/HdiDeviceValues.h"
#include "velquin/setup/hdidevices/HdiDevicesPage.h"
#include "velquin/setup/hdidevices/HdiDevicesPageIds.h"
#include "win32/Inspect.h"
#include "win32/TestDriver.h"
#include "velquin/setup/hdidevices/HdiPoll.h"

#include <string>
#include <vector>

namespace operation_test {
namespace {

constexpr COLORREF kRed = RGB(220, 96, 96);

class HdiDevicesPageTest : public OperationFixture {
protected:
    // The controller has to be connected before the page is selected, so that the page is shown
    // with a worker to poll through.
    void SetUp() override {
        OperationFixture::SetUp();
        Connect();
        SelectSlot(kHdiDevicesSlot);
    }
    HWND Field(int id) const { return PageControl(HdiDevicesPage, id); }
    std::string Text(int id) const { return win32test::Text(Field(id)); }
    // SendMessage returns after the page has handled the report, so a test can check the controls
    // right away without pumping.
    void Report(UINT message, WPARAM wParam, LPARAM lParam) {
        SendMessage(HdiDevicesPage.m_hWnd, message, wParam, lParam);
    }
    // Each round waits until the worker has no command left and is idle, then pumps so that the
    // reports it posted reach the page. Without that last step the checks could run before the
    // page has been updated.
    void Poll(int times) {
        CFenloThread* worker = WorkerThread.load();
        for (int i = 0; i < times; ++i) {
            worker->PostCommand(TM_POLL_HDI);
            ASSERT_TRUE(win32test::PumpUntil([&] { return worker->PendingCommands() == 0 && worker->Idle; }));
            win32test::Pump();
        }
    }
    // One tick of the page's timer, within its 200 ms: time moves on in small steps
    // only until the tick has posted its poll, then the worker runs it. Stepping no
    // further keeps it to one tick however the worker's exchanges and this thread
    // interleave (the exchanges move the clock too).
    void Tick() {
        const std::size_t logged = controller->CommandLog().size();
        int waited = 0;
        // The loop ends when the worker is busy or the log has grown. Both are needed: a quick
        // poll may already be finished by the time it is looked at, and then the log alone shows
        // it.
        while (WorkerIdle() && controller->CommandLog().size() == logged) {
            ASSERT_LT(waited, 200) << "no poll within the timer's period";
            win32test::Advance(10);
            waited += 10;
        }
        ASSERT_TRUE(win32test::PumpUntil([this] { return WorkerIdle(); }));
    }
    // The clock moves only while the worker runs, so an idle worker stays idle until
    // the test moves time.
    bool WorkerIdle() const {
        CFenloThread* worker = WorkerThread.load();
        return worker->PendingCommands() == 0 && worker->Idle;
    }
    bool Visible(int id) const { return IsWindowVisible(Field(id)) != FALSE; }
    // Both rectangles are in screen coordinates, so their difference gives the picture's place in
    // the rendered window. The pixel is taken 5 in from its corner, clear of the edge.
    COLORREF KeyFacePixel(int key) {
        const win32::Canvas canvas = present::RenderWindow(MainWindow());
        RECT window{};
        RECT picture{};
        GetWindowRect(MainWindow(), &window);
        GetWindowRect(Field(kHdiKeyPictureIds[key]), &picture);
        return canvas.Pixel(picture.left - window.left + 5, picture.top - window.top + 5);
    }
};

TEST_F(HdiDevicesPageTest, AFullAmplitudeFromThePollIsShownRed) {
    controller->SetValue("hdi", "1 100");
    controller->SetAnalogInput(34, "12 -12");
    // The signals 300 and 400 give sqrt(300² + 400²) = 500, and the offsets of 12 leave a range of
    // 512 - 12 = 500, hence 100 %, which is shown red as too high.
    controller->SetAnalogInput(32, "300 400");
    Poll(5);  // the offsets come with every fourth poll
    EXPECT_TRUE(Visible(kHdiSignalIds[0])) << "a coaxial drive shows its wheels";
    EXPECT_FALSE(Visible(IDC_HDI_KEY_LEVEL));
    EXPECT_EQ(Text(kHdiSignalIds[0]), "300");
    EXPECT_EQ(Text(kHdiOffsetIds[1]), "-12");
    EXPECT_EQ(Text(IDC_HDI_AMP_X), "100 %");
    EXPECT_EQ(SendMessage(Field(IDC_HDI_AMP_X_BAR), PBM_GETPOS, 0, 0), 100);
    EXPECT_EQ(win32::GetProgressColors(Field(IDC_HDI_AMP_X_BAR)).bar, kRed);
}

TEST_F(HdiDevicesPageTest, TheBlocksFollowTheDeviceAndItsReportOnce) {
    Report(UM_HDI_DEVICE, 3, 1);
    EXPECT_TRUE(Visible(kHdiFactorIds[3]));
    EXPECT_TRUE(Visible(IDC_HDI_KEY_LEVEL));
    // The field is hidden behind the page's back to reveal whether a report redraws: it stays
    // hidden as long as the page takes the type for unchanged, and reappears once ApplyLanguage
    // has made it forget the type.
    ShowWindow(Field(IDC_HDI_KEY_LEVEL), SW_HIDE);
    Report(UM_HDI_DEVICE, 3, 1);
    EXPECT_FALSE(Visible(IDC_HDI_KEY_LEVEL)) << "the same type again changes nothing";
    HdiDevicesPage.ApplyLanguage();
    Report(UM_HDI_DEVICE, 3, 1);
    EXPECT_TRUE(Visible(IDC_HDI_KEY_LEVEL)) << "after ApplyLanguage the report redraws";
    Report(UM_HDI_DEVICE, 2, 0);
    EXPECT_FALSE(Visible(kHdiSignalIds[0]));
    EXPECT_FALSE(Visible(IDC_HDI_KEY_LEVEL));
}

TEST_F(HdiDevicesPageTest, ZeroSignalsKeepTheBarAndItsColour) {
    Report(UM_HDI_DEVICE, 1, 1);
    Report(UM_HDI_CHANNEL33, 0, 0);
    EXPECT_EQ(Text(IDC_HDI_AMP_Y), "0 %");
    // An amplitude of 0 leaves the bar in its default colour, although other low values such as 29
    // turn it red.
    EXPECT_EQ(win32::GetProgressColors(Field(IDC_HDI_AMP_Y_BAR)).bar, CLR_DEFAULT);
}

TEST_F(HdiDevicesPageTest, OffsetsWithoutRangeShowADashAndLeaveTheBar) {
    Report(UM_HDI_DEVICE, 1, 1);
    // A first reading of 200 puts the bar at a value of its own, so that one wrongly reset to 0
    // would be noticed below.
    Report(UM_HDI_CHANNEL32, 200, 0);
    const LRESULT before = SendMessage(Field(IDC_HDI_AMP_X_BAR), PBM_GETPOS, 0, 0);
    // An offset of 512 uses up the whole range, 512 - 512 = 0. There is nothing to divide by, so
    // the text becomes a dash and the bar stays where it was.
    Report(UM_HDI_CHANNEL34, 512, 0);
    Report(UM_HDI_CHANNEL32, 300, 0);
    EXPECT_EQ(Text(IDC_HDI_AMP_X), "-");
    EXPECT_EQ(SendMessage(Field(IDC_HDI_AMP_X_BAR), PBM_GETPOS, 0, 0), before);
}

TEST_F(HdiDevicesPageTest, KeyFacesGreenWhenPressedAndEmptyOnCompactControllers) {
    // 0x101 sets bits 0 and 8, which belong to the first and the third key; the second stays grey.
    Report(UM_HDI_KEYS, 0x101, 0);
    EXPECT_EQ(KeyFacePixel(0), RGB(64, 200, 64));
    EXPECT_EQ(KeyFacePixel(1), RGB(176, 176, 176));
    EXPECT_EQ(KeyFacePixel(2), RGB(64, 200, 64));
    ReconnectTo(OfModel("FENLO-C"));
    // The page is selected again after reconnecting, and the same report is then sent to the other
    // model.
    SelectSlot(kHdiDevicesSlot);
    Report(UM_HDI_KEYS, 0x101, 0);
    EXPECT_EQ(KeyFacePixel(1), RGB(212, 208, 200)) << "F2 shows the empty face";
    EXPECT_EQ(KeyFacePixel(3), RGB(212, 208, 200));
    EXPECT_EQ(KeyFacePixel(0), RGB(64, 200, 64));
}

TEST_F(HdiDevicesPageTest, KeyLevelTexts) {
    Report(UM_HDI_DEVICE, 3, 1);
    Report(UM_HDI_KEY_LEVEL, 800, 0);
    EXPECT_EQ(Text(IDC_HDI_KEY_LEVEL), "XY");
    Report(UM_HDI_KEY_LEVEL, 720, 0);
    EXPECT_EQ(Text(IDC_HDI_KEY_LEVEL), "");
    // The same level of 720 gives no text on the first controller and "Z" on this one, so the text
    // depends on the model as well as on the level.
    ReconnectTo(OfModel("FENLO-MINI", 1.6, "RQJ"));
    SelectSlot(kHdiDevicesSlot);
    Report(UM_HDI_DEVICE, 3, 1);
    Report(UM_HDI_KEY_LEVEL, 720, 0);
    EXPECT_EQ(Text(IDC_HDI_KEY_LEVEL), "Z");
}

TEST_F(HdiDevicesPageTest, TheTimerPollsTheDeviceAndEveryFourthTickThePositions) {
    controller->SetValue("hdi", "0 100");
    ASSERT_TRUE(win32test::PumpUntil([this] { return WorkerIdle(); }));  // what showing the page started
    controller->ClearCommandLog();
    // An ASSERT inside Tick leaves just that helper; this wrapper stops the test as well, so a
    // missed tick does not turn up later as a wrong count.
    for (int tick = 0; tick < 4; ++tick) ASSERT_NO_FATAL_FAILURE(Tick());
    int hdiPolls = 0;
    const std::vector<std::string> log = controller->CommandLog();
    for (const std::string& line : log) hdiPolls += line == "?anain c0";
    // Three of the four ticks ask for the device and the fourth asks for the positions instead, so
    // "?anain c0" appears three times.
    EXPECT_EQ(hdiPolls, 3) << ::testing::PrintToString(log);
    SelectSlot(23);  // a page that polls nothing itself
    ASSERT_TRUE(win32test::PumpUntil([this] { return WorkerIdle(); }));
    controller->ClearCommandLog();
    // One second would be five periods of the 200 ms timer, enough for a timer still running to
    // give itself away.
    win32test::Advance(1000);
    EXPECT_TRUE(SentBesidesPolls(*controller).empty()) << "hidden, the page polls nothing";
}

struct AmplitudeCase {
    const char* name;
    int s, c, offsetS, offsetC;
    int amplitude;
    COLORREF color;
};

class HdiAmplitudeTest : public ::testing::TestWithParam<AmplitudeCase> {};

// The colour is worked out from the expected amplitude, so a wrong amplitude does not cause a
// second failure here.
TEST_P(HdiAmplitudeTest, ComputedAndColoured) {
    const AmplitudeCase& a = GetParam();
    EXPECT_EQ(HdiAmplitude(a.s, a.c, a.offsetS, a.offsetC), a.amplitude);
    EXPECT_EQ(HdiAmplitudeColor(a.amplitude), a.color);
}

constexpr COLORREF kGreen = RGB(96, 220, 96);
constexpr COLORREF kYellow = RGB(220, 220, 96);

// The rows fit sqrt of the summed squares of both signals over 512 less the larger offset, cut to
// whole percent: 141.4 / (512 - 100) gives 34. They pin the colours near their limits: red at 29
// and 100, yellow at 30, 34 and 95, green from 40 to 85.
INSTANTIATE_TEST_SUITE_P(Cases, HdiAmplitudeTest,
                         ::testing::Values(AmplitudeCase{"Full", 300, 400, 12, -12, 100, kRed},
                                           AmplitudeCase{"Low", 150, 0, 0, 0, 29, kRed},
                                           AmplitudeCase{"LowYellow", 154, 0, 0, 0, 30, kYellow},
                                           AmplitudeCase{"Green", 205, 0, 0, 0, 40, kGreen},
                                           AmplitudeCase{"TopGreen", 436, 0, 0, 0, 85, kGreen},
                                           AmplitudeCase{"HighYellow", 0, 487, 0, 0, 95, kYellow},
                                           AmplitudeCase{"TruncatedTowardZero", 100, 100, -100, 50, 34, kYellow}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sign of an offset does not matter, and either one can use up the range: 512 and -600 leave
// none, while 511 leaves 1 and so still gives a value.
TEST(HdiAmplitude, NoRangeLeftGivesNone) {
    EXPECT_FALSE(HdiAmplitude(1, 1, 512, 0).has_value());
    EXPECT_FALSE(HdiAmplitude(1, 1, 0, -600).has_value());
    EXPECT_TRUE(HdiAmplitude(1, 1, 511, 0).has_value());
}

TEST(HdiKeyText, RangesByControllerType) {
    struct Case {
        unsigned level;
        int type;
        const char* text;
    };
    // Pairs one step apart pin the limits: 788 is "XY" and 787 nothing, 870 is "XY" and 871
    // nothing, 475 is "F1" and 474 nothing. "Z" appears for the types 0x4000 and 0x5000, while 720
    // gives no text for 0x100.
    const Case cases[] = {{800, 0x100, "XY"}, {800, 0x5000, "XY"}, {720, 0x100, ""},    {720, 0x5000, "Z"},
                          {788, 0x100, "XY"}, {787, 0x100, ""},    {870, 0x5000, "XY"}, {871, 0x5000, ""},
                          {652, 0x4000, "Z"}, {481, 0x100, "F1"},  {475, 0x5000, "F1"}, {474, 0x5000, ""}};
    for (const Case& c : cases) EXPECT_EQ(HdiKeyText(c.level, c.type), c.text) << c.level << " " << c.type;
}

}  // namespace
}  // namespace operation_test
