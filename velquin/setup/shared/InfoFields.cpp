/*
 * Puts "-" into the Info page's controller fields, so that a failed read leaves no earlier values
 * on show.
 */
#include "velquin/setup/shared/InfoFields.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WindowRoles.h"

void ClearInfoFields(const CFenloThread& worker) {
    if (worker.ExitRequest || !ControllerState.Connected || !Link.load()) return;
    // The page is looked up anew for each field, and a null window is skipped.
    for (int id : kInfoControllerFieldIds)
        if (const HWND page = RoleWindow(WindowRole::Info)) ::SetDlgItemText(page, id, "-");
}
