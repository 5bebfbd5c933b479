/*
 * Two extern "C" entry points hand out and take back the handle 4242 and count their calls, while
 * Record keeps the latest name and handle. The exported readers return that state, which nothing
 * here resets, so a test compares counts before and after.
 */
#include "Probe.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One test thread calls at a time; plain values are enough.
const char* g_last_name = "";
std::uint32_t g_last_handle = 0;
int g_creates = 0;
int g_frees = 0;
std::uint32_t g_freed_handle = 0;

constexpr std::uint32_t kHandle = 4242;

}  // namespace

namespace link_probe {

int Record(const char* name, std::uint32_t handle, int slot) {
    // Stores the pointer, not the text, so name must stay valid until the last read through
    // Probe_LastName.
    g_last_name = name;
    g_last_handle = handle;
    return 1000 + slot;
}

}  // namespace link_probe

PROBE_EXPORT int VXX_CreateVXID(std::uint32_t* handle) {
    ++g_creates;
    *handle = kHandle;
    return 0;
}

PROBE_EXPORT int VXX_FreeVXID(std::uint32_t handle) {
    ++g_frees;
    g_freed_handle = handle;
    return 0;
}

PROBE_EXPORT const char* Probe_LastName() { return g_last_name; }
PROBE_EXPORT std::uint32_t Probe_LastHandle() { return g_last_handle; }
PROBE_EXPORT int Probe_Creates() { return g_creates; }
PROBE_EXPORT int Probe_Frees() { return g_frees; }
PROBE_EXPORT std::uint32_t Probe_FreedHandle() { return g_freed_handle; }
