/*
 * Turns reply texts into controller type flags and a firmware version, and type flags into model
 * names and a firmware match. Matching is by case-sensitive substring: identification replies must
 * pass through UpperCaseText first, while boot loader replies must keep their case, since their
 * patterns hold lower-case letters. The lookups walk constant tables in order, so a new model
 * needs a table entry and, for a name, an index in GetModelNameIndex. Nothing is stored between
 * calls.
 */
#include "velquin/controller/ControllerTypes.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "velquin/texts/TextTables.h"

namespace {

constexpr std::size_t kUpperCaseLimit = 1024;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The mini types tell the RQJ models apart by a word further on in the reply.
constexpr int kMiniByRqj = -1;

struct PrefixGroup {
    std::vector<std::string_view> prefixes;
    // Either a type flag or kMiniByRqj, which ControllerTypeFromReply replaces before it returns.
    int type;
};

// Tested in this order; the first group with a prefix in the reply decides.
const std::array<PrefixGroup, 15>& PrefixGroups() {
    // Each prefix runs from "FENLO" to a comma, so one model name matches at most one entry; the
    // order matters only when a reply holds several names.
    static const std::array<PrefixGroup, 15> groups = {{
        {{"FENLO-RQ,", "FENLO-RQ-LUN,", "FENLO-RQ-PAV,", "FENLO-C,", "FENLO-GRELK,"}, kTypeCompact},
        {{"FENLO-MINI-RQ,", "FENLO-MINI,"}, kMiniByRqj},
        {{"FENLO-I,", "FENLO-IXW,"}, kTypeOstrel},
        {{"FENLO-QDX,", "FENLO-QDY,"}, kTypeDramel},
        {{"FENLO-PCIE,", "FENLO-PCI-E,", "FENLO-VQE,", "FENLO-VQ-E,"}, kTypePciExpress},
        {{"FENLO-PALVEX2009,"}, kTypePalvex2009},
        {{"FENLO-PCI-S,", "FENLO-VQ-S,", "FENLO-PCI,", "FENLO-VQ,"}, kTypePci},
        {{"FENLO-RQ-KVT,", "FENLO-RQ-LUN-KVT,", "FENLO-RQ-PAV-KVT,"}, kTypeCompact},
        {{"FENLO-C-KVT,", "FENLO-GRELK-KVT,"}, kTypeCompact},
        {{"FENLO-MINI-KVT,", "FENLO-MINI-RQ-KVT,"}, kMiniByRqj},
        {{"FENLO-QDX-KVT,", "FENLO-QDY-KVT,"}, kTypeDramel},
        {{"FENLO-I-KVT,", "FENLO-IXW-KVT,"}, kTypeOstrel},
        {{"FENLO-PCIE-KVT,", "FENLO-VQE-KVT,"}, kTypePciExpress},
        {{"FENLO-PALVEX2009-KVT,"}, kTypePalvex2009},
        {{"FENLO-PCI-S-KVT,", "FENLO-VQ-S-KVT,", "FENLO-PCI-KVT,", "FENLO-VQ-KVT,"}, kTypePci},
    }};
    return groups;
}

struct DatedLoader {
    std::string_view date;  // the double blanks are part of the dates
    int type;
};

// Tested in this order.
constexpr std::array kLoaderDates = {
    DatedLoader{"May  7 2007 11:24", kTypePci},        DatedLoader{"Jun 18 2007 16:04", kTypePci},
    DatedLoader{"Nov  1 2007 15:54", kTypePci},        DatedLoader{"Feb  6 2009 10:37", kTypePci},
    DatedLoader{"Jun 24 2009 15:27", kTypePciExpress}, DatedLoader{"Feb  7 2008 14:59", kTypeCompact},
    DatedLoader{"Feb  6 2009 09:11", kTypeCompact},
};

struct LoaderBanner {
    std::string_view banner;
    int type;
};

// Each later hit overrides an earlier one.
constexpr std::array kLoaderBanners = {
    LoaderBanner{"PCI Loader [", kTypePci},        LoaderBanner{"PCIe Loader [", kTypePciExpress},
    LoaderBanner{"Palvex Loader [", kTypeCompact}, LoaderBanner{"QDX Loader [", kTypeDramel},
    LoaderBanner{"FENLO-I Loader [", kTypeOstrel},
};

}  // namespace

