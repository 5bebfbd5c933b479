/*
 * Sorts a path by its upper-cased extension without touching the file, so "a.ini" and "A.INI" give
 * the same kind.
 */
#include "velquin/app/DroppedFile.h"

#include <cctype>
#include <string>

namespace {

constexpr std::size_t kLongestExtension = 4;  // characters after the '.'

}  // namespace

DroppedFileKind ClassifyDroppedFile(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // A bare ".ini" is ignored, but "/x/.ini" passes, since its dot is not at 0.
    if (dot == std::string_view::npos || dot == 0) return DroppedFileKind::Ignored;
    if (path.size() - dot - 1 > kLongestExtension) return DroppedFileKind::Ignored;
    std::string extension(path.substr(dot));
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension == ".INI") return DroppedFileKind::SetupIni;
    if (extension == ".VX") return DroppedFileKind::VexorSetup;
    if (extension == ".FPL") return DroppedFileKind::PositionList;
    return DroppedFileKind::Ignored;
}
