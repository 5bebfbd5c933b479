#pragma once
// What the settings transfer needs of windows and pages that it does not own.
// The main dialog and the pages install the hooks; each one is optional, so the
// transfer also runs unattended (tests, the benchmark).

#include <functional>

// The main window's connection lamp (1072) shows this bitmap during a transfer
// and the other one afterwards.
inline constexpr int kLampTransferBitmap = 196;
inline constexpr int kLampIdleBitmap = 195;

struct TransferHooks {
    // The Connect page's IdentifyController: 0 when the controller was identified.
    // Unset: ControllerType and FirmwareVersion are taken as they stand.
    std::function<int()> identifyController;
    // Sets the main window's connection lamp to a bitmap resource.
    std::function<void(int bitmapId)> setConnectionLamp;
    // Raises the worker's abort request when the worker exists and is not idle.
    std::function<void()> abortWorker;
    // The ETS transfer's ReadEtsData(slot); its result is not counted.
    std::function<int(int slot)> readEtsData;
    // The slide-loader page's ReadTrayvanceParameters(quiet).
    std::function<int(int quiet)> readTrayvanceParameters;
    // After a read: the Axes and Limit switches pages show each axis of
    // first..last, then the selected one again; the HDI parameters and Closed Loop
    // pages show the new values.
    std::function<void(int firstAxis, int lastAxis)> showReadSettings;
    // The main window's busy window with a message, and hidden again.
    std::function<void(const char* message)> showBusyWindow;
    std::function<void()> hideBusyWindow;
    // UpdateLanguage(1) of the main window: the page tree rebuilt for what was found.
    std::function<void()> rebuildPageTree;
};

// Installs the hooks (UI thread, before the first transfer).
void SetTransferHooks(TransferHooks hooks);
const TransferHooks& GetTransferHooks();

// The hooks' calls, each doing nothing when its hook is unset.
int IdentifyForTransfer();  // IdentifyController; 0 without the hook
void SetConnectionLamp(int bitmapId);
void AbortWorker();
void ShowTransferBusy(const char* message);
void HideTransferBusy();
void RebuildPageTree();
