#pragma once
// Controls of the HDI devices page (template 270) that the worker's HDI poll writes.

#include "win32/Resources.h"

// The page's dialog template.
inline constexpr int IDD_HDI_DEVICES_PAGE = 270;
win32::DialogTemplate HdiDevicesPageTemplate();

// Raw reply of converter channel n (0..9).
inline constexpr int kHdiChannelValueIds[10] = {1567, 1569, 1571, 1573, 1575, 1568, 1570, 1572, 1574, 1576};
// Their labels, by the same channel order.
inline constexpr const char* kHdiChannelLabels[10] = {
    "IN1A:", "IN2A:", "IN3A:", "IN4A:", "SPEED:", "IN1B:", "IN2B", "IN3B:", "IN4B:", "HDI-ID:"};
inline constexpr int IDC_HDI_DEVICE_TEXT = 1593;
// Axis velocities of X, Y, Z, A.
inline constexpr int kHdiVelocityIds[4] = {1592, 1594, 1595, 1596};
