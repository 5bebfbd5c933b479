#pragma once
// The uninstaller on a test machine (Windows 7 64-bit, the standard profile) on
// auto-advancing virtual time, which the programs it starts inherit: the program folder
// holds the uninstaller as the installer places it and a definition file a case writes.
// Notices are recorded instead of shown.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallerGlobals.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/state/FormHooks.h"
#include "uninstaller/state/Notice2.h"
#include "uninstaller/state/UninstallerState.h"
#include "uninstaller/texts/UninstallerStrings.h"
#include "win32/Clock.h"
#include "win32/FileSystem.h"
#include "win32/TestDriver.h"
#include "win32/TestSystem.h"

namespace uninstalltest {

inline const std::string kProgram = "C:\\Program Files (x86)\\Fenlo\\Velquin";
inline const std::string kDefinition = kProgram + "\\Qormun.dat";
inline const std::string kUninstaller = kProgram + "\\Uninstall-Velquin.exe";
inline const std::string kTemp = "C:\\Users\\User\\AppData\\Local\\Temp";

struct Notice {
    std::string text;
    std::string caption;
};

inline std::vector<Notice>& ShownNotices() {
    static std::vector<Notice> notices;
    return notices;
}

// A definition file's text: PROGRAMINFO with these lines (after NAME and VERSION),
// MISCELLANEOUS with those, one installed file and the end line.
inline std::string DefinitionText(const std::vector<std::string>& info, const std::vector<std::string>& misc = {},
                                  const std::vector<std::string>& files = {kProgram + "\\Velquin.exe"}) {
    std::string text = "<PROGRAMINFO>\r\nNAME:Velquin\r\nVERSION:1.62\r\n";
    for (const auto& line : info) text += line + "\r\n";
    text += "</PROGRAMINFO>\r\n<MISCELLANEOUS>\r\nLANGUAGE:100\r\n";
    for (const auto& line : misc) text += line + "\r\n";
    text += "</MISCELLANEOUS>\r\n<UNINSTALLFILES>\r\n";
    for (const auto& line : files) text += line + "\r\n";
    text +=
        "</UNINSTALLFILES>\r\n<REGISTRY>\r\n</REGISTRY>\r\n*****END OF UNINSTALL DEFINITION FILE FOR Velquin "
        "1.62*****\r\n";
    return text;
}

class StartFixture : public ::testing::Test {
protected:
    StartFixture() {
        clock_.SetAutoAdvance(true);
        uninstaller::ResetUninstallerState();
        uninstaller::Definition = {};
        installer::ResetInstallerGlobals();
        uninstaller::RegisterUninstallerStrings();
        ShownNotices().clear();
        uninstaller::SetNotice2Form([](const std::string& text, const std::string& caption) {
            ShownNotices().push_back({text, caption});
        });
        win32test::ResetModals();
    }
    ~StartFixture() override {
        uninstaller::SetNotice2Form(nullptr);
        uninstaller::SetUninstallerForms({});
        if (uninstaller::State.MutexHandle) CloseHandle(uninstaller::State.MutexHandle);
        uninstaller::ResetUninstallerState();
        uninstaller::Definition = {};
        installer::ResetInstallerGlobals();
        win32test::ResetModals();
    }

    void WriteDefinition(const std::string& text) const {
        machine_.WriteFile(kDefinition, text);
        SetFileAttributes(kDefinition.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    }

    static std::optional<int> Run(const std::function<void()>& body) { return installer::RunUntilExit(body); }

    win32::VirtualClock clock_;
    win32::TestSystem machine_;
};

}  // namespace uninstalltest
