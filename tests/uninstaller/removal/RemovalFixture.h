#pragma once
// The removal steps on the test machine (Windows 7 64-bit unless a case changes it):
// the uninstaller runs as its temp copy, the program folder holds the definition file,
// regsvr32 lies in both system folders, and libraries are test DLLs whose
// registration the machine keeps.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StartFixture.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/ServerRegistration.h"
#include "installer/run/SharedDllCount.h"
#include "installer/settings/SystemFacts.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/state/UninstallerFolders.h"
#include "win32/Registry.h"
#include "win32/SystemProfile.h"
#include "win32/TestDlls.h"

namespace removaltest {

using namespace uninstalltest;
using uninstaller::Definition;
using uninstaller::Question;
using uninstaller::State;

inline const std::string kOwnProgram = kTemp + "\\QormUninstaller.exe";
inline const std::string kSystem = "C:\\Windows\\system32";
inline const std::string kRealSystem = "C:\\Windows\\Sysnative";  // the 64-bit system folder, seen from here
inline const std::string kWow64 = "C:\\Windows\\SysWOW64";

class RemovalFixture : public StartFixture {
protected:
    RemovalFixture() {
        // A registration's thread answers in no time; auto-advance would race it to its
        // time limit.
        clock_.SetAutoAdvance(false);
        win32::EditSystemProfile([](win32::SystemProfile& p) { p.programImagePath = kOwnProgram; });
        Restart();
        machine_.WriteFile(kOwnProgram, "uninstaller");
        for (const std::string& folder : {kRealSystem, kWow64})
            machine_.InstallProgram(REGSVR32_PROGRAM, folder + "\\regsvr32.exe");
        WriteDefinition(DefinitionText({}));
        Question.UninstallSettingsFile = kDefinition;
        Question.ActualCurDir = kProgram;
        Definition.NAME = "Velquin";
        win32::ResetTestEntries();
    }
    ~RemovalFixture() override {
        if (installer::RedirectionOff) installer::RevertFsRedirection();
        installer::SetRegistryAccess32();
    }

    // The machine's facts read again (after a case changes the profile).
    static void Restart() {
        installer::GetOsVersionInfo("");
        uninstaller::DetectUninstallerFolders();
    }

    static void MakeWindows98() {
        win32::EditSystemProfile([](win32::SystemProfile& p) {
            p.version = win32::OsVersion{4, 10, 2222, 1, "", 0, 0, 0, 1};
            p.windows64 = false;
        });
        Restart();
    }

    static void MarkInUse(const std::string& path) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) { p.filesInUse.insert(path); });
    }

    bool Exists(const std::string& path) const {
        std::error_code error;
        return std::filesystem::exists(machine_.Host(path), error);
    }

    // A test DLL, registered.
    void WriteLibrary(const std::string& path) const {
        std::filesystem::create_directories(std::filesystem::path(machine_.Host(path)).parent_path());
        win32::WriteTestDll(path, {{"DllRegisterServer", win32::TestEntry::Succeeds},
                                   {"DllUnregisterServer", win32::TestEntry::Succeeds}});
        installer::RegisterServer(path);
    }

    static void SetSharedCount(const std::string& path, DWORD count, bool is64 = false) {
        is64 ? installer::SetRegistryAccess64() : installer::SetRegistryAccess32();
        installer::SetRegistryValue(HKEY_LOCAL_MACHINE, installer::kSharedDllsKey, path, "", count, REG_DWORD);
    }
    // The count, or -1 without a value.
    static long long SharedCount(const std::string& path, bool is64 = false) {
        is64 ? installer::SetRegistryAccess64() : installer::SetRegistryAccess32();
        if (!installer::RegValueExists(HKEY_LOCAL_MACHINE, installer::kSharedDllsKey, path)) return -1;
        return installer::RegistryValue.Number;
    }
};

}  // namespace removaltest
