// The install run against cp -r, each setup installed by DoInstall on the real clock and
// copied by "cp -r" in the same run: a few thousand files in nested folders, 500 MB in
// all (many small files, a few of 50 MB), one record per file; and one recursive
// wildcard record over 20,000 small files in 2,000 folders. Reports the medians and
// cp_seconds / install_seconds (above 0.9 is the goal: at least 0.9x cp's speed), on
// the wall clock and in processor time. Writes are flushed before each side starts.
// And the rollback of the first setup's install against that install (at most 1 is the
// goal: taking an install back costs no more than making it). And Brimtal2 whole, as a
// user starts it from a shell, installing the first setup silently against cp -r, six
// files of 50 MiB, and one 4 KiB file (the fixed cost of an install).

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/StartCheckValues.h"
#include "installer/run/DoInstall.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/Rollback.h"
#include "installer/settings/LoadSetupFile.h"
#include "installer/settings/ReadSetupSettings.h"
#include "installer/settings/ResolvePathMacros.h"
#include "installer/settings/SetupSettings.h"
#include "installer/settings/SystemFacts.h"
#include "win32/TestSystem.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSmallFiles = 3000;
constexpr int kLargeFiles = 4;
constexpr std::size_t kLargeBytes = 50u << 20;
constexpr std::size_t kSmallBytes = ((500u << 20) - kLargeFiles * kLargeBytes) / kSmallFiles;

using Clock = std::chrono::steady_clock;

// Processor seconds (user and system) of this process or of its waited-for children:
// on a shared machine they vary less than the wall time does.
double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

double ProcessorSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// Of them, those spent in the kernel.
double KernelSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return Seconds(usage.ru_stime);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void WriteBytes(const fs::path& path, std::size_t bytes, char fill) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const std::string block(1 << 16, fill);
    for (std::size_t left = bytes; left > 0;) {
        const std::size_t n = std::min(left, block.size());
        out.write(block.data(), static_cast<std::streamsize>(n));
        left -= n;
    }
}

// The setup tree below C:\Setup\Files and the definition's copy lines.
std::vector<std::string> MakeSetup(const win32::TestSystem& machine) {
    const fs::path files = fs::path(machine.Host("C:\\Setup")) / "Files";
    std::vector<std::string> lines = {"<PROGRAMINFO>",      "NAME:Velquin",   "VERSION:1.62",
                                      "UNINSTALLSUPPORT:0", "</PROGRAMINFO>", "<INSTALL>"};
    auto add = [&](const std::string& relative, std::size_t bytes, char fill) {
        std::string windows = relative;
        std::replace(windows.begin(), windows.end(), '/', '\\');
        WriteBytes(files / relative, bytes, fill);
        lines.push_back("Files\\" + windows + " <TO> <PROGRAMFOLDER>\\" + windows);
    };
    for (int i = 0; i < kLargeFiles; ++i) add("Data/large" + std::to_string(i) + ".bin", kLargeBytes, 'L');
    for (int i = 0; i < kSmallFiles; ++i)
        add("Module" + std::to_string(i % 10) + "/Part" + std::to_string(i % 7) + "/file" + std::to_string(i) + ".dat",
            kSmallBytes, static_cast<char>('a' + i % 26));
    lines.push_back("</INSTALL>");
    return lines;
}

void Prepare(const std::vector<std::string>& lines) {
    installer::ResetInstallerGlobals();
    installer::ResetInstallRunState();
    installer::Setup = {};
    installer::Install = {};
    installer::StartChecks.RunningAsAdmin = true;
    installer::GetOsVersionInfo("");
    installer::DetectSystemFolders(2);
    installer::Globals.SilentMode = 2;
    installer::Globals.InstallMode = 1;
    installer::Install.InitCurrentDir = "C:\\Setup";
    installer::Install.ProgramPath = "C:\\Program Files (x86)\\Fenlo\\Velquin";
    installer::Setup.SettingsLines.assign(1, std::string());
    installer::Setup.SettingsLines.insert(installer::Setup.SettingsLines.end(), lines.begin(), lines.end());
    installer::Setup.SettingsLineCount = static_cast<std::int16_t>(lines.size());
    installer::FindSections();
    installer::ReadSetupSettings(false);
    installer::ResolvePathMacros();
    installer::ReadSetupSettings(true);
}

