#pragma once
// Intel HEX text for the firmware benchmarks: 16-byte data records, an extended
// address record every 64 KiB, an end record.

#include <cstddef>
#include <string>

// Records for `size` bytes of text or more.
std::string HexText(std::size_t size);
