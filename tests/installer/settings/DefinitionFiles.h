#pragma once
// Setup definitions for tests: the realistic sample of data/, and enciphering with
// the project's own helper (the cipher's whole-file form).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "installer/settings/SettingsText.h"
#include "installer/settings/clsRCL.h"

namespace installertest {

inline std::string ReadHostFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string SampleDefinition() {
    return ReadHostFile(std::filesystem::path(INSTALLER_TEST_DATA) / "Qormset.dat");
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// The enciphered form of a plain definition, as the enciphering tool writes it.
inline std::string Encipher(const std::string& plain) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("encipher-" + std::to_string(reinterpret_cast<std::uintptr_t>(&plain)) + ".dat");
    std::ofstream(file, std::ios::binary) << plain;
    const bool ok = installer::clsRCL().EncFullFile(file);
    std::string text = ok ? ReadHostFile(file) : std::string();
    std::filesystem::remove(file);
    return text;
}

}  // namespace installertest
