#pragma once
// The encoder scope page's commands to the worker: its reads of the encoder signals.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

// TM_READ_ENCODER_INFO: lParam 99 the full first read, else the cyclic one.
void ReadEncoderInfo(CFenloThread& worker, WPARAM, LPARAM mode);
// TM_READ_OSCILLATION: the noise of the checked channels at standstill.
void ReadOscillationData(CFenloThread& worker, WPARAM, LPARAM);
// TM_READ_ENCODER_SIGNALS: the analog offsets and signals of two encoders.
void ReadEncoderSignals(CFenloThread& worker, WPARAM, LPARAM);

inline constexpr WorkerCommand EncoderScopeWorkerCommands[] = {
    {TM_READ_ENCODER_INFO, ReadEncoderInfo},
    {TM_READ_OSCILLATION, ReadOscillationData},
    {TM_READ_ENCODER_SIGNALS, ReadEncoderSignals},
};
