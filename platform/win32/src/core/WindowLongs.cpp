// Window longs: the fixed indexes and the class's extra window bytes.
#include <cstring>

#include "Core.h"
#include "Damage.h"
#include "win32/Errors.h"
#include "win32/Window.h"

using namespace win32::core;

namespace {

// Must be called with the core mutex held. Where index lives in the extra bytes.
unsigned char* ExtraSlotLocked(WindowObject& w, int index, std::size_t size) {
    // The whole value must fit: with 12 extra bytes and an 8-byte value, index 4 works, while
    // index 5 fails because 5 + 8 is 13. The negative test comes before the cast, which would turn
    // a negative index into a huge one.
    if (!w.rare || index < 0 || static_cast<std::size_t>(index) + size > w.rare->extraBytes.size()) return nullptr;
    return w.rare->extraBytes.data() + index;
}

}  // namespace

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    // The built-in controls read their own style on nearly every message.
    if (index == GWL_STYLE)
        if (const WindowObject* own = CallersWindow(hwnd)) return static_cast<LONG_PTR>(own->style.load());
    const LockedWindow w(hwnd, IfGone::SetError);
    if (!w) return 0;
    switch (index) {
        case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc.load(std::memory_order_relaxed));
        case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
        // Gives the parent of a child, the owner of an owned top-level window, or 0 when there is
        // neither.
        case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
        case GWLP_ID: return w->id;
        case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
        case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
        case GWLP_USERDATA: return w->userData;
        default: break;
    }
    // An index not handled above is a byte offset into the extra bytes; an unknown negative one is
    // refused there.
    const unsigned char* slot = ExtraSlotLocked(*w, index, sizeof(LONG_PTR));
    if (!slot) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG_PTR value = 0;
    // Copied bytewise because the offset need not be aligned for a LONG_PTR.
    std::memcpy(&value, slot, sizeof(value));
    return value;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    const LockedWindow w(hwnd, IfGone::SetError);
    if (!w) return 0;
    LONG_PTR old = 0;
    switch (index) {
        // The swap is a single atomic step, so a caller that subclasses the window gets back
        // exactly the procedure it replaced and can chain to it.
        case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc.exchange(reinterpret_cast<WNDPROC>(value)));
        case GWLP_HINSTANCE:
            old = reinterpret_cast<LONG_PTR>(w->instance);
            w->instance = reinterpret_cast<HINSTANCE>(value);
            return old;
        case GWLP_HWNDPARENT:
            // A child's parent can't be changed through this index; the call only reports it. For
            // other windows the value becomes the owner as it stands, without the step up to the
            // root that CreateWindowEx takes.
            if (w->IsChildWindow()) return reinterpret_cast<LONG_PTR>(w->parent);
            old = reinterpret_cast<LONG_PTR>(w->owner);
            w->owner = reinterpret_cast<HWND>(value);
            return old;
        case GWLP_ID:
            old = w->id;
            w->id = value;
            ++TheCore().childChanges;
            return old;
        case GWL_STYLE:
            old = static_cast<LONG_PTR>(w->style);
            // Damaged once under the old style and once under the new, so that both hiding and
            // showing the window are covered.
            DamageWindowLocked(*w);
            w->style = static_cast<DWORD>(value);
            DamageWindowLocked(*w);
            return old;
        case GWL_EXSTYLE:
            old = static_cast<LONG_PTR>(w->exStyle);
            w->exStyle = static_cast<DWORD>(value);
            DamageWindowLocked(*w);
            return old;
        case GWLP_USERDATA:
            old = w->userData;
            w->userData = value;
            return old;
        default: break;
    }
    unsigned char* slot = ExtraSlotLocked(*w, index, sizeof(LONG_PTR));
    if (!slot) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    // The old value has to be read out before the new one overwrites it.
    std::memcpy(&old, slot, sizeof(old));
    std::memcpy(slot, &value, sizeof(value));
    return old;
}

// Keeps only the part that fits a LONG, so pointers stored in a window must be read with
// GetWindowLongPtr.
LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtr(hwnd, index)); }

// Extra bytes are written as a full LONG_PTR, so callers must space their slots by that size.
LONG SetWindowLong(HWND hwnd, int index, LONG value) { return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value)); }

// Reads the class record, so GCLP_WNDPROC gives the class's procedure even after the window's own
// was replaced. An unknown window or index gives 0.
ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
    const LockedWindow w(hwnd);
    if (!w) return 0;
    switch (index) {
        case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(w->cls->background);
        case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(w->cls->icon);
        case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(w->cls->proc);
        case GCL_STYLE: return w->cls->style;
        case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(w->cls->cursor);
        case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(w->cls->iconSmall);
        default: return 0;
    }
}
