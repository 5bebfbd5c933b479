#pragma once
// The patch form started as the program starts it (the start form, the start checks,
// then Patch1) from C:\Setup\Qormset.dat: the patch "Fix1 1.0" of Velquin 1.62 with its
// own uninstaller, on virtual time. InstallVelquin() leaves Velquin as its install does:
// its uninstall entry naming its uninstaller and its definition file, hidden and
// read-only, in its folder. The user clicks the form's controls; the modal forms it
// opens are answered by each case's script.

#include <optional>
#include <string>
#include <vector>

#include "ClassicStartFixture.h"
#include "forms/Controls.h"
#include "installer/common/InstallLog.h"
#include "installer/common/OwnResources.h"
#include "installer/common/StringTable.h"
#include "installer/common/StringTable.h"
#include "installer/ui/Patch1.h"
#include "win32/FileSystem.h"
#include "win32/Messages.h"
#include "win32/Registry.h"
#include "win32/Resources.h"
#include "win32/TestDriver.h"
#include "win32/Window.h"

namespace installertest {

inline const std::string kVelquinFolder = "C:\\Program Files (x86)\\Velquin";
inline const std::string kPatchedFile = kVelquinFolder + "\\Qormun.dat";

class PatchFormFixture : public ClassicStartFixture {
protected:
    PatchFormFixture() {
        installer::RegisterInstallerStrings();
        installer::RegisterOwnResource(5, installer::RT_RCDATA_TYPE, "patch uninstaller");
        machine_.WriteFile("C:\\Setup\\fix.txt", "fixed");
    }
    ~PatchFormFixture() override {
        installer::SetStepLineObserver(nullptr);
        installer::ResetPatch1();
        // The texts of the other languages would turn later starts to English.
        win32::ClearResources();
    }

    void InstallVelquin() const {
        machine_.WriteFile(kPatchedFile,
                           "<PROGRAMINFO>\r\nNAME:Velquin\r\nVERSION: 1.62\r\n</PROGRAMINFO>\r\n"
                           "<UNINSTALLFILES>\r\n" +
                               kVelquinFolder + "\\Velquin.exe\r\n</UNINSTALLFILES>\r\n\r\n<RUNPROGRAMS>\r\n" +
                               kVelquinFolder +
                               "\\Velquin.exe /tidy\r\n</RUNPROGRAMS>\r\n\r\n"
                               "*****END OF UNINSTALL DEFINITION FILE FOR Velquin 1.62*****\r\n");
        SetFileAttributes(kPatchedFile.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
        machine_.WriteFile(kVelquinFolder + "\\Uninstall-Velquin.exe", "uninstaller");
        machine_.WriteFile(kVelquinFolder + "\\Velquin.exe", "program");
        Entry("Velquin 1.62", kVelquinFolder + "\\Uninstall-Velquin.exe " + kPatchedFile);
    }
    // An uninstall entry of the patch's name and version, as its earlier install made.
    static void MarkPatchInstalled() { Entry("Fix1 1.0", "C:\\Fix\\Uninstall-Velquin.exe C:\\Fix\\Qormun.dat"); }

    // The patch's definition: the standard lines, then the extra ones of each section.
    void WritePatch(const std::vector<std::string>& programInfo = {}, const std::vector<std::string>& misc = {},
                    const std::vector<SectionLines>& extra = {}, const std::vector<std::string>& gui = {}) {
        std::vector<std::string> program = {"NAME:Fix1", "VERSION:1.0", "TYPE:PATCH", "PATCHTHIS:Velquin 1.62",
                                            "UNINSTALLSUPPORT:1"};
        program.insert(program.end(), programInfo.begin(), programInfo.end());
        std::vector<std::string> guiLines = {"GUITYPE:CLASSIC"};
        guiLines.insert(guiLines.end(), gui.begin(), gui.end());
        std::vector<SectionLines> sections = {{"PROGRAMINFO", program},
                                              {"GUI", guiLines},
                                              {"MISCELLANEOUS", misc},
                                              {"INSTALL", {"fix.txt <TO> <PROGRAMFOLDER>\\Fix1.txt"}}};
        sections.insert(sections.end(), extra.begin(), extra.end());
        WriteDefinition(sections);
    }

    // The installer's start up to the patch form (nothing when it is showing).
    std::optional<int> StartPatch(const std::string& switches) {
        installer::ResetPatch1();
        return Start(switches);
    }

    static installer::Patch1Form& Form() { return installer::Patch1(); }

    // The user clicks a control (nothing happens to a hidden one); the exit code when the
    // installer ended.
    std::optional<int> Click(forms::Control& control) {
        return Run([&] { win32test::Click(control.hWnd()); });
    }
    std::optional<int> CloseBox() {
        return Run([] { SendMessage(Form().hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0); });
    }
    static bool Shows(const forms::Control& control) { return control.Visible() && IsWindowVisible(control.hWnd()); }

private:
    // In the 32-bit view, where the installer looks.
    static void Entry(const std::string& name, const std::string& uninstallString) {
        const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + name;
        HKEY handle = nullptr;
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr,
                       &handle, nullptr);
        RegSetValueEx(handle, "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(uninstallString.c_str()),
                      static_cast<DWORD>(uninstallString.size() + 1));
        RegCloseKey(handle);
    }
};

}  // namespace installertest
