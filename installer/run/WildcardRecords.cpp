// Wildcard records of the copy step: one copy per matching file of the source folder,
// with "<RECURSIVE>" of every folder below it too, the tree made again under the
// destination.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/FolderWalker.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbText.h"
#include "installer/run/CopyPipeline.h"
#include "installer/run/CopyStep.h"
#include "installer/run/InstallRunHooks.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/SourceWalks.h"
#include "installer/run/VersionedFiles.h"
#include "installer/run/WildcardRecords.h"
#include "installer/settings/SetupSettings.h"
#include "win32/MessageBox.h"

namespace installer {

namespace {

std::size_t g_subfolderLimit = kMaxSubfolders;

}  // namespace

void SetSubfolderLimitForTests(std::size_t limit) { g_subfolderLimit = limit == 0 ? kMaxSubfolders : limit; }

namespace copystep {

namespace {

// In the order of their upper-cased names, each name upper-cased once.
void SortCaseBlind(std::vector<std::string>& names) {
    // A folder's listing comes in this order mostly already.
    if (std::is_sorted(names.begin(), names.end(),
                       [](const std::string& a, const std::string& b) { return BeforeInUpper(a, b); }))
        return;
    // Positions are sorted, not the names: each name then moves once.
    std::vector<std::string> keys(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) AssignUCase(keys[i], names[i]);
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const std::size_t at : order) sorted.push_back(std::move(names[at]));
    names.swap(sorted);
}

// Every folder of the tree (as the disk check walked it, else walked now), or none (a
// record error) when it has more than the limit.
std::vector<std::string> Subfolders(const std::string& sourceFolder, std::optional<SourceWalk>& checked) {
    LogStep(" - Looking for subfolders for recursive copy");
    const WalkResult walked =
        checked ? WalkResult::Complete : FindFiles(sourceFolder, "*.*", FindKind::Folders, true, false, false);
    const std::vector<std::string>& found = checked ? checked->Folders : FoundFiles;
    if (walked == WalkResult::Truncated || found.size() > g_subfolderLimit) {
        const std::string text = "CRITICAL ERROR: More than 32,760 subfolders were found in " + sourceFolder +
                                 ". This is more than Qorm Setup can handle.";
        LogStep(" - " + text);
        FlushInstallLog();
        if (Globals.SilentMode != 2) MessageBox(nullptr, text.c_str(), "Error", MB_OK);
        Raise(7, "More than 32,760 subfolders", false);
    }
    // The kept walk's list is handed over; FindFiles' list is its own, used again.
    std::vector<std::string> folders = checked ? std::move(checked->Folders) : FoundFiles;
    LogStep(" - End looking for subfolders for recursive copy");
    LetFormsRun();
    return folders;
}

// The folder positions at which the bar advances: the record checkpoints' leftover
// steps spread over the folders.
std::vector<std::size_t> FolderCheckpoints(std::size_t folders, int ticks) {
    std::vector<std::size_t> points;
    if (ticks <= 0) return points;
    const std::size_t count = static_cast<std::size_t>(ticks);
    const std::size_t step = folders - 1 >= count ? (folders - 1) / count : 1;
    for (std::size_t at = 0; at < folders && points.size() < count; at += step) points.push_back(at);
    return points;
}

// Whether one folder tree holds the other: listing the source would then show copies.
bool TreesMeet(const std::string& source, const std::string& destination) {
    const std::string a = UCase(AddBackslash(source));
    const std::string b = UCase(AddBackslash(destination));
    return StartsWith(a, b) || StartsWith(b, a);
}

// The file being copied. One for all the record's files: its texts keep their buffers.
struct WildcardFile {
    std::string Name, Src, Dst;
    std::string Line;  // its copy line
};

// What one folder's files reuse from the folder before.
struct FolderScratch {
    std::vector<std::string> files;
    WildcardFile file;
};

struct Destination {
    std::string Folder;  // without a trailing backslash
    bool InProgramFolder = false;
    bool Patch = false;  // a patch install's: files there are replaced
};

// A plain file: the overwrite rules, a patch always replacing. False: the file lies in
// the program folder already (the install is to be aborted).
bool CopyPlainFile(WildcardFile& file, const Destination& destination) {
    if (!InstallLogFiles.LogFilePath.empty() && SameInUpper(file.Src, InstallLogFiles.LogFilePath)) return true;
    const bool patch = destination.Patch;
    const std::string& copyLine = file.Line.assign(patch ? " - Patch Copy file: " : " - Copy file: ")
                                      .append(file.Src)
                                      .append("<TO>")
                                      .append(file.Dst);
    if (StartCopy(file.Src, file.Dst, CopyKind::Wildcard, copyLine)) return true;
    FinishCopies();
    const bool exists = FileExists(file.Dst);
    DWORD kept = 0;
    if (exists && !patch) {
        if (destination.InProgramFolder) {
            LogAlreadyInProgramFolder(file.Dst);
            RunState.CopyAborted = true;
            return false;
        }
        const std::size_t record = Current.Record - 1;
        if (Setup.InstallFiles[record].OverwriteMode != 1) {
            LogStep(" - File: " + file.Dst +
                    " already exists in the folder (not in or under the program folder.) Overwrite mode is not "
                    "enabled, so this file will not be overwritten. This may possibly lead to unpredictable results "
                    "for the user.");
            return true;
        }
        LogStep(" - File: " + file.Dst +
                " already exists in the folder (not in or under the program folder.) Since overwrite mode is "
                "enabled, we will overwrite the existing file.");
        ++RunState.OverwrittenCount;
        if (!SetAsideExisting(file.Dst, file.Name, Operation::DeleteWildcard, kept, false)) return true;
    }
    if (exists && patch) {
        LogStep(" - This is a patch install and file already exists - we're gonna overwrite it.");
        ++RunState.OverwrittenCount;
        if (!SetAsideExisting(file.Dst, file.Name, Operation::DeleteWildcard, kept, false)) return true;
    }
    LogStep(copyLine);
    // Recorded only when copied: a failed copy leaves the old file or none.
    if (Attempt(Operation::Other, [&] { CopyRecordFile(file.Src, file.Dst); }))
        InstallRecords.InstalledFiles.push_back(file.Dst);
    if (exists && patch) GiveKeptAttributes(file.Dst, kept);
    return true;
}

void CopyVersionedFile(const WildcardFile& file) {
    const VersionedFile versioned{VersionedCaller::Wildcard, file.Src, file.Dst, file.Name};
    if (!FileExists(file.Dst)) {
        NewVersionedFile(versioned);
        return;
    }
    LogStep(" - File " + file.Src +
            " is a DLL/OCX that's not going to system folder and it already exists in the target");
    ExistingVersionedFile(versioned);
}

// One file under the record's error handling; false: the rest of the folder is skipped.
bool CopyOneFile(WildcardFile& file, const Destination& destination) {
    // The in-use hand-off reads the file's own paths.
    Current.Source = file.Src;
    Current.Target = file.Dst;
    try {
        if (NamesVersionedFile(file.Dst)) {
            FinishCopies();
            // Registration may start a program.
            const UnheldLogLines unheld;
            CopyVersionedFile(file);
            return true;
        }
        return CopyPlainFile(file, destination);
    } catch (const RecordEnded&) {
        // Handed to the restart replacement: the next file follows.
    } catch (const VbError& error) {
        Failed(Operation::Other, error);
    }
    return true;
}

void CopyFolder(const std::string& folder, const std::string& sourceFolder, const std::string& pattern,
                const Destination& destination, FolderScratch& scratch, std::optional<SourceWalk>& checked) {
    const std::string rel = folder.substr(sourceFolder.size());
    // A cut list would install part of the folder as if it were all of it.
    if (!checked && FindFiles(folder, pattern, FindKind::Files, false, false, false) == WalkResult::Truncated) {
        LogStep(" - CRITICAL ERROR: More than " + std::to_string(FoundFiles.size()) + " files were found in " + folder +
                ". This is more than Qorm Setup can handle.");
        Raise(7, "Too many files in one folder", false);
    }
    // Taken whole, not copied: the list the files came in gets the emptied one of the folder before.
    // The check's walk lists the files' names, FindFiles their paths: names of one folder
    // sort as their paths do.
    std::vector<std::string>& files = scratch.files;
    files.clear();
    files.swap(checked ? checked->FilesIn[folder] : FoundFiles);
    SortCaseBlind(files);
    const std::string within = checked ? AddBackslash(folder) : std::string();
    const std::string target = destination.Folder + rel;
    FinishCopiesOn(target);
    if (!FolderExists(target)) {
        LogStep(" - Creating target folder: " + target);
        CreateTargetFolder(target, sourceFolder + rel);
    }
    WildcardFile& file = scratch.file;
    for (const std::string& found : files) {
        file.Src.assign(within).append(found);
        file.Name.assign(file.Src, file.Src.rfind('\\') + 1);
        file.Dst.assign(target).append(1, '\\').append(file.Name);
        if (!CopyOneFile(file, destination)) return;
    }
}

}  // namespace

void ProcessWildcardRecord() {
    // The folders listed here may hold what earlier records' copies write.
    FinishCopies();
    const std::size_t recursiveAt = UCase(Current.SourceName).find("<RECURSIVE>");
    const bool recursive = recursiveAt != std::string::npos;
    const std::string pattern = recursive ? Current.SourceName.substr(0, recursiveAt) : Current.SourceName;
    LogStep(recursive ? " - Multiple files detected to be copied RECURSIVELY"
                      : " - Multiple files detected to be copied (non-recursive)");
    const std::string sourceFolder = Current.SourceFolder;
    Destination destination;
    destination.Folder =
        WithoutTrailingBackslash(Contains(Current.TargetName, "*.") ? Current.TargetFolder : Current.Target);
    // Inside the program folder by whole names: C:\App2 does not lie in C:\App.
    destination.InProgramFolder =
        !Install.ProgramPath.empty() && Contains(AddBackslash(destination.Folder), AddBackslash(Install.ProgramPath));
    destination.Patch = Setup.TYPE == "Patch";
    const CopiesInPlace inPlace(TreesMeet(sourceFolder, destination.Folder));
    std::optional<SourceWalk> checked = TakeSourceWalk(sourceFolder, pattern, recursive);
    std::vector<std::string> folders = recursive ? Subfolders(sourceFolder, checked) : std::vector<std::string>{};
    folders.push_back(sourceFolder);
    SortCaseBlind(folders);
    LogStep(" - Go through each file and copy one by one");
    const std::vector<std::size_t> checkpoints = FolderCheckpoints(folders.size(), Current.RemainingTicks);
    if (Current.RemainingTicks > 0)
        Current.LeftoverTicks = Current.RemainingTicks - static_cast<int>(checkpoints.size());
    FolderScratch scratch;
    for (std::size_t at = 0; at < folders.size(); ++at) {
        if (std::find(checkpoints.begin(), checkpoints.end(), at) != checkpoints.end()) {
            FinishCopies();
            FlushInstallLog();  // the bar shows no more than the log holds
            AdvanceProgressBarAlways();
            LetFormsRun();
        }
        CopyFolder(folders[at], sourceFolder, pattern, destination, scratch, checked);
    }
    Current.RemainingTicks = 0;
    FinishCopies();
    if (RunState.CopyAborted) return;
    Setup.InstallFiles[Current.Record - 1].Target = destination.Folder + "\\" + pattern;
}

}  // namespace copystep

}  // namespace installer
