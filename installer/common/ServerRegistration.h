#pragma once
// In-process registration of COM servers: the library's DllRegisterServer or
// DllUnregisterServer runs on a thread of its own, and the installer waits for it at
// most kRegistrationTimeout_ms on the process clock.

#include <cstdint>
#include <string>

namespace installer {

constexpr std::int64_t kRegistrationTimeout_ms = 10000;

// True only when the entry point returned S_OK in time. A missing library or entry
// point gives false; so does an overrun, after which the thread is left to finish on
// its own (ending it by force could leave the process in any state) and the library
// stays loaded for it.
bool RegisterServer(const std::string& libraryPath);
bool UnregisterServer(const std::string& libraryPath);

}  // namespace installer
