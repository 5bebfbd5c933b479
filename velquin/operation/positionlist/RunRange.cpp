#include "velquin/operation/positionlist/RunRange.h"

#include "velquin/settings/PageSettings.h"

std::optional<RunRange> RangeOf(const PositionListSettingsRecord& s, int rows) {
    const long long first = s.FromItem ? s.ValFromItem - 1LL : 0;
    const int end = s.ToItem && s.ValToItem <= rows ? s.ValToItem : rows;
    // An empty range runs nothing; an endless loop over it would never reach the gate.
    if (rows <= 0 || first < 0 || end <= first) return std::nullopt;
    return RunRange{static_cast<int>(first), end};
}
