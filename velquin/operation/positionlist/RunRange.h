#pragma once
// The rows a list run visits: from the first row (or row ValFromItem) up to the
// last row (or row ValToItem when the table has it).

#include <optional>

struct PositionListSettingsRecord;

struct RunRange {
    int first;  // index of the first row
    int end;    // one past the last row
};

// Nothing when the range holds no row: an empty table, a From row below 1, a To
// row below 1 or before the From row.
std::optional<RunRange> RangeOf(const PositionListSettingsRecord& settings, int rows);
