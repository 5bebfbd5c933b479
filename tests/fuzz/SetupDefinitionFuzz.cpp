// libFuzzer target: the installer's setup definition, from any bytes to the
// parsed and resolved records, on the standard test machine. Input: a first
// byte (bit 0: the text is enciphered first, as the authoring tool does; bit 1:
// the installer runs 32-bit on 32-bit Windows), then the definition's text as
// "Qormset.dat". The definition is loaded, its sections found, both reading
// passes run around the path macros, and the program folder is applied.
// Checks: the run either ends normally or leaves through the installer's exit
// path with one of its definition exit codes (never a crash, never another
// exception); and every path it resolved lies inside the machine's root.
// libFuzzer's -timeout holds each run to a fixed budget, so a hang is a finding.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "AllocatorDefaults.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/OwnResources.h"
#include "installer/settings/ApplyProgramPath.h"
#include "installer/settings/LoadSetupFile.h"
#include "installer/settings/ReadSetupSettings.h"
#include "installer/settings/ResolvePathMacros.h"
#include "installer/settings/SettingsText.h"
#include "installer/settings/SetupSettings.h"
#include "installer/settings/clsRCL.h"
#include "win32/ModalHost.h"
#include "win32/TestDriver.h"
#include "win32/TestSystem.h"
#include "win32/WindowsPaths.h"

