// Reading the uninstall definition file of a large install: 10,000 file entries and
// 2,500 registry lines (goal: 10 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "uninstaller/definition/UninstallDefinitionText.h"

namespace {

std::string LargeDefinition() {
    std::string text =
        "<PROGRAMINFO>\r\nNAME:Velquin\r\nVERSION:1.62\r\nREMPROGFOLDER:1\r\n</PROGRAMINFO>\r\n"
        "<MISCELLANEOUS>\r\nLANGUAGE:100\r\n</MISCELLANEOUS>\r\n<UNINSTALLFILES>\r\n";
    // Integer division puts 100 files in each folder, so entry 250 becomes Set2\file250.dat and
    // the folders run from Set0 to Set99.
    for (int i = 0; i < 10000; ++i)
        text += "C:\\Program Files (x86)\\Fenlo\\Velquin\\Data\\Set" + std::to_string(i / 100) + "\\file" +
                std::to_string(i) + ".dat\r\n";
    text += "</UNINSTALLFILES>\r\n<REGISTRY>\r\n";
    for (int i = 0; i < 2500; ++i) {
        const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Velquin\\Key" + std::to_string(i);
        // The four kinds of registry line take turns, 625 of each, so the parser meets a change of
        // kind on every line. For i = 3 the default branch writes Key3 with the value Count set to
        // 3 as a DWORD.
        switch (i % 4) {
            case 0: text += "DELETEKEY:" + key + "\r\n"; break;
            case 1: text += "CREATEKEY:" + key + "\r\n"; break;
            case 2: text += "DELETEVALUE:" + key + "<VALUE>Path\r\n"; break;
            default: text += "SETKEYVALUE:" + key + "<VALUE>Count<TO>" + std::to_string(i) + "<TYPE>DWORD\r\n";
        }
    }
    return text + "</REGISTRY>\r\n*****END OF UNINSTALL DEFINITION FILE FOR Velquin 1.62*****\r\n";
}

void ReadLargeDefinition(benchmark::State& state) {
    const std::string text = LargeDefinition();
    // One object serves all iterations, so from the second on the parser is handed the definition
    // that the previous one filled.
    uninstaller::UninstallDefinition definition;
    for (auto _ : state) {
        const auto fault = uninstaller::ParseUninstallDefinition(text, definition);
        // Handing the results over keeps the compiler from dropping a parse whose outcome nothing
        // else reads.
        benchmark::DoNotOptimize(fault);
        benchmark::DoNotOptimize(definition.Files.data());
    }
}
BENCHMARK(ReadLargeDefinition)->Unit(benchmark::kMillisecond);

}  // namespace
