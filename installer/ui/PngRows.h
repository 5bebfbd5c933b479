#pragma once
// PNG row filters (types 0 to 4): undone in place.

#include <cstddef>
#include <cstdint>
#include <span>

namespace installer::ui {

// The left byte when its distance is not greater than the other two, else the
// byte above when its distance is not greater than the upper-left's, else the
// upper-left byte.
std::uint8_t PaethPredictor(std::uint8_t left, std::uint8_t above, std::uint8_t upperLeft);

// data holds height rows of one filter byte and rowBytes bytes. Afterwards its
// first height * rowBytes bytes are the plain rows. The row above the first
// counts as zeros; distance is the bytes per pixel, at least 1; a row with an
// unknown filter type is taken as it stands.
void UnfilterRows(std::span<std::uint8_t> data, std::size_t rowBytes, std::size_t height, std::size_t distance);

}  // namespace installer::ui
