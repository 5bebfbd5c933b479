// Which firmware files fit a controller type: filters, name match, the sibling
// questions and the extension rule.
#include "velquin/operation/firmware/FirmwareFileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One controller type with the filter it must get, tried with one name on each side of the match.
struct FilterCase {
    const char* name;
    int type;
    const char* description;  // the filter's text up to its '|'
    const char* fits;         // a file name the filter takes
    const char* misfits;      // and one it refuses
};

class FirmwareFilters : public ::testing::TestWithParam<FilterCase> {};

// A filter reads as description, '|', patterns separated by ';', then "||". The test takes the
// string apart at these marks and then hands it whole to the matcher, so both functions must agree
// on the format.
TEST_P(FirmwareFilters, FollowTheTypeAndTakeTheirNames) {
    const FilterCase& c = GetParam();
    const std::string filter = FirmwareFilter(c.type);
    EXPECT_EQ(c.description, filter.substr(0, filter.find('|')));
    // A filter shorter than two characters would make substr throw, which also fails the test.
    EXPECT_EQ("||", filter.substr(filter.size() - 2));
    EXPECT_EQ(1, MatchFirmwarePattern(c.fits, filter)) << c.fits;
    EXPECT_EQ(0, MatchFirmwarePattern(c.misfits, filter)) << c.misfits;
}

