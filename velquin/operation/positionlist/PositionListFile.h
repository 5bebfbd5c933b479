#pragma once
// The position list file (".fpl"): plain text, one row a line, one number per
// axis, no header. The Position List page loads and saves it; the main window
// loads it when such a file is dropped.
//
// Reading: each line (at most 127 characters; the rest of a longer line is
// dropped) is scanned for up to four numbers separated by blanks, with a
// decimal point; a ',' or any other character ends the scan. A line that does
// not begin with a number is skipped; missing axes read 0.
//
// Writing: per row the first axisCount cells, each read as a number (a decimal
// comma accepted, no number gives 0), "%10.4lf " for the unit codes 0, 1 and 8,
// else "%12.6lf ", and CR LF at the end of the line.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "velquin/settings/SafeFileWriter.h"
#include "velquin/settings/WholeFileRead.h"

using PositionRow = std::array<double, 4>;         // X, Y, Z, A
using PositionCells = std::array<std::string, 4>;  // the table's texts of X, Y, Z, A

// The rows a file's text holds.
std::vector<PositionRow> ParsePositionRows(std::string_view text);

// The most rows the table holds, far more than a list is made of (20,000 rows is a
// long one). A file of more rows is refused, so that every list the page saves
// loads again.
inline constexpr std::size_t kMaxPositionRows = 50'000;
// The longest line the page writes: four values of the most digits a cell's 127
// characters hold, each "%12.6lf " (134 characters and the blank), and CR LF.
inline constexpr std::size_t kLongestPositionLine = 4 * 135 + 2;
// A list takes some 54 bytes a row; a file beyond what the most rows can take
// is no list, and is refused unread.
inline constexpr std::size_t kMaxPositionListBytes = 32 << 20;
static_assert(kMaxPositionRows * kLongestPositionLine <= kMaxPositionListBytes,
              "the largest list the page saves must load again");

struct PositionListRead {
    WholeFileRead status = WholeFileRead::CannotOpen;
    bool tooManyRows = false;       // read, but more than kMaxPositionRows: refused
    std::vector<PositionRow> rows;  // when status is Read and not too many
};

// The rows of the file at path.
PositionListRead LoadPositionRows(const std::string& path);

// The file's text for the rows, with axisCount fields a line formatted by the
// axes' unit codes.
std::string FormatPositionRows(std::span<const PositionCells> rows, int axisCount, const std::array<int, 4>& unitCodes);

// Writes the rows to path through a temporary file that replaces the old file
// only when everything was written.
[[nodiscard]] SaveResult SavePositionRows(const std::string& path, std::span<const PositionCells> rows, int axisCount,
                                          const std::array<int, 4>& unitCodes);

// The path the user chose with ".fpl" added when its name has no extension.
std::string WithListExtension(const std::string& path);

// The number a cell's text stands for, as runs, saving and the snapshot array
// read it: ParseNumber of its first 127 characters.
double CellValue(std::string_view text);

// A value as the page writes it into a cell: "%.6lf" without trailing zeros and
// without a trailing point (1.5, 2, 0).
std::string CellText(double value);
