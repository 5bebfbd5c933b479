#include "forms/DoEvents.h"

#include "win32/MessageQueue.h"
#include "win32/Messages.h"

namespace forms {

void DoEvents() {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The outer loop must still see it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        win32::ProcessMessage(msg);
    }
}

}  // namespace forms
