#pragma once
// The HDI devices page's command to the worker: the poll of the hand-input device.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

// The codes of this page's worker commands and of the messages its routines post.
inline constexpr UINT TM_POLL_HDI = 0x8012;       // 0; 0
inline constexpr UINT UM_HDI_KEYS = 0x8046;       // HDI devices page: key bits; 0
inline constexpr UINT UM_HDI_DEVICE = 0x8047;     // HDI devices page: device; 1 with wheels
inline constexpr UINT UM_HDI_CHANNEL32 = 0x8048;  // HDI devices page, up to UM_HDI_CHANNEL37:
inline constexpr UINT UM_HDI_CHANNEL33 = 0x8049;  //   first value; second value
inline constexpr UINT UM_HDI_CHANNEL34 = 0x804A;
inline constexpr UINT UM_HDI_CHANNEL35 = 0x804B;
inline constexpr UINT UM_HDI_CHANNEL36 = 0x804C;
inline constexpr UINT UM_HDI_CHANNEL37 = 0x804D;
inline constexpr UINT UM_HDI_KEY_LEVEL = 0x804E;  // HDI devices page: key-input level; 0

// TM_POLL_HDI: the device's channels, number, wheels, keys and axis velocities.
void PollHdi(CFenloThread& worker, WPARAM, LPARAM);

inline constexpr WorkerCommand HdiDevicesWorkerCommands[] = {{TM_POLL_HDI, PollHdi}};