// The rows with several bits set fix which type wins. 0x1100 holds the bits of 0x1000 and 0x100
// and gets the FENLO C filter; 0x110 holds those of 0x10 and 0x100 and gets PCI Express. 0x11
// falls through to the general filter, so the PCI type counts only as the exact value 0x10.
INSTANTIATE_TEST_SUITE_P(
    ByType, FirmwareFilters,
    ::testing::Values(
        FilterCase{"Pci", 0x10, "Firmware FENLO PCI/PCI-S", "qmtr_v1_appl.hex", "Fenlo-C_Appl.hex"},
        FilterCase{"PciWithAnotherBit", 0x11, "Fenlo Firmware hex File", "xAPPLx.hex", "Fenlo.hex"},
        FilterCase{"Mini", 0x3000, "Firmware FENLO mini & FENLO C", "Fenlo_mini_2.hex", "PCIe_App.hex"},
        FilterCase{"MiniRqj", 0x5000, "Firmware FENLO mini & FENLO C", "Fenlo-Grelk-3.hex", "FenloAppl.hex"},
        FilterCase{"Compact", 0x1000, "Firmware FENLO C", "PalvexAppl.hex", "Palvex.hex"},
        FilterCase{"CompactBeforePciExpress", 0x1100, "Firmware FENLO C", "FenloC.hex", "PCIe_App.hex"},
        FilterCase{"Palvex2009", 0x300, "Firmware Palvex2009 & PCI-E", "Palvex2009_App.hex", "Palvex_Appl.hex"},
        FilterCase{"PciExpress", 0x100, "Firmware FENLO PCI Express", "pcie-app-1.6.hex", "PCI_App.hex"},
        FilterCase{"SlideLoader", 0x500, "Firmware FENLO PCI Express", "PCIeApp.hex", "Fenlo-Appl.hex"},
        FilterCase{"PciBitInAnotherType", 0x110, "Firmware FENLO PCI Express", "PCIeApp.hex", "QMTRAppl.hex"},
        FilterCase{"Dramel", 0x100000, "Firmware FENLO Dramel & Castrel", "Castrel_V2_Appl.hex", "QDX.hex"},
        FilterCase{"Ostrel", 0x10000, "Firmware FENLO ostrel", "Fenlo-ostrel-Appl.hex", "FenloAppl.hex"},
        FilterCase{"Unknown", 0, "Fenlo Firmware hex File", "AnyAppl.hex", "Any.hex"},
        FilterCase{"OldController", 1, "Fenlo Firmware hex File", "AnyAppl.hex", "Appl.he"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text between the '*' marks is searched piece by piece, each one after the end of the piece
// before. In ".hexA" the "A" is found at index 4 and no ".hex" follows it, so the name fails
// although it contains both pieces.
TEST(FirmwarePattern, PiecesInOrderAnywhereInTheName) {
    const struct {
        const char* name;
        const char* filter;
        int match;
    } cases[] = {
        {"FENLOAPPL_V2.HEX", "d|*FenloAppl*.hex||", 1},
        {"APPL_FENLO.HEX", "d|*FenloAppl*.hex||", 0},
        {"fenloappl.hex", "d|*FENLOAPPL*.HEX||", 1},      // case does not count
        {"FenloAppl.hex.bak", "d|*FenloAppl*.hex||", 1},  // the name need not end with a piece
        {"FenloAppl", "d|*FenloAppl*.hex||", 0},          // a bare name lacks ".hex"
        {"B.hex", "d|*A*.hex;*B*.hex||", 1},              // a later pattern
        {"C.hex", "d|*A*.hex;*B*.hex||", 0},              // none of them
        {".hexA", "d|*A*.hex||", 0},                      // pieces in order only
        {"X.hex", "d|*A*.hex||*X*||", 0},                 // the list ends at "||"
        {"X.hex", "no patterns", 0},
        {"", "d|*||", 0},
        {"X.hex", "", 1},
    };
    // The filter is printed too, since "X.hex" stands in more than one row.
    for (const auto& c : cases) EXPECT_EQ(c.match, MatchFirmwarePattern(c.name, c.filter)) << c.name << " " << c.filter;
}

// The question depends on the type and on whether the path contains "palvex2009" or "mini", in
// either case of letters. Type 0x100 asks when "palvex2009" is there, 0x300 when it is absent;
// 0x1000 asks when "mini" is there, 0x3000 when it is absent. Directories count as well:
// "/fw/MINI/FenloC.hex" asks for 0x1000. The other types in the table never ask.
TEST(FirmwareSibling, AsksWhenThePathMayHoldTheOtherModel) {
    enum Ask { None, PciExpress, Compact };
    const struct {
        const char* path;
        int type;
        Ask ask;
    } cases[] = {
        {"/fw/Palvex2009_App.hex", 0x100, PciExpress},
        {"/fw/PCIe_App.hex", 0x100, None},
        {"/fw/PCIe_App.hex", 0x300, PciExpress},
        {"/fw/palvex2009/PCIe_App.hex", 0x300, None},
        {"/fw/Palvex2009_App.hex", 0x500, None},
        {"/fw/Fenlo-mini.hex", 0x1000, Compact},
        {"/fw/MINI/FenloC.hex", 0x1000, Compact},
        {"/fw/FenloC.hex", 0x1000, None},
        {"/fw/FenloC.hex", 0x3000, Compact},
        {"/fw/FenloMini.hex", 0x3000, None},
        {"/fw/FenloC.hex", 0x5000, None},
        {"/fw/Palvex2009_mini.hex", 0x10, None},
    };
    for (const auto& c : cases) {
        const auto question = SiblingFirmwareQuestion(c.path, c.type);
        // An ASSERT, because the checks below dereference the optional; a row that fails here ends
        // the whole test.
        ASSERT_EQ(c.ask != None, question.has_value()) << c.path << " " << c.type;
        if (c.ask == PciExpress) {
            EXPECT_EQ(
                "Selected Firmware File may be for different PCI-E based controller type.\n\n"
                "(Palvex2009 <--> Fenlo PCI-E)\n\nProgram this firmware?",
                *question);
        }
        if (c.ask == Compact) {
            EXPECT_EQ(
                "Selected Firmware File may be for different Fenlo-C based controller type.\n\n"
                "(Fenlo-C <--> Fenlo mini)\n\nProgram this firmware?",
                *question);
        }
    }
}

// Stricter than the pattern match, which ignores case: "FenloAppl.HEX" can fit a filter and still
// be refused here. The text after the last dot decides, so ".hex.bak" is wrong, and a dot with
// nothing after it counts as wrong, not as missing.
TEST(FirmwareExtensionRule, OnlyLowerCaseHexOrNone) {
    EXPECT_EQ(FirmwareExtension::Hex, CheckFirmwareExtension("FenloAppl.hex"));
    EXPECT_EQ(FirmwareExtension::Missing, CheckFirmwareExtension("FenloAppl"));
    EXPECT_EQ(FirmwareExtension::Wrong, CheckFirmwareExtension("FenloAppl.HEX"));
    EXPECT_EQ(FirmwareExtension::Wrong, CheckFirmwareExtension("FenloAppl.hex.bak"));
    EXPECT_EQ(FirmwareExtension::Wrong, CheckFirmwareExtension("FenloAppl."));
}

}  // namespace
