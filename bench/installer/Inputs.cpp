/*
 * Builds input buffers for the decoder benchmarks out of files found on the machine. Each of the
 * two public functions first collects a list of paths, then appends file after file through one
 * shared helper until the wanted size is reached. The result is shorter than that when the files
 * run out, and a listed file that cannot be opened raises an exception. Nothing is kept between
 * calls.
 */
#include "Inputs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <stdexcept>

namespace installer::ui::bench {
namespace {

// Reads the whole file and then cuts the excess: with 90 bytes held, a file of 30 and a size of
// 100, out grows to 120 and ends at 100.
void Append(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::size_t size) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    out.insert(out.end(), std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (out.size() > size) out.resize(size);
}

}  // namespace

std::vector<std::uint8_t> SourceText(std::size_t size) {
    std::vector<std::filesystem::path> files;
    for (const char* dir : {"installer", "platform", "velquin", "uninstaller", "launcher", "tests"}) {
        const std::filesystem::path root = std::filesystem::path(BENCH_SOURCE_DIR) / dir;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());  // the same text in every run
    std::vector<std::uint8_t> out;
    for (const auto& f : files) {
        if (out.size() >= size) break;
        Append(f, out, size);
    }
    return out;
}

std::vector<std::uint8_t> ProgramFiles(std::size_t size) {
    // The program and then the shared libraries it has mapped, each once.
    std::vector<std::string> paths = {"/proc/self/exe"};
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        // The path is the last field of a maps line and the first to contain a slash.
        const auto slash = line.find('/');
        if (slash == std::string::npos || line.find(".so") == std::string::npos) continue;
        const std::string path = line.substr(slash);
        // A library has one line per mapped segment, so its path turns up repeatedly.
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    }
    std::vector<std::uint8_t> out;
    for (const auto& p : paths) {
        if (out.size() >= size) break;
        Append(p, out, size);
    }
    return out;
}

}  // namespace installer::ui::bench
