#pragma once
// Control ids of the Axes page (template 199).

#include "win32/Resources.h"

inline constexpr int IDD_AXES_PAGE = 199;
win32::DialogTemplate AxesPageTemplate();

// Values.
inline constexpr int IDC_AXIS_ACTIVE = 1104;     // list: Switched Off, Disabled, On
inline constexpr int IDC_AXIS_UNIT = 1099;       // list of the unit codes 0..9
inline constexpr int IDC_AXIS_DIRECTION = 1102;  // "Reversed"
inline constexpr int IDC_AXIS_EXT_MODE = 1129;   // "Enabled", X page only
inline constexpr int IDC_AXIS_PITCH = 1101;
inline constexpr int IDC_AXIS_GEAR = 1100;
inline constexpr int IDC_AXIS_MODULO = 1112;  // list of the modulo modes
inline constexpr int IDC_AXIS_VEL = 1108;
inline constexpr int IDC_AXIS_SEC_VEL = 1425;
inline constexpr int IDC_AXIS_ACCEL = 1109;
inline constexpr int IDC_AXIS_STOP_ACCEL = 1110;
inline constexpr int IDC_AXIS_ACCEL_FUNC = 1645;  // "S-Curve"
inline constexpr int IDC_AXIS_BACKLASH = 1113;
inline constexpr int IDC_AXIS_MOVE_DELAY = 1114;  // controller-wide, X page only
inline constexpr int IDC_AXIS_MOVE_PAUSE = 1115;  // controller-wide, X page only
inline constexpr int IDC_AXIS_USTEPS = 1116;      // controller-wide, X page only
inline constexpr int IDC_AXIS_MOTOR_CURRENT = 1103;
inline constexpr int IDC_AXIS_REDUCTION = 1105;
inline constexpr int IDC_AXIS_REDUCTION_DELAY = 1106;
inline constexpr int IDC_AXIS_ECO_MOVE = 1111;
inline constexpr int IDC_AXIS_MOTOR_STEPS = 1107;
inline constexpr int IDC_AXIS_MOTOR_TABLE = 1122;

// Texts.
inline constexpr int IDC_AXIS_TITLE = 1098;
inline constexpr int IDC_AXIS_AUTOSTATUS = 1377;   // "Autostatus: %d" of the X record
inline constexpr int IDC_AXIS_MAX_CURRENT = 1375;  // "Max. Cur: %.2lf A"
inline constexpr int IDC_AXIS_ACTIVE_CODE = 1409;  // "[%d]" of Active
inline constexpr int IDC_AXIS_UNIT_CODE = 1407;    // "[%d]" of the unit
inline constexpr int IDC_AXIS_PITCH_UNIT = 1322;
inline constexpr int IDC_AXIS_VEL_UNIT = 1344;
inline constexpr int IDC_AXIS_SEC_VEL_UNIT = 1596;
inline constexpr int IDC_AXIS_ACCEL_UNIT = 1594;
inline constexpr int IDC_AXIS_STOP_ACCEL_UNIT = 1595;
inline constexpr int IDC_AXIS_BACKLASH_UNIT = 1323;
inline constexpr int IDC_AXIS_USTEPS_UNIT = 1324;
inline constexpr int IDC_AXIS_MOTOR_STEPS_UNIT = 1408;

// Labels.
inline constexpr int IDC_AXIS_ACTIVE_LABEL = 1352;
inline constexpr int IDC_AXIS_UNIT_LABEL = 1353;
inline constexpr int IDC_AXIS_GEAR_LABEL = 1354;
inline constexpr int IDC_AXIS_PITCH_LABEL = 1355;
inline constexpr int IDC_AXIS_DIRECTION_LABEL = 1356;
inline constexpr int IDC_AXIS_VEL_LABEL = 1357;
inline constexpr int IDC_AXIS_ACCEL_LABEL = 1358;
inline constexpr int IDC_AXIS_STOP_ACCEL_LABEL = 1359;
inline constexpr int IDC_AXIS_MODULO_LABEL = 1360;
inline constexpr int IDC_AXIS_BACKLASH_LABEL = 1361;
inline constexpr int IDC_AXIS_MOTOR_CURRENT_LABEL = 1370;
inline constexpr int IDC_AXIS_REDUCTION_LABEL = 1371;
inline constexpr int IDC_AXIS_REDUCTION_DELAY_LABEL = 1372;
inline constexpr int IDC_AXIS_MOTOR_STEPS_LABEL = 1373;
inline constexpr int IDC_AXIS_ECO_MOVE_LABEL = 1374;
inline constexpr int IDC_AXIS_ACCEL_FUNC_LABEL = 1376;
inline constexpr int IDC_AXIS_MOTOR_TABLE_LABEL = 1378;
inline constexpr int IDC_AXIS_EXT_MODE_LABEL = 1379;
inline constexpr int IDC_AXIS_S_CURVE_TEXT = 1380;
inline constexpr int IDC_AXIS_MOVE_DELAY_LABEL = 1381;
inline constexpr int IDC_AXIS_MOVE_PAUSE_LABEL = 1382;
inline constexpr int IDC_AXIS_USTEPS_LABEL = 1383;
inline constexpr int IDC_AXIS_SEC_VEL_LABEL = 1461;

// Buttons; the three actions are push-like check boxes.
inline constexpr int IDC_AXIS_TO_LIMITS = 1130;  // ">>> Limits >>>"
inline constexpr int IDC_AXIS_READ = 1345;
inline constexpr int IDC_AXIS_WRITE = 1346;
inline constexpr int IDC_AXIS_STORE = 1347;
inline constexpr int IDC_AXIS_COPY = 1125;
inline constexpr int IDC_AXIS_DEFAULTS = 1124;
