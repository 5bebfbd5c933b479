/*
 * Builds the step-mode part of a run page's dialog template, placed relative to one corner so that
 * both pages get the same layout.
 */
#include "velquin/operation/shared/StepModeTemplate.h"

#include "velquin/operation/shared/StepModeIds.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

std::vector<win32::DialogItemTemplate> StepModeItems(int x, int y, int radioWidth) {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP | kVisible;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | ES_RIGHT | WS_BORDER | WS_TABSTOP | kVisible;
    constexpr DWORD kPushLike = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible;
    const int right = x + radioWidth + 2;
    // A radio group runs from one WS_GROUP to the next in this order, so the items must keep their
    // places; the edit carries no such flag and does not split the group.
    return {
        Item("Button", "Pause", IDC_RUN_PAUSE_MODE, kRadio | WS_GROUP, x, y, radioWidth, 10),
        Item("Edit", "", IDC_RUN_PAUSE, kEdit, right, y - 2, 40, 12),
        Item("Button", "Step through with <> buttons", IDC_RUN_STEP_MODE, kRadio, x, y + 16, 140, 10),
        Item("Button", "Attach I/O", IDC_RUN_IO_MODE, kRadio, x, y + 32, radioWidth, 10),
        Item("Button", "I/O Options", IDC_RUN_IO_OPTIONS, kPushLike | WS_GROUP, right, y + 30, 60, 14),
    };
}
