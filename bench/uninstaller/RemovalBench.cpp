// Removing a large install: 5,000 files in 50 folders and 1,000 registry lines (goal:
// 2 s); walking a program folder of 100,000 entries for leftovers (goal: 1 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "installer/common/InstallerGlobals.h"
#include "installer/settings/SystemFacts.h"
#include "uninstaller/definition/UninstallDefinitionText.h"
#include "uninstaller/removal/FileRemoval.h"
#include "uninstaller/removal/RegistryRemoval.h"
#include "uninstaller/removal/UninstallWalker.h"
#include "uninstaller/state/UninstallerFolders.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/Registry.h"
#include "win32/TestSystem.h"

namespace {

const std::string kProgram = "C:\\Program Files (x86)\\Fenlo\\Velquin";
constexpr int kFiles = 5000;
constexpr int kKeys = 500;  // each a key line and a value line

// Both the definition text and the files on disk take their paths from here, so each listed file
// is one that Installed wrote. File 4999 lies in Set49, the last of the 50 folders.
std::string FileName(int i) {
    return kProgram + "\\Set" + std::to_string(i / 100) + "\\file" + std::to_string(i) + ".dat";
}
// The root is left out because RegCreateKeyEx takes it as a separate argument; the definition text
// puts HKEY_LOCAL_MACHINE in front itself.
std::string KeyName(int i) { return "SOFTWARE\\Fenlo\\Velquin\\Key" + std::to_string(i); }

std::string LargeDefinition() {
    std::string text =
        "<PROGRAMINFO>\r\nNAME:Velquin\r\nVERSION:1.62\r\n</PROGRAMINFO>\r\n"
        "<MISCELLANEOUS>\r\nLANGUAGE:100\r\n</MISCELLANEOUS>\r\n<UNINSTALLFILES>\r\n";
    for (int i = 0; i < kFiles; ++i) text += FileName(i) + "\r\n";
    text += "</UNINSTALLFILES>\r\n<REGISTRY>\r\n";
    // Each key gives two lines, so 500 keys make the 1,000 registry lines.
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "HKEY_LOCAL_MACHINE\\" + KeyName(i);
        text += "DELETEVALUE:" + key + "<VALUE>Path\r\nDELETEKEY:" + key + "\r\n";
    }
    return text + "</REGISTRY>\r\n*****END OF UNINSTALL DEFINITION FILE FOR Velquin 1.62*****\r\n";
}

// The machine's facts as the uninstaller reads them at its start.
void StartUninstaller(const std::string& definition) {
    installer::GetOsVersionInfo("");
    uninstaller::DetectUninstallerFolders();
    (void)uninstaller::ParseUninstallDefinition(definition, uninstaller::Definition);
    uninstaller::Question.ActualCurDir = kProgram;
}

// What the install left: its files (written on the host side: the set-up is not measured)
// and its registry keys with a value each.
void Installed(const win32::TestSystem& machine) {
    for (int i = 0; i < kFiles; ++i) {
        const std::filesystem::path host = machine.Host(FileName(i));
        // Files 0, 100, 200 and so on are the first of their folder, so the folder is made just
        // once, before anything is written to it. An ofstream does not create missing folders.
        if (i % 100 == 0) std::filesystem::create_directories(host.parent_path());
        std::ofstream(host) << "data";
    }
    for (int i = 0; i < kKeys; ++i) {
        HKEY key = nullptr;
        // The flag selects the 32-bit view of the registry, which a 64-bit Windows keeps apart
        // from the 64-bit one under SOFTWARE.
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, KeyName(i).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr,
                       &key, nullptr);
        // The size of 2 bytes counts the "x" and its terminating null, as REG_SZ data must.
        RegSetValueEx(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
        RegCloseKey(key);
    }
}

void RemoveLargeInstall(benchmark::State& state) {
    win32::TestSystem machine;
    const std::string definition = LargeDefinition();
    for (auto _ : state) {
        // A removal uses up the install, so files, keys and the parsed definition are set up anew
        // for each iteration with the timer stopped.
        state.PauseTiming();
        Installed(machine);
        StartUninstaller(definition);
        state.ResumeTiming();
        uninstaller::RemoveInstalledFiles();
        // Values go before keys, since deleting a key first would take its values with it and
        // leave this step nothing to do.
        uninstaller::DeleteRegistryValues();
        uninstaller::DeleteRegistryKeys();
    }
}
// The fixed count keeps the library from choosing many more iterations, each of which would write
// 5,000 files again outside the measured time.
BENCHMARK(RemoveLargeInstall)->Unit(benchmark::kMillisecond)->Iterations(3);

void WalkLeftovers(benchmark::State& state) {
    win32::TestSystem machine;
    for (int folder = 0; folder < 1000; ++folder) {
        const std::filesystem::path host = machine.Host(kProgram + "\\Data\\Set" + std::to_string(folder));
        std::filesystem::create_directories(host);
        // With its folder, each set of 99 files makes 100 entries, so 1,000 sets give the 100,000
        // to walk.
        for (int i = 0; i < 99; ++i) std::ofstream(host / ("m" + std::to_string(i) + ".csv")) << "1";
    }
    // One set-up before the loop is enough here, because the iterations only search the tree.
    StartUninstaller(LargeDefinition());
    for (auto _ : state) {
        uninstaller::FindFiles(kProgram, "*.*", uninstaller::WalkKind::FilesAndFolders, true, false, false);
        benchmark::DoNotOptimize(uninstaller::FoundList.data());
    }
    // Read after the loop, the counter shows how many entries the list holds once the last walk is
    // done.
    state.counters["entries"] = static_cast<double>(uninstaller::FoundList.size());
}
BENCHMARK(WalkLeftovers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
