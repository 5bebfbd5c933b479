#pragma once
// The patched program's uninstall definition file and the lines patches put in it: a
// patch's install puts its uninstall command at the head of the file's RUNPROGRAMS
// section, and its uninstall (or a failed install's rollback) takes it out again. The
// installer and the uninstaller share these.

#include <string>
#include <vector>

namespace installer {

// The file's lines with runLine after every line holding "<RUNPROGRAMS>"; a file
// without one gets a new section (and a blank line) before its "*****END" line. Each
// line ends in CR LF.
std::string WithPatchRunLine(const std::vector<std::string>& lines, const std::string& runLine);

// The file's lines without those inside RUNPROGRAMS that hold the patch's definition
// file path (case-sensitive). Each line ends in CR LF.
std::string WithoutPatchRunLines(const std::vector<std::string>& lines, const std::string& patchDefinitionFile);

enum class RewriteResult {
    Failed,          // the file is as it was, attributes included
    Rewritten,       // the new text, the old attributes
    AttributesLost,  // the new text, hidden and read-only: the old attributes could not be set
};

// Writes text into temp, beside the file, and renames it over the file, so the file
// holds the old text or the whole new one and never goes missing.
[[nodiscard]] RewriteResult RewriteUninstallFile(const std::string& path, const std::string& text,
                                                 const std::string& temp);

}  // namespace installer
