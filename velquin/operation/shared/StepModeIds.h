#pragma once
// The step-mode controls the Meander and Position List pages share, with the same
// ids on both: how a run goes from one move to the next.

inline constexpr int IDC_RUN_PAUSE = 1180;       // edit: seconds after each move in pause mode
inline constexpr int IDC_RUN_PAUSE_MODE = 1181;  // radio
inline constexpr int IDC_RUN_STEP_MODE = 1182;   // radio: step through with '>'
inline constexpr int IDC_RUN_IO_MODE = 1183;     // radio: "Attach I/O"
inline constexpr int IDC_RUN_IO_OPTIONS = 1184;  // push-like box: the I/O Options dialog
