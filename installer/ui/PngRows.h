#pragma once
// PNG row filters (types 0 to 4).

#include <cstddef>
#include <cstdint>

namespace installer::ui {

// The left byte when its distance is not greater than the other two, else the
// byte above when its distance is not greater than the upper-left's, else the
// upper-left byte.
std::uint8_t PaethPredictor(std::uint8_t left, std::uint8_t above, std::uint8_t upperLeft);

// Undoes filter type `filter` on one row of n bytes from in into out (apart
// from in), given the plain row above (zeros above the first row); distance is
// the bytes per pixel, at least 1. A row with an unknown filter type is taken
// as it stands.
void UnfilterRow(std::uint8_t filter, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* above,
                 std::size_t n, std::size_t distance);

}  // namespace installer::ui
