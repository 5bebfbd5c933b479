#pragma once
// Control ids of the I/O1 Port Setup page (template 290) and its two block pictures.

#include "velquin/setup/shared/IoCardFields.h"
#include "win32/Resources.h"

inline constexpr int IDD_IO1_SETUP_PAGE = 290;
win32::DialogTemplate Io1SetupPageTemplate();
void RegisterIo1SetupPageBitmaps();

inline constexpr int kIo1PullUpBitmap = 294;    // a resistor drawn to the supply
inline constexpr int kIo1PullDownBitmap = 295;  // a resistor drawn to ground

inline constexpr int kIo1Blocks = 6;  // of four inputs each
inline constexpr int kIo1Inputs = 24;
inline constexpr int kIo1Outputs = 8;

// Block k's radios ("[00 - 03]" .. "[20 - 23]").
inline constexpr PullRadios kIo1BlockRadios[kIo1Blocks] = {{1734, 1735}, {1736, 1737}, {1738, 1739},
                                                           {1740, 1741}, {1749, 1750}, {1751, 1752}};
inline constexpr int IDC_IO1_BLOCK_PICTURE = 1753;  // + block
inline constexpr int kIo1InversionBoxes[kIo1Inputs] = {1272, 1273, 1274, 1275, 1276, 1277, 1290, 1291,
                                                       1292, 1294, 1295, 1296, 1297, 1298, 1303, 1304,
                                                       1305, 1306, 1310, 1311, 1317, 1318, 1319, 1320};
inline constexpr int kIo1PresetBoxes[kIo1Outputs] = {1225, 1256, 1257, 1258, 1259, 1260, 1261, 1262};

inline constexpr int IDC_IO1_INVERSION_LABEL = 1743;
inline constexpr int IDC_IO1_BLOCKS_LABEL = 1744;
inline constexpr int IDC_IO1_PRESET_LABEL = 1745;
