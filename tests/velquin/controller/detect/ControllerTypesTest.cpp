// Reading controller types, firmware versions and boot-loader banners from reply
// texts, and the model names and firmware compatibility that follow from a type.

#include <gtest/gtest.h>

#include <string>

#include "velquin/controller/ControllerTypes.h"

namespace {

// The order of the groups decides, not the place in the text: "FENLO-PCI, FENLO-RQ," is
// kTypeCompact although the PCI name stands first. The comma belongs to the plain PCI name, so
// "FENLO-PCI VERSION 1.4" is unknown. A KVT ending does not change the type. Moving a group or
// shortening a prefix can therefore change the type of models that belong to another group.
TEST(ControllerTypeFromReply, ThePrefixGroupsDecideInTheirOrder) {
    struct Case {
        const char* reply;  // upper case, as the detection sees it
        int type;
    };
    const Case cases[] = {
        {"FENLO-PCI, VERSION 1.50", kTypePci},
        {"FENLO-PCI-S, VERSION 1.5", kTypePci},
        {"FENLO-VQ, VERSION 1.5", kTypePci},
        {"FENLO-PCI-E, VERSION 1.5", kTypePciExpress},  // never read as "FENLO-PCI,"
        {"FENLO-PCIE, VERSION 1.6", kTypePciExpress},
        {"FENLO-VQ-E, VERSION 1.6", kTypePciExpress},
        {"FENLO-PALVEX2009, VERSION 1.6", kTypePalvex2009},
        {"FENLO-RQ, VERSION 1.4", kTypeCompact},
        {"FENLO-RQ-PAV, VERSION 1.4", kTypeCompact},
        {"FENLO-GRELK, VERSION 1.4", kTypeCompact},
        {"FENLO-C, VERSION 1.4", kTypeCompact},
        {"FENLO-MINI, VERSION 1.55", kTypeMini},
        {"FENLO-MINI-RQ, VERSION 1.55", kTypeMini},
        {"FENLO-MINI-RQ, VERSION 1.55, RQJ", kTypeMiniRqj},
        {"FENLO-I, VERSION 1.2", kTypeOstrel},
        {"FENLO-IXW, VERSION 1.2", kTypeOstrel},
        {"FENLO-QDY, VERSION 1.2", kTypeDramel},
        {"FENLO-RQ-LUN-KVT, VERSION 1.4", kTypeCompact},
        {"FENLO-MINI-RQ-KVT, VERSION 1.4, RQJ", kTypeMiniRqj},
        {"FENLO-PCIE-KVT, VERSION 1.4", kTypePciExpress},
        {"FENLO-PALVEX2009-KVT, VERSION 1.4", kTypePalvex2009},
        {"FENLO-VQ-S-KVT, VERSION 1.4", kTypePci},
        {"FENLO-QDX-KVT, VERSION 1.4", kTypeDramel},
        // An earlier group wins wherever its prefix stands.
        {"FENLO-PCI, FENLO-RQ, VERSION 1.4", kTypeCompact},
        {"FENLO-PCIE, FENLO-QDX, VERSION 1.4", kTypeDramel},
        // Unknown models and replies without "FENLO".
        {"FENLO-XYZ, VERSION 1.4", kTypeUnknown},
        {"FENLO-PCI VERSION 1.4", kTypeUnknown},
        {"VEXOR-PCI, VERSION 1.4", kTypeUnknown},
        {"", kTypeUnknown},
    };
    for (const Case& c : cases) EXPECT_EQ(c.type, ControllerTypeFromReply(c.reply)) << c.reply;
}

// There are two ways to end without a number. If the version word is missing, the value passed in,
// here 2.25, comes back. If the word is there but no finite number can be read after it, the
// result is 9.99; 1E999 falls under this because it is too large for a double.
TEST(FirmwareVersionFromReply, ReadsTheNumberAfterTheVersionWord) {
    struct Case {
        const char* reply;
        double version;
    };
    const Case cases[] = {
        {"FENLO-PCI, VERSION 1.50", 1.5},
        {"FENLO-PCIE, VERSION   1.5699890", 1.569989},
        {"FENLO-MINI, VERSION 1.55, RQJ", 1.55},
        {"FENLO-PCI, VERSION", 9.99},  // no number after the label
        {"FENLO-PCI, VERSION X1.5", 9.99},
        {"FENLO-PCI, VERSION:1.5", 9.99},  // the label swallows the number
        {"FENLO-PCI, REV 1.5", 2.25},      // no "ERSION": unchanged
        {"FENLO-PCI, VERSION INF", 9.99},  // not a finite number
        {"FENLO-PCI, VERSION NAN", 9.99},
        {"FENLO-PCI, VERSION 1E999", 9.99},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.version, FirmwareVersionFromReply(c.reply, 2.25)) << c.reply;
}

// The two bytes above 0x7F must come through unchanged, whatever the locale would make of them. Of
// the 1100 letters the first 1024 are changed and the last 76 stay lower case.
TEST(UpperCaseText, ChangesOnlyAsciiLettersAndStopsAfter1024) {
    char text[] = "fenlo-pci, version 1.50 \xe4\xb5 [z]";
    UpperCaseText(text);
    EXPECT_STREQ("FENLO-PCI, VERSION 1.50 \xe4\xb5 [Z]", text);

    std::string longText(1100, 'a');
    UpperCaseText(longText.data());
    EXPECT_EQ(std::string(1024, 'A') + std::string(76, 'a'), longText);
    // Passes by returning: a null text is accepted and ignored.
    UpperCaseText(nullptr);
}

// The whole leading number has to be 1, so "10" does not count although it begins with that digit.
// Blanks before the number and text after it do no harm.
TEST(ReportsSlideLoader, OnlyALeadingOne) {
    EXPECT_TRUE(ReportsSlideLoader("1"));
    EXPECT_TRUE(ReportsSlideLoader(" 1 x"));
    EXPECT_FALSE(ReportsSlideLoader("0"));
    EXPECT_FALSE(ReportsSlideLoader("10"));
    EXPECT_FALSE(ReportsSlideLoader("x1"));
    EXPECT_FALSE(ReportsSlideLoader(""));
}

// The two ways differ when nothing matches: the date lookup answers kTypeUnknown, while the banner
// lookup hands back the type it was given.
TEST(BootLoaderTypes, OldLoadersByBuildDateNewerOnesByBanner) {
    struct DateCase {
        const char* reply;
        int type;
    };
    // The time is part of the match: Feb  6 2009 is kTypePci at 10:37 but kTypeCompact at 09:11.
    // Days below 10 are padded with a blank to two columns. The last row holds a date that is
    // known further up, yet it is refused because the reply has nothing in front of it.
    const DateCase dates[] = {
        {"Bootloader Version 1.0 May  7 2007 11:24", kTypePci},
        {"Bootloader Version 1.0 Jun 18 2007 16:04", kTypePci},
        {"Bootloader Version 1.0 Nov  1 2007 15:54", kTypePci},
        {"Bootloader Version 1.0 Feb  6 2009 10:37", kTypePci},
        {"Bootloader Version 1.0 Jun 24 2009 15:27", kTypePciExpress},
        {"Bootloader Version 1.0 Feb  7 2008 14:59", kTypeCompact},
        {"Bootloader Version 1.0 Feb  6 2009 09:11", kTypeCompact},
        {"Bootloader Version 1.0 May 7 2007 11:24", kTypeUnknown},  // the double blank matters
        {"Bootloader Version 1.0 Jan 12 2010 10:00", kTypeUnknown},
        {"Jun 24 2009 15:27", kTypeUnknown},  // 17 characters: too short
    };
    for (const DateCase& c : dates) EXPECT_EQ(c.type, BootLoaderTypeFromDate(c.reply)) << c.reply;

    struct BannerCase {
        const char* reply;
        int type;
    };
    // No banner here leads to kTypePalvex2009, which is why it serves as the type passed in:
    // getting it back means that nothing matched. The Palvex banner itself gives kTypeCompact.
    const BannerCase banners[] = {
        {"PCI Loader [V1.3]", kTypePci},
        {"PCIe Loader [V1.3]", kTypePciExpress},
        {"Palvex Loader [V1.3]", kTypeCompact},
        {"QDX Loader [V1.3]", kTypeDramel},
        {"FENLO-I Loader [V1.3]", kTypeOstrel},
        {"PCIe Loader [V1.3] QDX Loader [", kTypeDramel},  // a later banner overrides
        {"pcie loader [V1.3]", kTypePalvex2009},           // case counts: the type passed in stays
        {"Bootloader Version 1.0", kTypePalvex2009},
    };
    for (const BannerCase& c : banners)
        EXPECT_EQ(c.type, BootLoaderTypeFromBanner(c.reply, kTypePalvex2009)) << c.reply;
}

// The type leads to an index and the index to the name, so types may share an entry: kTypeMini and
// kTypeMiniRqj both use 5. Index 0 is the general name, used for kTypeUnknown and
// kTypeShortIdentification and also for kTypeSlideLoader, which has no name of its own.
TEST(ModelNames, EachTypeShowsItsLinesName) {
    struct Case {
        int type;
        int index;
        const char* name;
    };
    const Case cases[] = {
        {kTypeUnknown, 0, "FENLO"},
        {kTypeShortIdentification, 0, "FENLO"},
        {kTypePci, 1, "FENLO PCI / VQ"},
        {kTypeCompact, 2, "FENLO C"},
        {kTypePciExpress, 3, "FENLO PCI-E / VQ-E"},
        {kTypePalvex2009, 4, "FENLO Palvex2009"},
        {kTypeSlideLoader, 0, "FENLO"},
        {kTypeMini, 5, "FENLO mini"},
        {kTypeMiniRqj, 5, "FENLO mini"},
        {kTypeDramel, 6, "FENLO Dramel QDX"},
        {kTypeOstrel, 7, "FENLO ostrel"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.index, GetModelNameIndex(c.type)) << c.type;
        EXPECT_STREQ(c.name, ModelName(c.type, 0)) << c.type;
    }
    // Language 7 gives the same text as language 0, so an unexpected language number still yields
    // a name.
    EXPECT_STREQ(ModelName(kTypePci, 0), ModelName(kTypePci, 7)) << "an unknown language reads English";
}

// The two pairs, kTypePalvex2009 with kTypePciExpress and kTypeMini with kTypeCompact, hold in
// both directions. Near relatives stay outside: kTypeMiniRqj does not go with kTypeMini, nor
// kTypeSlideLoader with kTypePciExpress. Equality is not enough for kTypeUnknown, which is
// incompatible even with itself, so an unrecognised controller matches no firmware by accident.
TEST(IsFirmwareCompatible, EqualTypesAndTheTwoRelatedPairs) {
    struct Case {
        int found;
        int chosen;
        int compatible;
    };
    const Case cases[] = {
        {kTypePciExpress, kTypePciExpress, 1},
        {kTypePalvex2009, kTypePciExpress, 1},
        {kTypePciExpress, kTypePalvex2009, 1},
        {kTypeMini, kTypeCompact, 1},
        {kTypeCompact, kTypeMini, 1},
        {kTypeMiniRqj, kTypeMini, 0},
        {kTypeMiniRqj, kTypeCompact, 0},
        {kTypePci, kTypePciExpress, 0},
        {kTypeSlideLoader, kTypePciExpress, 0},
        {kTypeUnknown, kTypeUnknown, 0},
        {kTypeUnknown, kTypePci, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.compatible, IsFirmwareCompatible(c.found, c.chosen)) << c.found << " " << c.chosen;
}

}  // namespace
