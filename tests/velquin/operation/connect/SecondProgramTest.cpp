// Windows opens a serial port for one program at a time: a second Velquin started on
// the same machine while this one is connected to COM1 gets the connect failure, and
// connects once this one has let the port go.

#include "ConnectTestFixture.h"

#include <string>

#include "CommandOutput.h"
#include "velquin/controller/ControllerState.h"

namespace connect_test {
namespace {

class SecondProgram : public ConnectTest {
protected:
    // The ports of the working folder's file, the machine's, as a user's start reads
    // them; both programs connect at their start.
    void Prepare() override {
        WriteWorkFile("fenlo-ports.txt", "COM1=FENLO-PCIE,1.6,4\n");
        WriteWorkFile("Velquin.ini", "[Connect]\r\nComName=COM1\r\nAutoConnect=1\r\n");
        win32::ResetSerialPorts();
    }

    // The status line of another Velquin started in the working folder without a
    // display, which prints its window tree and ends.
    std::string OtherProgramsConnectLine() const {
        const std::string command = "cd '" + WorkDir().string() +
                                    "' && env -u DISPLAY -u FENLO_PORTS FENLO_WIN32_ROOT='" +
                                    (WorkDir() / "machine").string() + "' '" VELQUIN_PROGRAM "' 2>/dev/null";
        const std::string tree = fenlo_test::CommandOutput(command);
        const std::size_t line = tree.find("Static #1062 ");
        return line == std::string::npos ? tree.substr(0, 1000) : tree.substr(line, tree.find('\n', line) - line);
    }
};

TEST_F(SecondProgram, GetsTheConnectFailureWhileThisOneHoldsThePort) {
    ASSERT_EQ(ControllerState.Connected, 1);
    EXPECT_NE(OtherProgramsConnectLine().find("\"Not connected.\""), std::string::npos);

    DisconnectOnConnectPage();
    EXPECT_NE(OtherProgramsConnectLine().find("\"COM1: 57600 Baud\""), std::string::npos);
}

}  // namespace
}  // namespace connect_test
