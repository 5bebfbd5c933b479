/*
 * Gives numbered access to the named parameters of the slide loader record. A table ties each
 * number to its key and to a member pointer, so getting and setting by number share one mapping.
 * All values pass through as double, and the counts are converted on the way in.
 */
#include "velquin/settings/TrayvanceParameters.h"

#include <climits>
#include <cmath>

TrayvanceParametersRecord TrayvanceParameters{};

void ClearTrayvanceParameters() { TrayvanceParameters = TrayvanceParametersRecord{}; }

namespace {

using Record = TrayvanceParametersRecord;

// Exactly one of real and count is set; the other is null, and that choice tells a length from a
// count.
struct Field {
    const char* key;
    double Record::*real;
    int Record::*count;
};

// The position in the table is the parameter number, so the order must not change, and the count
// entries must stay at 15 to 18 to agree with IsTrayvanceCount.
const Field kFields[kTrayvanceParameterCount] = {
    {"Par0_Xcenter", &Record::Par0_Xcenter, nullptr},
    {"Par1_Ycenter", &Record::Par1_Ycenter, nullptr},
    {"Par2_Xmin", &Record::Par2_Xmin, nullptr},
    {"Par3_Xmax", &Record::Par3_Xmax, nullptr},
    {"Par4_Ymax", &Record::Par4_Ymax, nullptr},
    {"Par5_Maga_Y0", &Record::Par5_Maga_Y0, nullptr},
    {"Par6_Maga_Z0", &Record::Par6_Maga_Z0, nullptr},
    {"Par7_Maga_X0", &Record::Par7_Maga_X0, nullptr},
    {"Par8_Maga_X1", &Record::Par8_Maga_X1, nullptr},
    {"Par9_Maga_X2", &Record::Par9_Maga_X2, nullptr},
    {"Par10_Maga_X3", &Record::Par10_Maga_X3, nullptr},
    {"Par11_Vx_slow", &Record::Par11_Vx_slow, nullptr},
    {"Par12_Maga_dY", &Record::Par12_Maga_dY, nullptr},
    {"Par13_Maga_dZ", &Record::Par13_Maga_dZ, nullptr},
    {"Par14_Seated_dZ", &Record::Par14_Seated_dZ, nullptr},
    {"Par15_Maga_Size", nullptr, &Record::Par15_Maga_Size},
    {"Par16_Maga_Count", nullptr, &Record::Par16_Maga_Count},
    {"Par17_Gripper_Count", nullptr, &Record::Par17_Gripper_Count},
    {"Par18_MagnetDelay", nullptr, &Record::Par18_MagnetDelay},
    {"Par19_Prio_dX", &Record::Par19_Prio_dX, nullptr},
    {"Par20_Prio_dY", &Record::Par20_Prio_dY, nullptr},
};

// Converting a double outside the int range is undefined, hence the limits first: 3.9 gives 3,
// -3.9 gives -3, 1e12 gives INT_MAX and NaN gives 0.
int TruncatedCount(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

const char* TrayvanceParameterKey(int n) { return kFields[n].key; }

// n is not checked here; it must be 0 to 20.
double TrayvanceParameter(const TrayvanceParametersRecord& record, int n) {
    const Field& field = kFields[n];
    return field.count ? record.*field.count : record.*field.real;
}

void SetTrayvanceParameter(TrayvanceParametersRecord& record, int n, double value) {
    const Field& field = kFields[n];
    if (field.count)
        record.*field.count = TruncatedCount(value);
    else
        record.*field.real = value;
}
