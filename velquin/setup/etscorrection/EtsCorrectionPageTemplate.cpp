/*
 * Builds the ETS correction page as an in-memory template and returns it by value. It starts from
 * a blank page and lists the controls at fixed positions. Texts that depend on the controller or
 * on a finished action start empty and are reached later through their control ids.
 */
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/etscorrection/EtsCorrectionPageIds.h"
#include "win32/Windows.h"

// Layout: the title, the stage's serial number and its axes on top; the four
// actions in the "Correction Data" group; the five result lines in "State".
win32::DialogTemplate EtsCorrectionPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    // A push-like check box looks like a button but stays down once clicked, so its check state
    // tells whether the action was pressed. BS_MULTILINE is needed for the line break in the erase
    // caption.
    constexpr DWORD kPushBox = BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_MULTILINE | WS_TABSTOP | kVisible;
    constexpr DWORD kGroup = BS_GROUPBOX | kVisible;

    win32::DialogTemplate page = BlankPageTemplate(IDD_ETS_CORRECTION_PAGE);
    // The action boxes are 66 wide and start 72 apart, so the last one ends at 298, inside the
    // group's edge at 308. The progress bar has style 0, without WS_VISIBLE, and therefore stays
    // hidden.
    page.items = {
        Item("Static", "Axis Correction", IDC_CORR_TITLE, kVisible, 8, 6, 300, 10),
        Item("Static", "ETS SN:", IDC_STATIC, SS_RIGHT | kVisible, 8, 24, 40, 8),
        Item("Static", "", IDC_CORR_STAGE_SN, kVisible, 52, 24, 80, 8),
        Item("Static", "", IDC_CORR_AXES, kVisible, 8, 38, 300, 8),
        Item("Button", "Correction Data", IDC_CORR_DATA_GROUP, kGroup, 8, 54, 300, 52),
        Item("Button", "File --> [ETS]", IDC_CORR_FILE_TO_ETS, kPushBox, 16, 68, 66, 28),
        Item("Button", "[ETS] --> File", IDC_CORR_ETS_TO_FILE, kPushBox, 88, 68, 66, 28),
        Item("Button", "Rescan ETS", IDC_CORR_RESCAN, kPushBox, 160, 68, 66, 28),
        Item("Button", "Erase ETS\nCorr Data", IDC_CORR_ERASE, kPushBox, 232, 68, 66, 28),
        Item("Button", "State", IDC_CORR_STATE_GROUP, kGroup, 8, 112, 300, 84),
        Item("Static", "", kCorrStateLines[0], kVisible, 16, 126, 284, 8),
        Item("Static", "", kCorrStateLines[1], kVisible, 16, 138, 284, 8),
        Item("Static", "", kCorrStateLines[2], kVisible, 16, 150, 284, 8),
        Item("Static", "", kCorrStateLines[3], kVisible, 16, 162, 284, 8),
        Item("Static", "", kCorrStateLines[4], kVisible, 16, 174, 284, 8),
        Item("msctls_progress32", "", IDC_CORR_PROGRESS, 0, 16, 186, 284, 6),
    };
    return page;
}
