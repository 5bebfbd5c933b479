#pragma once
// Control ids of the Closed loop page (template 202): three columns, encoder 1
// (X), 2 (Y) and 3 (Z), index 0..2 of each table, and the bottom row.

#include "win32/Resources.h"

inline constexpr int IDD_CLOSED_LOOP_PAGE = 202;
win32::DialogTemplate ClosedLoopPageTemplate();

inline constexpr int kEncoderColumns = 3;
inline constexpr int kClActiveIds[] = {1129, 1137, 1145};    // push-like "Active": Encoder
inline constexpr int kClTypeIds[] = {1175, 1176, 1177};      // type lists: EncType
inline constexpr int kClReversedIds[] = {1159, 1160, 1161};  // EncDir
inline constexpr int kClNasIds[] = {1162, 1163, 1164};       // EncNas
inline constexpr int kClPeriodIds[] = {1130, 1138, 1146};    // EncoderPeriod
inline constexpr int kClRefMarkIds[] = {1172, 1173, 1174};   // lists: EncoderRefSignal
inline constexpr int kClRefMarkLabelIds[] = {1815, 1816, 1817};
inline constexpr int kClSearchPositiveIds[] = {1132, 1140, 1148};  // EncoderRefDir, controller type 1 only
inline constexpr int kClSearchVelIds[] = {1134, 1141, 1149};       // EncoderRefSpeed
inline constexpr int kClSearchVelLabelIds[] = {1667, 1668, 1669};
inline constexpr int kClSearchVelUnitIds[] = {1349, 1350, 1351};
inline constexpr int kClModeIds[] = {1133, 1143, 1151};          // lists: ControllerMode
inline constexpr int kClLockInModeIds[] = {1139, 1147, 1171};    // lists: CtrSM
inline constexpr int kClTargetWindowIds[] = {1135, 1142, 1150};  // TargetWindow
inline constexpr int kClTargetWindowLabelIds[] = {1663, 1664, 1665};
inline constexpr int kClTargetWindowUnitIds[] = {1327, 1331, 1332};
inline constexpr int kClLockInRangeIds[] = {1152, 1154, 1156};  // ControllerSteps
inline constexpr int kClLockInRangeLabelIds[] = {1657, 1658, 1659};
inline constexpr int kClLockInRangeUnitIds[] = {1328, 1329, 1330};
inline constexpr int kClFactorIds[] = {1153, 1155, 1157};   // ControllerFactor, while moving
inline constexpr int kClFactor2Ids[] = {1167, 1168, 1170};  // ControllerFactor2, at rest

// The bottom row, shown from X and stored into all four records.
inline constexpr int IDC_CL_TW_DELAY = 1166;  // ControllerTWDelay
inline constexpr int IDC_CL_TIMEOUT = 1165;   // ControllerTimeout
inline constexpr int IDC_CL_CALL = 1169;      // ControllerCall
