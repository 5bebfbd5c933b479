// The worker's controller information read as the Info page shows it (polling mode
// 2), against the simulated controller: identification texts by serial number,
// hardware code and "?pci"; diagnosis values by controller type and firmware; the
// hand-input device's text; "-" everywhere after a failed exchange.
#include "velquin/support/OperationFixture.h"
#include "velquin/page/TreeSlots.h"

#include "velquin/app/PageObjects.h"
#include "velquin/setup/info/InfoPageIds.h"
#include "velquin/setup/shared/HdiType.h"
#include "win32/TestDriver.h"

#include <gmock/gmock.h>

#include <string>

namespace operation_test {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs whole rounds of the Info page's polling and compares the texts of its fields, mostly named
// here by control number. A test prepares replies, values or analogue inputs on the simulated
// controller and then calls PollAllPhases, which fires the poll timer until four phases have
// passed and the worker is idle. The clock runs by itself during that time, so that waits for a
// silent controller can end. Since a phase can slip, the tests of type and diagnosis repeat the
// round up to three times before they compare.
class InfoReadTest : public OperationFixture {
protected:
    void SetUp() override {
        OperationFixture::SetUp();
        Connect();
        SelectSlot(kInfoSlot);
        ASSERT_EQ(ControllerState.PollingMode, 2);
    }
    // All four phases of the Info page's polling, with the link's time-outs passing.
    // A tick that finds the worker busy posts nothing, and time running on its own can
    // fire an extra one, so this counts phases rather than ticks.
    void PollAllPhases() {
        Clock.SetAutoAdvance(true);
        const int first = ControllerState.PollPhase.load();
        // The phase counter is compared with its value at the start, so it may begin anywhere; 16
        // ticks bound the loop if the phases do not move on.
        for (int tick = 0; tick < 16 && ControllerState.PollPhase.load() - first < 4; ++tick) RunPollTimer(1);
        CFenloThread* worker = WorkerThread.load();
        // The last phase's command may still be running when the loop ends, so the worker must
        // finish before the fields are read.
        ASSERT_TRUE(win32test::PumpUntil([&] { return worker->PendingCommands() == 0 && worker->Idle; }));
        Clock.SetAutoAdvance(false);
        ASSERT_GE(ControllerState.PollPhase.load() - first, 4);
    }
    std::string Field(int id) const { return win32test::Text(PageControl(InfoPage, id)); }
    bool Sent(const std::string& line) const {
        for (const std::string& l : controller->CommandLog())
            if (l == line) return true;
        return false;
    }
};

TEST_F(InfoReadTest, TheTypeTextFollowsSerialNumberPciAndHardwareCode) {
    struct Case {
        const char* name;
        const char* serial;
        const char* pci;
        const char* det;
        const char* typeStart;
        const char* typeEnd;
    };
    // The fifth character of a nine-character serial number is the digit that counts: 1 in
    // 261210042, 3 in 261230042. With eight or ten characters the same digit 1 gives plain
    // Desktop. DET is decimal here: 65 is 0x41, four axes, and 524321 is 0x80021, two axes with
    // the ETS bit.
    const Case cases[] = {
        {"nine characters, digit 1, pci 0", "261210042", "0", "65", "Desktop Express, 4 axes,", "[A 2.50A]"},
        {"nine characters, digit 1, pci 1", "261210042", "1", "65", "PCI Express, 4 axes,", "[A 2.50A]"},
        {"nine characters, digit 3, pci 1", "261230042", "1", "65", "PCI, 4 axes,", "[A 2.50A]"},
        {"nine characters, digit 9", "261290042", "0", "65", "FENLO, 4 axes,", "[A 2.50A]"},
        {"eight characters", "26121004", "0", "65", "Desktop, 4 axes,", "[A 2.50A]"},
        {"ten characters", "2612100421", "0", "65", "Desktop, 4 axes,", "[A 2.50A]"},
        {"no pci answer", "261210042", "", "65", "Unknown Controller, 4 axes,", "[A 2.50A]"},
        {"DET 0x80021", "261210042", "0", "524321", "Desktop Express, 2 axes,", "[A 2.50A] ETS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->OverrideReply("?readsn", c.serial);
        controller->OverrideReply("?pci", c.pci);
        controller->OverrideReply("?det", c.det);
        // Time runs on its own while the phases poll, so the type's phase can fall
        // into the next round.
        const auto shown = [&] { return Field(1010) == c.serial && Field(1005).rfind(c.typeStart, 0) == 0; };
        PollAllPhases();
        // Both parts of the condition are needed: the first two cases share a serial number, and
        // the eight and ten character cases share a type text, so one alone could match what the
        // previous case left.
        for (int round = 0; round < 3 && !shown(); ++round) PollAllPhases();
        EXPECT_EQ(Field(1010), c.serial);
        EXPECT_THAT(Field(1005), StartsWith(c.typeStart));
        EXPECT_THAT(Field(1005), EndsWith(c.typeEnd));
    }
    // These fields still belong to the last case, whose DET reply is 524321.
    EXPECT_EQ(Field(1004), "DET=0x80021");
    EXPECT_THAT(Field(1012), StartsWith("1Vpp, [ID_DAC: "));
    EXPECT_THAT(Field(1003), StartsWith("FENLO-PCIE, Version 1.6"));
}

TEST_F(InfoReadTest, TheDiagnosisValuesFollowTypeAndFirmware) {
    struct Case {
        const char* name;
        const char* model;
        double firmware;
        const char* channelQuery;  // a query the read must send
        const char* digital;
        const char* amplifier;
        const char* motor;
        // The degree sign and the C are separate literals in the table, because \xB0C would be
        // read as one escape.
        const char* temperature;
        const char* io;
    };
    // The analogue inputs set below are the same for every case, so differences between the
    // expected texts come from type and firmware. Firmware 1.458 and 1.459 give equal texts; there
    // the query sent, c15 or v16, tells the two readings apart.
    const Case cases[] = {
        {"0x100 below 1.459", "FENLO-PCIE", 1.458, "?anain c15", "5.00 V", "15.64 V", "57.87 V",
         "35 \xB0"
         "C",
         "5.00 V"},
        {"0x100 from 1.459", "FENLO-PCIE", 1.459, "?anain v16", "5.00 V", "15.64 V", "57.87 V",
         "35 \xB0"
         "C",
         "5.00 V"},
        {"0x10000 with the newer motor scale", "FENLO-I", 1.6, "?anain v13", "5.00 V", "35.45 V", "35.45 V",
         "35 \xB0"
         "C",
         "10.00 V"},
        {"0x1000 with the older motor scale", "FENLO-C", 1.6, "?anain v12", "5.00 V", "57.87 V", "57.87 V",
         "35 \xB0"
         "C",
         "10.00 V"},
        {"others from the reference", "FENLO-PCI", 1.3, "?anain c14", "5.00 V", "15.64 V", "57.87 V",
         "58 \xB0"
         "C",
         "5.00 V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReconnectTo(OfModel(c.model, c.firmware));
        SelectSlot(kInfoSlot);
        controller->SetAnalogInput(10, "1024");
        controller->SetAnalogInput(12, "1000");
        controller->SetAnalogInput(13, "1024");
        // As above: the diagnosis phase can fall into the next round.
        PollAllPhases();
        for (int round = 0; round < 3 && !Sent(c.channelQuery); ++round) PollAllPhases();
        EXPECT_TRUE(Sent(c.channelQuery));
        EXPECT_EQ(Field(1009), c.digital);
        EXPECT_EQ(Field(1008), c.amplifier);
        EXPECT_EQ(Field(1007), c.motor);
        EXPECT_EQ(Field(1013), c.temperature);
        EXPECT_EQ(Field(1015), c.io);
        EXPECT_EQ(Field(1006), "ON, [X Ena] [Y Ena] [Z Ena] [A Ena]");
    }
}

TEST_F(InfoReadTest, TheHdiTextNamesOnlyTheDevicesOfTheTable) {
    struct Case {
        const char* name;
        const char* hdi;
        const char* wheel;
        const char* text;
    };
    // The device number is padded to two places and the percentage to three, so 3 and 80 give
    // "[ID: 3  80%]". A number outside the table has no name, which leaves the blank in front of
    // the bracket.
    const Case cases[] = {
        {"device 3", "3 100", "0", "Kolmdrive [ID: 3 100%]"},
        {"device 3 with the wheel", "3 80", "1", "Kolmdrive, Multi-Function Wheel [ID: 3  80%]"},
        {"device 18", "18 100", "0", " [ID:18 100%]"},
        {"a negative device", "-1 100", "0", " [ID:-1 100%]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->SetValue("hdi", c.hdi);
        controller->SetValue("zwheel", c.wheel);
        PollAllPhases();
        EXPECT_EQ(Field(1011), c.text);
    }
}

TEST_F(InfoReadTest, AFailedExchangeShowsADashInEveryField) {
    PollAllPhases();
    ASSERT_NE(Field(1010), "-");
    controller->SetSilent(true);
    PollAllPhases();
    for (int id : kInfoControllerFieldIds) EXPECT_EQ(Field(id), "-") << id;
    controller->SetSilent(false);
    PollAllPhases();
    EXPECT_NE(Field(1010), "-") << "the next poll reads again";
}

// The pairs fit (level + 32) / 64 in whole numbers: 31 gives 63 / 64 = 0, 32 gives 1, 991 gives
// 15, and 992 and 1023 give 16.
TEST(HdiLevel, QuantisesInStepsOf64) {
    const std::pair<int, int> cases[] = {{0, 0}, {31, 0}, {32, 1}, {95, 1}, {96, 2}, {991, 15}, {992, 16}, {1023, 16}};
    for (const auto& [level, device] : cases) EXPECT_EQ(QuantiseHdiLevel(level), device) << level;
}

}  // namespace
}  // namespace operation_test
