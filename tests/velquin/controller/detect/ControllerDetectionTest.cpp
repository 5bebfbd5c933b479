// Type detection over the link: the "?version" reply with the slide-loader
// query, and the boot loaders' banners and build dates.

#include <cstring>
#include <string>

#include "LinkedController.h"
#include "velquin/controller/ControllerDetection.h"
#include "velquin/controller/ControllerTypes.h"

namespace detect_test {
namespace {

using fenlo::sim::BootBanner;
using fenlo::sim::ControllerConfig;

// The reply under test is passed in as text, so the connected controller only has to answer what
// the detection asks beyond it. Detect copies the text into reply_ because the detection rewrites
// its buffer; with the terminating zero the text must fit in 128 bytes.
class DetectControllerTypeTest : public LinkedController {
protected:
    TypeDetection Detect(const char* text) {
        std::strcpy(reply_, text);
        return DetectControllerType(link, reply_);
    }
    char reply_[128] = "";
};

TEST_F(DetectControllerTypeTest, ALowerCaseReplyIsReadAndUpperCasedInPlace) {
    Connect("FENLO-PCI", 1.5);
    const TypeDetection detection = Detect("fenlo-pci, version 1.50");
    EXPECT_EQ(kTypePci, detection.type);
    EXPECT_TRUE(detection.typeChanged);
    EXPECT_STREQ("FENLO-PCI, VERSION 1.50", reply_);
    EXPECT_EQ(kTypePci, ControllerState.ControllerType);
    EXPECT_DOUBLE_EQ(1.5, ControllerState.FirmwareVersion);
    EXPECT_EQ(0, ControllerState.Io1Card);
    EXPECT_EQ(0, ControllerState.MultiIoCard);
    EXPECT_STREQ("FENLO PCI / VQ", ModelName(detection.type, 0));
}

// The query depends on both type and firmware. The rows place the limit above 1.56 and no higher
// than 1.569989, and a kTypePci controller is not asked even at 1.6. Once asked, the answer
// decides: at 1.57 the same model becomes kTypeSlideLoader or stays kTypePciExpress.
TEST_F(DetectControllerTypeTest, SlideLoaderAskedOnlyFromItsFirmwareOn) {
    struct Case {
        const char* model;
        double firmware;
        bool slideLoader;
        bool asked;
        int type;
    };
    const Case cases[] = {
        {"FENLO-PCIE", 1.57, true, true, kTypeSlideLoader},
        {"FENLO-PCIE", 1.57, false, true, kTypePciExpress},
        {"FENLO-PCIE", 1.56, true, false, kTypePciExpress},
        {"FENLO-PALVEX2009", 1.569989, true, true, kTypeSlideLoader},
        {"FENLO-PCI", 1.6, true, false, kTypePci},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.firmware));
        ControllerConfig config;
        config.model = c.model;
        config.firmware = c.firmware;
        config.slide_loader = c.slideLoader;
        Connect(config);
        // Here the reply comes from the simulated controller itself. Its text buffer is handed on
        // writable, as the detection upper-cases it in place.
        LinkReply version = link.Exchange("\r?version\r", 128, std::chrono::milliseconds(100));
        ASSERT_TRUE(version.Ok());
        EXPECT_EQ(c.type, DetectControllerType(link, version.text.data()).type);
        // The type alone cannot show whether the query went out: the second and third rows both
        // end as kTypePciExpress, but only the second was asked.
        EXPECT_EQ(c.asked, Received("?configse"));
        // The I/O-card flags belong to the card lines only.
        EXPECT_EQ(c.type == kTypePci ? 0 : 1, ControllerState.Io1Card.load());
        // Puts the flag back to 1, so that the next case cannot pass on a 0 left behind by this
        // one.
        ControllerState.Io1Card = 1;
    }
}

// Firmware 1.6 is recent enough for the query to be due, so this covers a query without an answer:
// the type read from the reply text stands.
TEST_F(DetectControllerTypeTest, ASilentSlideLoaderQueryKeepsTheType) {
    Connect("FENLO-PCIE", 1.6)->SetSilent(true);
    EXPECT_EQ(kTypePciExpress, Detect("FENLO-PCIE, Version 1.6").type);
}

