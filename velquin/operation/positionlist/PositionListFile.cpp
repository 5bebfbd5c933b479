/*
 * Converts between the text of a position list file, rows of numbers and the texts of the table's
 * cells. Loading reads the file whole under a size limit, cuts it into lines and scans each for up
 * to four numbers; a list with too many rows comes back flagged and empty. Saving goes the other
 * way: each cell is read as a number, formatted by its axis's unit code and handed on as one
 * finished text. Nothing is kept between calls.
 */
#include "velquin/operation/positionlist/PositionListFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "velquin/texts/NumberHelpers.h"
#include "velquin/settings/FileNames.h"

namespace {

constexpr std::size_t kMaxLine = 127;  // characters of a line (or cell) that count

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// One "%lf" of a scan: blanks skipped, then a finite number with a decimal point;
// text moves past it. Nothing when no number starts there.
std::optional<double> ScanNumber(std::string_view& text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // std::from_chars takes no leading plus, so it is skipped here. "+-5" must be refused at this
    // point, or the rest would be read as -5.
    if (i < text.size() && text[i] == '+') {
        if (++i < text.size() && text[i] == '-') return std::nullopt;
    }
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which no position may be; an out-of-range number
    // arrives as an error.
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    // Measured from the start of text, so the skipped blanks and plus sign go too.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

std::optional<PositionRow> ParseLine(std::string_view line) {
    PositionRow row{};
    int count = 0;
    while (count < 4) {
        const std::optional<double> value = ScanNumber(line);
        if (!value) break;
        row[count++] = *value;
    }
    // "1.5 2" gives {1.5, 2, 0, 0}; "1.5,2" stops at the comma and gives {1.5, 0, 0, 0}.
    if (count == 0) return std::nullopt;
    return row;
}

bool FineUnit(int unitCode) { return unitCode == 0 || unitCode == 1 || unitCode == 8; }

}  // namespace

std::vector<PositionRow> ParsePositionRows(std::string_view text) {
    std::vector<PositionRow> rows;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline takes all remaining text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The rest of an overlong line is no row of its own.
        if (const std::optional<PositionRow> row = ParseLine(line.substr(0, kMaxLine))) rows.push_back(*row);
    }
    return rows;
}

PositionListRead LoadPositionRows(const std::string& path) {
    std::string text;
    PositionListRead read{ReadWholeFile(path, text, kMaxPositionListBytes), false, {}};
    if (read.status == WholeFileRead::Read) read.rows = ParsePositionRows(text);
    if (read.rows.size() > kMaxPositionRows) {
        read.tooManyRows = true;
        read.rows.clear();
    }
    return read;
}

std::string FormatPositionRows(std::span<const PositionCells> rows, int axisCount,
                               const std::array<int, 4>& unitCodes) {
    std::string text;
    char field[400];  // "%12.6lf" of the largest double needs 317
    for (const PositionCells& cells : rows) {
        for (int axis = 0; axis < axisCount && axis < 4; ++axis) {
            const double value = CellValue(cells[axis]);
            std::snprintf(field, sizeof field, FineUnit(unitCodes[axis]) ? "%10.4lf " : "%12.6lf ", value);
            text += field;
        }
        text += "\r\n";
    }
    return text;
}

SaveResult SavePositionRows(const std::string& path, std::span<const PositionCells> rows, int axisCount,
                            const std::array<int, 4>& unitCodes) {
    return SaveTextFile(path, FormatPositionRows(rows, axisCount, unitCodes));
}

std::string WithListExtension(const std::string& path) { return WithDefaultExtension(path, ".fpl"); }

double CellValue(std::string_view text) { return ParseNumber(text.substr(0, kMaxLine)); }

std::string CellText(double value) { return FormatNumber(value, 6, 0); }
