// libFuzzer target: the Trayvance parameter file reader.
// Input: any bytes as the file's text. Checks: no crash; a text without
// "[TRAYVANCE]" (CR and LF left out) reads no section and only zeros; what is read, written and read
// again is a fixed point (the second write gives the first write's text, the third
// read the second read's values) whenever every value's text fits the reader's 63
// characters (lengths of 1e50 and more cannot: the format writes them in full).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CheckedTexts.h"
#include "velquin/settings/IniValueWriter.h"
#include "velquin/setup/trayvance/TrayvanceFile.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "trayvance file: %s\n", what);
        std::abort();
    }
}

bool ValuesFit(const TrayvanceParametersRecord& record) {
    for (int n = 0; n < kTrayvanceParameterCount; ++n) {
        const auto format = IsTrayvanceCount(n) ? IniNumberFormat::Integer : IniNumberFormat::Real;
        if (FormatIniNumber(TrayvanceParameter(record, n), format).size() > 63) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const TrayvanceFileContent first = ParseTrayvanceFile(input);
    std::string withoutLineEnds = input;  // the reader drops CR and LF from keys
    std::erase_if(withoutLineEnds, [](char c) { return c == '\r' || c == '\n'; });
    if (withoutLineEnds.find("[TRAYVANCE]") == std::string::npos)
        Check(first.sections == 0 && first.parameters == TrayvanceParametersRecord{}, "read without a section");

    const std::string written = FormatTrayvanceFile(first.parameters);
    if (fuzz::WasChecked(written)) return 0;
    const TrayvanceFileContent second = ParseTrayvanceFile(written);
    Check(second.sections == 1, "the written file has not one section");
    if (!ValuesFit(first.parameters) || !ValuesFit(second.parameters)) return 0;
    const std::string rewritten = FormatTrayvanceFile(second.parameters);
    Check(rewritten == written, "write, read, write changed the text");
    Check(ParseTrayvanceFile(rewritten).parameters == second.parameters, "read, write, read changed a value");
    fuzz::MarkChecked(written);
    return 0;
}
