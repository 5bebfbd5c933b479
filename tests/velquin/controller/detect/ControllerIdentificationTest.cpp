// The Connect page's identification: "?version" for current controllers,
// "?ver" for old ones, nothing from a silent one.

#include <string>

#include "LinkedController.h"
#include "velquin/controller/ControllerDetection.h"
#include "velquin/controller/ControllerIdentification.h"
#include "velquin/controller/ControllerTypes.h"

namespace detect_test {
namespace {

// Identify passes the real type detection as the callback and records what it was given, so a test
// can tell a type set by the detection from one set by the identification itself.
class IdentifyApplicationTest : public LinkedController {
protected:
    Identification Identify() {
        detected_.clear();
        return IdentifyApplication(link, [this](char* reply) {
            // Copied before the detection runs, because that upper-cases the reply in place.
            detected_ = reply;
            DetectControllerType(link, reply);
        });
    }
    std::string detected_;  // what the detection was given; empty when not called
};

TEST_F(IdentifyApplicationTest, ControllerTypesAndFirmwareFromTheVersionReply) {
    struct Case {
        const char* model;
        const char* extra;
        double firmware;
        int type;
    };
    const Case cases[] = {
        {"FENLO-PCIE", "", 1.6, kTypePciExpress},
        {"FENLO-PCI-S", "", 1.45, kTypePci},
        {"FENLO-PALVEX2009", "", 1.5769, kTypePalvex2009},
        {"FENLO-C", "", 1.3, kTypeCompact},
        {"FENLO-MINI-RQ", "RQJ", 1.55, kTypeMiniRqj},
        {"FENLO-MINI", "", 1.55, kTypeMini},
        {"FENLO-IXW", "", 1.2, kTypeOstrel},
        {"FENLO-QDX-KVT", "", 1.21, kTypeDramel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        fenlo::sim::ControllerConfig config;
        config.model = c.model;
        // The RQJ text after the version is what makes the FENLO-MINI-RQ row kTypeMiniRqj; without
        // it the same model reads as kTypeMini.
        config.version_extra = c.extra;
        config.firmware = c.firmware;
        Connect(config);
        const Identification id = Identify();
        EXPECT_EQ(0, id.result);
        EXPECT_EQ(0u, id.infoLine.find(c.model)) << id.infoLine;  // as the controller wrote it
        EXPECT_FALSE(detected_.empty());
        EXPECT_EQ(c.type, ControllerState.ControllerType);
        EXPECT_DOUBLE_EQ(c.firmware, ControllerState.FirmwareVersion);
    }
}

// The callback is not called for the short reply, so the type and the version 1.0 are set by the
// identification itself, not read by the detection.
TEST_F(IdentifyApplicationTest, AnOldControllerAnswersOnlyTheShortQuery) {
    Connect("", 1.6);
    ControllerState.ControllerType = 0;
    const Identification id = Identify();
    EXPECT_EQ(0, id.result);
    EXPECT_TRUE(detected_.empty());
    // Leaves out the first letter, so that "Version" and "version" both match.
    EXPECT_NE(std::string::npos, id.infoLine.find("ersion")) << id.infoLine;
    EXPECT_EQ(kTypeShortIdentification, ControllerState.ControllerType);
    EXPECT_DOUBLE_EQ(1.0, ControllerState.FirmwareVersion);
}

TEST_F(IdentifyApplicationTest, ASilentControllerFailsWithBitZeroCleared) {
    Connect("FENLO-PCIE", 1.6)->SetSilent(true);
    // Only bit 0 is cleared and the rest of the old type stays: 0x101 becomes 0x100. The start
    // value needs another bit set, or clearing the whole type would pass as well.
    ControllerState.ControllerType = 0x101;
    const Identification id = Identify();
    EXPECT_NE(0, id.result);
    EXPECT_EQ("-", id.infoLine);
    EXPECT_TRUE(detected_.empty());
    EXPECT_EQ(0x100, ControllerState.ControllerType);
    EXPECT_DOUBLE_EQ(1.0, ControllerState.FirmwareVersion);
}

}  // namespace
}  // namespace detect_test
