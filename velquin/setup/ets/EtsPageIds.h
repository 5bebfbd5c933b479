#pragma once
// Control ids of the ETS page (template 237) and its menu commands.

#include "win32/Resources.h"

inline constexpr int IDD_ETS_PAGE = 237;
win32::DialogTemplate EtsPageTemplate();

inline constexpr int IDC_ETS_TITLE = 1098;
inline constexpr int kEtsAxisRadios[4] = {1022, 1027, 1308, 1026};    // "1 [X]" .. "4 [A]"
inline constexpr int kEtsAppliedMarks[4] = {1501, 1502, 1503, 1504};  // "----" above an applied axis
inline constexpr int IDC_ETS_APPLY = 1462;
inline constexpr int IDC_ETS_SN_LABEL = 1450;
inline constexpr int IDC_ETS_SN = 1430;

// The content boxes by index 0..19 (no box has index 15) and each one's value control.
inline constexpr int kEtsContentCount = 20;
inline constexpr int kEtsContentBoxes[kEtsContentCount] = {1463, 1464, 1465, 1466, 1467, 1468, 1469, 1470, 1471, 1472,
                                                           1473, 1474, 1476, 1477, 1489, 0,    1491, 1493, 1495, 1497};
inline constexpr int kEtsContentValues[kEtsContentCount] = {1475, 1478, 1479, 1480, 1481, 1482, 1483, 1484, 1113, 1114,
                                                            1485, 1486, 1115, 1488, 1490, 0,    1492, 1494, 1496, 1498};
inline constexpr unsigned kEtsContentMasks[kEtsContentCount] = {
    0x1,   0x2,   0x4,      0x8,    0x10,   0x20, 0x40,    0x80,    0x300,   0x300,
    0x400, 0x800, 0x201000, 0x2000, 0x4000, 0,    0x10000, 0x20000, 0x80000, 0x100000};
inline constexpr int kEtsSwitchCal = 8;  // content indices of the two switch boxes
inline constexpr int kEtsSwitchRm = 9;
inline constexpr int kEtsAngleCorr = 17;

inline constexpr int IDC_ETS_PITCH = 1475;
inline constexpr int IDC_ETS_PITCH_TOL = 1478;
inline constexpr int IDC_ETS_GEAR = 1479;
inline constexpr int IDC_ETS_MOTOR_STEPS = 1480;
inline constexpr int IDC_ETS_CURRENT = 1481;
inline constexpr int IDC_ETS_MAX_CURRENT = 1482;
inline constexpr int IDC_ETS_MAX_VEL = 1483;
inline constexpr int IDC_ETS_MAX_ACCEL = 1484;
inline constexpr int IDC_ETS_CAL_SWITCH = 1113;
inline constexpr int IDC_ETS_RM_SWITCH = 1114;
inline constexpr int IDC_ETS_CAL_PICTURE = 1127;
inline constexpr int IDC_ETS_RM_PICTURE = 1134;
inline constexpr int IDC_ETS_SWAP = 1485;
inline constexpr int IDC_ETS_AXIS_DIR = 1486;
inline constexpr int IDC_ETS_ENC_TYPE = 1115;
inline constexpr int IDC_ETS_ENC_PERIOD = 1488;
inline constexpr int IDC_ETS_MOTOR_TABLE = 1490;
inline constexpr int IDC_ETS_BACKLASH = 1492;
inline constexpr int IDC_ETS_ANGLE_CORR = 1494;
inline constexpr int IDC_ETS_HDI_DIR = 1496;
inline constexpr int IDC_ETS_AXIS_LEN = 1498;

// The content grid: rows factory, user, correction, option data, columns X..A.
inline constexpr int IDC_ETS_CONTENT_GROUP = 1513;
inline constexpr int kEtsGridLabels[5] = {1431, 1436, 1437, 1438, 1439};
inline constexpr int kEtsGrid[4][4] = {
    {1427, 1441, 1444, 1447}, {1428, 1442, 1445, 1448}, {1429, 1443, 1446, 1449}, {1432, 1452, 1457, 1458}};
inline constexpr int IDC_ETS_TRAYVANCE_DATA = 1433;

// Actions (push-like check boxes) and choices.
inline constexpr int IDC_ETS_SCAN = 1454;
inline constexpr int IDC_ETS_WRITE = 1451;
inline constexpr int IDC_ETS_WRITE_USER = 1515;
inline constexpr int IDC_ETS_WRITE_OPTION = 1517;  // disabled: shows whether option data is used
inline constexpr int IDC_ETS_CLEAR = 1453;
inline constexpr int IDC_ETS_OPEN = 1455;
inline constexpr int IDC_ETS_SAVE = 1456;

// Menu commands: the page menu (copy, fill) and the field menus (erase).
inline constexpr int ID_ETS_COPY_ALL = 32793;
inline constexpr int ID_ETS_COPY_X = 32794;  // .. 32797 A
inline constexpr int ID_ETS_COPY_NONE = 32798;
inline constexpr int ID_ETS_READ_SETUP = 32802;
inline constexpr int ID_ETS_ERASE_SN = 32805;
inline constexpr int ID_ETS_ERASE_FACTORY = 32806;  // 32807..32810: X..A
inline constexpr int ID_ETS_ERASE_USER = 32811;
inline constexpr int ID_ETS_ERASE_CORR = 32812;    // 32813..32816: X..A
inline constexpr int ID_ETS_ERASE_OPTION = 32817;  // 32818..32821: X..A
inline constexpr int ID_ETS_ERASE_TRAYVANCE = 32822;
inline constexpr int ID_ETS_ERASE_ALL = 32823;
