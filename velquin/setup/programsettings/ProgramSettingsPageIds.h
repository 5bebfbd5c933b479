/*
 * Gives the template and the page code one set of numbers, so that a control laid out in the one
 * is found by the other.
 */
#pragma once
// Control ids of the Program Settings page (template 213).

#include "win32/Resources.h"

inline constexpr int IDD_PROGRAM_SETTINGS_PAGE = 213;
win32::DialogTemplate ProgramSettingsPageTemplate();

inline constexpr int IDC_PS_LANGUAGE = 1217;
inline constexpr int IDC_PS_COLOR = 1220;
inline constexpr int IDC_PS_OSC_COLOR = 1224;
inline constexpr int IDC_PS_FAST_OSC_DELAY = 1227;
inline constexpr int IDC_PS_OSC_DATA = 1228;
// X to A take 1415 to 1418, and the acceleration edits follow with 1419 to 1422; neither block may
// overlap another id.
inline constexpr int IDC_PS_VMAX = 1415;  // + axis
inline constexpr int IDC_PS_AMAX = 1419;  // + axis

inline constexpr int IDC_PS_DISPLAY_GROUP = 1218;
inline constexpr int IDC_PS_LANGUAGE_LABEL = 1219;
inline constexpr int IDC_PS_COLOR_LABEL = 1221;
inline constexpr int IDC_PS_ENCODER_GROUP = 1223;
inline constexpr int IDC_PS_OSC_COLOR_LABEL = 1226;
inline constexpr int IDC_PS_LIMITS_GROUP = 1222;
inline constexpr int IDC_PS_VMAX_LABEL = 1414;
inline constexpr int IDC_PS_AMAX_LABEL = 1413;