// A reply without the FENLO name leaves the stored 1.3 alone, although its text says 2.0, and
// leaves the card flag at 1. A FENLO reply whose version word has no number after it does
// overwrite the version, with 9.99.
TEST_F(DetectControllerTypeTest, VersionReadOnlyFromAFenloReply) {
    Connect("FENLO-PCI", 1.5);
    ControllerState.FirmwareVersion = 1.3;
    EXPECT_EQ(kTypeUnknown, Detect("VEXOR, Version 2.0").type);
    EXPECT_DOUBLE_EQ(1.3, ControllerState.FirmwareVersion);
    EXPECT_EQ(1, ControllerState.Io1Card);
    Detect("FENLO-MINI, Version");
    EXPECT_DOUBLE_EQ(9.99, ControllerState.FirmwareVersion);
}

// The three replies build on each other, since each detection compares with the type the one
// before stored. Going from 1.55 to 1.56 changes the firmware only and is not reported; losing the
// RQJ mark turns kTypeMiniRqj into kTypeMini and is.
TEST_F(DetectControllerTypeTest, ReportsAChangeOfTypeOnly) {
    Connect("FENLO-MINI-RQ", 1.55);
    EXPECT_TRUE(Detect("FENLO-MINI-RQ, Version 1.55, RQJ").typeChanged);
    EXPECT_EQ(kTypeMiniRqj, ControllerState.ControllerType);
    EXPECT_FALSE(Detect("FENLO-MINI-RQ, Version 1.56, RQJ").typeChanged);
    const TypeDetection plain = Detect("FENLO-MINI-RQ, Version 1.55");
    EXPECT_TRUE(plain.typeChanged);
    EXPECT_EQ(kTypeMini, plain.type);
}

class DetectBootLoaderTest : public LinkedController {};

// Loaders tell the types less finely than "?version" does: the dated loader of FENLO-PALVEX2009
// gives kTypePciExpress, and that of FENLO-MINI gives kTypeCompact.
TEST_F(DetectBootLoaderTest, BannersAndBuildDatesNameTheType) {
    struct Case {
        const char* model;
        BootBanner banner;
        int type;
    };
    const Case cases[] = {
        {"FENLO-PCI", BootBanner::Modern, kTypePci},
        {"FENLO-PCIE", BootBanner::Modern, kTypePciExpress},
        {"FENLO-RQ", BootBanner::Modern, kTypeCompact},
        {"FENLO-QDX", BootBanner::Modern, kTypeDramel},
        {"FENLO-I", BootBanner::Modern, kTypeOstrel},
        {"FENLO-PCI", BootBanner::Dated, kTypePci},
        {"FENLO-PALVEX2009", BootBanner::Dated, kTypePciExpress},
        {"FENLO-MINI", BootBanner::Dated, kTypeCompact},
        {"FENLO-QDX", BootBanner::Dated, kTypeUnknown},  // a date the program does not know
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        ControllerConfig config;
        config.model = c.model;
        config.boot_banner = c.banner;
        ConnectBootLoader(config);
        // A value that differs from the type expected in every row, so that typeChanged must come
        // out true each time, also for kTypeUnknown.
        ControllerState.ControllerType = 0x42;
        const BootLoaderDetection found = DetectBootLoader(link);
        // The result stays 0 for the unknown build date too: it tells that a loader answered, not
        // that its type was recognised.
        EXPECT_EQ(0, found.result);
        EXPECT_EQ(c.type, found.detection.type);
        EXPECT_EQ(c.type, ControllerState.ControllerType);
        EXPECT_TRUE(found.detection.typeChanged);
    }
}

TEST_F(DetectBootLoaderTest, NoLoaderAnsweringLeavesTypeZero) {
    Connect("FENLO-PCIE", 1.6)->SetSilent(true);
    ControllerState.ControllerType = kTypePciExpress;
    const BootLoaderDetection found = DetectBootLoader(link);
    EXPECT_EQ(1, found.result);
    EXPECT_EQ(kTypeUnknown, ControllerState.ControllerType);
    EXPECT_TRUE(found.detection.typeChanged);
    // The first call has already stored kTypeUnknown, so the second finds the same type and
    // reports no change.
    EXPECT_FALSE(DetectBootLoader(link).detection.typeChanged);
}

}  // namespace
}  // namespace detect_test
