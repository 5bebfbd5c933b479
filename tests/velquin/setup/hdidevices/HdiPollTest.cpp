// The worker's HDI poll against the simulated controller: converter channels into the
// page's fields, the device reported when it changes, wheel channels every poll and
// every fourth, the key level, keys and velocities; a bad channel reply restarts the
// device detection.
#include "velquin/support/OperationFixture.h"
#include "velquin/page/TreeSlots.h"

#include "velquin/app/PageObjects.h"
#include "velquin/setup/hdidevices/HdiDevicesPage.h"
#include "velquin/setup/hdidevices/HdiDevicesPageIds.h"
#include "win32/TestDriver.h"
#include "velquin/setup/hdidevices/HdiPoll.h"

#include <algorithm>
#include <string>
#include <vector>

namespace operation_test {
namespace {

// Drives the worker one poll at a time and checks both the messages it posts to the page and the
// texts the page then shows. The fixture puts RecordingProc in front of the page's own window
// procedure, so a message lands in g_posted and still reaches the page. Poll sends the command,
// waits for the worker and pumps the messages, after which Count, First and Field can look at the
// outcome. The log and the saved procedure are globals, since a window procedure has no access to
// the fixture.
struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Posted> g_posted;
WNDPROC g_pageProc = nullptr;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The range test relies on the HDI message ids lying between UM_HDI_KEYS and UM_HDI_KEY_LEVEL;
    // an id outside would pass through unrecorded.
    if (msg >= UM_HDI_KEYS && msg <= UM_HDI_KEY_LEVEL) g_posted.push_back({msg, wParam, lParam});
    return CallWindowProc(g_pageProc, hwnd, msg, wParam, lParam);
}

class HdiPollTest : public OperationFixture {
protected:
    void SetUp() override {
        OperationFixture::SetUp();
        Connect();
        SelectSlot(kHdiDevicesSlot);
        g_posted.clear();
        // Hooked after the slot is selected and the log cleared, so messages handled during the
        // set-up are not counted.
        g_pageProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(HdiDevicesPage.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
    }
    void TearDown() override {
        SetWindowLongPtr(HdiDevicesPage.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pageProc));
        OperationFixture::TearDown();
    }
    void Poll(int times = 1) {
        CFenloThread* worker = WorkerThread.load();
        for (int i = 0; i < times; ++i) {
            worker->PostCommand(TM_POLL_HDI);
            // Both conditions are needed: an empty queue alone could mean that the last command is
            // still running.
            ASSERT_TRUE(win32test::PumpUntil([&] { return worker->PendingCommands() == 0 && worker->Idle; }));
            // The worker's posts wait in this thread's queue until this pump delivers them to the
            // page.
            win32test::Pump();
        }
    }
    int Count(UINT message) const {
        return static_cast<int>(
            std::count_if(g_posted.begin(), g_posted.end(), [&](const Posted& p) { return p.message == message; }));
    }
    // The first of the message's posts (there must be one).
    static Posted First(UINT message) {
        return *std::find_if(g_posted.begin(), g_posted.end(), [&](const Posted& p) { return p.message == message; });
    }
    std::string Field(int id) const { return win32test::Text(PageControl(HdiDevicesPage, id)); }
};

TEST_F(HdiPollTest, WheelChannelsComeEveryPollTheOthersEveryFourth) {
    controller->SetValue("hdi", "1 100");
    Poll(8);
    EXPECT_EQ(Count(UM_HDI_CHANNEL32), 8);
    EXPECT_EQ(Count(UM_HDI_CHANNEL33), 8);
    // Eight polls hold two rounds of four, so 8 / 4 = 2.
    EXPECT_EQ(Count(UM_HDI_CHANNEL34), 2);
    EXPECT_EQ(Count(UM_HDI_CHANNEL37), 2);
    ASSERT_EQ(Count(UM_HDI_DEVICE), 1) << "reported once: the page shows it since";
    const Posted device =
        *std::find_if(g_posted.begin(), g_posted.end(), [](const Posted& p) { return p.message == UM_HDI_DEVICE; });
    EXPECT_EQ(device.wParam, 1u);
    EXPECT_EQ(device.lParam, 1) << "a device with wheels";
    EXPECT_EQ(HdiDevicesPage.ShownDevice, 1);
    EXPECT_EQ(Field(kHdiChannelValueIds[9]), "300");
    EXPECT_EQ(Field(IDC_HDI_DEVICE_TEXT), "Coaxial Drive [ID: 1 100%]");
    EXPECT_EQ(Field(kHdiVelocityIds[0]), "0.000");
}

TEST_F(HdiPollTest, AChannelReplyOfTwoNumbersRestartsTheDeviceDetection) {
    controller->SetValue("hdi", "2 100");
    Poll(2);
    ASSERT_EQ(Count(UM_HDI_DEVICE), 1);
    controller->SetAnalogInput(3, "512 513");
    Poll();
    EXPECT_EQ(Field(kHdiVelocityIds[0]), "0.000") << "from the first poll; this one ended early";
    controller->SetAnalogInput(3, std::nullopt);
    Poll();
    // The log is not cleared between the polls, so the first report counts too: 1 + 1 = 2.
    EXPECT_EQ(Count(UM_HDI_DEVICE), 2) << "the device is read and reported again";
}

TEST_F(HdiPollTest, TheKeyLevelOfDevice3IsScaledByTheReferenceUnlessBothFlagsAreSet) {
    struct Case {
        const char* name;
        fenlo::sim::ControllerConfig controller;
        const char* reference;
        int level;
    };
    // The level without scaling is 800; a reference of 512 doubles it to 1600.
    const Case cases[] = {
        {"no reference on this type", OfModel("FENLO-PCIE"), "512", 800},
        {"scaled by the reference", OfModel("FENLO-I"), "512", 1600},
        {"a reference of 0 leaves it", OfModel("FENLO-I"), "0", 800},
        {"both flags leave it", OfModel("FENLO-MINI", 1.6, "RQJ"), "512", 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReconnectTo(c.controller);
        SelectSlot(kHdiDevicesSlot);
        controller->SetValue("hdi", "3 100");
        controller->SetAnalogInput(11, c.reference);
        // Drops what earlier cases and the reconnect may have posted, so the count of 1 belongs to
        // this poll.
        g_posted.clear();
        Poll();
        ASSERT_EQ(Count(UM_HDI_KEY_LEVEL), 1);
        EXPECT_EQ(First(UM_HDI_KEY_LEVEL).wParam, static_cast<WPARAM>(c.level));
    }
}

TEST_F(HdiPollTest, PressedKeysArePostedAsBits) {
    controller->SetKey(1, true, 0);
    controller->SetKey(3, true, 0);
    Poll();
    ASSERT_EQ(Count(UM_HDI_KEYS), 1);
    // Key 1 sets bit 0 and key 3 sets bit 8: 0x001 + 0x100 = 0x101.
    EXPECT_EQ(First(UM_HDI_KEYS).wParam, 0x101u);
}

}  // namespace
}  // namespace operation_test