void UpperCaseText(char* text) {
    if (!text) return;
    // The limit is tested before the character, so index 1024 is never read. A shorter buffer must
    // hold a terminating zero.
    for (std::size_t i = 0; i < kUpperCaseLimit && text[i]; ++i)
        if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
}

int ControllerTypeFromReply(std::string_view upperReply) {
    if (!Contains(upperReply, "FENLO")) return kTypeUnknown;
    for (const PrefixGroup& group : PrefixGroups())
        for (std::string_view prefix : group.prefixes)
            if (Contains(upperReply, prefix)) {
                // "FENLO-MINI," with "RQJ" anywhere in the reply gives 0x5000, without it 0x3000.
                if (group.type != kMiniByRqj) return group.type;
                return Contains(upperReply, "RQJ") ? kTypeMiniRqj : kTypeMini;
            }
    return kTypeUnknown;
}

double FirmwareVersionFromReply(std::string_view upperReply, double current) {
    const std::size_t at = upperReply.find("ERSION");
    if (at == std::string_view::npos) return current;
    // The copy supplies the terminating zero that sscanf needs and a string_view does not promise.
    const std::string rest(upperReply.substr(at));
    std::vector<char> word(rest.size() + 1);  // a word of the text always fits
    // "ERSION 1.57" reads as a word and 1.57. "ERSION:1.57" is a single word with no number after
    // it, so it gives 9.99, which lies above the firmware thresholds and counts as recent.
    double version = 0;
    // "INF" and "NAN" read as numbers too, and would pass or fail every firmware gate.
    if (std::sscanf(rest.c_str(), "%s %lf", word.data(), &version) != 2 || !std::isfinite(version))
        return kUnreadableFirmwareVersion;
    return version;
}

bool ReportsSlideLoader(std::string_view reply) {
    const std::string text(reply);
    int value = 0;
    // "1" and "1.5" both read as 1 and report the loader; "12", "0" and a reply without a leading
    // number do not.
    return std::sscanf(text.c_str(), "%d", &value) == 1 && value == 1;
}

int BootLoaderTypeFromDate(std::string_view versionReply) {
    // Each listed date is 17 characters long, so a reply holding nothing but the date is turned
    // down too.
    if (versionReply.size() <= 17) return kTypeUnknown;
    for (const DatedLoader& loader : kLoaderDates)
        if (Contains(versionReply, loader.date)) return loader.type;
    return kTypeUnknown;
}

int BootLoaderTypeFromBanner(std::string_view reply, int type) {
    // `type` is both fallback and running result. With "PCI Loader [" and "QDX Loader [" in one
    // reply the result is kTypeDramel, whichever comes first in the text.
    for (const LoaderBanner& loader : kLoaderBanners)
        if (Contains(reply, loader.banner)) type = loader.type;
    return type;
}

int GetModelNameIndex(int type) {
    // Whole values are compared, not bits: 0x300 has its own name although it contains the PCI
    // Express bit, and 0x500 falls to index 0.
    switch (type) {
        case kTypePci: return 1;
        case kTypeCompact: return 2;
        case kTypePciExpress: return 3;
        case kTypePalvex2009: return 4;
        case kTypeMini:
        case kTypeMiniRqj: return 5;
        case kTypeDramel: return 6;
        case kTypeOstrel: return 7;
        default: return 0;
    }
}

const char* ModelName(int type, int language) {
    constexpr int kFirstModelName = 6;
    if (language < 0 || language >= kLanguageCount) language = 0;
    // Each language fills one block of kFirmwareTextsCount entries. German with kTypeMini reads
    // entry kFirmwareTextsCount + 6 + 5.
    return FirmwareTexts[language * kFirmwareTextsCount + kFirstModelName + GetModelNameIndex(type)];
}

int IsFirmwareCompatible(int found, int chosen) {
    // Tested before equality, so an unknown controller is refused even when `chosen` is 0 as well.
    if (found == kTypeUnknown) return 0;
    if (found == chosen) return 1;
    const auto pair = [&](int a, int b) { return (found == a && chosen == b) || (found == b && chosen == a); };
    return pair(kTypePciExpress, kTypePalvex2009) || pair(kTypeCompact, kTypeMini) ? 1 : 0;
}
