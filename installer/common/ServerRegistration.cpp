/*
 * Runs a library's registration entry point on a detached thread and waits for its end until a
 * deadline. The thread and the waiting caller share a Call object held by shared_ptr, so either
 * can finish first.
 */
#include "installer/common/ServerRegistration.h"

#include <atomic>
#include <memory>
#include <thread>

#include "installer/common/FileHelpers.h"
#include "win32/Clock.h"
#include "win32/PromptWork.h"
#include "win32/Modules.h"
#include "win32/Shell.h"

namespace installer {

namespace {

using RegistrationEntry = HRESULT (*)();

struct Call {
    std::atomic<bool> done{false};
    std::atomic<HRESULT> result{E_FAIL};
};

bool RunEntry(const std::string& libraryPath, const char* entryName) {
    if (!FileExists(libraryPath)) return false;
    const HMODULE library = LoadLibrary(libraryPath.c_str());
    if (library == nullptr) return false;
    const auto entry = reinterpret_cast<RegistrationEntry>(GetProcAddress(library, entryName));
    if (entry == nullptr) {
        FreeLibrary(library);
        return false;
    }
    // Shared with the thread, which may outlive this call.
    auto call = std::make_shared<Call>();
    win32::BeginPromptWork();
    std::thread([call, entry] {
        win32::RunPromptWork([&] {
            // The result is stored before done is set, so a waiter that sees done reads the final
            // result.
            call->result = entry();
            call->done = true;
        });
    }).detach();
    // The deadline is in microseconds: 10000 ms * 1000 is 10,000,000, ten seconds from now.
    const bool finished =
        win32::WaitUntil(win32::NowMicros() + kRegistrationTimeout_ms * 1000, [&] { return call->done.load(); });
    if (!finished) return false;  // the library stays loaded for the running thread
    // The entry point has returned by now, so the library can be unloaded.
    FreeLibrary(library);
    return call->result.load() == S_OK;
}

}  // namespace

bool RegisterServer(const std::string& libraryPath) { return RunEntry(libraryPath, "DllRegisterServer"); }

bool UnregisterServer(const std::string& libraryPath) { return RunEntry(libraryPath, "DllUnregisterServer"); }

}  // namespace installer
