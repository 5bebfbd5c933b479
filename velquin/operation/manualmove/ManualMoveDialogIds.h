#pragma once
// The Manual Move page's two settings dialogs: their templates and control ids.

#include "velquin/page/ControlRange.h"
#include "win32/Resources.h"

// --- Home Position ("Edit Home") ----------------------------------------------------------
inline constexpr int IDD_HOME_POSITION = 224;
win32::DialogTemplate HomePositionDlgTemplate();

inline constexpr int IDC_HOME_GROUP = 1333;
inline constexpr int kHomeEditIds[4] = {1035, 1036, 1037, 1038};
inline constexpr int kHomeUnitIds[4] = {1039, 1040, 1041, 1042};

// --- CAL/RM sequence ------------------------------------------------------------------------
inline constexpr int IDD_CAL_RM_SEQUENCE = 208;
win32::DialogTemplate CalRmSequenceDlgTemplate();

inline constexpr int IDC_SEQ_CAL_GROUP = 1161;
inline constexpr int IDC_SEQ_RM_GROUP = 1162;
// [axis][step]: the box that puts the axis into that step.
inline constexpr int kCalStepBoxIds[4][4] = {
    {1144, 1145, 1146, 1147}, {1148, 1149, 1150, 1151}, {1152, 1153, 1154, 1155}, {1156, 1157, 1158, 1159}};
inline constexpr int kRmStepBoxIds[4][4] = {
    {1160, 1176, 1177, 1178}, {1164, 1179, 1180, 1181}, {1168, 1182, 1183, 1184}, {1172, 1185, 1186, 1187}};
inline constexpr int kVCalEditIds[4] = {1339, 1340, 1341, 1342};
inline constexpr int kACalEditIds[4] = {1347, 1348, 1349, 1350};
inline constexpr int IDC_SEQ_VCAL_UNIT = 1343;
inline constexpr int IDC_SEQ_ACAL_UNIT = 1351;
inline constexpr int IDC_SEQ_USE_SPECIAL = 1188;

// --- Cal Learn ------------------------------------------------------------------------------
inline constexpr int IDD_CAL_LEARN = 286;
win32::DialogTemplate CalLearnDlgTemplate();

inline constexpr int kCalLearnAxisIds[4] = {1022, 1027, 1308, 1026};  // radios "1 [X]" .. "4 [A]"
inline constexpr int IDC_CL_CAL = 1338;                               // push-like "CAL"
inline constexpr int IDC_CL_CAL_LEARN = 1339;                         // push-like "Cal Learn"
inline constexpr int IDC_CL_RM = 1340;                                // push-like "RM"
inline constexpr int IDC_CL_CAL_POS = 1653;                           // the CAL position, µm
inline constexpr int IDC_CL_LEARN_POS = 1654;                         // edit: the learnt position, µm
inline constexpr int IDC_CL_RANGE = 1652;                             // the travel range
inline constexpr int IDC_CL_READ = 1345;                              // push-like "Read"
inline constexpr int IDC_CL_SAVE = 1627;                              // push-like "Save!"
inline constexpr int IDC_CL_CLEAR = 1628;                             // push-like "Clear!"
