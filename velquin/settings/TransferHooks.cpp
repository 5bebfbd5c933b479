/*
 * Holds the one set of callbacks through which the transfer reaches windows and pages. The
 * wrappers test a hook before the call because calling an empty std::function throws.
 */
#include "velquin/settings/TransferHooks.h"

#include <utility>

namespace {
TransferHooks hooks;  // UI thread only
}

void SetTransferHooks(TransferHooks newHooks) { hooks = std::move(newHooks); }

// Hooks without a wrapper, such as readEtsData, must be tested by the caller.
const TransferHooks& GetTransferHooks() { return hooks; }

int IdentifyForTransfer() { return hooks.identifyController ? hooks.identifyController() : 0; }

void SetConnectionLamp(int bitmapId) {
    if (hooks.setConnectionLamp) hooks.setConnectionLamp(bitmapId);
}

void AbortWorker() {
    if (hooks.abortWorker) hooks.abortWorker();
}

void ShowTransferBusy(const char* message) {
    if (hooks.showBusyWindow) hooks.showBusyWindow(message);
}

void HideTransferBusy() {
    if (hooks.hideBusyWindow) hooks.hideBusyWindow();
}

void RebuildPageTree() {
    if (hooks.rebuildPageTree) hooks.rebuildPageTree();
}
