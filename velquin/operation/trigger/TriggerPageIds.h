#pragma once
// The Trigger page's template, control ids and pictures.

#include "velquin/page/ControlRange.h"
#include "win32/Resources.h"

inline constexpr int IDD_TRIGGER_PAGE = 250;
win32::DialogTemplate TriggerPageTemplate();
// The page's icons and mode pictures, registered with the program's resources.
void RegisterTriggerResources();

// --- Mode ------------------------------------------------------------------------------
inline constexpr int IDC_TRG_FUNCTION_GROUP = 1560;  // "Trigger Function"
inline constexpr int IDC_TRG_MODE_LABEL = 1811;      // "Mode:"
inline constexpr int IDC_TRG_MODE = 1533;            // the mode number
// Start events: from the start position, at 1/2 distance, periodic, forced, at position.
inline constexpr int kStartEventIds[5] = {1022, 1027, 1308, 1026, 1307};
inline constexpr int IDC_TRG_NO_FUNCTION = 1028;     // radio, hidden and disabled
inline constexpr int IDC_TRG_POLARITY_LABEL = 1813;  // "Polarity:"
inline constexpr int IDC_TRG_HIGH = 1646;            // radio, icon 254
inline constexpr int IDC_TRG_LOW = 1647;             // radio, icon 255
inline constexpr int IDC_TRG_DIRECTIONS_LABEL = 1812;
inline constexpr int IDC_TRG_POSITIVE = 1518;    // check box, icon 316
inline constexpr int IDC_TRG_NEGATIVE = 1519;    // check box, icon 315
inline constexpr int IDC_TRG_INFO_GROUP = 1540;  // "Mode Info"
inline constexpr int IDC_TRG_MODE_PICTURE = 1545;
inline constexpr int IDC_TRG_POLARITY_PICTURE = 1548;
inline constexpr int IDC_TRG_UNKNOWN = 1531;  // the unknown-mode text

// --- Parameters --------------------------------------------------------------------------
inline constexpr int IDC_TRG_PARAMETER_GROUP = 1537;
inline constexpr int IDC_TRG_AXIS_LABEL = 1539;
inline constexpr int IDC_TRG_AXIS = 1520;  // drop-down list X..A
inline constexpr int IDC_TRG_DISTANCE_LABEL = 1524;
inline constexpr int IDC_TRG_DISTANCE = 1525;
inline constexpr int IDC_TRG_DISTANCE_UNIT = 1530;
inline constexpr int IDC_TRG_SIGNAL_LABEL = 1526;
inline constexpr int IDC_TRG_SIGNAL = 1527;  // pulse width, µs
inline constexpr int IDC_TRG_FREQ_LABEL = 1528;
inline constexpr int IDC_TRG_FREQ = 1529;  // Hz
inline constexpr int IDC_TRG_COMP_LABEL = 1555;
inline constexpr int IDC_TRG_COMP = 1538;  // µs
inline constexpr int IDC_TRG_COMP_UNIT = 1666;
inline constexpr int IDC_TRG_ENCODER_LABEL = 1554;  // "Use Encoder:"
inline constexpr int IDC_TRG_ENCODER = 1534;

// --- Output ------------------------------------------------------------------------------
inline constexpr int IDC_TRG_OUTPUT_GROUP = 1553;
inline constexpr int IDC_TRG_OUT_PIN = 1521;   // bit 0: TRIGGER OUT
inline constexpr int IDC_TRG_TAKT_PIN = 1522;  // bit 1: TAKT OUT and LED100
// Output modes (bits 2-3 values 0, 4, 8, 12): standard, precise width, delay, frequency.
inline constexpr int IDC_TRG_STANDARD = 1661;
inline constexpr int IDC_TRG_PRECISE_WIDTH = 1309;
inline constexpr int IDC_TRG_PRECISE_DELAY = 1660;
inline constexpr int IDC_TRG_PRECISE_FREQ = 1310;
inline constexpr int kOutputModeIds[4] = {IDC_TRG_STANDARD, IDC_TRG_PRECISE_WIDTH, IDC_TRG_PRECISE_DELAY,
                                          IDC_TRG_PRECISE_FREQ};
// The precise values: width, delay, frequency; their labels and unit texts.
inline constexpr int IDC_TRG_B_WIDTH = 1558, IDC_TRG_B_WIDTH_LABEL = 1559, IDC_TRG_B_WIDTH_UNIT = 1757;
inline constexpr int IDC_TRG_B_DELAY = 1556, IDC_TRG_B_DELAY_LABEL = 1557, IDC_TRG_B_DELAY_UNIT = 1756;
inline constexpr int IDC_TRG_B_FREQ = 1562, IDC_TRG_B_FREQ_LABEL = 1563, IDC_TRG_B_FREQ_UNIT = 1758;
// "Delay+Width:" and its two values.
inline constexpr int IDC_TRG_DELAY_WIDTH_LABEL = 1535;
inline constexpr int IDC_TRG_DELAY_WIDTH1 = 1532, IDC_TRG_DELAY_WIDTH1_UNIT = 1759;
inline constexpr int IDC_TRG_DELAY_WIDTH2 = 1565, IDC_TRG_DELAY_WIDTH2_UNIT = 1760;

// --- Enable, counter, transfer -------------------------------------------------------------
inline constexpr int IDC_TRG_ENABLE_GROUP = 1541;
inline constexpr int IDC_TRG_ON = 1523;     // push-like "TRIGGER ON"
inline constexpr int IDC_TRG_FORCE = 1552;  // force one trigger
inline constexpr int IDC_TRG_COUNTER_GROUP = 1542;
inline constexpr int IDC_TRG_COUNTER = 1543;
inline constexpr int IDC_TRG_READ_COUNT = 1546;
inline constexpr int IDC_TRG_SET_COUNT = 1544;
inline constexpr int IDC_TRG_READ = 1550;
inline constexpr int IDC_TRG_WRITE = 1549;
inline constexpr int IDC_TRG_STORE = 1551;

// --- Pictures ------------------------------------------------------------------------------
inline constexpr int IDI_TRG_HIGH = 254, IDI_TRG_LOW = 255;
inline constexpr int IDI_TRG_POSITIVE = 316, IDI_TRG_NEGATIVE = 315;
// Mode pictures: from the start position, at 1/2 distance (positive, both, negative),
// periodic and forced (high, low), at position reached.
inline constexpr int IDB_TRG_START_POS = 257, IDB_TRG_START_BOTH = 258, IDB_TRG_START_NEG = 259;
inline constexpr int IDB_TRG_HALF_POS = 260, IDB_TRG_HALF_BOTH = 261, IDB_TRG_HALF_NEG = 262;
inline constexpr int IDB_TRG_PERIODIC_HIGH = 263, IDB_TRG_PERIODIC_LOW = 264;
inline constexpr int IDB_TRG_FORCED_HIGH = 256, IDB_TRG_FORCED_LOW = 265;
inline constexpr int IDB_TRG_POSITION = 284;
inline constexpr int IDB_TRG_HIGH = 320, IDB_TRG_LOW = 319;  // polarity pictures
