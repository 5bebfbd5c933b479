/*
 * Climbs from a form's window to the end of its owner chain and passes the big icon there by
 * window messages.
 */
#include "installer/common/AppIcon.h"

#include "forms/Form.h"
#include "win32/Gdi.h"
#include "win32/MessageQueue.h"
#include "win32/Messages.h"
#include "win32/Window.h"

namespace installer {

bool SetAppIcon(forms::Form& form) {
    const HWND window = form.hWnd();
    if (!window) return false;
    HWND owner = GetWindow(window, GW_OWNER);
    if (!owner) return false;
    while (const HWND next = GetWindow(owner, GW_OWNER)) owner = next;
    auto icon = reinterpret_cast<HICON>(SendMessage(window, WM_GETICON, ICON_BIG, 0));
    // A window without a big icon of its own answers null. The null instance makes LoadIcon take a
    // system icon.
    if (!icon) icon = LoadIcon(nullptr, IDI_WINLOGO);
    SendMessage(owner, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    return reinterpret_cast<HICON>(SendMessage(owner, WM_GETICON, ICON_BIG, 0)) == icon;
}

}  // namespace installer
