#pragma once
// Control ids of the I/O Setup page (template 287).

#include "win32/Resources.h"

inline constexpr int IDD_AUX_IO_PAGE = 287;
win32::DialogTemplate AuxIoPageTemplate();

inline constexpr int IDC_AUX_ETS_MODE = 1229;    // list of the ETS modes, service mode only
inline constexpr int IDC_AUX_NO_LED = 1670;      // "Off"
inline constexpr int IDC_AUX_STATUS_OUT = 1228;  // list of the status signal output's functions
inline constexpr int IDC_AUX_STOP_POL = 1234;    // list of the stop input's functions
inline constexpr int IDC_AUX_ETS_GROUP = 1232;
inline constexpr int IDC_AUX_LED_GROUP = 1239;
inline constexpr int IDC_AUX_IO_GROUP = 1230;
inline constexpr int IDC_AUX_ETS_MODE_LABEL = 1233;
inline constexpr int IDC_AUX_NO_LED_LABEL = 1237;
inline constexpr int IDC_AUX_STATUS_OUT_LABEL = 1231;
inline constexpr int IDC_AUX_STOP_POL_LABEL = 1235;

// The status output list, the template's own.
inline constexpr const char* kStatusOutItems[] = {"0: Status LED only (default)",
                                                  "1: Reserved",
                                                  "2: AUX-I/O: V/R Out",
                                                  "3: AUX-I/O: Shutter Out",
                                                  "4: AUX-I/O: Trigger Out",
                                                  "5: -",
                                                  "6: -"};
