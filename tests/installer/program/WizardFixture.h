#pragma once
// The install wizard started as the program starts it (the start form, the start
// checks, then frmWizard1) from C:\Setup\Qormset.dat on a fresh machine with an
// 800 x 600 screen (the design layout), on virtual time. The user clicks the wizard's
// controls; the modal forms it opens are answered by each case's script.

#include <optional>
#include <string>
#include <vector>

#include "ClassicStartFixture.h"
#include "forms/Controls.h"
#include "installer/ui/Wizard1.h"
#include "win32/CommonDialogs.h"
#include "win32/Messages.h"
#include "win32/SystemMetrics.h"
#include "win32/TestDriver.h"
#include "win32/Window.h"

namespace installertest {

// "Select Folder"'s text box and OK, by the order of the form's design.
constexpr int kSelectFolderText = 1002;
constexpr int kSelectFolderOk = 1005;

class WizardFixture : public ClassicStartFixture {
protected:
    WizardFixture() { win32::SetScreenSize(800, 600); }
    ~WizardFixture() override {
        installer::ResetWizard1();
        win32::SetScreenSize(1280, 1024);
    }

    // Velquin 1.62 with the wizard style, its program file (unless INSTALL is given) and
    // the extra sections; programInfo and gui lines come after the standard ones.
    void WriteWizardDefinition(const std::vector<SectionLines>& extra = {},
                               const std::vector<std::string>& programInfo = {},
                               const std::vector<std::string>& gui = {}) {
        std::vector<std::string> program = {"NAME:Velquin", "VERSION:1.62", "UNINSTALLSUPPORT:0"};
        program.insert(program.end(), programInfo.begin(), programInfo.end());
        std::vector<std::string> guiLines = {"GUITYPE:WIZARD1"};
        guiLines.insert(guiLines.end(), gui.begin(), gui.end());
        std::vector<SectionLines> sections = {{"PROGRAMINFO", program}, {"GUI", guiLines}};
        sections.insert(sections.end(), extra.begin(), extra.end());
        WriteDefinition(sections);
    }

    // The installer's start up to the wizard (nothing when it is showing).
    std::optional<int> StartWizard(const std::string& switches = "") {
        installer::ResetWizard1();
        return Start(switches);
    }

    static installer::Wizard1Form& Wizard() { return installer::frmWizard1(); }

    // The user clicks a control (nothing happens to a hidden or disabled one); the exit
    // code when the installer ended.
    std::optional<int> Click(forms::Control& control) {
        return Run([&] { win32test::Click(control.hWnd()); });
    }
    std::optional<int> CloseBox() {
        return Run([] { SendMessage(Wizard().hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0); });
    }
    // Change... with the folder typed into "Select Folder" and OK clicked.
    std::optional<int> ChooseFolder(const std::string& folder) {
        win32test::RunDialog([folder](HWND browser) {
            const HWND form = GetAncestor(browser, GA_ROOT);
            win32test::TypeText(GetDlgItem(form, kSelectFolderText), folder);
            win32test::Click(GetDlgItem(form, kSelectFolderOk));
        });
        return Click(Wizard().lblChangeSelFolder);
    }

    static bool Shows(const forms::Control& control) { return control.Visible() && IsWindowVisible(control.hWnd()); }
    static bool OnFolderPage() { return Wizard().WhichScreen == 1 && Shows(Wizard().lblInstallPath); }
    static bool OnFinishPage() { return Shows(Wizard().cmdFinish) && !Shows(Wizard().cmdGoEnd); }
};

}  // namespace installertest
