#pragma once
// Which COM ports this machine has, and which simulated Fenlo controller sits on
// each. One setting serves the program's port probe and the controller library.
//
// The setting is read once, from the first of:
//   1. the environment variable FENLO_PORTS,
//   2. the file "fenlo-ports.txt" in the working directory,
//   3. the default "COM1=FENLO-PCIE,1.6,4" (one four-axis controller on COM1).
// Its text lists ports separated by ';' or line ends; '#' starts a comment to the
// end of its line:
//   COM1=FENLO-PCIE,1.6,4; COM3; COM4=FENLO-MINI-RQ,1.55,2
// "COMn" alone is a port with nothing attached; after '=' come the model word of
// the controller's identification (empty: an old controller without one), its
// firmware version and its axis count (both optional), then the ETS slots that
// hold a stage memory, as digits 0-3 ("COM1=FENLO-PCIE,1.6,4,02": slots 0 and 2),
// then, in any order, the devices attached: "slideloader" for a Trayvance slide
// loader, "multiio" for a multi-I/O card ("COM1=FENLO-PCIE,1.6,4,0,slideloader,multiio"),
// and the faults "hang-after=<n>": the controller's library calls after the first n
// never return (a driver stuck for good; "hang-after=0": the first call hangs), and
// "stop-error=<n>": a stop that cuts a calibration or range run short leaves the
// controller's error n, as firmware does that reports the run it lost.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win32 {

struct SimulatedControllerSpec {
    std::string model = "FENLO-PCIE";  // the model word "?version" names; "" = old controller
    double firmware = 1.6;
    int axis_count = 4;       // 1 to 4
    std::string ets_slots{};  // digits 0-3: the slots with a stage memory
    bool slide_loader = false;
    bool multi_io_card = false;
    int hang_after_calls = -1;  // library calls served before every later one hangs; -1: none hangs
    int stop_error = 0;         // the error a stop that cuts a run short leaves; 0: none
};

struct SerialPortSpec {
    int number = 1;                                     // COM1 = 1
    std::optional<SimulatedControllerSpec> controller;  // none: nothing attached
};

// The ports now in force (the setting, or what a test set).
std::vector<SerialPortSpec> SerialPorts();

// Replaces the ports for this process (tests).
void SetSerialPorts(std::vector<SerialPortSpec> ports);

// Goes back to the user's setting (re-read from the environment or the file).
void ResetSerialPorts();

// Parses the setting's text; malformed entries are skipped, each named in one line
// on standard error.
std::vector<SerialPortSpec> ParseSerialPortSetting(std::string_view text);

// The port number of "COM3" or "\\.\COM12" (case-insensitive); 0 for other names.
int SerialPortNumber(std::string_view name);

// Whether the port of that name exists (what opening "COMn" would find).
bool SerialPortExists(std::string_view name);

// The names "COMn" of all ports, in ascending order.
std::vector<std::string> ListSerialPorts();

std::optional<SerialPortSpec> FindSerialPort(int number);

// The folder of the user's setting (the working directory when it was read): the
// ports there are the machine's, shared by its programs. Empty while ports set by
// SetSerialPorts are in force, which are this process's own.
std::string SerialPortsFolder();

// An open port: on Windows a port opens for one program at a time. The machine's
// ports are held through a lock file per port in SerialPortsFolder(), released with
// the last hold or when the process ends, however it ends; the holds of one process
// share the port.
class SerialPortHold {
public:
    // Nothing when another process holds the port.
    static std::optional<SerialPortHold> Take(int number);

    SerialPortHold(SerialPortHold&& other) noexcept;
    SerialPortHold& operator=(SerialPortHold&& other) noexcept;
    SerialPortHold(const SerialPortHold&) = delete;
    SerialPortHold& operator=(const SerialPortHold&) = delete;
    ~SerialPortHold();

private:
    SerialPortHold() = default;  // a port of this process's own: nothing to lock
    explicit SerialPortHold(std::string path) : m_path(std::move(path)) {}
    void Release();

    std::string m_path;  // the lock file; empty: holds nothing
};

}  // namespace win32
