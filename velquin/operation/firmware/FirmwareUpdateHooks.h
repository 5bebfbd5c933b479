#pragma once
// What the firmware update needs of the Connect page and the Load/Save/Transmit
// page. The main dialog installs the hooks; each one is optional, and an unset
// hook does nothing (or reports failure), so the update never reaches a page
// that is not there.

#include <functional>
#include <string>
#include <vector>

struct FirmwareUpdateHooks {
    // --- The Connect page (UI thread unless said) --------------------------------
    // Probes the serial ports again, checks "Connect" and returns the port list's texts.
    std::function<std::vector<std::string>()> probePorts;
    std::function<std::string()> selectedPort;  // the port list's selected text
    // Selects the entry with this text (also from the worker).
    std::function<void(const std::string& port)> selectPort;
    // Opens the link on the selected port (OpenControllerPort(0)): 0 when open.
    std::function<int()> openSelectedPort;
    // Posts UM_CONNECT (withSetup, 0) to the Connect page: a normal reconnect.
    std::function<void(int withSetup)> reconnect;
    // --- The Load/Save/Transmit page (worker) -------------------------------------
    // Sends and stores every setting (SaveController(0, 0)): rejected count, or -1.
    std::function<int()> saveController;
    // The state of its "Show Error Protocol" box, and setting it (with ShowErrorProtocol).
    std::function<bool()> errorProtocolShown;
    std::function<void(bool shown)> showErrorProtocol;
};

void SetFirmwareUpdateHooks(FirmwareUpdateHooks hooks);
const FirmwareUpdateHooks& GetFirmwareUpdateHooks();
