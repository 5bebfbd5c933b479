#pragma once
// Control ids of the ETS correction page (template 282).

#include "win32/Resources.h"

inline constexpr int IDD_ETS_CORRECTION_PAGE = 282;
win32::DialogTemplate EtsCorrectionPageTemplate();

inline constexpr int IDC_CORR_TITLE = 1098;
inline constexpr int IDC_CORR_STAGE_SN = 1644;
inline constexpr int IDC_CORR_AXES = 1646;  // the axes holding correction data
inline constexpr int IDC_CORR_FILE_TO_ETS = 1637;
inline constexpr int IDC_CORR_ETS_TO_FILE = 1638;
inline constexpr int IDC_CORR_RESCAN = 1640;
inline constexpr int IDC_CORR_ERASE = 1642;
inline constexpr int IDC_CORR_DATA_GROUP = 1639;
inline constexpr int IDC_CORR_STATE_GROUP = 1641;
inline constexpr int IDC_CORR_PROGRESS = 1398;  // kept hidden
// The five state lines, top to bottom.
inline constexpr int kCorrStateLines[5] = {1643, 1648, 1649, 1651, 1650};
