/*
 * Decides whether the running Windows is named in a comma-separated list such as "XPSP2, VISTA".
 * The list is upper-cased and split, and each element is tested against the version numbers,
 * platform, product type and service pack gathered in OsFacts. One matching element is enough.
 * ElementMatches knows the system names and hands the service-pack suffix to WithServicePack,
 * while the two ALL words are looked for in the list as a whole.
 */
#include "installer/settings/IsOsInList.h"

#include <string>
#include <vector>

#include "installer/common/VbText.h"

namespace installer {

namespace {

struct OsFacts {
    // Only a reference, so the facts must not outlive the caller's version values.
    const WindowsVersionValues& os;
    std::string servicePackText;  // upper-cased

    [[nodiscard]] bool Version(int major, int minor) const {
        return os.OsMajorVersion == major && os.OsMinorVersion == minor;
    }
    // Platform 2 is the NT family; it separates NT 4 from Windows 95, as both report version 4.0.
    [[nodiscard]] bool Nt() const { return os.OsPlatformId == 2; }
    [[nodiscard]] bool Workstation() const { return os.OsProductType == 1; }
    [[nodiscard]] bool TextHolds(std::string_view part) const { return Holds(servicePackText, part); }
};

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const auto comma = text.find(',', from);
        // A comma at the end, or two in a row, gives an empty element, which matches no system.
        parts.push_back(Trim(std::string_view(text).substr(from, comma == std::string::npos ? comma : comma - from)));
        if (comma == std::string::npos) return parts;
        from = comma + 1;
    }
}

// The service-pack part of an element: the trimmed text after its first "SP";
// nothing when the element names no service pack.
std::optional<std::string> ServicePackPart(const std::string& element) {
    // The search needs S followed by P, so the P of "XP" does no harm: "XPSP2" gives "2".
    const auto at = element.find("SP");
    if (at == std::string::npos) return std::nullopt;
    return Trim(std::string_view(element).substr(at + 2));
}

// A keyword's version test combined with the element's service-pack syntax.
bool WithServicePack(const OsFacts& f, const std::string& element, bool versionMatches, bool isNt4) {
    if (!versionMatches) return false;
    const auto pack = ServicePackPart(element);
    // Without a suffix any service pack will do.
    if (!pack) return true;
    // "SP0" asks for a system without a service pack. NT 4 is judged by its service-pack text,
    // later systems by the number.
    if (*pack == "0") return isNt4 ? !f.TextHolds("SERVICE PACK") : f.os.OsServicePackMajor == 0;
    // This is a search within the text, so "NT4SP6" also accepts "SERVICE PACK 6A".
    if (isNt4) return f.TextHolds("SERVICE PACK " + *pack);
    return std::to_string(f.os.OsServicePackMajor) == *pack;
}

// The tests are independent and their results are joined, so their order does not matter. Names
// that may carry a suffix are searched for within the element, while "95" and "98" must be the
// whole element, or "95A" would accept every Windows 95.
bool ElementMatches(const OsFacts& f, const std::string& e) {
    const bool nonNt40 = f.Version(4, 0) && !f.Nt();
    const bool nonNt43 = f.Version(4, 3) && !f.Nt();
    bool match = false;
    if (e == "9XME") match |= nonNt40 || nonNt43 || f.Version(4, 10) || f.Version(4, 90);
    if (e == "95") match |= nonNt40;
    // The blank before the letter is part of the search, so a B or C inside a word does not count.
    if (Holds(e, "95A")) match |= nonNt40 && !f.TextHolds(" B") && !f.TextHolds(" C");
    if (Holds(e, "95BC")) match |= (nonNt40 && (f.TextHolds(" B") || f.TextHolds(" C"))) || nonNt43;
    if (e == "98") match |= f.Version(4, 10);
    if (Holds(e, "98ORIG")) match |= f.Version(4, 10) && !f.TextHolds(" A");
    if (Holds(e, "98SE")) match |= f.Version(4, 10) && f.TextHolds(" A");
    if (Holds(e, "ME")) match |= f.Version(4, 90);
    if (Holds(e, "NT4")) match |= WithServicePack(f, e, f.Version(4, 0) && f.Nt(), true);
    if (Holds(e, "2000")) match |= WithServicePack(f, e, f.Version(5, 0), false);
    if (Holds(e, "XP")) {
        const bool xp = f.Version(5, 1);
        match |= Holds(e, "XPORIG") ? xp && f.os.OsServicePackMajor == 0 : WithServicePack(f, e, xp, false);
    }
    if (Holds(e, "2003")) match |= WithServicePack(f, e, f.Version(5, 2), false);
    // Vista and Server 2008 share version 6.0, as 7 and 2008 R2 share 6.1; only the product type
    // tells them apart.
    if (Holds(e, "VISTA")) match |= WithServicePack(f, e, f.Version(6, 0) && f.Workstation(), false);
    // "2008R2" also contains "2008" and would otherwise match version 6.0 as well.
    if (Holds(e, "2008") && !Holds(e, "2008R2"))
        match |= WithServicePack(f, e, f.Version(6, 0) && !f.Workstation(), false);
    if (Holds(e, "2008R2")) match |= WithServicePack(f, e, f.Version(6, 1) && !f.Workstation(), false);
    // Single digits are tested at the start only, since "98" and "2008" contain an 8 too.
    if (StartsWith(e, "7")) match |= WithServicePack(f, e, f.Version(6, 1) && f.Workstation(), false);
    if (StartsWith(e, "8")) match |= WithServicePack(f, e, f.Version(6, 2) && f.Workstation(), false);
    if (StartsWith(e, "2012")) match |= WithServicePack(f, e, f.Version(6, 2) && !f.Workstation(), false);
    return match;
}

}  // namespace

bool IsOsInList(std::string_view list, const WindowsVersionValues& os) {
    // Without a known version the answer is no, even for ALL32BIT and ALL64BIT.
    if (Trim(list).empty() || os.OsMajorVersion == 0) return false;
    const std::string upper = UCase(list);
    const OsFacts facts{os, UCase(os.OsServicePackText)};
    bool result = false;
    for (const std::string& element : SplitAtCommas(upper)) result |= ElementMatches(facts, element);
    // These words can only turn the result to true, whatever the other elements gave.
    if (Holds(upper, "ALL64BIT") && os.Is64BitWindows) result = true;
    if (Holds(upper, "ALL32BIT") && !os.Is64BitWindows) result = true;
    return result;
}

}  // namespace installer
