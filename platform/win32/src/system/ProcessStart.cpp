// Start files: what a started program inherits from its parent.
#include "ProcessStart.h"

#include <atomic>
#include <cstdlib>
#include <sstream>
#include <unistd.h>

#include "ProfileText.h"
#include "SystemInternal.h"

namespace win32::system {

// Layout: "commandLine <escaped>", "imagePath <escaped>", "showWindow <n>" when the
// parent chose one, "environment <escaped name>
// <escaped value>" lines, then "profile" and the profile's text.
std::string WriteStartFile(const StartInfo& info) {
    // The pid separates processes and the counter separates starts within one, also across
    // threads: the first file of process 412 is start/412-1.txt.
    static std::atomic<unsigned> counter{0};
    std::ostringstream out;
    // ReadStartFile splits each line at whitespace, so Escape must leave none in a word.
    out << "commandLine " << Escape(info.commandLine) << '\n';
    out << "imagePath " << Escape(info.imagePath) << '\n';
    if (info.showWindow) out << "showWindow " << *info.showWindow << '\n';
    for (const auto& [name, value] : info.environment)
        out << "environment " << Escape(name) << ' ' << Escape(value) << '\n';
    // The profile comes last because its text runs to the end of the file and is not read line by
    // line here.
    out << "profile\n" << ProfileToText(info.profile);
    const std::string path =
        BookkeepingPath("start/" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".txt");
    WriteWholeFile(path, out.str());
    return path;
}

namespace {

std::optional<StartInfo> ReadStartFile() {
    const char* path = std::getenv("FENLO_WIN32_START");
    if (!path || !*path) return std::nullopt;
    const auto text = ReadHostFile(path);
    if (!text) return std::nullopt;
    StartInfo info;
    // The marker is 9 characters long, hence split + 9 below. Without it the whole text is read as
    // lines and the profile is built from an empty string.
    const auto split = text->find("\nprofile\n");
    std::istringstream in(text->substr(0, split));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key, first, second;
        // Words absent from a line stay empty, and lines with an unknown key are ignored.
        words >> key >> first >> second;
        if (key == "commandLine") info.commandLine = Unescape(first);
        if (key == "imagePath") info.imagePath = Unescape(first);
        if (key == "showWindow") info.showWindow = static_cast<WORD>(std::strtoul(first.c_str(), nullptr, 10));
        if (key == "environment") info.environment.emplace_back(Unescape(first), Unescape(second));
    }
    info.profile = ProfileFromText(split == std::string::npos ? std::string() : text->substr(split + 9));
    return info;
}

}  // namespace

const std::optional<StartInfo>& ProcessStartInfo() {
    // Read at the first call, and once even with several threads; later changes to the variable or
    // the file have no effect.
    static const std::optional<StartInfo> info = ReadStartFile();
    return info;
}

}  // namespace win32::system
