// libFuzzer target: a file dropped on the main window and a function-key command
// file. Input: a first byte giving the length of the path, the path, then the
// file's bytes. Checks: the dropped file's kind is exactly what its extension
// names; every command sent is 1 to 127 characters without a line end, and the
// commands are the file's text without its line ends, nothing lost or added.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "velquin/setup/functionkeys/CommandFile.h"
#include "velquin/app/DroppedFile.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "command file: %s\n", what);
        std::abort();
    }
}

DroppedFileKind ExpectedKind(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot == 0) return DroppedFileKind::Ignored;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "ini") return DroppedFileKind::SetupIni;
    if (extension == "vx") return DroppedFileKind::VexorSetup;
    if (extension == "fpl") return DroppedFileKind::PositionList;
    return DroppedFileKind::Ignored;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t pathLength = std::min<std::size_t>(data[0], size - 1);
    const std::string path(reinterpret_cast<const char*>(data + 1), pathLength);
    const std::string text(reinterpret_cast<const char*>(data + 1 + pathLength), size - 1 - pathLength);
    Check(ClassifyDroppedFile(path) == ExpectedKind(path), "a dropped file taken for what its name does not say");

    const std::vector<std::string> commands = SplitCommandLines(text);
    std::string joined;
    for (const std::string& command : commands) {
        Check(!command.empty(), "an empty command");
        Check(command.size() <= kCommandFileLineLength, "a command longer than the controller's line");
        Check(command.find_first_of("\r\n") == std::string::npos, "a command holds a line end");
        joined += command;
    }
    std::string withoutLineEnds = text;
    std::erase_if(withoutLineEnds, [](char c) { return c == '\r' || c == '\n'; });
    Check(joined == withoutLineEnds, "the commands are not the file's text");

    return 0;
}
