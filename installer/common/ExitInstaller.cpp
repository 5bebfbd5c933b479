/*
 * Ends an installer run in a fixed order: temporary files, audio and impersonation first, then the
 * cleared entries, the error file, the log and the installer's turn. ExitInstaller does not end
 * the process itself but throws InstallerExit, which RunUntilExit turns back into an exit code.
 */
#include "installer/common/ExitInstaller.h"

#include "installer/common/BackgroundAudio.h"
#include "installer/common/ClearedEntries.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/InstallerTurn.h"
#include "installer/common/Notices.h"
#include "installer/common/ReadCommandLine.h"
#include "installer/common/VbText.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"

namespace installer {

void StartNotepad(const std::string& notepad, const std::string& file) {
    // Quoted: the log's folder usually holds blanks.
    std::string command = "\"" + notepad + "\" \"" + file + "\"";
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        // Closing the handles does not end Notepad; it runs on by itself, and nothing waits for
        // it.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

void ExitInstaller() {
    DeleteTemporaryHelperFiles();
    // With an empty folder the names would point to the root of the current drive.
    if (!Folders.TempFolder.empty()) {
        for (const char* name : {"QORMTICA5.GIF", "qormiuinterproc.dat"})
            DeleteFile((Folders.TempFolder + "\\" + name).c_str());
    }
    StopAudioIfPlaying();
    if (Impersonation.Impersonating) RevertImpersonation();
    // 3010 counts as installed too, so a pending restart does not put the cleared entries back.
    const bool installed = Globals.ExitCode == 0 || Globals.ExitCode == 3010;
    if (installed)
        ForgetClearedEntries();
    else
        PutBackClearedEntries();
    // A calling program reads every silent failure from the file, also the ones whose
    // message is shown in every mode.
    if (!installed && !Globals.SilentErrorWritten && SilentModeOfSwitches() == 2)
        WriteSilentErrorFile(!Globals.LastNoticeText.empty()
                                 ? Globals.LastNoticeText
                                 : "The installer ended with exit code " + std::to_string(Globals.ExitCode) + ".");
    CloseUserToken();
    // Closed before Notepad opens the same file below.
    CloseLogFile();
    ReleaseInstallerTurn();
    if ((Holds(UCase(Globals.CommandSwitches), "/SHOWLOG") || Globals.ShowLogAtExit) &&
        !InstallLogFiles.LogFilePath.empty())
        StartNotepad(Folders.WindowsFolder + "\\notepad.exe", InstallLogFiles.LogFilePath);
    // Control never returns to the caller. The exception needs a RunUntilExit further up the
    // stack.
    throw InstallerExit{Globals.ExitCode};
}

// An empty result means the body ended without ExitInstaller. Other exceptions pass through.
std::optional<std::int32_t> RunUntilExit(const std::function<void()>& body) {
    try {
        body();
    } catch (const InstallerExit& exit) {
        return exit.code;
    }
    return std::nullopt;
}

}  // namespace installer
