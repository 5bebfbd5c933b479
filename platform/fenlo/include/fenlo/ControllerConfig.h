#pragma once
// What a simulated controller is: model, firmware, axes, features. The ports
// setting gives model, firmware and axis count; the rest follows from the model
// unless a test sets it.

#include <string>
#include <string_view>
#include <vector>

#include "win32/SerialPorts.h"

namespace fenlo::sim {

// How the boot loader greets an ESC.
enum class BootBanner {
    Modern,  // "<line> Loader [...]": the line from the model
    Dated,   // "Bootloader [...]"; "?" then names the build date
};

// Every member has an initializer, so a designated initializer may leave any out.
struct ControllerConfig {
    std::string model = "FENLO-PCIE";  // the identification's model word; "" = old controller ("?ver" only)
    std::string version_extra{};       // more text after the version, e.g. "RQJ" for the RQJ minis
    double firmware = 1.6;
    int axis_count = 4;           // 1 to 4
    int encoder_kind = 1;         // "?det" bits 0-3: 0 none, 1 1Vpp, 2 MR, 4 TTL, 8 per axis
    int features = 0x2800;        // further "?det" bits: 0x800 snapshot, 0x2000 trigger,
                                  // 0x10000 I/O-1, 0x20000 multi-I/O, 0x80000 ETS
    std::string serial_number{};  // "?readsn"; empty: derived from the model
    bool slide_loader = false;    // "?configse" answers 1
    bool z_only = false;          // "?configzonly"
    bool orvis_active = false;    // its saved command set is the alternate (Orvis) one
    bool autopitch = true;        // measures spindle pitches in calibration runs ("?autopitch")
    int baud = 57600;             // the application's line rate
    double travel_mm = 100.0;     // switch to switch, every axis
    BootBanner boot_banner = BootBanner::Modern;
    bool boot_auto_restart = false;  // the end record is answered "done booting"
    std::vector<int> ets_slots{};    // ETS slots holding a stage memory (serial 1234567 and the slot)
    int hang_after_calls = -1;       // library calls served before the controller hangs for good; -1: never
    int stop_error = 0;              // the error a stop that cuts a run short leaves; 0: none
};

// The model lines, as far as they behave differently.
enum class ModelFamily { Old, Pci, PciExpress, Palvex2009, Compact, Mini, Dramel, Ostrel };
ModelFamily FamilyOf(std::string_view model);

// A controller as the ports setting describes it.
ControllerConfig ConfigFromSpec(const win32::SimulatedControllerSpec& spec);

}  // namespace fenlo::sim
