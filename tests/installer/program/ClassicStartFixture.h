#pragma once
// The installer started as the program starts (the start form, the pre-install checks,
// the classic form or a passive or silent install) from C:\Setup\Qormset.dat on a fresh
// machine, on virtual time; the forms are answered by each case's script.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DefinitionBuilder.h"
#include "InstallerFixture.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/StartCheckValues.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/SilentInstall.h"
#include "installer/run/UninstallEntry.h"
#include "installer/ui/FadeWelcome.h"
#include "installer/ui/FormResources.h"
#include "installer/ui/InstallForm.h"
#include "win32/Clock.h"
#include "win32/ModalHost.h"

namespace installertest {

class ClassicStartFixture : public InstallerFixture {
protected:
    ClassicStartFixture() {
        installer::ResetInstallRunState();
        installer::ui::RegisterFormResources();
        installer::ui::RegisterInstallFormTriggers();
        machine_.WriteFile("C:\\Setup\\Velquin.exe", "program");
        clock_.SetAutoAdvance(true);   // the waits of a run end on virtual time
        win32::SetModalHost(nullptr);  // the forms are answered by each case's script
    }
    ~ClassicStartFixture() override {
        installer::ResetInstallFormObject();
        installer::FadeWelcome().Unload();
        installer::SetSilentInstallForms({});
        installer::ResetInstallRunState();
        installer::InstallRecords = {};
        installer::StartChecks = {};
    }

    void WriteDefinition(const std::vector<SectionLines>& sections) {
        std::string text;
        for (const std::string& line : installertest::Definition(sections)) text += line + "\r\n";
        machine_.WriteFile("C:\\Setup\\Qormset.dat", text);
        machine_.WriteFile("C:\\Setup\\bp-qormsetflag.dat", "");
    }

    std::optional<int> Start(const std::string& switches) {
        installer::ResetInstallFormObject();
        installer::FadeWelcome().Unload();
        installer::ResetInstallerGlobals();
        installer::Setup = {};
        installer::Install = {};
        installer::StartChecks = {};
        return Run([&] { installer::LoadStartForm("C:\\Setup\\Qormset.dat " + switches); });
    }

    // Velquin 1.5 in C:\Apps\Velquin, registered for all users: what an upgrade finds.
    void InstallOldVersion() const {
        machine_.WriteFile("C:\\Apps\\Velquin\\Qormun.dat", "");
        installer::SelectRegistryAccess(false);
        const std::string key = std::string(installer::kUninstallKey) + "\\Velquin 1.5";
        installer::CreateRegistryKey(key, HKEY_LOCAL_MACHINE);
        installer::SetRegistryValue(HKEY_LOCAL_MACHINE, key, "UninstallString",
                                    "\"C:\\Apps\\Velquin\\Uninstall-Velquin.exe\" C:\\Apps\\Velquin\\Qormun.dat", 0,
                                    REG_SZ);
    }

    bool Exists(const std::string& path) const { return std::filesystem::exists(machine_.Host(path)); }

    win32::VirtualClock clock_;
};

}  // namespace installertest
