/*
 * Maps a requested Windows font to a Liberation font file. The face name, or the pitch and family
 * when no face is given, picks the family; weight and italic pick the style. The file is then
 * looked up in the known folders, and an empty path means it was found in none of them.
 */
#include "FontFiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>

namespace present {

namespace {

// Debian's fonts-liberation and fonts-liberation2 folders.
constexpr std::array<std::string_view, 2> kFontDirs = {"/usr/share/fonts/truetype/liberation",
                                                       "/usr/share/fonts/truetype/liberation2"};

std::string Lower(const char* text, std::size_t max) {
    // strnlen stops at max, since a face name that fills its array may have no terminator.
    std::string s(text, strnlen(text, max));
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsSerifFace(const std::string& face) { return face == "times new roman" || face == "times" || face == "ms serif"; }

// The path of a file in the font folders; looked up once per name, since text is
// measured thousands of times per frame.
std::string FindFontFile(const std::string& name) {
    static std::mutex mutex;  // guards found
    static std::map<std::string, std::string> found;
    std::lock_guard lock(mutex);
    auto it = found.find(name);
    if (it != found.end()) return it->second;
    std::string path;
    for (std::string_view dir : kFontDirs) {
        std::filesystem::path candidate = std::filesystem::path(dir) / name;
        std::error_code ec;
        if (std::filesystem::exists(candidate, ec)) {
            path = candidate.string();
            break;
        }
    }
    // A miss is stored too, as an empty path, so a font installed later is not seen by the running
    // process.
    found[name] = path;
    return path;
}

}  // namespace

bool IsMonospacedRequest(const LOGFONTA& font) {
    const std::string face = Lower(font.lfFaceName, LF_FACESIZE);
    if (face == "courier new" || face == "courier" || face == "lucida console" || face == "fixedsys" ||
        face == "terminal" || face == "consolas")
        return true;
    // Pitch and family count only without a face name. The low two bits hold the pitch, the high
    // four the family.
    return face.empty() &&
           ((font.lfPitchAndFamily & 0x03) == FIXED_PITCH || (font.lfPitchAndFamily & 0xF0) == FF_MODERN);
}

bool IsRasterDialogFace(const std::string& face) {
    const std::string lower = Lower(face.c_str(), face.size());
    return lower == "ms sans serif" || lower == "ms shell dlg";
}

std::string FontFileFor(const LOGFONTA& font) {
    const std::string face = Lower(font.lfFaceName, LF_FACESIZE);
    // The order matters: the monospaced test also covers requests without a face, which would
    // otherwise end at LiberationSans.
    const char* family = IsMonospacedRequest(font)  ? "LiberationMono"
                         : IsSerifFace(face)        ? "LiberationSerif"
                         : IsRasterDialogFace(face) ? "LiberationSansNarrow"
                                                    : "LiberationSans";
    // FW_SEMIBOLD is 600, so weight 500 stays regular and 600 is bold.
    const bool bold = font.lfWeight >= FW_SEMIBOLD;
    const char* style = bold && font.lfItalic ? "BoldItalic" : bold ? "Bold" : font.lfItalic ? "Italic" : "Regular";
    // "Arial" with weight 700 and italic gives "LiberationSans-BoldItalic.ttf".
    const std::string path = FindFontFile(std::string(family) + "-" + style + ".ttf");
    // Liberation 2 comes without the narrow face.
    return path.empty() && IsRasterDialogFace(face) ? FindFontFile(std::string("LiberationSans-") + style + ".ttf")
                                                    : path;
}

}  // namespace present
