// Program image descriptions from side files: the shell's program kind and the
// embedded manifest.
//
// The side file: ":kind=windowed|console|msdos", ":windows=<version number>" and, when
// the program carries one, ":manifest=<escaped bytes>".
#include "win32/ProgramImages.h"

#include <cstdlib>
#include <sstream>

#include "FileTargets.h"
#include "SideData.h"
#include "SystemInternal.h"
#include "core/ModuleResources.h"
#include "win32/FileSystem.h"
#include "win32/Resources.h"

using namespace win32::system;

namespace {

// Keeps a description of a program in a side file for its host file and answers the shell and
// resource calls from it. SetProgramImage writes the file; SHGetFileInfo and FindResource read it
// through HostImage and ParseImage. The one resource type served is the manifest. FindResource
// returns the address of a kept std::string as the resource handle, LoadResource passes the same
// address on, and LockResource and SizeofResource read the string's bytes and length from it.
constexpr WORD kPe = 0x4550;  // "PE"
constexpr WORD kMz = 0x5A4D;  // "MZ"
constexpr int kManifestType = 24;
constexpr int kManifestId = 1;

// These words are the ones ParseImage compares with; it reads any word it does not know as
// windowed.
const char* KindName(win32::ProgramKind kind) {
    switch (kind) {
        case win32::ProgramKind::Console: return "console";
        case win32::ProgramKind::MsDos: return "msdos";
        default: return "windowed";
    }
}

win32::ProgramImage ParseImage(const std::string& side) {
    win32::ProgramImage image;
    std::istringstream in(side);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Cut at the first '=' only, so a value may itself contain more of them. Keys not listed
        // below are ignored.
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == ":kind")
            image.kind = value == "console" ? win32::ProgramKind::Console
                         : value == "msdos" ? win32::ProgramKind::MsDos
                                            : win32::ProgramKind::Windowed;
        else if (key == ":windows")
            image.windowsVersion = static_cast<WORD>(std::strtoul(value.c_str(), nullptr, 10));
        else if (key == ":manifest")
            image.manifest = Unescape(value);
    }
    return image;
}

std::optional<win32::ProgramImage> HostImage(const std::string& host) {
    const auto side = ReadHostFile(ImageSideFile(host));
    if (!side) return std::nullopt;
    return ParseImage(*side);
}

}  // namespace

DWORD_PTR SHGetFileInfo(LPCSTR path, DWORD, SHFILEINFO*, UINT, UINT flags) {
    // Answers only when SHGFI_EXETYPE is the sole flag; the SHFILEINFO is not filled in either
    // case.
    if (!path || flags != SHGFI_EXETYPE) return 0;
    const auto target = ResolveTarget(path);
    if (!target || TargetAttributes(*target) == INVALID_FILE_ATTRIBUTES) return 0;
    const auto image = HostImage(target->host);
    if (!image) return 0;
    switch (image->kind) {
        case win32::ProgramKind::Console: return kPe;
        case win32::ProgramKind::MsDos: return kMz;
        // The low word holds the PE mark and the high word the Windows version: version 0x0400
        // gives 0x04004550. A console program has a high word of 0, which is how a caller tells
        // the two apart.
        default: return static_cast<DWORD_PTR>(image->windowsVersion) << 16 | kPe;
    }
}

HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type) {
    const int typeNumber = win32::ResourceNumber(type);
    if (typeNumber != kManifestType) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    const int id = win32::ResourceNumber(name);
    const auto* bytes = win32::core::ModuleResource(module, typeNumber, id, [id](const std::string& host) {
        const auto image = HostImage(host);
        // Tested before the name, so a program without a manifest reports the missing type
        // whatever id was asked for.
        if (!image || !image->manifest) {
            SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
            return std::optional<std::string>();
        }
        if (id != kManifestId) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return std::optional<std::string>();
        }
        return image->manifest;
    });
    // The handle is the string's own address; the const_cast only serves the handle type.
    return reinterpret_cast<HRSRC>(const_cast<std::string*>(bytes));
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
    // The handle is about to be used as a string pointer, so one that this module does not keep
    // must be turned away first.
    if (!win32::core::ModuleKeeps(module, resource)) return 0;
    return static_cast<DWORD>(reinterpret_cast<const std::string*>(resource)->size());
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    if (!win32::core::ModuleKeeps(module, resource)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return resource;
}

// The data must come from LoadResource, as only null is checked. The bytes belong to the kept
// string and are not the caller's to free.
LPVOID LockResource(HGLOBAL data) { return data ? static_cast<std::string*>(data)->data() : nullptr; }

namespace win32 {

bool SetProgramImage(const std::string& windowsPath, const ProgramImage& image) {
    // With version 0 the high word in SHGetFileInfo would be 0, and a windowed program would read
    // as a console one.
    if (image.kind == ProgramKind::Windowed && image.windowsVersion == 0) return Fail(ERROR_INVALID_PARAMETER);
    const auto target = ResolveTarget(windowsPath.c_str());
    if (!target) return false;
    if (TargetAttributes(*target) == INVALID_FILE_ATTRIBUTES) {
        SetNotFound(*target);
        return false;
    }
    std::ostringstream out;
    out << ":kind=" << KindName(image.kind) << '\n' << ":windows=" << image.windowsVersion << '\n';
    // Escaped because ParseImage reads line by line and the manifest has to stay on one. No line
    // at all means no manifest, which differs from an empty one.
    if (image.manifest) out << ":manifest=" << Escape(*image.manifest) << '\n';
    if (!WriteWholeFile(ImageSideFile(target->host), out.str())) return Fail(ERROR_ACCESS_DENIED);
    return true;
}

}  // namespace win32
