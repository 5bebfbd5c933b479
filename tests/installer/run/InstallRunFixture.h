#pragma once
// An install run on the test machine: Windows 7 64-bit, an administrator, the setup
// folder C:\Setup holding the files a case writes, the program folder below Program
// Files. Prepare() parses a definition as the start and the install form leave it;
// Install() runs DoInstall and reports the exit code it ended with.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DefinitionBuilder.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/OwnResources.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/StartCheckValues.h"
#include "installer/run/DoInstall.h"
#include "installer/run/InstallRunState.h"
#include "installer/settings/ResolvePathMacros.h"
#include "installer/settings/SystemFacts.h"
#include "win32/Registry.h"
#include "win32/SystemProfile.h"
#include "win32/WindowsPaths.h"

namespace runtest {

inline const std::string kSetup = "C:\\Setup";
inline const std::string kProgram = "C:\\Program Files (x86)\\Fenlo\\Velquin";

class InstallRunFixture : public installertest::InstallerFixture {
protected:
    InstallRunFixture() {
        // A 64-bit install leaves the thread's redirection off, as the installer ends then.
        Wow64RevertWow64FsRedirection(nullptr);
        installer::RedirectionOff = false;
        installer::ResetInstallRunState();
        installer::StartChecks = {};
        installer::StartChecks.RunningAsAdmin = true;
        Reload();
    }
    ~InstallRunFixture() override {
        installer::ResetInstallRunState();
        installer::StartChecks = {};
    }

    // The machine's facts again after a change of its profile.
    void Reload() {
        installer::GetOsVersionInfo("");
        installer::DetectSystemFolders(2);
        installer::Globals.InstallMode = 1;
        installer::Install.InitCurrentDir = kSetup;
        installer::Install.ProgramPath = kProgram;
    }

    // Parses the definition (with "UNINSTALLSUPPORT:0" unless the lines say otherwise).
    std::optional<int> Prepare(const std::vector<installertest::SectionLines>& sections) {
        SetLines(installertest::Definition(sections));
        const auto ended = Run([] {
            installer::FindSections();
            installer::ReadSetupSettings(false);
            installer::ResolvePathMacros();
            installer::ReadSetupSettings(true);
        });
        ForgetNotices();
        return ended;
    }

    static std::optional<int> Install() { return Run(installer::DoInstall); }

    std::string Log() const { return machine_.ReadFile(installer::InstallLogFiles.LogFilePath); }
    bool Exists(const std::string& path) const {
        return !machine_.Host(path).empty() && std::filesystem::exists(machine_.Host(path));
    }

    static const std::vector<std::string>& Installed() { return installer::InstallRecords.InstalledFiles; }
};

inline installertest::SectionLines ProgramInfo(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> lines = {"NAME:Velquin", "VERSION:1.62", "UNINSTALLSUPPORT:0"};
    lines.insert(lines.end(), extra.begin(), extra.end());
    return {"PROGRAMINFO", lines};
}

// UAC on or off (the machine's EnableLUA policy), which decides how a program is started.
inline void SetUac(DWORD enableLua) {
    const char* policies = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
    installer::CreateRegistryKey(policies, HKEY_LOCAL_MACHINE);
    installer::SetRegistryValue(HKEY_LOCAL_MACHINE, policies, "EnableLUA", "", enableLua, REG_DWORD);
}

// Text files open with notepad, as on any Windows (HKCR\.txt and its class).
inline void AssociateTextFiles() {
    const auto setDefault = [](const char* key, const std::string& value) {
        HKEY handle = nullptr;
        RegCreateKeyEx(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr);
        RegSetValueEx(handle, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>(value.size() + 1));
        RegCloseKey(handle);
    };
    setDefault(".txt", "txtfile");
    setDefault("txtfile\\shell\\open\\command", "C:\\Windows\\notepad.exe %1");
}

// Whether a log or notice text holds part anywhere.
inline bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace runtest
