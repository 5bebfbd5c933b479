/*
 * Fills Question from the command line in State.CommandText, then reads the definition file and
 * prepares the form. The order matters: later steps use what the definition holds, and
 * RunStartChecks may end the process. The caller sets State.CommandText, and State.RelaunchPhase
 * for the first copy, before calling.
 */
#include "uninstaller/start/QuestionLoad.h"

#include <string>

#include "installer/common/RegistryHelpers.h"
#include "installer/settings/SystemFacts.h"
#include "uninstaller/definition/ReadUninstallData.h"
#include "uninstaller/definition/UninstallerLanguage.h"
#include "uninstaller/removal/ProgramFolders.h"
#include "uninstaller/removal/UninstallRegistry.h"
#include "uninstaller/removal/OwnDeletion.h"
#include "uninstaller/start/StartChecks.h"
#include "uninstaller/state/UninstallCommandLine.h"
#include "uninstaller/state/UninstallerFolders.h"
#include "uninstaller/start/UninstallerVersion.h"
#include "uninstaller/state/ExitUninstaller.h"
#include "uninstaller/state/FormHooks.h"
#include "uninstaller/state/Notice2.h"
#include "uninstaller/state/UninstallerState.h"
#include "uninstaller/texts/UninstallerStrings.h"

namespace uninstaller {

namespace {

// Started without a definition file: the program says what it is there for.
[[noreturn]] void ExplainWithoutDefinition() {
    ShowNotice2("Qorm Setup Uninstall Module.  " + UninstallerText(18),
                "Qorm Setup v" + std::to_string(kUninstallerMajorVersion) + "." +
                    std::to_string(kUninstallerMinorVersion) + " Uninstall Module");
    // Does nothing in the relaunch phase, so a first copy started without a definition file stays
    // in place.
    ScheduleOwnDeletion();
    ExitUninstaller(0);
}

}  // namespace

void LoadQuestion() {
    DetectUninstallerFolders();
    const UninstallSwitches switches = ReadUninstallSwitches(State.CommandText);
    Question.UninstallSettingsFile = switches.DefinitionFile;
    Question.AutoUninstallMode = switches.Auto;
    Question.NOSYSRESTMODE = switches.NoSystemRestore;
    Question.PROMPTREMAINING = switches.PromptRemaining;
    Question.NOREGISTRYPROCESS = switches.NoRegistry;
    installer::SetRegistryAccess32();
    ChooseUninstallerLanguage();
    installer::GetOsVersionInfo();
    // Does not return when there is no file, so ReadUninstallData runs only with a name. The
    // language is chosen before this so that the explanation can use it.
    if (Question.UninstallSettingsFile.empty()) ExplainWithoutDefinition();
    ReadUninstallData();
    if (State.RelaunchPhase) return;
    SelectRegistryViewFor64BitMode();
    DetectProgramFilesFolder();
    // Chosen a second time, now that the definition has been read.
    ChooseUninstallerLanguage();
    // The hook is optional; without one the form is left undressed.
    if (Forms().DressQuestion) Forms().DressQuestion();
    RunStartChecks();
}

}  // namespace uninstaller
