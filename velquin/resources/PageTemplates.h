/*
 * Declares the functions that build the page templates and gathers their addresses in one array,
 * so that code can make every page's template in a loop without naming the pages. Each function
 * returns its template by value, so the caller owns the result. A new page needs an id, a function
 * declared here and an entry in the array.
 */
#pragma once
// The page templates, one function per page (each in <Page>Template.cpp).

#include "win32/Resources.h"

win32::DialogTemplate ManualMovePageTemplate();
win32::DialogTemplate Io1PageTemplate();
win32::DialogTemplate TerminalPageTemplate();
win32::DialogTemplate MeanderPageTemplate();
win32::DialogTemplate PositionListPageTemplate();
win32::DialogTemplate EmptyPageTemplate();
win32::DialogTemplate InfoPageTemplate();
win32::DialogTemplate ConnectPageTemplate();
win32::DialogTemplate AxesPageTemplate();
win32::DialogTemplate LimitSwitchPageTemplate();
win32::DialogTemplate HdiDevicesPageTemplate();
win32::DialogTemplate HdiParametersPageTemplate();
win32::DialogTemplate ClosedLoopPageTemplate();
win32::DialogTemplate AuxIoPageTemplate();
win32::DialogTemplate Io1SetupPageTemplate();
win32::DialogTemplate Io2SetupPageTemplate();
win32::DialogTemplate ProgramSettingsPageTemplate();
win32::DialogTemplate FunctionKeysPageTemplate();
win32::DialogTemplate SyncPageTemplate();
win32::DialogTemplate EncoderScopePageTemplate();
win32::DialogTemplate EtsPageTemplate();
win32::DialogTemplate EtsOptionPageTemplate();
win32::DialogTemplate TriggerPageTemplate();
win32::DialogTemplate SnapshotPageTemplate();
win32::DialogTemplate FirmwareUpdatePageTemplate();
win32::DialogTemplate MoveScopePageTemplate();
win32::DialogTemplate EtsCorrectionPageTemplate();
win32::DialogTemplate TrayvancePageTemplate();

using PageTemplateMaker = win32::DialogTemplate (*)();
// An index here is a position, not a dialog id: entry 1 makes template 151, but entry 4 makes 198.
// The compiler does not compare the array with the declarations above, so a function left out
// still builds but is missed by a loop over the array. The entries are function addresses known at
// compile time, so the array is ready before any dynamic initialisation runs.
inline constexpr PageTemplateMaker kPageTemplateMakers[] = {
    ManualMovePageTemplate,
    Io1PageTemplate,
    TerminalPageTemplate,
    MeanderPageTemplate,
    PositionListPageTemplate,
    EmptyPageTemplate,
    InfoPageTemplate,
    ConnectPageTemplate,
    AxesPageTemplate,
    LimitSwitchPageTemplate,
    HdiDevicesPageTemplate,
    HdiParametersPageTemplate,
    ClosedLoopPageTemplate,
    AuxIoPageTemplate,
    Io1SetupPageTemplate,
    Io2SetupPageTemplate,
    ProgramSettingsPageTemplate,
    FunctionKeysPageTemplate,
    SyncPageTemplate,
    EncoderScopePageTemplate,
    EtsPageTemplate,
    EtsOptionPageTemplate,
    TriggerPageTemplate,
    SnapshotPageTemplate,
    FirmwareUpdatePageTemplate,
    MoveScopePageTemplate,
    EtsCorrectionPageTemplate,
    TrayvancePageTemplate,
};
