// The hidden owner window of the forms and the KeyPreview filter.
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "forms/Form.h"
#include "win32/Input.h"
#include "win32/MessageQueue.h"
#include "win32/Messages.h"
#include "win32/Window.h"

namespace forms {

namespace {

// Forms with KeyPreview, per thread, by window; a form leaves when its window goes.
thread_local std::map<HWND, Form*> t_previewForms;
// Set once and not cleared again, so that a single filter serves all KeyPreview forms of the
// thread.
thread_local bool t_filterInstalled = false;

}  // namespace

// Each thread gets its own window, made on first use and made again if it has been destroyed. The
// window class is registered just once for the process.
HWND Form::OwnerWindow() {
    thread_local HWND owner = nullptr;
    if (owner && IsWindow(owner)) return owner;
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "FormsOwnerWindow";
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    owner = CreateWindowEx(WS_EX_TOOLWINDOW, "FormsOwnerWindow", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                           nullptr);
    return owner;
}

// Needs the window to exist already, since hwnd_ is the key under which the form is found.
void Form::WatchKeys() {
    if (!keyPreview_) return;
    t_previewForms[hwnd_] = this;
    if (t_filterInstalled) return;
    t_filterInstalled = true;
    // The filter being replaced is known only after the new one has been handed over, so the
    // lambda reaches it through shared storage that is filled by the assignment.
    auto previous = std::make_shared<win32::MessageFilter>();
    *previous = win32::SetMessageFilter([previous](MSG& msg) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            // Key messages go to the focused control, so the form is looked up by the top-level
            // window above it.
            const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
            const auto it = t_previewForms.find(root);
            if (it != t_previewForms.end()) {
                if (!IsWindow(root) || it->second->hWnd() != root)
                    t_previewForms.erase(it);
                else if (it->second->PreviewKey(msg.wParam))
                    return true;
            }
        }
        return *previous && (*previous)(msg);
    });
}

bool Form::PreviewKey(WPARAM wParam) {
    int key = static_cast<int>(wParam);
    // Shift counts 1, Ctrl 2 and Alt 4, so Ctrl+Shift gives 3.
    const int shift = ((GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0) | ((GetKeyState(VK_CONTROL) & 0x8000) ? 2 : 0) |
                      ((GetKeyState(VK_MENU) & 0x8000) ? 4 : 0);
    OnKeyDown(key, shift);  // may unload this form
    // A key left at 0 by OnKeyDown is swallowed. Only the local is read here, as the form may be
    // gone by now.
    return key == 0;
}

}  // namespace forms
