// The button a modal window leaves to the mouse (win32/ModalExemption.h).
#include "win32/ModalExemption.h"

#include "Core.h"

namespace win32 {

void SetExemptFromModal(HWND control, bool exempt) {
    const core::LockedWindow w(control);
    if (w) w->RareToWrite().exemptFromModal = exempt;
}

bool IsExemptFromModal(HWND control) {
    const core::LockedWindow w(control);
    return w && w->Rare().exemptFromModal;
}

}  // namespace win32
