#pragma once
// Texts of the settings records are fixed char arrays, as the settings files and
// the controller commands expect: at most N-1 characters and a terminating NUL.

#include <cstddef>
#include <cstring>
#include <string_view>

// Stores text into field, cut to the field's capacity; never writes past it.
template <std::size_t N>
void SetText(char (&field)[N], std::string_view text) {
    const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}
