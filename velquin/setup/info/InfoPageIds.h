#pragma once
// Controls of the Info page (template 169). The worker writes the controller value
// fields by these ids.

#include "velquin/setup/shared/InfoFields.h"  // the twelve fields the worker fills
#include "win32/Resources.h"

// The page's dialog template.
inline constexpr int IDD_INFO_PAGE = 169;
win32::DialogTemplate InfoPageTemplate();

// Label and value of each line, in the order of InfoTexts entries 0 to 13.
struct InfoPageLine {
    int labelId;
    int valueId;
};
inline constexpr InfoPageLine kInfoPageLines[] = {
    {1083, 1002},  // "Program Version:"
    {1095, 1014},  // "DLL Version:"
    {1084, 1003},  // "Controller Version:"
    {1085, 1010},  // "Controller Serial No.:"
    {1086, 1004},  // "Hardware Code:"
    {1087, 1005},  // "Controller Type:"
    {1088, 1011},  // "HDI Type:"
    {1089, 1012},  // "Encoder Interface:"
    {1090, 1006},  // "Power Amplifiers:"
    {1091, 1008},  // "Amplifier Voltage:"
    {1092, 1007},  // "Motor Voltage:"
    {1093, 1009},  // "Digital Voltage:"
    {1094, 1013},  // "Ambient Temperature:"
    {1096, 1015},  // "I/O Voltage:"
};
inline constexpr int IDC_INFO_PROGRAM_VERSION = 1002;
inline constexpr int IDC_INFO_DLL_VERSION = 1014;
inline constexpr int IDC_INFO_HARDWARE_CODE = 1004;
inline constexpr int IDC_INFO_SWITCH_GROUP = 1336;          // "Limit Switches", entry 14
inline constexpr int IDC_INFO_HARDWARE_CODE_BUTTON = 1434;  // "?" beside the hardware code

// Limit-switch markers per axis X, Y, Z, A: the zero-point switch row and the end row.
inline constexpr int kInfoZeroSwitchMarkerIds[4] = {1337, 1338, 1339, 1340};
inline constexpr int kInfoEndSwitchMarkerIds[4] = {1341, 1342, 1343, 1344};
