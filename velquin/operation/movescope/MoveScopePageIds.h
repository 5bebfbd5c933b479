#pragma once
// Control ids of the Scope page (template 280).

#include "win32/Resources.h"

// The page's dialog template.
inline constexpr int IDD_MOVE_SCOPE_PAGE = 280;
win32::DialogTemplate MoveScopePageTemplate();

inline constexpr int IDC_SCOPE_GO = 1618;           // push-like "Go >": starts and stops a measurement
inline constexpr int IDC_SCOPE_AXIS = 1619;         // drop-down list X, Y, Z, A (Source)
inline constexpr int IDC_SCOPE_SIGNAL = 1620;       // drop-down list of the signals (Function)
inline constexpr int IDC_SCOPE_VALUE = 1621;        // distance or time (Value)
inline constexpr int IDC_SCOPE_POINTS = 1622;       // results: number of samples
inline constexpr int IDC_SCOPE_MINIMUM = 1623;      //   minimum
inline constexpr int IDC_SCOPE_MAXIMUM = 1624;      //   maximum
inline constexpr int IDC_SCOPE_PEAK = 1625;         //   peak to peak
inline constexpr int IDC_SCOPE_TIME = 1626;         //   measuring time
inline constexpr int IDC_SCOPE_SAVE = 1627;         // hidden, no function
inline constexpr int IDC_SCOPE_YMAX = 1628;         // top of the value axis
inline constexpr int IDC_SCOPE_LOAD = 1629;         // hidden, no function
inline constexpr int IDC_SCOPE_YMIN = 1632;         // bottom of the value axis
inline constexpr int IDC_SCOPE_AUTO = 1633;         // push-like "AUTO": the axis from the results
inline constexpr int IDC_SCOPE_VALUE_LABEL = 1634;  // label of 1621
inline constexpr int IDC_SCOPE_RETURN = 1818;       // "RET": move back after a distance measurement
inline constexpr int IDC_SCOPE_DISTANCE = 1022;     // radio "Distance" (Measure 1)
inline constexpr int IDC_SCOPE_TIME_MODE = 1027;    // radio "Time" (Measure 0)
inline constexpr int IDC_SCOPE_PLOT = 1400;         // hidden group box: the plot area

// The five result texts.
inline constexpr int kScopeResultIds[] = {IDC_SCOPE_POINTS, IDC_SCOPE_MAXIMUM, IDC_SCOPE_MINIMUM, IDC_SCOPE_PEAK,
                                          IDC_SCOPE_TIME};
