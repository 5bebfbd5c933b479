#pragma once
// Control ids of the HDI Input Devices page (template 239).

#include "win32/Resources.h"

inline constexpr int IDD_HDI_PARAMETERS_PAGE = 239;
win32::DialogTemplate HdiParametersPageTemplate();

// Per axis X, Y, Z, A.
inline constexpr int kHdiDirectionLists[4] = {1459, 1113, 1114, 1115};
inline constexpr int kHdiJoyVelEdits[4] = {1460, 1433, 1434, 1435};
inline constexpr int kHdiCurveLists[4] = {1127, 1128, 1129, 1130};
inline constexpr int kHdiKeySpeed1Edits[4] = {1455, 1456, 1457, 1464};
inline constexpr int kHdiKeySpeed2Edits[4] = {1469, 1470, 1471, 1472};
inline constexpr int kHdiHwFactorEdits[4] = {1437, 1442, 1444, 1446};   // Z and A hidden
inline constexpr int kHdiHwFactorBEdits[4] = {1473, 1474, 1475, 1476};  // Z and A hidden
inline constexpr int kHdiTbFactorEdits[4] = {1441, 1448, 1449, 1450};

// One control for all axes (shown from X).
inline constexpr int IDC_HDI_JOY_MODE = 1458;
inline constexpr int IDC_HDI_JOY_WINDOW = 1112;
inline constexpr int IDC_HDI_JOY_CHANGE_AXIS = 1484;
inline constexpr int IDC_HDI_KEY_MODE = 1131;
inline constexpr int IDC_HDI_HW_FILTER = 1438;
inline constexpr int IDC_HDI_HW_TOGGLE = 1480;   // HdiMode bit 0
inline constexpr int IDC_HDI_KEY_TOGGLE = 1482;  // HdiMode bit 1 "Toggle Mode"
inline constexpr int IDC_HDI_LED100 = 1485;      // HdiMode bit 2

// The multi-function wheel; 1478 mirrors 1445 and 1479 mirrors 1463.
inline constexpr int IDC_HDI_ZW_TRAVEL1 = 1445;
inline constexpr int IDC_HDI_ZW_TRAVEL2 = 1462;
inline constexpr int IDC_HDI_ZW_TRAVEL3 = 1463;
inline constexpr int IDC_HDI_ZW_MIRROR1 = 1478;
inline constexpr int IDC_HDI_ZW_MIRROR3 = 1479;
inline constexpr int IDC_HDI_ZW_AXIS = 1116;

// The labels set from HdiTexts: control of entry 0, 1, ...
inline constexpr int kHdiTextLabels[] = {1451, 1379, 1426, 1447, 1465, 1453, 1436, 1477, 1439,
                                         1440, 1377, 1374, 1375, 1376, 1461, 1443, 1483};
