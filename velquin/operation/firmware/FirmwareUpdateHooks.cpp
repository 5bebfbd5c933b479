/*
 * Keeps one program-wide set of hooks; installing a set replaces the previous one whole.
 */
#include "velquin/operation/firmware/FirmwareUpdateHooks.h"

#include <utility>

namespace {
FirmwareUpdateHooks g_hooks;
}

void SetFirmwareUpdateHooks(FirmwareUpdateHooks hooks) { g_hooks = std::move(hooks); }

const FirmwareUpdateHooks& GetFirmwareUpdateHooks() { return g_hooks; }
