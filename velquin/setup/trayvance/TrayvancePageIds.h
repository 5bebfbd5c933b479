#pragma once
// Control ids of the Trayvance page (template 289).

#include "win32/Resources.h"

inline constexpr int IDD_TRAYVANCE_PAGE = 289;
win32::DialogTemplate TrayvancePageTemplate();

// The edits of parameters 0..20; the counts 15..18 take digits only.
inline constexpr int kTrayvanceEdits[21] = {1673, 1674, 1676, 1678, 1680, 1682, 1684, 1686, 1688, 1690, 1692,
                                            1694, 1696, 1698, 1700, 1702, 1704, 1706, 1708, 1729, 1730};
// "< POS" of parameters 0..10 and the axis (1 X, 2 Y, 3 Z) each takes its position from.
inline constexpr int kTrayvancePositionButtons[11] = {1710, 1713, 1712, 1720, 1721, 1715, 1716, 1717, 1718, 1714, 1719};
inline constexpr int kTrayvancePositionAxes[11] = {1, 2, 1, 1, 2, 2, 3, 1, 1, 1, 1};

// Push-like check boxes.
inline constexpr int IDC_TV_LOAD = 1347;
inline constexpr int IDC_TV_SAVE = 1348;
inline constexpr int IDC_TV_READ = 1345;
inline constexpr int IDC_TV_WRITE = 1346;
inline constexpr int IDC_TV_STORE = 1722;
inline constexpr int IDC_TV_CLEAR = 1353;
inline constexpr int IDC_TV_INIT = 1349;
inline constexpr int IDC_TV_EJECT = 1350;
inline constexpr int IDC_TV_PUT = 1352;
inline constexpr int IDC_TV_GET = 1351;

inline constexpr int IDC_TV_COLUMN = 1711;  // Get Slide's column, digits
inline constexpr int IDC_TV_ROW = 1724;     // Get Slide's row, digits
inline constexpr int IDC_TV_ETS_LABEL = 1727;
inline constexpr int IDC_TV_FILE_GROUP = 1141;
inline constexpr int IDC_TV_ETS_GROUP = 1725;
inline constexpr int IDC_TV_FUNCTIONS_GROUP = 1723;
