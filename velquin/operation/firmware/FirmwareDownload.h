#pragma once
// The Firmware Update page's commands to the worker: the downloads.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

// The codes of this page's worker commands and of the messages its routines post.
inline constexpr UINT TM_FIRMWARE_UPDATE = 0x8016;        // 1 program the INI file after; 1 reset user data
inline constexpr UINT TM_MULTI_FIRMWARE_UPDATE = 0x8017;  // as TM_FIRMWARE_UPDATE
inline constexpr UINT UM_LOCK_FIRMWARE_PAGE = 0x8056;     // Firmware Update page: 1 lock, 0 unlock; 0

// TM_FIRMWARE_UPDATE: the connected controller's update; wParam 1 programs the INI
// file after it, lParam 1 resets the user data.
void RunFirmwareUpdate(CFenloThread& worker, WPARAM programIni, LPARAM resetUserData);
// TM_MULTI_FIRMWARE_UPDATE: the same on every compatible port found.
void RunMultiFirmwareUpdate(CFenloThread& worker, WPARAM programIni, LPARAM resetUserData);

// Asks the page to lock (1) or unlock (0) its controls during a download; when the
// page has no window, asks the thread to end instead.
void LockFirmwarePage(CFenloThread& worker, int lock);

inline constexpr WorkerCommand FirmwareUpdateWorkerCommands[] = {
    {TM_FIRMWARE_UPDATE, RunFirmwareUpdate},
    {TM_MULTI_FIRMWARE_UPDATE, RunMultiFirmwareUpdate},
};
