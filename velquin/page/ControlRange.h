#pragma once
// A run of control ids that one ON_CONTROL_RANGE entry handles. The handler turns
// an id into an index by subtracting the first, so the ids must follow each other.

#include <cstddef>

struct ControlRange {
    int first;
    int last;
    [[nodiscard]] constexpr bool Contains(int id) const { return id >= first && id <= last; }
    [[nodiscard]] constexpr int IndexOf(int id) const { return id - first; }
};

template <std::size_t N>
constexpr bool IsContiguous(const int (&ids)[N]) {
    for (std::size_t i = 1; i < N; ++i)
        if (ids[i] != ids[i - 1] + 1) return false;
    return true;
}

template <std::size_t N>
constexpr ControlRange RangeOf(const int (&ids)[N]) {
    return {ids[0], ids[N - 1]};
}
