#pragma once
// An upgrade run on the test machine: version 1.0 of Velquin installed in kOld with its
// uninstall definition file, an old uninstaller (the argument-echo program: it ends
// with the number in C:\exitcode.txt) and user data below Data. The clock is virtual and
// moves on by itself, so the wait for the old uninstaller's mutex takes no real time.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "InstallRunFixture.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/Upgrade.h"
#include "installer/settings/SetupSettings.h"
#include "win32/Clock.h"

namespace runtest {

inline const std::string kOld = "C:\\Program Files (x86)\\Fenlo\\Velquin";
inline const std::string kNew = "C:\\Program Files (x86)\\Fenlo\\Velquin 2";
inline const std::string kOldUninstaller = kOld + "\\Uninstall-Velquin.exe";
inline const std::string kOldData = kOld + "\\Qormun.dat";

// The old version's uninstall definition file: it installed Velquin.exe and
// Data\settings.ini and created its folder and Data.
inline std::string OldUninstallFile(const std::vector<std::string>& extraRegistry = {}) {
    std::string text =
        "<PROGRAMINFO>\r\nNAME:Velquin\r\nVERSION: 1.0\r\nREMPROGFOLDER:1\r\n</PROGRAMINFO>\r\n<UNINSTALLFILES>\r\n" +
        kOld + "\\Data\\settings.ini\r\n" + kOld + "\\Velquin.exe\r\n" + kOldUninstaller +
        "\r\n--SETUPCREATEDFOLDERSFLAG--\r\n" + kOld + "\\Data\r\n" + kOld +
        "\r\n</UNINSTALLFILES>\r\n<REGISTRY>\r\nCREATEKEY:HKEY_CURRENT_USER\\Software\\Fenlo\\Velquin\r\n"
        "DELETEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\Velquin 1.0\r\n";
    for (const std::string& line : extraRegistry) text += line + "\r\n";
    return text + "</REGISTRY>\r\n";
}

class UpgradeFixture : public InstallRunFixture {
protected:
    UpgradeFixture() {
        clock_.SetAutoAdvance(true);
        machine_.WriteFile(kSetup + "\\Velquin.exe", "version 2");
        machine_.WriteFile(kOld + "\\Velquin.exe", "version 1");
        machine_.WriteFile(kOld + "\\Data\\settings.ini", "the user's settings");
        machine_.WriteFile(kOld + "\\Data\\Runs\\run1.csv", "run 1");
        machine_.WriteFile(kOld + "\\Data\\Runs\\2026\\run2.csv", "run 2");
        machine_.WriteFile(kOldData, OldUninstallFile());
        machine_.InstallProgram(ECHO_ARGUMENTS_PROGRAM, kOldUninstaller);
    }
    ~UpgradeFixture() override { installer::SetStepLineObserver(nullptr); }

public:
    void Write(const std::string& path, const std::string& text) const { machine_.WriteFile(path, text); }
    void Remove(const std::string& path) const { std::filesystem::remove_all(machine_.Host(path)); }

protected:
    // The definition of version 2.0 with its upgrade lines, found over version 1.0.
    std::optional<int> PrepareUpgrade(const std::vector<std::string>& programInfo,
                                      const std::vector<std::string>& upgradeLines) {
        std::vector<std::string> info = {"VERSION:2.0"};
        info.insert(info.end(), programInfo.begin(), programInfo.end());
        const auto ended = Prepare({ProgramInfo(info), {"UPGRADEFILES", upgradeLines}});
        FoundOldVersion();
        return ended;
    }
    static void FoundOldVersion() {
        installer::Install.ProgramPath = kNew;
        installer::RunState.EffectiveType = "Patch";
        installer::RunState.OldVersionName = "Velquin 1.0";
        installer::RunState.OldVersionFolder = kOld;
        installer::RunState.OldUninstallDataFile = kOldData;
        installer::RunState.OldUninstallCommand = "\"" + kOldUninstaller + "\" " + kOldData;
    }

    std::string LogText() {
        installer::CloseInstallLog();
        return Log();
    }
    // The old uninstaller's command line after its program, as the uninstaller reads it.
    std::string OldUninstallerArguments() const {
        std::string words = machine_.ReadFile("C:\\arguments.txt");
        std::replace(words.begin(), words.end(), '\n', ' ');
        return words.empty() ? words : words.substr(0, words.size() - 1);
    }

    win32::VirtualClock clock_;
};

// The usual upgrade lines: one settings file and the Runs tree.
inline const std::vector<std::string> kKeepData = {"Data\\settings.ini<TO>Data\\settings.ini",
                                                   "Data\\Runs\\*.*<RECURSIVE><TO>Data\\Runs\\*.*"};

}  // namespace runtest
