#pragma once
// A fresh installer start on a fresh emulated machine: the standard profile, an empty
// root, every installer-wide value back at its program-start value, no scripted
// answers. Run() calls installer code that may end the installer and reports the
// exit code it ended with.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/OwnResources.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/Notice1.h"
#include "installer/common/InstallFormState.h"
#include "win32/ModalHost.h"
#include "win32/TestDriver.h"
#include "win32/Window.h"
#include "win32/TestSystem.h"

namespace installertest {

// Answers nothing (every modal thing takes its default: a form is closed as by its
// close box) and records the caption and first control's text (its first label) of
// every form shown modally. A form numbers its controls in the order they are added;
// their stacking is another order.
class FormRecorder : public win32::ModalHost {
public:
    struct Shown {
        std::string caption;
        std::string text;
    };
    std::vector<Shown> forms;

    std::optional<int> RunMessageBox(const win32::MessageBoxRequest&) override { return std::nullopt; }
    bool RunDialog(const win32::DialogRequest& request) override {
        HWND first = nullptr;
        for (HWND child = GetWindow(request.dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (!first || GetDlgCtrlID(child) < GetDlgCtrlID(first)) first = child;
        forms.push_back({win32test::Text(request.dialog), first ? win32test::Text(first) : std::string()});
        return false;
    }
    std::optional<UINT> RunPopupMenu(const win32::PopupMenuRequest&) override { return std::nullopt; }
    std::optional<win32::PathAnswer> RunFileDialog(const win32::FileDialogRequest&) override { return std::nullopt; }
    std::optional<win32::PathAnswer> RunFolderDialog(const win32::FolderDialogRequest&) override {
        return std::nullopt;
    }
};

class InstallerFixture : public ::testing::Test {
protected:
    InstallerFixture() {
        win32::SetModalHost(&recorder_);
        installer::ResetInstallerGlobals();
        installer::Setup = {};
        installer::Install = {};
        installer::ForgetOwnResources();
        installer::SetNoticeForm(&installer::Notice1::ShowText);
        win32test::ResetModals();
    }
    ~InstallerFixture() override {
        installer::SetNoticeForm(nullptr);
        win32::SetModalHost(nullptr);
        installer::ForgetOwnResources();
        win32test::ResetModals();
    }

    // Nothing when body returned, else the exit code the installer ended with.
    static std::optional<int> Run(const std::function<void()>& body) { return installer::RunUntilExit(body); }

    // The texts of the Notice1 messages shown so far.
    std::vector<std::string> Notices() const {
        std::vector<std::string> texts;
        for (const auto& form : recorder_.forms) texts.push_back(form.text);
        return texts;
    }
    void ForgetNotices() {
        recorder_.forms.clear();
        win32test::ResetModals();
    }
    // The texts of the plain "Error" boxes shown so far.
    static std::vector<std::string> ErrorBoxes() {
        std::vector<std::string> texts;
        for (const auto& box : win32test::MessageBoxes())
            if (box.request.caption == "Error") texts.push_back(box.request.text);
        return texts;
    }

    // Lines of a definition, as the loader leaves them.
    static void SetLines(const std::vector<std::string>& lines) {
        installer::Setup.SettingsLines.assign(1, std::string());
        installer::Setup.SettingsLines.insert(installer::Setup.SettingsLines.end(), lines.begin(), lines.end());
        installer::Setup.SettingsLineCount = static_cast<std::int16_t>(lines.size());
    }

    FormRecorder recorder_;
    win32::TestSystem machine_;
};

}  // namespace installertest
