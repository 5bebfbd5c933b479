/*
 * Settles how a missing component is supplied and starts the programs that do it. The download
 * path builds the helper's start from the Install.Requirement* fields, passes the arguments
 * through a file or the command line, and waits. The run path cuts a run list into pieces,
 * resolves a piece to a command and runs it, with the source folder as the base for relative
 * paths.
 */
#include "installer/run/RequirementSupply.h"

#include "installer/common/DownloadHelper.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/RunHelperFolder.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/VbText.h"
#include "installer/run/ProgramRuns.h"
#include "win32/Window.h"

namespace installer {

std::int16_t SettledOffer(std::int16_t offer, bool helperPresent, bool online, const std::string& connection) {
    // Only offer 1 asks for a LAN; offer 3 stays 3 over any connection as long as the helper is
    // there and the computer is online.
    if (offer == 3 && (!helperPresent || !online)) return 2;
    if (offer == 1) return helperPresent && online && connection == "LAN" ? 3 : 2;
    return offer;
}

bool RequirementNeedsElevation() {
    const std::int16_t uac = StartChecks.UacSessionClass;
    return !StartChecks.RunningAsAdmin || uac == 0 || uac == 3 || uac == 6;
}

DownloadHelperStart DownloadHelperCall() {
    const std::string names = Install.RequirementIUName;
    // The names follow the separator unchanged: "a /DL:b" gives " /RMODE /DL:a /DL:b", a single
    // "a" gives " /DL:a".
    const std::string separator = Holds(UCase(names), "/DL:") ? " /RMODE /DL:" : " /DL:";
    const std::string arguments = "/URL:" + Install.RequirementIUFile + separator + names;
    DownloadHelperStart start;
    start.Program = DownloadHelperPath();
    start.Elevated = RequirementNeedsElevation();
    start.Arguments = start.Elevated ? "/DEV" : arguments;
    if (start.Elevated) start.HandOver = arguments;
    return start;
}

std::string HandOverFilePath() {
    const std::string folder = RunHelperFolder();
    // No helper folder gives an empty path, which makes the write fail and sends the arguments to
    // the command line instead.
    return folder.empty() ? "" : folder + "\\qormiuinterproc.dat";
}

bool WriteHandOverFile(const std::string& text) {
    const std::string path = HandOverFilePath();
    return !path.empty() && WriteWholeFile(path, Trim(text) + "\r\n");
}

bool RunDownloadHelper(HWND owner) {
    DownloadHelperStart start = DownloadHelperCall();
    if (start.Elevated && !WriteHandOverFile(start.HandOver)) start.Arguments = start.HandOver + " /DEV";
    const std::string folder = start.Elevated ? RunHelperFolder() : "";
    int show = SW_SHOWNORMAL;
    return ShellExecuteAndWait(owner, start.Program, start.Arguments, folder, true, start.Elevated, show, false);
}

std::vector<std::string> RunListPieces(const std::string& runList) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    // The mark is searched in an upper-cased copy and the pieces are cut from the original, so
    // they keep their letter case. "a.exe<run> b.exe" has its mark at 5, goes on from 10 and gives
    // "a.exe" and "b.exe". An empty list gives one empty piece.
    const std::string upper = UCase(runList);
    for (;;) {
        const std::size_t at = upper.find("<RUN>", from);
        pieces.push_back(Trim(runList.substr(from, at == std::string::npos ? std::string::npos : at - from)));
        if (at == std::string::npos) return pieces;
        from = at + 5;
    }
}

CommandParts ResolveRequirementPiece(std::string& piece) {
    return ResolveProgramCommand(piece, Install.InitCurrentDir);
}

bool RunRequirementPiece(HWND owner, const CommandParts& parts, bool elevate) {
    int show = 999;
    const bool started = ShellExecuteAndWait(owner, StartProgram(parts), StartArguments(parts), StartFolder(parts),
                                             true, elevate, show, false);
    // Done whether or not the program started, since resolving the piece has already left its
    // program's folder current and the next piece is resolved from the source folder.
    ChangeToFolder(Install.InitCurrentDir);
    return started;
}

}  // namespace installer
