/*
 * Decides by controller type and by text found in names, without opening a file. FirmwareFilter
 * builds strings of the form description, '|', patterns, "||", and MatchFirmwarePattern takes the
 * same layout apart, so the two must change together. Type tests mix equality with single bits,
 * which makes their order part of the result. Name and filter are raised to upper case before they
 * are compared, while the extension check compares the characters as they stand.
 */
#include "velquin/operation/firmware/FirmwareFileNames.h"

#include <cctype>

#include "velquin/controller/ControllerTypes.h"

namespace {

// The closing "||" is part of the list, since FirmwareFilter only puts a description in front.
constexpr const char* kCompactPatterns =
    "*Palvex-Appl*.hex;*Palvex_Appl*.hex;*PalvexAppl*.hex;*Fenlo-C*.hex;*FenloC*.hex;*Fenlo-mini*.hex;"
    "*Fenlo_mini*.hex;*FenloMini*.hex;*Fenlo*Grelk*.hex||";
constexpr const char* kPciExpressPatterns = "*PCIe*App*.hex;*Palvex2009*App*.hex||";

std::string Upper(std::string_view text) {
    std::string upper(text);
    // The cast matters because toupper is undefined for negative values, which a char above 127
    // may be.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Whether every '*'-separated piece of pattern occurs in name in order, each
// leftmost after the end of the one before.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    // Both arguments must already be in upper case. "*FENLO-C*.HEX" against "FENLO-C_V2.HEX" finds
    // "FENLO-C" at 0, moves from to 7 and finds ".HEX" at 10.
    std::size_t from = 0;
    while (!pattern.empty()) {
        const std::size_t star = pattern.find('*');
        const std::string_view piece = pattern.substr(0, star);
        pattern = star == std::string_view::npos ? std::string_view() : pattern.substr(star + 1);
        // A leading, trailing or doubled '*' leaves an empty piece, which demands nothing of the
        // name.
        if (piece.empty()) continue;
        const std::size_t at = name.find(piece, from);
        if (at == std::string_view::npos) return false;
        from = at + piece.size();
    }
    return true;
}

}  // namespace

const char* FirmwareFilter(int controllerType) {
    // Static, because the returned pointers must stay valid after the call.
    static const std::string kCompactAndMini = std::string("Firmware FENLO mini & FENLO C|") + kCompactPatterns;
    static const std::string kCompact = std::string("Firmware FENLO C|") + kCompactPatterns;
    static const std::string kPalvex2009 = std::string("Firmware Palvex2009 & PCI-E|") + kPciExpressPatterns;
    static const std::string kPciExpress = std::string("Firmware FENLO PCI Express|") + kPciExpressPatterns;
    if (controllerType == kTypePci)
        return "Firmware FENLO PCI/PCI-S|*QMTR*Appl*.hex;*FenloAppl*.hex;*Fenlo_Appl*.hex;*Fenlo-Appl*.hex||";
    // The equality tests for the minis and Palvex2009 must stay ahead of the bit tests for their
    // lines; a value that also carries the line's bit would otherwise get the general description.
    if (controllerType == kTypeMini || controllerType == kTypeMiniRqj) return kCompactAndMini.c_str();
    if (controllerType & kTypeCompact) return kCompact.c_str();
    if (controllerType == kTypePalvex2009) return kPalvex2009.c_str();
    if (controllerType & kTypePciExpress) return kPciExpress.c_str();
    if (controllerType == kTypeDramel)
        return "Firmware FENLO Dramel & Castrel|*QDX-Appl*.hex;*QDX_Appl*.hex;*QDXAppl*.hex;*Dramel*Appl*.hex;"
               "*QDY-Appl*.hex;*QDY_Appl*.hex;*QDYAppl*.hex;*Castrel*Appl*.hex||";
    if (controllerType == kTypeOstrel)
        return "Firmware FENLO ostrel|*Fenlo-I*Appl*.hex;*FenloI*Appl*.hex;*Fenlo_I*Appl*.hex;*Fenlo-ostre*Appl*.hex||";
    return "Fenlo Firmware hex File|*Appl*.hex||";
}

int MatchFirmwarePattern(std::string_view fileName, std::string_view filter) {
    if (fileName.empty()) return 0;
    if (filter.empty()) return 1;
    const std::string name = Upper(fileName);
    const std::string upperFilter = Upper(filter);
    // patterns only views upperFilter, so that string has to outlive the loop.
    std::string_view patterns = upperFilter;
    const std::size_t bar = patterns.find('|');
    // A filter without '|' has no patterns and matches nothing. "X|*A*.HEX;*B*.HEX||" is cut down
    // to "*A*.HEX;*B*.HEX", which the loop tries one by one until a pattern fits.
    patterns = bar == std::string_view::npos ? std::string_view() : patterns.substr(bar + 1);
    patterns = patterns.substr(0, patterns.find("||"));
    while (!patterns.empty()) {
        const std::size_t semicolon = patterns.find(';');
        const std::string_view pattern = patterns.substr(0, semicolon);
        patterns = semicolon == std::string_view::npos ? std::string_view() : patterns.substr(semicolon + 1);
        if (!pattern.empty() && MatchesPattern(name, pattern)) return 1;
    }
    return 0;
}

std::optional<std::string> SiblingFirmwareQuestion(std::string_view path, int controllerType) {
    const std::string upper = Upper(path);
    const bool palvex2009 = upper.find("PALVEX2009") != std::string::npos;
    // Asks only when path and type disagree: the marker is present for the PCI Express type, or
    // absent for Palvex2009. Types equal to neither fall through to the next pair.
    if ((palvex2009 && controllerType == kTypePciExpress) || (!palvex2009 && controllerType == kTypePalvex2009))
        return "Selected Firmware File may be for different PCI-E based controller type.\n\n"
               "(Palvex2009 <--> Fenlo PCI-E)\n\nProgram this firmware?";
    const bool mini = upper.find("MINI") != std::string::npos;
    if ((mini && controllerType == kTypeCompact) || (!mini && controllerType == kTypeMini))
        return "Selected Firmware File may be for different Fenlo-C based controller type.\n\n"
               "(Fenlo-C <--> Fenlo mini)\n\nProgram this firmware?";
    return std::nullopt;
}

std::uint32_t FirmwareImageBytes(int controllerType) {
    constexpr std::uint32_t kSmallImage = 0x40000;  // the PCI line and the compact line with the minis
    constexpr std::uint32_t kLargeImage = 0x80000;
    // 0x40000 bytes put the last usable address at 0x3FFFF. The compact test is by bit, so each
    // type carrying that bit gets the small size.
    if (controllerType == kTypePci || (controllerType & kTypeCompact)) return kSmallImage;
    return kLargeImage;
}

FirmwareExtension CheckFirmwareExtension(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return FirmwareExtension::Missing;
    // Only the text after the last dot counts: "a.b.hex" is Hex, while "name." has an empty
    // extension and is Wrong, not Missing. Pass a bare name, as a dot in a folder name would be
    // taken for the extension's.
    return fileName.substr(dot + 1) == std::string_view("hex") ? FirmwareExtension::Hex : FirmwareExtension::Wrong;
}
