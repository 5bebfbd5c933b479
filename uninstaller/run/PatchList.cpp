/*
 * Takes the running patch out of a patch list by reading the whole file, leaving out the matching
 * lines and writing the rest back.
 */
#include "uninstaller/run/PatchList.h"

#include "installer/common/FileHelpers.h"
#include "installer/common/VbText.h"
#include "installer/settings/SettingsText.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "win32/FileSystem.h"

namespace uninstaller {

using installer::Trim;
using installer::UCase;

namespace {

bool NamesThisPatch(const std::string& line) {
    const std::size_t split = line.find("/*\\");
    if (split == std::string::npos) return false;
    return UCase(Trim(line.substr(0, split))) == UCase(Trim(Definition.NAME)) &&
           UCase(Trim(line.substr(split + 3))) == UCase(Trim(Definition.VERSION));
}

}  // namespace

void RemoveFromPatchList(const std::string& list) {
    const auto text = installer::ReadWholeFile(list);
    if (!text) return;
    std::string kept;
    for (const std::string& line : installer::SplitLines(*text))
        if (!NamesThisPatch(line)) kept += line + "\r\n";
    // A read-only or hidden file would resist the deletion or rewriting below.
    SetFileAttributes(list.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (kept.empty())
        DeleteFile(list.c_str());
    else
        installer::WriteWholeFile(list, kept);
}

}  // namespace uninstaller