constexpr int kTreeFolders = 40;     // below the top, each with kTreeSubfolders
constexpr int kTreeSubfolders = 49;  // 40 + 40 x 49 = 2,000 folders
constexpr int kFilesPerFolder = 10;  // 20,000 files
constexpr std::size_t kTreeFileBytes = 4096;

// The tree below C:\Setup\Tree and the one record that copies it.
std::vector<std::string> MakeTree(const win32::TestSystem& machine) {
    const fs::path tree = fs::path(machine.Host("C:\\Setup")) / "Tree";
    auto fill = [](const fs::path& folder, int seed) {
        for (int i = 0; i < kFilesPerFolder; ++i)
            WriteBytes(folder / ("file" + std::to_string(i) + ".dat"), kTreeFileBytes,
                       static_cast<char>('a' + (seed + i) % 26));
    };
    for (int d = 0; d < kTreeFolders; ++d) {
        const fs::path folder = tree / ("Module" + std::to_string(d));
        fill(folder, d);
        for (int s = 0; s < kTreeSubfolders; ++s) fill(folder / ("Part" + std::to_string(s)), d + s);
    }
    return {"<PROGRAMINFO>",
            "NAME:Velquin",
            "VERSION:1.62",
            "UNINSTALLSUPPORT:0",
            "</PROGRAMINFO>",
            "<INSTALL>",
            "Tree\\*.*<RECURSIVE> <TO> <PROGRAMFOLDER>\\Tree",
            "</INSTALL>"};
}

// The wall, processor and kernel seconds of one side, iteration by iteration.
struct Side {
    std::vector<double> wall, cpu, kernel;
};

// Times body on the wall clock and in the processor time of who (RUSAGE_SELF or
// RUSAGE_CHILDREN), into side.
template <typename Body>
void Timed(int who, Side& side, Body body) {
    const double cpuStart = ProcessorSeconds(who);
    const double kernelStart = KernelSeconds(who);
    const auto start = Clock::now();
    body();
    side.wall.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    side.cpu.push_back(ProcessorSeconds(who) - cpuStart);
    side.kernel.push_back(KernelSeconds(who) - kernelStart);
}

// cp -r of source to a fresh target, with nothing of the other side left to write back.
void CopyWithCp(benchmark::State& state, const win32::TestSystem& machine, const fs::path& source, Side& cp) {
    const fs::path target = fs::path(machine.Root()) / "c" / "cp-copy";
    fs::remove_all(target);
    sync();
    const std::string command = "cp -r '" + source.string() + "' '" + target.string() + "'";
    Timed(RUSAGE_CHILDREN, cp, [&] {
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp -r failed");
    });
}

void Report(benchmark::State& state, const Side& ours, const Side& cp, int files) {
    state.counters["install_s"] = Median(ours.wall);
    state.counters["cp_s"] = Median(cp.wall);
    state.counters["speed_vs_cp"] = Median(cp.wall) / Median(ours.wall);
    state.counters["install_cpu_s"] = Median(ours.cpu);
    state.counters["cp_cpu_s"] = Median(cp.cpu);
    state.counters["cpu_vs_cp"] = Median(cp.cpu) / Median(ours.cpu);
    state.counters["install_kernel_s"] = Median(ours.kernel);
    state.counters["cp_kernel_s"] = Median(cp.kernel);
    state.counters["files"] = files;
}

