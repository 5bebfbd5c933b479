#pragma once
// The encoder scope page's commands to the worker: its reads of the encoder signals.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

// The codes of this page's worker commands and of the messages its routines post.
inline constexpr UINT TM_READ_ENCODER_INFO = 0x800F;     // 0; 99 first full read, 0 cyclic
inline constexpr UINT TM_READ_OSCILLATION = 0x8010;      // 0; 0
inline constexpr UINT TM_READ_ENCODER_SIGNALS = 0x8013;  // 0; 0
inline constexpr UINT UM_ENC_REF_STATUS = 0x8039;        // encoder page: channel 0..2; reference status
inline constexpr UINT UM_ENC_NAS_STATUS = 0x803A;        // encoder page: channel; status
inline constexpr UINT UM_ENC_ERROR = 0x803B;             // encoder page: channel; error letter
inline constexpr UINT UM_ENC_HW_COUNT = 0x803C;          // encoder page: channel; hardware counter
inline constexpr UINT UM_ENC_AMPLITUDE = 0x803D;         // encoder page: channel; amplitude
inline constexpr UINT UM_ENC_SINE = 0x803E;              // encoder page: channel; sine sample
inline constexpr UINT UM_ENC_COSINE = 0x803F;            // encoder page: channel; cosine sample
inline constexpr UINT UM_ENC_SINE_OFFSET = 0x8040;       // encoder page: channel; sine offset
inline constexpr UINT UM_ENC_COSINE_OFFSET = 0x8041;     // encoder page: channel; cosine offset
inline constexpr UINT UM_ENC_SIGNAL_AMPLITUDE = 0x8042;  // encoder page: channel; amplitude x 1000
inline constexpr UINT UM_ENC_OSCILLATION = 0x8043;       // encoder page: channel; peak-to-peak noise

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
