#pragma once
// The controller library's own results: what its entry points and GetError return
// besides 0 (success). Controller error codes are another set (ErrorTexts.h).

namespace library_result {

inline constexpr int kDllErrorFirst = 4001;  // 4001 .. 4003: "DLL reported an error"
inline constexpr int kDllErrorLast = 4003;
inline constexpr int kPortNotFound = 4004;  // communication errors
inline constexpr int kNoController = 4005;
inline constexpr int kNotConnected = 4006;
inline constexpr int kTimeout = 4007;
inline constexpr int kTransmitFailed = 4008;
inline constexpr int kAborted = 4009;
inline constexpr int kNotSupported = 4010;

}  // namespace library_result
