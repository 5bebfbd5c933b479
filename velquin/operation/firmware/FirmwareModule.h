#pragma once
// The firmware module's state: the chosen files, the loaded image and the last
// port scan. The Firmware Update page writes it on the UI thread; the download
// reads it on the worker while Busy is set (posting the command orders the two).

#include <array>
#include <string>

// Above this firmware the update can reset the user data ("!firmwareupdate -1").
inline constexpr double kResetUserDataFirmware = 1.526;

extern std::string FirmwareFileName;  // the chosen file's name; empty: none chosen
extern std::string FirmwarePath;      // its full path
extern std::string FirmwareImage;     // record lines, each ended by CR; empty: none loaded
extern std::string IniFileName;       // the INI file programmed after the update
extern std::string IniPath;

// One port found by the scan.
struct PortScanSlot {
    int type = -1;          // the controller type found; -1: nothing
    int port = -1;          // COM port number; -1: none
    double version = -1.0;  // firmware version; -1.0: unknown
    int compatible = 0;     // 1: takes the chosen firmware
};

// Slots 0..15 follow the Connect page's port list; slot 16 holds the connection
// that was open when the scan began.
inline constexpr int kScannedPortSlots = 16;
inline constexpr int kChosenConnectionSlot = 16;

struct PortScanTable {
    std::array<PortScanSlot, kScannedPortSlots + 1> slots{};
    std::string savedPort;    // the Connect page's port text when the scan began
    int compatibleCount = 0;  // above 0: the update runs in multi-controller mode
    void Clear() { *this = PortScanTable{}; }
};
extern PortScanTable PortScan;
