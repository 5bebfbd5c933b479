#pragma once
// Disables a modal thing's owner for as long as it is shown, as Win32 does; only an
// owner of the calling thread (disabling another thread's window would block on it).

#include "win32/Types.h"

namespace win32::core {

class OwnerDisabler {
public:
    explicit OwnerDisabler(HWND owner);
    ~OwnerDisabler();
    OwnerDisabler(const OwnerDisabler&) = delete;
    OwnerDisabler& operator=(const OwnerDisabler&) = delete;

private:
    HWND disabled_ = nullptr;  // re-enabled at the end
};

}  // namespace win32::core
