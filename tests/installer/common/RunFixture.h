#pragma once
// The run's helpers on a fresh emulated machine: the standard profile, every
// installer-wide value at its program-start value, notices recorded instead of shown.
// Run() calls code that may end the installer and reports the exit code.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "win32/Security.h"
#include "win32/SystemProfile.h"
#include "win32/TestSystem.h"

namespace runtest {

class RunFixture : public ::testing::Test {
protected:
    RunFixture() {
        installer::ResetInstallerGlobals();
        Shown().clear();
        installer::SetNoticeForm([](const std::string& text) { Shown().push_back(text); });
    }
    ~RunFixture() override {
        // Impersonation belongs to the thread, which the next test uses too.
        win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls.clear(); });
        RevertToSelf();
        installer::SetNoticeForm(nullptr);
        installer::ResetInstallerGlobals();
    }

    static std::vector<std::string>& Shown() {
        static std::vector<std::string> notices;
        return notices;
    }

    // Nothing when body returned, else the exit code the installer ended with.
    static std::optional<int> Run(const std::function<void()>& body) { return installer::RunUntilExit(body); }

    win32::TestSystem machine_;
};

}  // namespace runtest
