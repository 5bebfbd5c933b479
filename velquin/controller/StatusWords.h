#pragma once
// The words the worker's status and position polls build from the controller's
// replies, and the status images the main window shows for them. Plain functions:
// the polls build, the main window's handlers map.
//
// Axis-state word (UM_AXIS_STATE wParam), axis i = 0..3 for X..A:
//   bit i        "?axis" reports 1        bit 16 + i   "?axis" reports 0
//   bit 20 + i   "?axis" reports -1       bit 6        amplifiers on
//   bit 7        status text "ERR 29"     bit 8 + i    closed loop active
//   bit 12 + i   closed loop in its second state
// Limit word (UM_AXIS_STATE lParam), nibble i: bit 0 first limit ('A'), bit 1 second
// limit ('D'), bit 2 correction flag.
// Encoder-state word (UM_ENCODER_STATE wParam): bit i not referenced, bit 4 + i
// referenced, bit 8 + i error; only axes of the encoder mask.

inline constexpr int kAxisStateAmplifiersOn = 0x40;
inline constexpr int kAxisStateError29 = 0x80;
inline constexpr int kAxisStateClosedLoopX = 0x100;     // << axis
inline constexpr int kAxisStateClosedLoopOnX = 0x1000;  // << axis
inline constexpr int kLimitCorrectionX = 0x4;           // << 4 * axis

// The "?axis" bits of the first n (1..4) values.
int AxisReportBits(const int (&values)[4], int n);

// The limit word's first two bits per axis from a "?statuslimit" reply of at least
// 12 characters: letters 1-4 'A', letters 5-8 'D'.
int LimitWordFromStatusLimit(const char* reply);

// The encoder-state word from the encoder mask (bits 0-3) and per-axis flags.
int EncoderStateWord(int mask, const int (&referenced)[4], const int (&failing)[4]);

// --- Images ---------------------------------------------------------------------------
inline constexpr int kAxisMarkInitialBitmap = 246;
inline constexpr int kAxisMarkOffBitmap = 311;
inline constexpr int kLimitBarClearBitmap = 300;
inline constexpr int kEncoderMarkerEmptyBitmap = 304;

// The axis-state mark of axis 0..3.
int AxisStateBitmap(int axisState, int axis);
// The limit bar of axis 0..3.
int LimitBarBitmap(int limitWord, int axis);
// The encoder marker beside the position of axis 0..3.
int EncoderMarkerBitmap(int encoderState, int axis);
