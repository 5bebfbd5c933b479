#pragma once
// Control ids of the PC Function Keys page (template 223).

#include "win32/Resources.h"

inline constexpr int IDD_FUNCTION_KEYS_PAGE = 223;
win32::DialogTemplate FunctionKeysPageTemplate();

inline constexpr int IDC_FK_CAPTION = 1098;         // "Setup for key F-5"
inline constexpr int IDC_FK_FUNCTION_GROUP = 1302;  // "Function"
// The action radios by FKeyType 0..6.
inline constexpr int kFunctionKeyTypeRadios[7] = {1022, 1027, 1308, 1026, 1307, 1028, 1029};
inline constexpr int IDC_FK_VALUE_GROUP = 1303;                             // the chosen action's text
inline constexpr int kFunctionKeyValueEdits[4] = {1294, 1295, 1296, 1297};  // X, Y, Z, A
inline constexpr int kFunctionKeyUnitLabels[4] = {1039, 1040, 1041, 1042};
inline constexpr int IDC_FK_NAME_GROUP = 1309;      // "F-Key Name"
inline constexpr int IDC_FK_USE_NAME = 1300;        // check box "Use this key name:"
inline constexpr int IDC_FK_NAME = 1301;            // edit, 23 characters
inline constexpr int IDC_FK_COMMANDS_GROUP = 1320;  // "Execute command list"
inline constexpr int IDC_FK_COMMANDS = 1304;        // multi-line edit, 62 characters
inline constexpr int IDC_FK_JUMP_GROUP = 1317;      // "Jump to program dialog"
inline constexpr int IDC_FK_JUMP_LIST = 1318;       // drop-down list of the tree's slots
inline constexpr int IDC_FK_FILE_GROUP = 1306;      // "Execute command file"
inline constexpr int IDC_FK_OPEN = 1312;            // "Open"
inline constexpr int IDC_FK_FILE_PATH = 1310;       // the command file's path
