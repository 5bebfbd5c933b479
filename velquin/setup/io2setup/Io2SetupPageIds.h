/*
 * Ties the multi-I/O card's inputs and outputs to their dialog controls; the array index is the
 * input or output number, so the three input tables must keep the same order.
 */
#pragma once
// Control ids of the Multi I/O Port Setup page (template 307).

#include "velquin/setup/shared/IoCardFields.h"
#include "win32/Resources.h"

inline constexpr int IDD_IO2_SETUP_PAGE = 307;
win32::DialogTemplate Io2SetupPageTemplate();

inline constexpr int kIo2Inputs = 12;
inline constexpr int kIo2Outputs = 8;

// Row r: input r's name text, "INVERT" box and radios.
inline constexpr int kIo2NameTexts[kIo2Inputs] = {1764, 1765, 1766, 1767, 1768, 1769,
                                                  1770, 1771, 1772, 1773, 1774, 1775};
// The ids jump from 1801 to 1278 after the sixth input, so they must be looked up, not computed.
inline constexpr int kIo2InvertBoxes[kIo2Inputs] = {1796, 1797, 1798, 1799, 1800, 1801,
                                                    1278, 1279, 1280, 1281, 1282, 1283};
// Some of these ids, such as 1743, name other controls on the I/O1 page; an id is unique only
// within its own dialog.
inline constexpr PullRadios kIo2Radios[kIo2Inputs] = {{1734, 1735}, {1736, 1737}, {1738, 1739}, {1740, 1741},
                                                      {1749, 1750}, {1751, 1752}, {1802, 1743}, {1744, 1745},
                                                      {1746, 1747}, {1748, 1753}, {1754, 1755}, {1756, 1757}};
inline constexpr int kIo2PresetBoxes[kIo2Outputs] = {1776, 1777, 1778, 1779, 1780, 1781, 1782, 1783};
inline constexpr int IDC_IO2_PRESET_LABEL = 1758;
