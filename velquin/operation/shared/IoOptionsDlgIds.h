/*
 * Numbers the dialog's controls for the template that creates them and the class that fills and
 * reads them. OK is absent because it uses the standard IDOK. The values follow no order within a
 * set of radio buttons, so code that walks a set has to name each id.
 */
#pragma once
// The I/O Options dialog's template and control ids.

#include "win32/Resources.h"

inline constexpr int IDD_IO_OPTIONS = 266;
win32::DialogTemplate IoOptionsDlgTemplate();

inline constexpr int IDC_IO_INPUT_NONE = 1022;
inline constexpr int IDC_IO_INPUT_KEYBOARD = 1027;  // hidden and disabled
inline constexpr int IDC_IO_INPUT_HDI_KEY = 1308;
inline constexpr int IDC_IO_INPUT_AUX = 1026;
inline constexpr int IDC_IO_ACTIVE_LOW = 1307;
inline constexpr int IDC_IO_ACTIVE_HIGH = 1028;
inline constexpr int IDC_IO_EDGE = 1557;
inline constexpr int IDC_IO_OUTPUT_NONE = 1029;
inline constexpr int IDC_IO_OUTPUT_TRIGGER = 1024;
inline constexpr int IDC_IO_OUTPUT_SHUTTER = 1025;  // never enabled
inline constexpr int IDC_IO_KEYBOARD = 1550;        // hidden and disabled
inline constexpr int IDC_IO_HDI_KEY = 1551;
inline constexpr int IDC_IO_AUX_INPUT = 1552;
inline constexpr int IDC_IO_OPTIONS_OUTPUT_GROUP = 1553;
inline constexpr int IDC_IO_OPTIONS_INPUT_GROUP = 1554;
inline constexpr int IDC_IO_CANCEL = 1555;
inline constexpr int IDC_IO_NOTE = 1556;
