#pragma once
// Control ids of the Limit switches page (template 296).

#include "win32/Resources.h"

inline constexpr int IDD_LIMIT_SWITCH_PAGE = 296;
win32::DialogTemplate LimitSwitchPageTemplate();
// The page's own dialog: the Soft limits dialog's template.
void RegisterLimitSwitchPageResources();

// Values.
inline constexpr int IDC_LS_CAL_SWITCH = 1113;    // list of the CAL switch types
inline constexpr int IDC_LS_RM_SWITCH = 1114;     // list of the RM switch types
inline constexpr int IDC_LS_CAL_MODE = 1123;      // list of the CAL modes
inline constexpr int IDC_LS_SWAP = 1423;          // push-like swap of CAL and RM, service mode only
inline constexpr int IDC_LS_CAL_REQUIRED = 1115;  // "Required !"
inline constexpr int IDC_LS_NO_SET_LIMIT = 1130;  // "Enabled": checked when NoSetLimit is 0
inline constexpr int IDC_LS_SOFT_LIMIT = 1118;    // "Enabled"
inline constexpr int IDC_LS_CAL_OFFSET = 1116;
inline constexpr int IDC_LS_RM_OFFSET = 1117;
inline constexpr int IDC_LS_RELIEVE_VEL = 1121;  // CalBSpeed in length units per second
inline constexpr int IDC_LS_CAL_VEL1 = 1119;
inline constexpr int IDC_LS_CAL_VEL2 = 1126;
inline constexpr int IDC_LS_RM_VEL1 = 1120;
inline constexpr int IDC_LS_RM_VEL2 = 1128;
inline constexpr int IDC_LS_TIMEOUT = 1122;

// Pictures and texts.
inline constexpr int IDC_LS_CAL_PICTURE = 1127;
inline constexpr int IDC_LS_RM_PICTURE = 1134;
inline constexpr int IDC_LS_CAL_MARK = 1651;  // "CAL!" / "CAL" below the CAL picture
inline constexpr int IDC_LS_TITLE = 1098;
inline constexpr int IDC_LS_CAL_OFFSET_UNIT = 1323;
inline constexpr int IDC_LS_RM_OFFSET_UNIT = 1324;
inline constexpr int IDC_LS_RELIEVE_UNIT = 1597;
inline constexpr int IDC_LS_CAL_VEL_UNIT = 1598;
inline constexpr int IDC_LS_RM_VEL_UNIT = 1599;

// Labels.
inline constexpr int IDC_LS_CAL_SWITCH_LABEL = 1360;
inline constexpr int IDC_LS_RM_SWITCH_LABEL = 1361;
inline constexpr int IDC_LS_CAL_REQUIRED_LABEL = 1362;
inline constexpr int IDC_LS_CAL_OFFSET_LABEL = 1363;
inline constexpr int IDC_LS_RM_OFFSET_LABEL = 1364;
inline constexpr int IDC_LS_SOFT_LIMIT_LABEL = 1365;  // reports clicks: opens the Soft limits dialog
inline constexpr int IDC_LS_CAL_VEL_LABEL = 1366;
inline constexpr int IDC_LS_RM_VEL_LABEL = 1367;
inline constexpr int IDC_LS_RELIEVE_LABEL = 1368;
inline constexpr int IDC_LS_NO_SET_LIMIT_LABEL = 1369;
inline constexpr int IDC_LS_TIMEOUT_LABEL = 1370;

// Buttons; the three actions are push-like check boxes.
inline constexpr int IDC_LS_EDIT_LIMITS = 1755;
inline constexpr int IDC_LS_TO_AXIS = 1131;
inline constexpr int IDC_LS_READ = 1345;
inline constexpr int IDC_LS_WRITE = 1346;
inline constexpr int IDC_LS_STORE = 1347;
inline constexpr int IDC_LS_COPY = 1125;
inline constexpr int IDC_LS_DEFAULTS = 1124;

// The switch lists' items, the same in every language.
inline constexpr const char* kSwitchItems[] = {"Disabled", "PU,NO active low*", "PU,NC active high", "PD,NC active low",
                                               "PD,NO active high"};
inline constexpr const char* kCalModeItems[] = {"0 [Default: Zero position and closed loop after cal]*",
                                                "1 [Closed loop and zero position from power-up]",
                                                "2 [Closed loop from power-up, zero position set by cal]"};
