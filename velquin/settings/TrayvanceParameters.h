#pragma once
// The 21 parameters of the Trayvance slide loader, as the Trayvance page shows,
// sends, reads and keeps them in its parameter file (whose keys are these names).
// Not part of the setup INI file. UI thread only.

struct TrayvanceParametersRecord {
    double Par0_Xcenter;     // mm
    double Par1_Ycenter;     // mm
    double Par2_Xmin;        // mm
    double Par3_Xmax;        // mm
    double Par4_Ymax;        // mm
    double Par5_Maga_Y0;     // mm
    double Par6_Maga_Z0;     // mm
    double Par7_Maga_X0;     // mm
    double Par8_Maga_X1;     // mm
    double Par9_Maga_X2;     // mm
    double Par10_Maga_X3;    // mm
    double Par11_Vx_slow;    // mm
    double Par12_Maga_dY;    // mm
    double Par13_Maga_dZ;    // mm
    double Par14_Seated_dZ;  // mm
    int Par15_Maga_Size;
    int Par16_Maga_Count;
    int Par17_Gripper_Count;
    int Par18_MagnetDelay;  // ms
    double Par19_Prio_dX;   // mm
    double Par20_Prio_dY;   // mm

    bool operator==(const TrayvanceParametersRecord&) const = default;
};

extern TrayvanceParametersRecord TrayvanceParameters;

// Every one of the 21 parameters becomes 0; nothing else changes.
void ClearTrayvanceParameters();

// Parameter n (0..20) of the record, in the order of the fields: its name (the
// file's key), whether it is a count (15 to 18) rather than a length, and its value.
inline constexpr int kTrayvanceParameterCount = 21;
const char* TrayvanceParameterKey(int n);
constexpr bool IsTrayvanceCount(int n) { return n >= 15 && n <= 18; }
double TrayvanceParameter(const TrayvanceParametersRecord& record, int n);
// A count takes the value truncated toward zero (clamped to the int range).
void SetTrayvanceParameter(TrayvanceParametersRecord& record, int n, double value);
