// The modal host switch and the modal loop.
#include "win32/ModalHost.h"

#include <atomic>

#include "Core.h"
#include "ModalLog.h"
#include "ScriptedModalHost.h"
#include "win32/Clock.h"
#include "win32/MessageQueue.h"
#include "NeverDestroyed.h"

namespace win32 {
namespace {
// Atomic, so the host can be switched while another thread reads it in CurrentHost. The pointer is
// not owned: an installed host must outlive its use.
std::atomic<ModalHost*> g_host{nullptr};  // null: the script host
ModalHost* InstalledHost() { return g_host.load(); }
}  // namespace

void SetModalHost(ModalHost* host) { g_host.store(host); }

// Returns true once done holds and false on WM_QUIT. The condition is tested before each message,
// so whatever is left when it turns true stays queued for the outer loop.
bool RunModalLoop(const std::function<bool()>& done) {
    while (!done()) {
        MSG msg{};
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The peek has already removed the quit, so it is raised again with the same exit
                // code.
                PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
                return false;
            }
            ProcessMessage(msg);
            continue;
        }
        core::WaitForInput(kForever, done);
    }
    return true;
}

// A window that no longer exists counts as ended, so a loop waiting on it can finish.
bool IsDialogEnded(HWND dlg) {
    const LockedWindow w(dlg);
    return !w || w->Rare().ended || w->life != core::Life::Alive;
}

}  // namespace win32

namespace win32::core {

ModalLog& Log() {
    static auto& log = win32::NeverDestroyed<ModalLog>();
    return log;
}

ModalHost& CurrentHost() {
    ModalHost* host = InstalledHost();
    return host ? *host : ScriptHost();
}

}  // namespace win32::core
