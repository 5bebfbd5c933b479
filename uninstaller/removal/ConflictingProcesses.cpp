/*
 * Finds the running processes that use files of the definition and ends them before the removal.
 * The names go into Question.List4 and List5, MarkProcessesToClose matches each file entry against
 * them and fills the shared ProcessesToClose, and TerminateListedProcesses works from that list.
 * The log text is gathered along the way and written last.
 */
#include "uninstaller/removal/ConflictingProcesses.h"

#include <string>
#include <vector>

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/MessageWaits.h"
#include "installer/common/ProcessLists.h"
#include "installer/common/TerminateProcesses.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/state/StartingCopy.h"
#include "uninstaller/state/UninstallCommandLine.h"
#include "uninstaller/state/UninstallerState.h"

namespace uninstaller {

namespace {

constexpr int kWaitAfterEnding_s = 8;

bool ProcessLogWanted() { return ReadUninstallSwitches(State.CommandText).ProcessLog || Definition.Diag("PROCLOG"); }

}  // namespace

void CloseConflictingProcesses() {
    const auto& os = installer::OsInfo;
    // Platform 1 is Windows 9x; elsewhere a missing psapi.dll ends the step with neither processes
    // closed nor a log written.
    if (os.OsPlatformId != 1 && !installer::FileExists(State.SystemFolder + "\\psapi.dll")) return;
    const bool listed = installer::ListRunningProcesses(Question.List4, Question.List5, os.OsPlatformId,
                                                        os.OsMajorVersion, os.OsMinorVersion, os.Is64BitWindows);
    const bool logging = ProcessLogWanted();
    std::string log;
    for (const std::string& name : Question.List4) log += name + "\r\n";
    if (listed) {
        for (const std::string& entry : Definition.Files) {
            // Growth of the shared list shows that this entry matched a process. This happens
            // before the starting copy is taken out, so the log can name an entry whose process is
            // left running.
            const std::size_t before = installer::ProcessesToClose.size();
            installer::MarkProcessesToClose(entry, 0, Question.List4, Question.List5);
            if (installer::ProcessesToClose.size() > before) log += "\r\nCONFLICTING PROCESS:" + entry + "\r\n";
        }
    }
    // The first copy is never ended: ended before it had seen this copy run, it left its
    // caller (the installer's cancel, a script) no removal to wait for.
    if (const DWORD starter = StartingCopy())
        std::erase_if(installer::ProcessesToClose,
                      [&](const installer::ProcessToClose& process) { return process.Id == starter; });
    // If the starting copy was the only match, the list is empty by now and the 8-second wait is
    // skipped.
    if (!installer::ProcessesToClose.empty()) {
        // The flag is set only while processes are being ended and waited for, and must be cleared
        // on the way out.
        State.ClosingProcesses = true;
        if (installer::TerminateListedProcesses()) {
            installer::LetMessagesRun();
            installer::WaitSeconds(kWaitAfterEnding_s);
        }
        State.ClosingProcesses = false;
    }
    if (logging) installer::WriteWholeFile(State.TempFolder + "\\qormuninproclog.dat", log);
}

}  // namespace uninstaller
