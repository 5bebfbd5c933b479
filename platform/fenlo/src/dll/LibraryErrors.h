#pragma once
// The library's own result codes (beside 0 and the controller's codes).

namespace fenlo::dll {

constexpr int kOk = 0;
constexpr int kInvalidHandle = 4001;  // "DLL reported an error"
constexpr int kPortNotFound = 4004;   // communication error: no such port, or another program has it open
constexpr int kNoController = 4005;   // communication error: nothing answers at this rate
constexpr int kNotConnected = 4006;
constexpr int kTimeout = 4007;
constexpr int kAborted = 4009;
constexpr int kNotSupported = 4010;

}  // namespace fenlo::dll
