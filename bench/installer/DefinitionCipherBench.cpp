// Deciphering an enciphered setup definition of 2,000 lines, as the installer does at
// every start, and finding its sections (goal: 20 ms for both together).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "installer/settings/LoadSetupFile.h"
#include "installer/settings/SetupSettings.h"
#include "installer/settings/clsRCL.h"

namespace {

std::vector<std::string> EncipheredDefinition(const installer::clsRCL& cipher) {
    std::vector<std::string> plain{"<PROGRAMINFO>", "NAME:Velquin", "VERSION:1.62", "</PROGRAMINFO>", "<INSTALL>"};
    for (int i = 0; plain.size() < 1999; ++i)
        plain.push_back("Data\\Set" + std::to_string(i / 50) + "\\file" + std::to_string(i) +
                        ".dat <TO> <PROGRAMFOLDER>\\Data\\Set" + std::to_string(i / 50));
    plain.push_back("</INSTALL>");
    std::vector<std::string> lines{""};  // slot 0 unused, as in the installer
    for (const std::string& line : cipher.EncipheredLines(plain)) lines.push_back(line);
    return lines;
}

void DecipherAndFindSections(benchmark::State& state) {
    const installer::clsRCL cipher;
    const std::vector<std::string> enciphered = EncipheredDefinition(cipher);
    auto& setup = installer::Setup;
    for (auto _ : state) {
        setup.SettingsLines = enciphered;
        setup.SettingsLineCount = static_cast<std::int16_t>(enciphered.size() - 1);
        cipher.DecFullArrToArr(1, setup.SettingsLines, setup.SettingsLineCount);
        installer::FindSections();
        benchmark::DoNotOptimize(setup.SectionBounds.data());
    }
}
BENCHMARK(DecipherAndFindSections)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
