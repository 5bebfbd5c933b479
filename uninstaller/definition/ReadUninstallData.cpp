/*
 * Loads the uninstall definition file into the global Definition, or reports the failure and ends
 * the run with exit code 2. The file's text is read whole, ParseUninstallDefinition sorts it into
 * fields, and after that the draw for the web address is made. Question must already hold the file
 * name and the automatic mode.
 */
#include "uninstaller/definition/ReadUninstallData.h"

#include <random>

#include "installer/common/FileHelpers.h"
#include "uninstaller/definition/UninstallDefinitionText.h"
#include "uninstaller/state/ErrorReport.h"
#include "uninstaller/state/ExitUninstaller.h"
#include "uninstaller/state/Notice2.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/FileSystem.h"
#include "win32/Timers.h"

namespace uninstaller {

namespace {

const char* const kUnreadable =
    "Qorm Setup Uninstall Module error. The Uninstall definition file for the program you wish to uninstall could not "
    "be found or accessed.  Your program cannot be uninstalled.";
const char* const kSectionsMissing =
    "Uninstall Error: The Uninstall definition file for your program is missing the <PROGRAMINFO> and/or "
    "<UNINSTALLFILES> sections.  Uninstall aborted.";
const char* const kInformationMissing =
    "Uninstall Error: The Uninstall definition file for the program is missing some of the information needed to "
    "uninstall it.  Uninstall aborted.";

// The address stays with a chance of one in OpenUrlChance.
void DrawOpenUrlChance() {
    // A chance of 1 or less keeps the address without a draw. With 4, the draw gives 1 to 4 and
    // the address stays only on 1.
    if (Definition.OpenUrlChance <= 1) return;
    std::minstd_rand random(GetTickCount());
    std::uniform_int_distribution<std::int32_t> draw(1, Definition.OpenUrlChance);
    if (draw(random) != 1) Definition.OPENURLUNINSTALL.clear();
}

}  // namespace

void ReadUninstallData() {
    const std::string& file = Question.UninstallSettingsFile;
    // The result is ignored; a missing file is reported by the read below.
    SetFileAttributes(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    const auto text = installer::ReadWholeFile(file);
    if (!text) {
        if (Question.AutoUninstallMode)
            ReportOnStandardError(std::string(kUnreadable) + " (" + file + ")");
        else
            ShowNotice2(kUnreadable);
        // The code counts on this call not returning: text is empty on this path, and the cases
        // below would run into one another.
        ExitUninstaller(2);
    }
    switch (ParseUninstallDefinition(*text, Definition)) {
        case DefinitionFault::None: break;
        case DefinitionFault::SectionsMissing: ShowNotice2(kSectionsMissing); ExitUninstaller(2);
        case DefinitionFault::InformationMissing: ShowNotice2(kInformationMissing); ExitUninstaller(2);
    }
    DrawOpenUrlChance();
}

}  // namespace uninstaller