// Installs the setup and copies source with cp -r, iteration by iteration.
void InstallAgainstCp(benchmark::State& state, const win32::TestSystem& machine, const std::vector<std::string>& lines,
                      const fs::path& source, int files) {
    const fs::path program = machine.Host("C:\\Program Files (x86)\\Fenlo");
    Side ours, cp;
    for (auto _ : state) {
        fs::remove_all(program);
        Prepare(lines);
        // Each side starts with nothing left to write back, so neither pays for
        // the other's writes.
        sync();
        Timed(RUSAGE_SELF, ours, [&] {
            if (installer::RunUntilExit(installer::DoInstall))
                state.SkipWithError("the install ended with an exit code");
        });
        state.SetIterationTime(ours.wall.back());
        CopyWithCp(state, machine, source, cp);
    }
    Report(state, ours, cp, files);
}

void BM_InstallRunAgainstCp(benchmark::State& state) {
    win32::TestSystem machine;
    const auto lines = MakeSetup(machine);
    InstallAgainstCp(state, machine, lines, fs::path(machine.Host("C:\\Setup")) / "Files", kSmallFiles + kLargeFiles);
}
BENCHMARK(BM_InstallRunAgainstCp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_RecursiveWildcardAgainstCp(benchmark::State& state) {
    win32::TestSystem machine;
    const auto lines = MakeTree(machine);
    InstallAgainstCp(state, machine, lines, fs::path(machine.Host("C:\\Setup")) / "Tree",
                     kTreeFolders * (kTreeSubfolders + 1) * kFilesPerFolder);
}
BENCHMARK(BM_RecursiveWildcardAgainstCp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Brimtal2 as a user starts it from a shell, installing the definition's lines silently
// (program start, every step and exit included), against cp -r of source. The install
// must leave check, of checkBytes, in the program folder.
void Brimtal2AgainstCp(benchmark::State& state, const win32::TestSystem& machine, const std::vector<std::string>& lines,
                       const std::string& check, std::uintmax_t checkBytes, const fs::path& source, int files) {
    std::string definition;
    for (const std::string& line : lines) definition += line + "\r\n";
    machine.WriteFile("C:\\Setup\\Qormset.dat", definition);
    machine.WriteFile("C:\\Setup\\bp-qormsetflag.dat", "");  // a plain definition, not a ciphered one
    const fs::path program = machine.Host("C:\\Program Files (x86)\\Velquin 1.62");
    const std::string root = machine.Root();
    const std::string command =
        "DISPLAY= FENLO_WIN32_ROOT='" + root + "' '" BRIMTAL2_PROGRAM "' '" + root + "/c/Setup/Qormset.dat' /SILENT";
    Side ours, cp;
    for (auto _ : state) {
        fs::remove_all(program);
        sync();
        Timed(RUSAGE_CHILDREN, ours, [&] {
            if (std::system(command.c_str()) != 0) state.SkipWithError("Brimtal2 ended with an exit code");
        });
        std::error_code error;
        if (fs::file_size(program / check, error) != checkBytes) state.SkipWithError("Brimtal2 left no copy");
        state.SetIterationTime(ours.wall.back());
        CopyWithCp(state, machine, source, cp);
    }
    Report(state, ours, cp, files);
}

// The first setup with the classic form, installed silently.
void BM_Brimtal2SilentAgainstCp(benchmark::State& state) {
    win32::TestSystem machine;
    std::vector<std::string> lines = MakeSetup(machine);
    const auto info = std::find(lines.begin(), lines.end(), "</PROGRAMINFO>");
    lines.insert(info + 1, {"<GUI>", "GUITYPE:CLASSIC", "</GUI>"});
    Brimtal2AgainstCp(state, machine, lines, "Data/large0.bin", kLargeBytes,
                      fs::path(machine.Host("C:\\Setup")) / "Files", kSmallFiles + kLargeFiles);
}
BENCHMARK(BM_Brimtal2SilentAgainstCp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// 300 MiB in six files of 50 MiB installed silently: the data's own path (goal: at
// least 0.9x cp's speed).
void BM_Brimtal2LargeFilesAgainstCp(benchmark::State& state) {
    win32::TestSystem machine;
    const fs::path folder = fs::path(machine.Host("C:\\Setup")) / "Large";
    std::vector<std::string> lines = {"<PROGRAMINFO>",      "NAME:Velquin",   "VERSION:1.62",
                                      "UNINSTALLSUPPORT:0", "</PROGRAMINFO>", "<GUI>",
                                      "GUITYPE:CLASSIC",    "</GUI>",         "<INSTALL>"};
    constexpr int kFiles = 6;
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = "large" + std::to_string(i) + ".bin";
        WriteBytes(folder / name, kLargeBytes, static_cast<char>('A' + i));
        lines.push_back("Large\\" + name + " <TO> <PROGRAMFOLDER>\\" + name);
    }
    lines.push_back("</INSTALL>");
    Brimtal2AgainstCp(state, machine, lines, "large5.bin", kLargeBytes, folder, kFiles);
}
BENCHMARK(BM_Brimtal2LargeFilesAgainstCp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// One 4 KiB file installed silently: the install's fixed cost (goal: at most 25 ms).
void BM_Brimtal2OneSmallFileAgainstCp(benchmark::State& state) {
    win32::TestSystem machine;
    const fs::path folder = fs::path(machine.Host("C:\\Setup")) / "One";
    WriteBytes(folder / "one.dat", 4096, 'o');
    const std::vector<std::string> lines = {"<PROGRAMINFO>",   "NAME:Velquin",
                                            "VERSION:1.62",    "UNINSTALLSUPPORT:0",
                                            "</PROGRAMINFO>",  "<GUI>",
                                            "GUITYPE:CLASSIC", "</GUI>",
                                            "<INSTALL>",       "One\\one.dat <TO> <PROGRAMFOLDER>\\one.dat",
                                            "</INSTALL>"};
    Brimtal2AgainstCp(state, machine, lines, "one.dat", 4096, folder, 1);
}
BENCHMARK(BM_Brimtal2OneSmallFileAgainstCp)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// The install, then its rollback, iteration by iteration; and "rm -r" of a copy of the
// installed tree in the same iteration, for what the disk itself takes to free it.
void BM_RollbackAgainstInstall(benchmark::State& state) {
    win32::TestSystem machine;
    const auto lines = MakeSetup(machine);
    const fs::path program = machine.Host("C:\\Program Files (x86)\\Fenlo");
    const fs::path rmCopy = fs::path(machine.Root()) / "c" / "rm-copy";
    const std::string cp = "cp -r '" + (program / "Velquin").string() + "' '" + rmCopy.string() + "'";
    const std::string rm = "rm -r '" + rmCopy.string() + "'";
    std::vector<double> installs, rollbacks, removals, rollbackCpu;
    for (auto _ : state) {
        fs::remove_all(program);
        fs::remove_all(rmCopy);
        Prepare(lines);
        sync();
        const auto start = Clock::now();
        if (installer::RunUntilExit(installer::DoInstall)) state.SkipWithError("the install ended with an exit code");
        installs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (std::system(cp.c_str()) != 0) state.SkipWithError("cp -r failed");
        sync();
        const auto rmStart = Clock::now();
        if (std::system(rm.c_str()) != 0) state.SkipWithError("rm -r failed");
        removals.push_back(std::chrono::duration<double>(Clock::now() - rmStart).count());
        sync();
        const double cpuStart = ProcessorSeconds(RUSAGE_SELF);
        const auto rollbackStart = Clock::now();
        installer::RollbackInstall();
        const double seconds = std::chrono::duration<double>(Clock::now() - rollbackStart).count();
        rollbackCpu.push_back(ProcessorSeconds(RUSAGE_SELF) - cpuStart);
        if (fs::exists(program / "Velquin")) state.SkipWithError("the rollback left the program folder");
        state.SetIterationTime(seconds);
        rollbacks.push_back(seconds);
    }
    state.counters["install_s"] = Median(installs);
    state.counters["rollback_s"] = Median(rollbacks);
    state.counters["rollback_cpu_s"] = Median(rollbackCpu);
    state.counters["rm_s"] = Median(removals);
    state.counters["rollback_vs_install"] = Median(rollbacks) / Median(installs);
    state.counters["rollback_vs_rm"] = Median(rollbacks) / Median(removals);
}
BENCHMARK(BM_RollbackAgainstInstall)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
