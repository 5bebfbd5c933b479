#pragma once
// Setup definitions for tests: the realistic sample of data/, and enciphering with
// the project's own helper (the cipher's whole-file form).

#include <filesystem>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "installer/settings/SettingsText.h"
#include "installer/settings/clsRCL.h"

namespace installertest {

inline std::string SampleDefinition() {
    return fenlo_test::ReadFileBytes(std::filesystem::path(INSTALLER_TEST_DATA) / "Qormset.dat");
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// The enciphered form of a plain definition, as the enciphering tool writes it.
inline std::string Encipher(const std::string& plain) {
    const fenlo_test::TemporaryFolder folder("encipher");
    const auto file = folder / "Qormset.dat";
    fenlo_test::WriteFileBytes(file, plain);
    return installer::clsRCL().EncFullFile(file) ? fenlo_test::ReadFileBytes(file) : std::string();
}

}  // namespace installertest
