/*
 * Gives the control numbers a single home, so that the dialog template, the page class and the
 * worker's run address the same controls.
 */
#pragma once
// Control ids of the Meander page (template 153); the step-mode controls are in
// StepModeIds.h.

#include "velquin/operation/shared/StepModeIds.h"
#include "win32/Resources.h"

inline constexpr int IDD_MEANDER_PAGE = 153;
// Returns a fresh template by value, so a caller may change its copy.
win32::DialogTemplate MeanderPageTemplate();

inline constexpr int IDC_ME_GROUP = 1138;
inline constexpr int IDC_ME_STANDARD = 1163;
inline constexpr int IDC_ME_UNIDIRECTIONAL = 1164;
inline constexpr int IDC_ME_COUNT_X = 1165;
inline constexpr int IDC_ME_COUNT_Y = 1166;
inline constexpr int IDC_ME_COUNT_Z = 1191;
inline constexpr int IDC_ME_LEN_X = 1167;
inline constexpr int IDC_ME_LEN_Y = 1173;
inline constexpr int IDC_ME_LEN_Z = 1193;
inline constexpr int IDC_ME_POS_B = 1174;
// The run on the worker hands the ids of Start, Halt and Cancel to its RunStepper, so a change to
// how these three behave reaches the scan as well as the page.
inline constexpr int IDC_ME_START = 1168;
inline constexpr int IDC_ME_STEP_BACK = 1169;  // '<', never enabled
inline constexpr int IDC_ME_STEP = 1170;       // '>'
inline constexpr int IDC_ME_HALT = 1171;
inline constexpr int IDC_ME_CANCEL = 1172;
inline constexpr int IDC_ME_COUNT_X_LABEL = 1175;
inline constexpr int IDC_ME_COUNT_Y_LABEL = 1176;
inline constexpr int IDC_ME_COUNT_Z_LABEL = 1192;
inline constexpr int IDC_ME_LEN_X_LABEL = 1177;
inline constexpr int IDC_ME_LEN_Y_LABEL = 1178;
inline constexpr int IDC_ME_LEN_Z_LABEL = 1194;
inline constexpr int IDC_ME_POS_B_LABEL = 1179;
inline constexpr int IDC_ME_SWAP_XY = 1185;
inline constexpr int IDC_ME_ENABLE_JOYSTICK = 1186;
inline constexpr int IDC_ME_DISPLAY_STATUS = 1187;
inline constexpr int IDC_ME_M_COMMAND = 1188;
inline constexpr int IDC_ME_RETURN_TO_START = 1189;
inline constexpr int IDC_ME_ENDLESS_LOOP = 1190;
inline constexpr int IDC_ME_POS_B_UNIT = 1319;
inline constexpr int IDC_ME_LEN_Y_UNIT = 1320;
inline constexpr int IDC_ME_LEN_X_UNIT = 1321;
inline constexpr int IDC_ME_LEN_Z_UNIT = 1322;
// The template loads bitmaps 209 and 210 into these two; CMeanderPage also keeps 226 and 227 for
// swapped axes.
inline constexpr int IDC_ME_STANDARD_PICTURE = 1334;
inline constexpr int IDC_ME_UNIDIRECTIONAL_PICTURE = 1335;
