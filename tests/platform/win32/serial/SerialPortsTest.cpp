// The ports setting that the port probe and the controller library share.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "win32/SerialPorts.h"

namespace {

// Covers the text setting that describes serial ports, from reading one port name up to one
// process holding a port against another. The parser tests look only at the returned list. The
// later tests put ports in force through SetSerialPorts or a fenlo-ports.txt in the current
// folder, which is state of the whole process, so they call ResetSerialPorts before reading afresh
// or before leaving. Tests that need the default or the file skip when FENLO_PORTS is set.
TEST(SerialPorts, PortNamesInBothForms) {
    struct Case {
        const char* name;
        int number;
    };
    const Case cases[] = {
        {"COM1", 1}, {"com9", 9}, {"\\\\.\\COM10", 10}, {"\\\\.\\COM16", 16},
        {"COM", 0},  {"LPT1", 0}, {"COM1x", 0},         {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.number, win32::SerialPortNumber(c.name)) << c.name;
}

TEST(SerialPorts, SettingTextListsPortsAndTheirControllers) {
    // Of the entries, COM2 drops out for the firmware "x" and COM5 for 7 axes, while the rest
    // stay. The result is ordered by port number and not by place in the text: COM4 comes first in
    // the text and last in the list.
    const auto ports = win32::ParseSerialPortSetting(
        "# two controllers\nCOM4=FENLO-MINI-RQ,1.55,2; COM3;COM1=FENLO-PCIE ; COM2=FENLO-C,x; COM5=FENLO-I,1.5,7; "
        "COM3=,1.0");
    ASSERT_EQ(3u, ports.size());
    EXPECT_EQ(1, ports[0].number);
    ASSERT_TRUE(ports[0].controller);
    EXPECT_EQ("FENLO-PCIE", ports[0].controller->model);
    EXPECT_EQ(1.6, ports[0].controller->firmware);  // defaults for what is not given
    EXPECT_EQ(3, ports[1].number);                  // the later entry wins: an old controller
    ASSERT_TRUE(ports[1].controller);
    // An empty model before the comma still makes a controller, unlike the plain "COM3" earlier in
    // the text, which is a port without one.
    EXPECT_EQ("", ports[1].controller->model);
    EXPECT_EQ(4, ports[2].number);
    EXPECT_EQ(2, ports[2].controller->axis_count);
    // An exact comparison: the parser must round "1.55" to the same double as the compiler does.
    EXPECT_EQ(1.55, ports[2].controller->firmware);
}

TEST(SerialPorts, StageMemoriesByTheirSlotDigits) {
    // The fourth field is a text of single digits, one for each slot, so "02" is slots 0 and 2 and
    // not the number 2. COM2 is dropped for its slot 4, which makes ports[1] COM3.
    const auto ports =
        win32::ParseSerialPortSetting("COM1=FENLO-PCIE,1.6,4,02; COM2=FENLO-PCIE,1.6,4,4; COM3=FENLO-PCIE");
    ASSERT_EQ(2u, ports.size()) << "slot 4 does not exist";
    EXPECT_EQ("02", ports[0].controller->ets_slots);
    EXPECT_EQ("", ports[1].controller->ets_slots);
}

TEST(SerialPorts, ASlideLoaderAfterTheSlots) {
    // Devices are read only after the slots field, so an entry without slots must keep that
    // field's comma, as COM2 does with ",,".
    const auto ports = win32::ParseSerialPortSetting(
        "COM1=FENLO-PCIE,1.6,4,0,slideloader; COM2=FENLO-PCIE,1.6,4,,slideloader; COM3=FENLO-PCIE,1.6,4,0,loader");
    ASSERT_EQ(2u, ports.size()) << "an unknown device is a malformed entry";
    EXPECT_TRUE(ports[0].controller->slide_loader);
    EXPECT_EQ("0", ports[0].controller->ets_slots);
    EXPECT_TRUE(ports[1].controller->slide_loader);
    EXPECT_FALSE(win32::ParseSerialPortSetting("COM1=FENLO-PCIE")[0].controller->slide_loader);
}

TEST(SerialPorts, TheDevicesAfterTheSlotsInAnyOrder) {
    const auto ports = win32::ParseSerialPortSetting(
        "COM1=FENLO-PCIE,1.6,4,0,multiio; COM2=FENLO-PCIE,1.6,4,,multiio,slideloader; COM3=FENLO-PCIE,1.6,4,,io");
    ASSERT_EQ(2u, ports.size());
    EXPECT_TRUE(ports[0].controller->multi_io_card);
    EXPECT_FALSE(ports[0].controller->slide_loader);
    EXPECT_TRUE(ports[1].controller->multi_io_card);
    EXPECT_TRUE(ports[1].controller->slide_loader);
    EXPECT_FALSE(win32::ParseSerialPortSetting("COM1=FENLO-PCIE")[0].controller->multi_io_card);
}

TEST(SerialPorts, AHangAfterSomeCallsAmongTheDevices) {
    // Only COM1 and COM2 survive: the count must be there and must not be negative, and 0 is a
    // valid count.
    const auto ports = win32::ParseSerialPortSetting(
        "COM1=FENLO-PCIE,1.6,4,,hang-after=0; COM2=FENLO-PCIE,1.6,4,0,multiio,hang-after=25; "
        "COM3=FENLO-PCIE,1.6,4,,hang-after=; COM4=FENLO-PCIE,1.6,4,,hang-after=-1; COM5=FENLO-PCIE,1.6,4,,hang");
    ASSERT_EQ(2u, ports.size()) << "a hang without its count of calls is a malformed entry";
    EXPECT_EQ(0, ports[0].controller->hang_after_calls);
    EXPECT_EQ(25, ports[1].controller->hang_after_calls);
    EXPECT_TRUE(ports[1].controller->multi_io_card);
    // Without the option the value is -1, which keeps "no hang" apart from a hang after 0 calls.
    EXPECT_EQ(-1, win32::ParseSerialPortSetting("COM1=FENLO-PCIE")[0].controller->hang_after_calls);
}

TEST(SerialPorts, AnErrorAStopLeavesAmongTheDevices) {
    const auto ports = win32::ParseSerialPortSetting(
        "COM1=FENLO-PCIE,1.6,4,,stop-error=14; COM2=FENLO-PCIE,1.6,4,,hang-after=3,stop-error=73; "
        "COM3=FENLO-PCIE,1.6,4,,stop-error=; COM4=FENLO-PCIE,1.6,4,,stop-error=x");
    ASSERT_EQ(2u, ports.size()) << "an error word without its code is a malformed entry";
    EXPECT_EQ(14, ports[0].controller->stop_error);
    EXPECT_EQ(73, ports[1].controller->stop_error);
    EXPECT_EQ(3, ports[1].controller->hang_after_calls);
    EXPECT_EQ(0, win32::ParseSerialPortSetting("COM1=FENLO-PCIE")[0].controller->stop_error);
}

TEST(SerialPorts, ProbeSeesThePortsInForce) {
    // The new list replaces the ports in force and is not added to them, so COM1 is gone here
    // although the default has it.
    win32::SetSerialPorts(win32::ParseSerialPortSetting("COM12=FENLO-PCI; COM2"));
    EXPECT_TRUE(win32::SerialPortExists("\\\\.\\COM12"));
    EXPECT_TRUE(win32::SerialPortExists("COM2"));
    EXPECT_FALSE(win32::SerialPortExists("COM1"));
    // Ordered by number; ordered as text, COM12 would come before COM2.
    EXPECT_EQ((std::vector<std::string>{"COM2", "COM12"}), win32::ListSerialPorts());
    EXPECT_FALSE(win32::FindSerialPort(2)->controller);
    win32::ResetSerialPorts();
}

TEST(SerialPorts, DefaultIsOneFourAxisControllerOnCom1) {
    if (std::getenv("FENLO_PORTS")) GTEST_SKIP() << "the environment sets the ports";
    win32::ResetSerialPorts();
    const auto ports = win32::SerialPorts();
    ASSERT_EQ(1u, ports.size());
    EXPECT_EQ(1, ports[0].number);
    ASSERT_TRUE(ports[0].controller);
    EXPECT_EQ(4, ports[0].controller->axis_count);
}

TEST(SerialPorts, EachMalformedLineOfThePortsFileIsSaidOnceOnStandardError) {
    if (std::getenv("FENLO_PORTS")) GTEST_SKIP() << "the environment sets the ports";
    struct Case {
        const char* file;
        const char* said;
    };
    // The second case has ';' and '=' inside its comments, which must not start entries of their
    // own. In the last case the quoted entry has lost its comment and the space before it.
    const Case cases[] = {
        {"COM1=FENLO-PCIE\n# a comment\n\nCOM2\n", ""},
        {"# ports separated by ';': COMn=MODEL\nCOM1=FENLO-PCIE # or ';'\n", ""},
        {"COM1=FENLO-PCIE,x\nCOM2\n", "serial ports setting: skipped malformed entry \"COM1=FENLO-PCIE,x\"\n"},
        {"LPT1\nCOM2=FENLO-PCIE,1.6,9 # five axes\n",
         "serial ports setting: skipped malformed entry \"LPT1\"\n"
         "serial ports setting: skipped malformed entry \"COM2=FENLO-PCIE,1.6,9\"\n"},
    };
    const std::filesystem::path before = std::filesystem::current_path();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("ports-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    for (const Case& c : cases) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // SerialPorts reads it. Opening it again empties the file of the previous case.
        std::ofstream(folder / "fenlo-ports.txt") << c.file;
        win32::ResetSerialPorts();
        testing::internal::CaptureStderr();
        static_cast<void>(win32::SerialPorts());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.file;
    }
    win32::ResetSerialPorts();
    // Leave the folder before it is removed, or the process would be left in a current folder that
    // no longer exists.
    std::filesystem::current_path(before);
    std::filesystem::remove_all(folder);
}

// Two programs of one machine: a port that one holds does not open for the other
// until the holder lets it go or ends, even killed.
TEST(SerialPorts, APortOpensForOneProcessAtATime) {
    if (std::getenv("FENLO_PORTS")) GTEST_SKIP() << "the environment sets the ports";
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("hold-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    std::ofstream(folder / "fenlo-ports.txt") << "COM1=FENLO-PCIE\nCOM2\n";
    win32::ResetSerialPorts();

    // The child sends its one-byte answer through this pipe. The parent's read blocks until then,
    // so the port is already taken when the parent tries it, without any sleep.
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t other = fork();
    if (other == 0) {
        const auto hold = win32::SerialPortHold::Take(1);
        const char said = hold ? 'y' : 'n';
        static_cast<void>(write(held[1], &said, 1));
        pause();  // until killed
        _exit(0);
    }
    char said = 0;
    ASSERT_EQ(read(held[0], &said, 1), 1);
    EXPECT_EQ(said, 'y');
    EXPECT_FALSE(win32::SerialPortHold::Take(1));
    {
        // Both holds on COM2 end with this block; the second one is a temporary and ends with its
        // own statement.
        const auto mine = win32::SerialPortHold::Take(2);
        ASSERT_TRUE(mine);
        EXPECT_TRUE(win32::SerialPortHold::Take(2)) << "the holds of one process share its port";
    }
    // SIGKILL lets no destructor run in the child, so the hold has to go with the process itself.
    // Waiting for the child's end comes before the next Take, which could otherwise still find the
    // port held.
    kill(other, SIGKILL);
    ASSERT_EQ(waitpid(other, nullptr, 0), other);
    EXPECT_TRUE(win32::SerialPortHold::Take(1));

    // Ports a test sets are the process's own.
    win32::SetSerialPorts(win32::ParseSerialPortSetting("COM1=FENLO-PCIE"));
    EXPECT_EQ(win32::SerialPortsFolder(), "");
    close(held[0]);
    close(held[1]);
    win32::ResetSerialPorts();
    std::filesystem::current_path(before);
    std::filesystem::remove_all(folder);
}

}  // namespace
