#pragma once
// The HDI devices page's command to the worker: the poll of the hand-input device.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

// TM_POLL_HDI: the device's channels, number, wheels, keys and axis velocities.
void PollHdi(CFenloThread& worker, WPARAM, LPARAM);

inline constexpr WorkerCommand HdiDevicesWorkerCommands[] = {{TM_POLL_HDI, PollHdi}};
