/*
 * Fills both StartChecks folders in steps: the shell's answer comes first, and the registry and
 * the disk correct it only where it does not fit the install. The helper reads through the shared
 * RegistryValue, so the registry view has to be selected before its first call. A folder from the
 * registry or derived from the shell's answer is taken only if it exists.
 */
#include "installer/common/ProgramFilesFolders.h"

#include "installer/common/FileHelpers.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/SystemQueries.h"
#include "installer/common/VbText.h"

namespace installer {

namespace {

constexpr int CSIDL_PROGRAM_FILES = 0x26;
constexpr int CSIDL_PROGRAM_FILES_COMMON = 0x2B;
constexpr std::int16_t kInstallFormOwner = 2;
const char* const kCurrentVersionKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

// The registry's folder value; empty when it cannot be read or is empty.
std::string RegistryFolder(const char* valueName) {
    ReadRegistryValueImpersonated(HKEY_LOCAL_MACHINE, kCurrentVersionKey, valueName);
    return RegistryValue.Status == 0 ? RegistryValue.Text : std::string();
}

}  // namespace

void DetectProgramFilesFolders(bool installAs64Bit) {
    std::string& programFiles = StartChecks.ProgramFilesFolder;
    std::string& commonFiles = StartChecks.CommonFilesFolder;
    programFiles = GetSpecialFolder(CSIDL_PROGRAM_FILES, kInstallFormOwner);
    commonFiles = GetSpecialFolder(CSIDL_PROGRAM_FILES_COMMON, kInstallFormOwner);
    SelectRegistryAccess(installAs64Bit);
    if (installAs64Bit) {
        const std::string found = programFiles;
        // A shell answer without "86" is taken as the 64-bit folder already, and the registry is
        // not asked.
        if (Holds(programFiles, "86")) {
            const std::string programDir = RegistryFolder("ProgramFilesDir");
            // An unreadable value keeps the shell's folder, while a value naming a missing folder
            // empties it, which sends control into the next block.
            if (!programDir.empty()) programFiles = FolderExists(programDir) ? programDir : std::string();
            const std::string commonDir = RegistryFolder("CommonFilesDir");
            if (!commonDir.empty()) commonFiles = FolderExists(commonDir) ? commonDir : std::string();
        }
        if (programFiles.empty() || Holds(programFiles, "86")) {
            // Works from found because programFiles may have been replaced or emptied above. For
            // "C:\Program Files (x86)" the match is at 17, and the trimmed text before it is
            // "C:\Program Files".
            const std::size_t x86 = UCase(found).find("(X86)");
            if (x86 != std::string::npos) {
                const std::string plain = Trim(found.substr(0, x86));
                if (FolderExists(plain)) {
                    programFiles = plain.back() == '\\' ? plain.substr(0, plain.size() - 1) : plain;
                    if (FolderExists(programFiles + "\\Common Files")) commonFiles = programFiles + "\\Common Files";
                }
            }
        }
    } else if (programFiles.empty()) {
        // Only the program folder has this fallback; the common folder stays as the shell gave it.
        const std::string programDir = RegistryFolder("ProgramFilesDir");
        programFiles = !programDir.empty() && FolderExists(programDir) ? programDir : std::string();
    }
}

}  // namespace installer
