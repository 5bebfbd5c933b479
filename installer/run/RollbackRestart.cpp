// The rollback's step for the files the run left to the next restart.
#include <algorithm>
#include <vector>

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/ReplaceAtRestart.h"
#include "installer/common/VbText.h"
#include "installer/run/RollbackSteps.h"
#include "installer/settings/SettingsText.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

constexpr const char* kRunOnceKey = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUNONCE";

// The list without the run's lines (each once, the last occurrence); a list the run
// made and left empty goes.
void TakeBackListLines(const std::vector<RestartReplacement>& replacements, bool created) {
    const std::string list = Install.ProgramPath + "\\Qormregisf.dat";
    const std::optional<std::string> text = ReadWholeFile(list);
    if (!text) return;
    std::vector<std::string> lines = SplitLines(*text);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (auto it = replacements.rbegin(); it != replacements.rend(); ++it) {
        if (it->ListLine.empty()) continue;
        const auto found = std::find(lines.rbegin(), lines.rend(), it->ListLine);
        if (found != lines.rend()) lines.erase(std::next(found).base());
    }
    if (lines.empty() && created) {
        DeleteMadeFile(list);
        return;
    }
    std::string kept;
    for (const std::string& line : lines) kept += line + "\r\n";
    if (kept != *text) (void)WriteWholeFileInPlace(list, kept);  // the rollback goes on with what it can undo
}

void TakeBackRegMod(const RestartWork& work) {
    if (!work.RegModWritten) return;
    if (work.RegModBefore)
        SetRegistryValue(HKEY_CURRENT_USER, kRunOnceKey, "QormRegMod", *work.RegModBefore, 0, REG_SZ);
    else
        DeleteRegistryValue(HKEY_CURRENT_USER, kRunOnceKey, "QormRegMod");
}

}  // namespace

void RollBackRestartWork() {
    RestartWork& work = InstallRecords.Restart;
    for (auto it = work.Replacements.rbegin(); it != work.Replacements.rend(); ++it) {
        CancelReplaceAtRestart(OsInfo.OsPlatformId, Folders.WindowsFolder, it->Copy);
        DeleteMadeFile(it->Copy);
    }
    TakeBackListLines(work.Replacements, work.ListCreated);
    TakeBackRegMod(work);
    if (work.ExtraProcWritten) DeleteMadeFile(Install.ProgramPath + "\\QormExtraProc.exe");
    work = {};
}

}  // namespace installer