namespace {

void Check(bool condition, const char* what, const std::string& detail = {}) {
    if (!condition) {
        std::fprintf(stderr, "setup definition: %s %s\n", what, detail.c_str());
        std::abort();
    }
}

// The machine lives as long as the fuzzer: a fresh root for every run would
// cost more than the run. The marker file that makes the installer read the
// definition beside it is written once; no step of a run removes files.
struct MarkedMachine {
    MarkedMachine() { system.WriteFile("C:\\bp-qormsetflag.dat", ""); }
    win32::TestSystem system;
};

win32::TestSystem& Machine() {
    static MarkedMachine machine;
    return machine.system;
}

// The definition goes to the same host file every run: its name is looked up once.
void WriteDefinition(const std::string& text) {
    static const std::string host = Machine().Host("C:\\Qormset.dat");
    std::ofstream(host, std::ios::binary | std::ios::trunc) << text;
}

// Mutated inputs share most of their lines with earlier ones, so each line's
// enciphered form is kept for the next runs, in a table of fixed size whose slots
// reuse their buffers: a run that allocates more than it frees is run again by
// libFuzzer's leak check. An unused slot holds the empty line, which enciphers
// to an empty one.
const std::string& EncipheredLine(const installer::clsRCL& cipher, const std::string& line) {
    struct Slot {
        std::string plain;
        std::string enciphered;
    };
    static std::array<Slot, 4096> slots;
    Slot& slot = slots[std::hash<std::string>{}(line) % slots.size()];
    if (slot.plain != line) {
        slot.plain.assign(line);
        slot.enciphered.assign(cipher.EncipherLine(line).value_or(std::string()));
    }
    return slot.enciphered;
}

// The definition as the authoring tool's EncFullFile writes it, made in memory
// (through a file it cost more than the rest of a run); a text the tool refuses,
// one line too many for the marker, stays plain.
std::string Enciphered(const std::string& plain) {
    static const installer::clsRCL cipher;
    const std::vector<std::string> lines = installer::SplitLines(plain);
    if (lines.size() > static_cast<std::size_t>(installer::kMaxSettingsLines) - 1) return plain;
    std::string text = cipher.Settings().EncipheredFileMarker + "\r\n";
    for (const std::string& line : lines) {
        text += EncipheredLine(cipher, line);
        text += "\r\n";
    }
    return text;
}

void ShowNothing(const std::string&) {}

// Every message box and form the installer shows takes its default answer at once.
class NobodyAnswers : public win32::ModalHost {
public:
    std::optional<int> RunMessageBox(const win32::MessageBoxRequest&) override { return std::nullopt; }
    bool RunDialog(const win32::DialogRequest&) override { return false; }
    std::optional<UINT> RunPopupMenu(const win32::PopupMenuRequest&) override { return std::nullopt; }
    std::optional<win32::PathAnswer> RunFileDialog(const win32::FileDialogRequest&) override { return std::nullopt; }
    std::optional<win32::PathAnswer> RunFolderDialog(const win32::FolderDialogRequest&) override {
        return std::nullopt;
    }
};

// Lets go of what a run kept in the installer's globals. Done at the end of each
// run too: a run that ends holding more blocks than it found makes libFuzzer run
// it again to look for a leak, which doubled the cost of most runs.
void ForgetRun() {
    installer::ResetInstallerGlobals();
    installer::Setup = {};
    installer::Install = {};
    installer::ForgetOwnResources();
    win32test::ResetModals();  // what the last run showed
}

struct ForgetRunAtEnd {
    ~ForgetRunAtEnd() { ForgetRun(); }
};

void StartInstaller(bool thirtyTwoBit) {
    ForgetRun();
    installer::SetNoticeForm(&ShowNothing);
    static NobodyAnswers nobody;
    win32::SetModalHost(&nobody);
    installer::OsInfo.OsMajorVersion = 6;
    installer::OsInfo.OsMinorVersion = 1;
    installer::OsInfo.OsPlatformId = 2;
    installer::OsInfo.OsProductType = 1;
    installer::OsInfo.Is64BitWindows = !thirtyTwoBit;
    installer::Install.InitCurrentDir = "C:\\Setup";
    installer::Folders.WindowsFolder = "C:\\Windows";
    installer::Folders.SystemFolder = "C:\\Windows\\System32";
    installer::Folders.TempFolder = "C:\\Users\\User\\AppData\\Local\\Temp";
}

void CheckInsideRoot(const std::string& windowsPath) {
    const std::string host = win32::HostPath(windowsPath);
    if (host.empty()) return;  // malformed: no file is ever named by it
    const std::filesystem::path normal = std::filesystem::path(host).lexically_normal();
    static const std::filesystem::path root = std::filesystem::path(Machine().Root()).lexically_normal();
    const auto [end, _] = std::mismatch(root.begin(), root.end(), normal.begin(), normal.end());
    Check(end == root.end(), "a path outside the machine's root:", windowsPath + " -> " + host);
}

// An absolute path names the same host path in every run (what the machine holds
// only chooses among names inside the root), so each is checked once, in a table
// of fixed size whose slots reuse their buffers; a relative one depends on the current
// folder and is checked every time. A definition names the same folders on many lines
// and mutated inputs keep most of them.
bool CheckedBefore(const std::string& path) {
    const bool absolute = (path.size() >= 3 && path[1] == ':' && path[2] == '\\') || path.starts_with("\\\\");
    if (!absolute) return false;
    static std::array<std::string, 4096> checked;
    std::string& slot = checked[std::hash<std::string>{}(path) % checked.size()];
    if (slot == path) return true;
    slot.assign(path);  // a path outside ends the process before anything reads the slot
    return false;
}

void CheckResolvedPaths() {
    const auto& s = installer::Setup;
    const auto check = [](const std::string& path) {
        if (!path.empty() && !CheckedBefore(path)) CheckInsideRoot(path);
    };
    for (const auto& item : s.InstallFiles) check(item.Target);
    for (const auto& item : s.UpgradeFiles) {
        check(item.FromPath);
        check(item.ToPath);
    }
    for (const auto& link : s.Links) {
        check(link.Target);
        check(link.Location);
        check(link.IconFile);
    }
    for (const auto& value : s.SetKeyValues) check(value.UsingFile);
    for (const auto& acl : s.AclItems) check(acl.ACLOBJECT);
    for (const std::string* path : {&s.OPENPROGRAM, &s.ARPICON}) check(*path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool encipher = data[0] & 1;
    const std::string plain(reinterpret_cast<const char*>(data + 1), size - 1);
    StartInstaller(data[0] & 2);
    const ForgetRunAtEnd forget;
    WriteDefinition(encipher ? Enciphered(plain) : plain);

    std::optional<std::int32_t> exitCode;
    try {
        exitCode = installer::RunUntilExit([] {
            installer::LoadSetupFile();
            installer::FindSections();
            installer::ReadSetupSettings(false);
            installer::ResolvePathMacros();
            installer::ReadSetupSettings(true);
            installer::Install.ProgramPath = "C:\\Program Files (x86)\\Fenlo\\Velquin";
            installer::ApplyProgramPath();
        });
    } catch (...) {
        Check(false, "an exception other than the installer's exit");
    }
    if (exitCode) {
        // 1 cannot load, 2 a faulty definition, 4 a broken macro, 5 a refused folder.
        Check(*exitCode == 1 || *exitCode == 2 || *exitCode == 4 || *exitCode == 5, "an unexpected exit code",
              std::to_string(*exitCode));
        return 0;
    }
    Check(installer::Setup.SettingsLineCount <= installer::kMaxSettingsLines, "more lines than the installer takes");
    CheckResolvedPaths();
    return 0;
}
