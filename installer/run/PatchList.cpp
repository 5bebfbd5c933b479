/*
 * Keeps the text file that lists installed patches and answers whether a patch is in it. Additions
 * rewrite the whole file, and both additions and lookups leave it hidden and read-only. On an
 * upgrade, CarryInstalledPatchNames first adds names to Setup.SETINSTALLEDPATCH from the old
 * version's list, and UpdatePatchList later writes them to the list in the new program folder.
 */
#include <algorithm>
#include <vector>

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/PatchInstall.h"
#include "installer/settings/SettingsText.h"
#include "installer/settings/SetupSettings.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

const std::string kSeparator = "/*\\";

void Protect(const std::string& list) {
    SetFileAttributes(list.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
}

// The comma-separated names, each trimmed; blank names are none.
std::vector<std::string> Names(const std::string& text) {
    std::vector<std::string> names;
    std::size_t from = 0;
    // For "a, ,b" from goes 0, 2, 4 and then 6: the blank name is skipped, and the last round
    // takes the text's size 5 as its comma, so 6 ends the loop.
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string name = Trim(text.substr(from, comma - from));
        if (!name.empty()) names.push_back(name);
        from = comma + 1;
    }
    return names;
}

std::string OwnList() { return Install.ProgramPath + "\\qormpatch.dat"; }

}  // namespace

void AppendPatchListLine(const std::string& list, const std::string& name, const std::string& version) {
    const std::string line = name + kSeparator + version + "\r\n";
    // Asked apart from the reading, to tell a missing list, which is made new, from one that
    // exists but cannot be read.
    const bool exists = GetFileAttributes(list.c_str()) != INVALID_FILE_ATTRIBUTES;
    const auto text = ReadWholeFile(list);
    if (exists && !text) return;  // a list that cannot be read is not replaced by one line
    // The list is normally read-only, which would make the write fail.
    SetFileAttributes(list.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::string whole = text.value_or(std::string());
    // Without this the new entry would join a last line that has no line break.
    if (!whole.empty() && !whole.ends_with('\n')) whole += "\r\n";
    WriteWholeFileInPlace(list, whole + line);
    Protect(list);
}

bool FindPatchListLine(const std::string& list, const std::string& name) {
    const auto text = ReadWholeFile(list);
    if (!text) return false;
    const std::string wanted = UCase(Trim(name));
    bool found = false;
    for (const std::string& line : SplitLines(*text)) {
        const std::size_t split = line.find(kSeparator);
        // Only the part before the separator is compared, so the version plays no role, and a line
        // without a separator names no patch.
        if (split != std::string::npos && UCase(Trim(line.substr(0, split))) == wanted) found = true;
    }
    Protect(list);
    return found;
}

void CarryInstalledPatchNames() {
    const std::string oldList = RunState.OldVersionFolder + "\\qormpatch.dat";
    for (const std::string& name : Names(Setup.SETINSTALLEDPATCHIFEXIST)) {
        if (!FindPatchListLine(oldList, name)) continue;
        Setup.SETINSTALLEDPATCH += (Setup.SETINSTALLEDPATCH.empty() ? "" : ",") + name;
    }
}

void UpdatePatchList() {
    // The patch's own line goes in first, so that its name, if also in SETINSTALLEDPATCH, is found
    // below and not added again without a version. The list is read afresh for each name, so a
    // name given twice is added once.
    if (PatchRun()) AppendPatchListLine(OwnList(), Setup.NAME, Setup.VERSION);
    for (const std::string& name : Names(Setup.SETINSTALLEDPATCH))
        if (!FindPatchListLine(OwnList(), name)) AppendPatchListLine(OwnList(), name, "");
}

}  // namespace installer
