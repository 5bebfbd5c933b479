#include "velquin/settings/SetupIniHooks.h"

namespace {
// Set and used on the UI thread only: the worker's reads skip [Connect].
SetupIniHooks g_hooks;
}  // namespace

void SetSetupIniHooks(SetupIniHooks hooks) { g_hooks = std::move(hooks); }

const SetupIniHooks& GetSetupIniHooks() { return g_hooks; }
