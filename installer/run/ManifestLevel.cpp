/*
 * Finds the manifest text and leaves its interpretation to ManifestTextLevel. A file beside the
 * program decides only if it names a level; otherwise the embedded manifest is read.
 */
#include "installer/run/ManifestLevel.h"

#include "installer/common/FileHelpers.h"
#include "installer/run/ManifestText.h"
#include "win32/ProgramImages.h"

namespace installer {

namespace {

constexpr DWORD kLargestManifest = 64000;

std::string EmbeddedManifest(const std::string& program) {
    // Loading as a data file maps the program without running its code.
    const HMODULE module = LoadLibraryEx(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) return "";
    std::string text;
    if (const HRSRC resource = FindResource(module, "#1", RT_MANIFEST)) {
        const DWORD size = SizeofResource(module, resource);
        const HGLOBAL loaded = LoadResource(module, resource);
        const auto* bytes = static_cast<const char*>(LockResource(loaded));
        // The text is copied here because the resource memory is not valid after FreeLibrary.
        if (bytes != nullptr && size >= 1 && size <= kLargestManifest) text.assign(bytes, size);
    }
    FreeLibrary(module);
    return text;
}

}  // namespace

std::string GetManifestExecutionLevel(const std::string& program) {
    if (const auto beside = ReadWholeFile(program + ".manifest")) {
        const std::string level = ManifestTextLevel(*beside, LevelPrecedence::Lowest);
        if (!level.empty()) return level;
    }
    return ManifestTextLevel(EmbeddedManifest(program), LevelPrecedence::Highest);
}

}  // namespace installer
