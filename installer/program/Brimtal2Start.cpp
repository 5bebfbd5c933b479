#include "installer/program/Brimtal2Start.h"

#include <cstdlib>
#include <iostream>

#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/HostPaths.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/StringTable.h"
#include "installer/common/VbText.h"
#include "installer/run/MissingRequirement.h"
#include "installer/ui/FadeWelcome.h"
#include "installer/ui/FormResources.h"
#include "installer/ui/MissingRequirementForm.h"
#include "installer/ui/Notice1.h"
#include "win32/MessageQueue.h"
#include "win32/Threads.h"
#include "win32/Window.h"
#include "win32/SystemProfile.h"
#include "win32/TestDriver.h"
#include "win32/WindowsPaths.h"

namespace installer {

namespace {

BOOL CALLBACK CountVisible(HWND hwnd, LPARAM count) {
    if (IsWindowVisible(hwnd)) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

bool AnyWindowVisible() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountVisible, reinterpret_cast<LPARAM>(&count));
    return count > 0;
}

BOOL CALLBACK CloseVisible(HWND hwnd, LPARAM) {
    if (!IsWindowVisible(hwnd)) return TRUE;
    std::cout << win32test::Dump(hwnd) << std::flush;
    SendMessage(hwnd, WM_CLOSE, 0, 0);  // may end the installer
    return TRUE;
}

// The forms' messages while a form is on screen or the start dispatch is to come.
// Without a display nobody can answer a form: its window tree is printed and it is
// closed as by its close box.
void RunForms(bool withDisplay) {
    MSG msg{};
    while (FadeWelcome().DispatchPending() || AnyWindowVisible()) {
        if (!withDisplay && !FadeWelcome().DispatchPending()) {
            EnumThreadWindows(GetCurrentThreadId(), &CloseVisible, 0);
            continue;
        }
        if (GetMessage(&msg, nullptr, 0, 0) <= 0) break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

}  // namespace

std::optional<std::string> WindowsCommandLine(const std::vector<std::string>& arguments, CommandLineRefusal* refusal) {
    std::string line;
    std::size_t first = 0;
    if (!arguments.empty() && Holds(UCase(arguments[0]), "QORMSET.DAT")) {
        line = arguments[0];
        if (!IsWindowsPath(line)) {
            line = win32::WindowsPathOf(HostAbsolute(arguments[0]));
            if (line.empty()) {
                if (refusal)
                    refusal->Message = "The setup definition " + arguments[0] +
                                       " lies outside the machine's root folder " + win32::SystemRoot() +
                                       " (FENLO_WIN32_ROOT); place the setup there or name the root.";
                return std::nullopt;
            }
        }
        first = 1;
    } else if (win32::ProgramWindowsPath().empty()) {
        if (refusal)
            refusal->Message = "Brimtal2 runs from outside the machine's root folder " + win32::SystemRoot() +
                               " (FENLO_WIN32_ROOT): name the setup definition ('<folder>\\Qormset.dat') or copy "
                               "Brimtal2.exe into a setup folder of the machine.";
        return std::nullopt;
    }
    for (std::size_t i = first; i < arguments.size(); ++i) line += (line.empty() ? "" : " ") + arguments[i];
    return line;
}

std::int32_t RunBrimtal2(const std::vector<std::string>& arguments, bool withDisplay) {
    CommandLineRefusal refusal;
    const auto commandLine = WindowsCommandLine(arguments, &refusal);
    if (!commandLine) {
        std::cerr << refusal.Message << "\n";
        return EXIT_DEFINITION_NOT_LOADED;
    }
    RegisterInstallerStrings();
    ui::RegisterFormResources();
    ui::RegisterInstallFormTriggers();
    SetNoticeForm(&Notice1::ShowText);
    SetMissingRequirementForm(&ShowMissingRequirementForm);
    const auto ended = RunUntilExit([&] {
        LoadStartForm(*commandLine);
        RunForms(withDisplay);
    });
    return ended ? *ended : Globals.ExitCode;
}

}  // namespace installer
