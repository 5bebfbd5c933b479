/*
 * Disables the owner's root window for the object's lifetime, but only if it was enabled, so a
 * nested object leaves re-enabling to the outer one.
 */
#include "OwnerDisabler.h"

#include "Core.h"
#include "win32/Window.h"

namespace win32::core {

OwnerDisabler::OwnerDisabler(HWND owner) {
    if (!owner) return;
    const HWND root = GetAncestor(owner, GA_ROOT);
    if (root && GetWindowThreadProcessId(root, nullptr) == CurrentThread() && IsWindowEnabled(root)) {
        EnableWindow(root, FALSE);
        disabled_ = root;
    }
}

OwnerDisabler::~OwnerDisabler() {
    if (disabled_ && IsWindow(disabled_)) EnableWindow(disabled_, TRUE);
}

}  // namespace win32::core
