// libFuzzer target: the position list reader (ParsePositionRows).
// Input: any bytes as a ".fpl" file's text. Checks: no crash; no more rows than
// lines, every value finite; the rows written as the page writes them (cells of
// "%.6lf", lines of "%12.6lf") read back as the same rows whenever each written
// line fits the reader's 127 characters (values of 1e100 and more do not).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CheckedTexts.h"
#include "velquin/operation/positionlist/PositionListFile.h"

namespace {

constexpr std::size_t kMaxLine = 127;
constexpr std::array<int, 4> kMillimetres = {2, 2, 2, 2};  // "%12.6lf"

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "position list: %s\n", what);
        std::abort();
    }
}

bool LinesFit(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        if (end - start > kMaxLine) return false;
        start = end + 2;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::vector<PositionRow> rows = ParsePositionRows(input);
    const auto lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1;
    Check(rows.size() <= lines, "more rows than lines");
    std::vector<PositionCells> cells;
    for (const PositionRow& row : rows) {
        PositionCells& texts = cells.emplace_back();
        for (int axis = 0; axis < 4; ++axis) {
            Check(std::isfinite(row[axis]), "a value is not finite");
            texts[axis] = CellText(row[axis]);
        }
    }

    const std::string written = FormatPositionRows(cells, 4, kMillimetres);
    if (fuzz::WasChecked(written) || !LinesFit(written)) return 0;
    const std::vector<PositionRow> again = ParsePositionRows(written);
    Check(again.size() == rows.size(), "the written rows read back as another count");
    for (std::size_t n = 0; n < again.size(); ++n)
        for (int axis = 0; axis < 4; ++axis)
            Check(again[n][axis] == CellValue(cells[n][axis]), "a written value read back changed");
    fuzz::MarkChecked(written);
    return 0;
}
