// libFuzzer target: the task item text whose passwords are sealed before the
// uninstall definition file is written, and the hex reader of a sealed password.
// Input: any bytes as the item text. The sealer fails for passwords that begin with
// "x" and otherwise gives "S" + the password's length. Checks: no crash; the text
// keeps its number of lines; no line of the result is a password line; every other
// line is unchanged, a password line became the sealed line or an empty one, and the
// result says whether a seal failed; the hex form of the input reads back to it, and
// the hex reader accepts exactly even-length hex digit texts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "installer/common/TaskPasswordLines.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "task password lines: %s\n", what);
        std::abort();
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 2;
    }
}

bool IsHexText(const std::string& text) {
    if (text.size() % 2) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string text = input;
    bool failedOne = false;
    const bool allSealed = installer::SealTaskPasswordLines(text, [](const std::string& password) {
        return password.front() == 'x' ? std::nullopt
                                       : std::optional<std::string>("S" + std::to_string(password.size()));
    });
    const auto before = Lines(input);
    const auto after = Lines(text);
    Check(before.size() == after.size(), "line count changed");
    for (std::size_t i = 0; i < before.size(); ++i) {
        Check(!installer::TaskPasswordOfLine(after[i]), "a password line is left");
        const auto password = installer::TaskPasswordOfLine(before[i]);
        if (!password) {
            Check(after[i] == before[i], "another line changed");
        } else if (password->front() == 'x') {
            failedOne = true;
            Check(after[i].empty(), "an unsealed password kept");
        } else {
            Check(after[i] == "PWPROTECTED:S" + std::to_string(password->size()), "wrong sealed line");
        }
    }
    Check(allSealed == !failedOne, "wrong result");

    Check(installer::BytesOfHex(installer::HexOfBytes(input)) == input, "hex round trip");
    Check(installer::BytesOfHex(input).has_value() == IsHexText(input), "hex reader accepted the wrong texts");
    return 0;
}
