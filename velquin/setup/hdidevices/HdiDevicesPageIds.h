#pragma once
// Controls of the HDI devices page (template 270) and its key pictures.

#include "win32/Resources.h"

// The page's dialog template and its key faces.
inline constexpr int IDD_HDI_DEVICES_PAGE = 270;
win32::DialogTemplate HdiDevicesPageTemplate();
void RegisterHdiDevicesPageBitmaps();

// Raw reply of converter channel n (0..9).
inline constexpr int kHdiChannelValueIds[10] = {1567, 1569, 1571, 1573, 1575, 1568, 1570, 1572, 1574, 1576};
// Their labels, by the same channel order.
inline constexpr const char* kHdiChannelLabels[10] = {
    "IN1A:", "IN2A:", "IN3A:", "IN4A:", "SPEED:", "IN1B:", "IN2B", "IN3B:", "IN4B:", "HDI-ID:"};
inline constexpr int IDC_HDI_DEVICE_TEXT = 1593;
// Axis velocities of X, Y, Z, A.
inline constexpr int kHdiVelocityIds[4] = {1592, 1594, 1595, 1596};

// The hand-wheel block, rows XS, XC, YS, YC: signal, offset, factor; and its labels.
inline constexpr int kHdiSignalIds[4] = {1577, 1578, 1581, 1582};
inline constexpr int kHdiOffsetIds[4] = {1583, 1584, 1585, 1586};
inline constexpr int kHdiFactorIds[4] = {1587, 1588, 1589, 1590};
inline constexpr int kHdiWheelLabelIds[] = {1609, 1610, 1611, 1612, 1613, 1614, 1615, 1616, 1617};
inline constexpr int IDC_HDI_AMP_X_BAR = 1605;
inline constexpr int IDC_HDI_AMP_Y_BAR = 1606;
inline constexpr int IDC_HDI_AMP_X = 1607;
inline constexpr int IDC_HDI_AMP_Y = 1608;
// The key level of the Kolmdrive.
inline constexpr int IDC_HDI_KEY_LEVEL_LABEL = 1618;
inline constexpr int IDC_HDI_KEY_LEVEL = 1591;
// The function keys F1..F4.
inline constexpr int kHdiKeyPictureIds[4] = {1601, 1602, 1603, 1604};
inline constexpr int IDC_HDI_KEYS_LABEL = 1600;

inline constexpr int kHdiKeyReleasedBitmaps[4] = {272, 274, 275, 276};
inline constexpr int kHdiKeyPressedBitmaps[4] = {273, 277, 278, 279};
inline constexpr int kHdiKeyEmptyBitmap = 335;
