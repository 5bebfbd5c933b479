/*
 * Connects the exported functions to the controller behind a handle. Each call finds the link with
 * FindHandle and runs a small function on the controller through Link::Call, whose result becomes
 * the return code; an unknown handle gives kInvalidHandle and the function does not run.
 * Parameters are reached by keyword, with axes counted from 1 in the single-axis calls and from 0
 * at the controller. Null output pointers are skipped, so a caller can ask for just the values it
 * wants.
 */
#include "Exports.h"

#include <algorithm>
#include <cstring>

namespace fenlo::dll {

int WithController(VXID handle, const std::function<int(sim::Controller&)>& f) {
    const auto link = FindHandle(handle);
    return link ? link->Call(f) : kInvalidHandle;
}

int WithLink(VXID handle, const std::function<int(Link&, sim::Controller&)>& f) {
    const auto link = FindHandle(handle);
    return link ? link->Call([&](sim::Controller& c) { return f(*link, c); }) : kInvalidHandle;
}

int SetAxes(VXID handle, std::string_view keyword, const std::array<double, 4>& values) {
    return WithController(handle, [&](sim::Controller& c) {
        // Stops at the first rejected value and does not set the earlier axes back: when y is
        // refused, x has already been passed on. Values past the controller's axis count are
        // ignored.
        for (int a = 0; a < c.AxisCount(); ++a)
            if (const int code = c.SetNumber(keyword, a, values[a])) return code;
        return 0;
    });
}

int GetAxes(VXID handle, std::string_view keyword, double* x, double* y, double* z, double* a) {
    return WithController(handle, [&](sim::Controller& c) {
        double* out[] = {x, y, z, a};
        for (int i = 0; i < 4; ++i)
            if (out[i]) *out[i] = c.Number(keyword, i);
        return 0;
    });
}

int GetAxesInt(VXID handle, std::string_view keyword, int* x, int* y, int* z, int* a) {
    return WithController(handle, [&](sim::Controller& c) {
        int* out[] = {x, y, z, a};
        for (int i = 0; i < 4; ++i)
            if (out[i]) *out[i] = static_cast<int>(c.Number(keyword, i));
        // The cast drops the fraction, so 2.9 arrives as 2 and -2.9 as -2.
        return 0;
    });
}

int SetAxis(VXID handle, std::string_view keyword, int axis, double value, int index) {
    return WithController(handle, [&](sim::Controller& c) {
        // The limit is the controller's axis count, while GetAxis takes 1-4 whatever that count
        // is.
        if (axis < 1 || axis > c.AxisCount()) return sim::error::kNoValidAxis;
        return c.SetNumber(keyword, axis - 1, value, index);
    });
}

int GetAxis(VXID handle, std::string_view keyword, int axis, double* value, int index) {
    return WithController(handle, [&](sim::Controller& c) {
        if (axis < 1 || axis > 4) return sim::error::kNoValidAxis;
        if (value) *value = c.Number(keyword, axis - 1, index);
        return 0;
    });
}

int SetValue(VXID handle, std::string_view keyword, double value) {
    return WithController(handle, [&](sim::Controller& c) { return c.SetNumber(keyword, 0, value); });
}

int GetValue(VXID handle, std::string_view keyword, double* value) {
    return WithController(handle, [&](sim::Controller& c) {
        if (value) *value = c.Number(keyword);
        return 0;
    });
}

int GetValueInt(VXID handle, std::string_view keyword, int* value) {
    double v = 0;
    const int result = GetValue(handle, keyword, &v);
    // A failed query leaves the caller's value as it was.
    if (result == 0 && value) *value = static_cast<int>(v);
    return result;
}

void CopyText(std::string_view text, char* buffer, int capacity) {
    // Must come before the subtraction below: a capacity of 0 or less would wrap to a huge size
    // there.
    if (!buffer || capacity <= 0) return;
    // One byte is kept for the NUL, so a capacity of 8 takes at most 7 characters and the rest is
    // cut without an error.
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

}  // namespace fenlo::dll
