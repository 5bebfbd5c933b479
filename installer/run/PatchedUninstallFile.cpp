/*
 * Edits the text of an uninstall file as lines, and puts the result in place of the old file. The
 * two text functions touch no file: one adds a patch's run line, the other drops such lines again.
 * RewriteUninstallFile then writes a temporary file and moves it over the old one, leaving the
 * system's error readable for the caller on failure.
 */
#include "installer/run/PatchedUninstallFile.h"

#include "installer/common/FileHelpers.h"
#include "installer/common/VbText.h"
#include "win32/FileSystem.h"

namespace installer {

std::string WithPatchRunLine(const std::vector<std::string>& lines, const std::string& runLine) {
    std::string text;
    bool sectionSeen = false;
    for (const std::string& line : lines) {
        const std::string upper = UCase(line);
        // Stands before the line is copied, so a new section lands ahead of the end line. The
        // closing tag does not match the test below, because of its slash.
        if (!sectionSeen && Holds(upper, "*****END"))
            text += "<RUNPROGRAMS>\r\n" + runLine + "\r\n</RUNPROGRAMS>\r\n\r\n";
        text += line + "\r\n";
        if (Holds(upper, "<RUNPROGRAMS>")) {
            sectionSeen = true;
            text += runLine + "\r\n";
        }
    }
    return text;
}

std::string WithoutPatchRunLines(const std::vector<std::string>& lines, const std::string& patchDefinitionFile) {
    std::string text;
    bool inSection = false;
    for (const std::string& line : lines) {
        const std::string upper = UCase(line);
        // Both tags are handled before the test for the path, so a line that holds it outside a
        // section is kept.
        if (Holds(upper, "<RUNPROGRAMS>")) inSection = true;
        if (Holds(upper, "</RUNPROGRAMS>")) inSection = false;
        if (inSection && Holds(line, patchDefinitionFile)) continue;
        text += line + "\r\n";
    }
    return text;
}

namespace {

// Takes the temporary file away again, keeping the system's error of the failure.
RewriteResult Fail(const std::string& temp) {
    // DeleteFile can change the last error, which PatchOtherUninstallFile reads for its message.
    const DWORD error = GetLastError();
    DeleteFile(temp.c_str());
    SetLastError(error);
    return RewriteResult::Failed;
}

}  // namespace

RewriteResult RewriteUninstallFile(const std::string& path, const std::string& text, const std::string& temp) {
    // A read-only file left at this path would block the write.
    SetFileAttributes(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!WriteWholeFile(temp, text)) return Fail(temp);
    const DWORD attributes = GetFileAttributes(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Fail(temp);
    // A read-only file cannot be replaced, so its attributes are cleared first and put back if the
    // move fails. The move is not allowed to copy, so temp must be on the same volume as path.
    if (!SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL) ||
        !MoveFileEx(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD error = GetLastError();
        SetFileAttributes(path.c_str(), attributes);
        SetLastError(error);
        return Fail(temp);
    }
    // The new text is in place from here on, so a failure can no longer be reported as Failed.
    if (SetFileAttributes(path.c_str(), attributes)) return RewriteResult::Rewritten;
    SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    return RewriteResult::AttributesLost;
}

}  // namespace installer
