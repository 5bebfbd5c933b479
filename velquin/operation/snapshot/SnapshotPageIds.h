/*
 * Fixes the numbers by which the Snapshot page's code finds its template, controls and icons. The
 * arrays of pre-home, home and head ids are indexed by axis in the order X, Y, Z, A, while the
 * event ids are taken as one range.
 */
#pragma once
// The Snapshot page's template and control ids.

#include "velquin/page/ControlRange.h"
#include "win32/Resources.h"

inline constexpr int IDD_SNAPSHOT_PAGE = 312;
win32::DialogTemplate SnapshotPageTemplate();
// The polarity icons, registered with the program's resources.
void RegisterSnapshotResources();

inline constexpr int IDC_SNS_MODE = 1804;
inline constexpr int IDC_SNS_HIGH = 1022;
inline constexpr int IDC_SNS_LOW = 1027;
inline constexpr int IDC_SNS_FILTER = 1807;
// These ids are not consecutive, so go through the array and never add the axis to the first id:
// axis 1 is 1548 here and 1551 in kHomeIds.
inline constexpr int kPrehomeIds[4] = {1545, 1548, 1549, 1550};
inline constexpr int kHomeIds[4] = {1547, 1551, 1552, 1553};
inline constexpr int kSnapshotHeadIds[4] = {1832, 1833, 1834, 1835};
inline constexpr int IDC_SNS_GROUP = 1823;
inline constexpr int IDC_SNS_READ = 1809;
inline constexpr int IDC_SNS_WRITE = 1810;
inline constexpr int IDC_SNS_STORE = 1053;
inline constexpr int IDC_SNS_ENABLE = 1830;                         // push-like "SNAPSHOT ENABLE"
inline constexpr int kForceEventIds[4] = {1825, 1826, 1827, 1828};  // F1..F4
inline constexpr ControlRange kForceEventRange = RangeOf(kForceEventIds);
static_assert(IsContiguous(kForceEventIds), "one handler takes the events by id - first");
inline constexpr int IDC_SNS_COUNT = 1831;
inline constexpr int IDC_SNS_READ_COUNT = 1546;
inline constexpr int IDC_SNS_SET_COUNT = 1544;

inline constexpr int IDI_SNS_HIGH = 313;
inline constexpr int IDI_SNS_LOW = 314;
