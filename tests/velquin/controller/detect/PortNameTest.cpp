// Port names for the library and the port list, and the probe of COM1 to COM16.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velquin/controller/PortName.h"
#include "velquin/controller/SerialPortProbe.h"
#include "win32/SerialPorts.h"

namespace {

// Windows opens only COM1 to COM9 by bare name, so the device prefix must start exactly at 10.
TEST(PortName, DevicePathFromPortTenOn) {
    EXPECT_EQ("COM1", PortName(1));
    EXPECT_EQ("COM9", PortName(9));
    EXPECT_EQ("\\\\.\\COM10", PortName(10));
    EXPECT_EQ("\\\\.\\COM16", PortName(16));
}

TEST(ComPortNumber, OneOrTwoDigitsAfterCom) {
    struct Case {
        const char* text;
        int number;
    };
    // COM may stand anywhere in the text but must be upper case with a digit right after it; at
    // most two digits count, so COM123 gives 12, and 0 means no port.
    const Case cases[] = {
        {"COM1", 1},  {"COM9", 9}, {"COM10", 10}, {"COM16", 16}, {"COM123", 12}, {"COM05", 5},
        {"xCOM3", 3}, {"COM0", 0}, {"COM", 0},    {"COMx1", 0},  {"", 0},        {"com3", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.number, ComPortNumber(c.text)) << c.text;
}

TEST(ProbeSerialPorts, ListsThePortsThatExistUpToCom16) {
    // Given out of order to show that the result is ascending; COM17 exists but lies past the
    // probed range.
    win32::SetSerialPorts(win32::ParseSerialPortSetting("COM3; COM1=FENLO-PCIE; COM10; COM16; COM17"));
    EXPECT_EQ((std::vector<std::string>{"COM1", "COM3", "COM10", "COM16"}), ProbeSerialPorts());
    win32::SetSerialPorts({});
    EXPECT_TRUE(ProbeSerialPorts().empty());
    win32::ResetSerialPorts();
}

}  // namespace
