/*
 * Ties each value on the ETS option page to its three controls, one per axis, and to its display
 * format. The template builder creates the controls from kOptionRows and the page reads and writes
 * them through the same table, so a row's position is its identity in both.
 */
#pragma once
// Control ids of the ETS option page (template 271).

#include "win32/Resources.h"

inline constexpr int IDD_ETS_OPTION_PAGE = 271;
win32::DialogTemplate EtsOptionPageTemplate();

inline constexpr int IDC_OPTION_TITLE = 1098;
inline constexpr int IDC_OPTION_VARIABLE = 1022;  // position mode radios 0..2
inline constexpr int IDC_OPTION_SMOOTH = 1027;
inline constexpr int IDC_OPTION_FAST = 1308;
inline constexpr int IDC_OPTION_RESET = 1031;

// The rows of the three columns X, Y, Z.
struct OptionRow {
    // An empty label means that no label control is created for the row.
    const char* label;
    // Indexed by axis: X, Y, Z.
    int ids[3];
    int decimals;  // -1: a check box
};
// These constants index kOptionRows, so they must follow its order. Inserting a row also means
// renumbering the ones after it and extending the unit list in the template.
inline constexpr int kOptionUse = 0;
inline constexpr int kOptionVel = 1;
inline constexpr int kOptionAccel = 2;
inline constexpr int kOptionStopAccel = 3;
inline constexpr int kOptionTwi = 4;
inline constexpr int kOptionCtrD = 5;
inline constexpr int kOptionVelAccel = 6;
inline constexpr int kOptionHwStartup = 7;
inline constexpr int kOptionJoyVel = 8;
inline constexpr int kOptionHwFactor = 9;
inline constexpr int kOptionHwFactorB = 10;
inline constexpr int kOptionTbFactor = 11;
inline constexpr int kOptionKeySpeed0 = 12;
inline constexpr int kOptionKeySpeed1 = 13;
inline constexpr OptionRow kOptionRows[] = {
    {"", {1822, 1823, 1824}, -1},
    {"Velocity:", {1582, 1476, 1477}, 3},
    {"Acceleration:", {1583, 1584, 1591}, 3},
    {"Stop Deceleration:", {1585, 1586, 1592}, 3},
    {"Target Window:", {1587, 1485, 1486}, 4},
    {"CTR Delay:", {1487, 1588, 1593}, 0},
    {"Velocity Acceleration:", {1525, 1526, 1537}, 3},
    {"On from Start:", {1581, 1589, 1594}, -1},
    {"HDI max Speed:", {1539, 1540, 1541}, 3},
    {"Handwheel FAST:", {1527, 1528, 1538}, 3},
    {"Handwheel SLOW:", {1529, 1530, 1542}, 3},
    {"Trackball Factor:", {1531, 1532, 1543}, 3},
    {"Joystick FAST:", {1533, 1534, 1544}, 3},
    {"Joystick SLOW:", {1535, 1536, 1545}, 3},
};
