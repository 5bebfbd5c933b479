#pragma once
// Control ids of the Soft limits dialog (template 243).

#include "win32/Resources.h"

inline constexpr int IDD_SOFT_LIMITS = 243;
win32::DialogTemplate SoftLimitsDlgTemplate();

inline constexpr int kSoftLimitMinIds[] = {1505, 1506, 1507, 1508};      // lower limits X..A
inline constexpr int kSoftLimitMaxIds[] = {1043, 1044, 1045, 1046};      // upper limits X..A
inline constexpr int kSoftLimitMinUnitIds[] = {1039, 1040, 1041, 1042};  // their unit texts
inline constexpr int kSoftLimitMaxUnitIds[] = {1047, 1048, 1049, 1050};
inline constexpr int IDC_SOFT_LIMITS_LOWER_GROUP = 1504;
inline constexpr int IDC_SOFT_LIMITS_UPPER_GROUP = 1509;
inline constexpr int IDC_SOFT_LIMITS_READ = 1345;  // push-like "Read"
inline constexpr int IDC_SOFT_LIMITS_SEND = 1346;  // push-like "Send!"
