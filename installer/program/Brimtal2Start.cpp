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
#include "installer/run/InstallRunHooks.h"
#include "installer/run/MissingRequirement.h"
#include "installer/ui/FadeWelcome.h"
#include "installer/ui/FormResources.h"
#include "installer/ui/InstallQuestion.h"
#include "installer/ui/MissingRequirementForm.h"
#include "installer/ui/Notice1.h"
#include "installer/ui/RunShownForms.h"
#include "win32/SystemProfile.h"
#include "win32/WindowsPaths.h"

namespace installer {

namespace {

// The switches' help needs no setup, so it is given wherever the program lies.
bool AsksForHelp(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments)
        if (Holds(UCase(argument), "/?") || Holds(UCase(argument), "/HELP")) return true;
    return false;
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
    } else if (win32::ProgramWindowsPath().empty() && !AsksForHelp(arguments)) {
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
    SetCloseProgramsQuestion(&AskToCloseProgramsForm);
    const auto ended = RunUntilExit([&] {
        LoadStartForm(*commandLine);
        ui::RunShownForms(withDisplay, "start the installer with /SILENT or /PASSIVE to install without one.",
                          [] { return FadeWelcome().DispatchPending(); });
    });
    return ended ? *ended : Globals.ExitCode;
}

}  // namespace installer
