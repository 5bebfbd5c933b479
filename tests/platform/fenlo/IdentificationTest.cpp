// Identification as the program reads it: "?version" names the model with a
// comma after it and "...ERSION <number>"; the program's prefix table decides
// the type.

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ConnectedController.h"

namespace fenlo_test {
namespace {

// The program's reading of "?version": the first prefix group found decides.
int DetectType(std::string reply) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : reply) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (reply.find("FENLO") == std::string::npos) return 0;
    // Looked for anywhere in the reply, not just in the model name. It matters to the two MINI
    // groups alone, where it turns 0x3000 into 0x5000.
    const bool rqj = reply.find("RQJ") != std::string::npos;
    struct Group {
        std::vector<const char*> prefixes;
        int type;
    };
    // The comma that ends each prefix keeps a short name from matching a longer one: "FENLO-PCI,"
    // is not found in "FENLO-PCIE,", so that reply falls to 0x100 and not to 0x10. A new model
    // needs its comma too.
    const Group groups[] = {
        {{"FENLO-RQ,", "FENLO-RQ-LUN,", "FENLO-RQ-PAV,", "FENLO-C,", "FENLO-GRELK,"}, 0x1000},
        {{"FENLO-MINI-RQ,", "FENLO-MINI,"}, rqj ? 0x5000 : 0x3000},
        {{"FENLO-I,", "FENLO-IXW,"}, 0x10000},
        {{"FENLO-QDX,", "FENLO-QDY,"}, 0x100000},
        {{"FENLO-PCIE,", "FENLO-PCI-E,", "FENLO-VQE,", "FENLO-VQ-E,"}, 0x100},
        {{"FENLO-PALVEX2009,"}, 0x300},
        {{"FENLO-PCI-S,", "FENLO-VQ-S,", "FENLO-PCI,", "FENLO-VQ,"}, 0x10},
        {{"FENLO-RQ-KVT,", "FENLO-C-KVT,", "FENLO-GRELK-KVT,"}, 0x1000},
        {{"FENLO-MINI-KVT,"}, rqj ? 0x5000 : 0x3000},
        {{"FENLO-PCIE-KVT,"}, 0x100},
    };
    for (const Group& group : groups)
        for (const char* prefix : group.prefixes)
            if (reply.find(prefix) != std::string::npos) return group.type;
    // The name FENLO is there but no known model; this gives the same 0 as a foreign reply.
    return 0;
}

// Searches for "ERSION" in upper case, so the first letter and the case of the word do not matter.
// From "Version 1.5" sscanf takes "ERSION" as the word and 1.5 as the number. A reply without the
// word or the number gives 9.99, a value that no test here expects.
double ReadVersion(const std::string& reply) {
    std::string upper = reply;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto at = upper.find("ERSION");
    char word[64];
    double version = 0;
    if (at == std::string::npos || std::sscanf(upper.c_str() + at, "%63s %lf", word, &version) != 2) return 9.99;
    return version;
}

class Identification : public ConnectedController {
protected:
    // Puts a controller with the given identity in place 3 of the bench and connects the fixture's
    // handle to COM3. The inherited controller pointer still refers to the one on COM1. A failed
    // ASSERT leaves just this helper, and the calling test goes on.
    void Use(const char* model, const char* extra, double firmware) {
        fenlo::sim::ControllerConfig config;
        config.model = model;
        config.version_extra = extra;
        config.firmware = firmware;
        fenlo::sim::Bench::Instance().Put(3, config);
        ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM3", 57600, 0));
    }
};

TEST_F(Identification, EveryModelIsReadAsItsType) {
    struct Case {
        const char* model;
        const char* extra;
        int type;
    };
    const Case cases[] = {
        {"FENLO-PCI", "", 0x10},          {"FENLO-VQ-S", "", 0x10},        {"FENLO-PCIE", "", 0x100},
        {"FENLO-VQ-E", "", 0x100},        {"FENLO-PALVEX2009", "", 0x300}, {"FENLO-RQ", "", 0x1000},
        {"FENLO-C", "", 0x1000},          {"FENLO-GRELK", "", 0x1000},     {"FENLO-MINI", "", 0x3000},
        {"FENLO-MINI-RQ", "RQJ", 0x5000}, {"FENLO-I", "", 0x10000},        {"FENLO-IXW", "", 0x10000},
        {"FENLO-QDX", "", 0x100000},      {"FENLO-QDY", "", 0x100000},     {"FENLO-RQ-KVT", "", 0x1000},
        {"FENLO-PCIE-KVT", "", 0x100},
    };
    for (const Case& c : cases) {
        Use(c.model, c.extra, 1.5);
        // The leading carriage return sends an empty line first. It must not produce a reply, or
        // Query would return that instead of the version text.
        const std::string reply = Query("\r?version\r");
        EXPECT_GT(reply.size(), 20u) << c.model;
        EXPECT_EQ(c.type, DetectType(reply)) << c.model << ": " << reply;
        EXPECT_DOUBLE_EQ(1.5, ReadVersion(reply)) << reply;
    }
}

TEST_F(Identification, FirmwareVersionKeepsItsDecimals) {
    // Needs eight significant digits. Printed with the usual six it would read 1.56999 and fail
    // the comparison.
    Use("FENLO-PCIE", "", 1.5699925);
    EXPECT_DOUBLE_EQ(1.5699925, ReadVersion(Query("?version\r")));
    EXPECT_EQ(std::string::npos, Query("version\r").find('\r'));
}

TEST_F(Identification, SlideLoaderConfigurationAnswersOne) {
    fenlo::sim::ControllerConfig config;
    config.slide_loader = true;
    fenlo::sim::Bench::Instance().Put(3, config);
    ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM3", 57600, 0));
    EXPECT_EQ("1", Query("\r?configse\r"));
}

// An empty model name stands for a controller that leaves "?version" unanswered. As that query
// only times out, the next line read belongs to "?ver".
TEST_F(Identification, AnOldControllerAnswersOnlyTheShortQuery) {
    Use("", "", 1.0);
    EXPECT_EQ("<error 4007>", Query("\r?version\r"));
    EXPECT_NE(std::string::npos, Query("\r?ver\r").find("1.0"));
}

TEST_F(Identification, DetectionWordSerialAndTypeQueries) {
    struct Case {
        const char* query;
        const char* reply;
    };
    const Case cases[] = {
        {"?det\r", "75841"},  // 1Vpp, 4 axes, snapshot, trigger, I/O-1 card
        {"?readsn\r", "261210042"}, {"?pci\r", "1"}, {"?configzonly\r", "0"},
        {"?configencoder\r", "1"},  {"?pa\r", "1"},  {"temp\r", "35"},
        {"?configtrigger\r", "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.reply, Query(c.query)) << c.query;
}

// Starts with the alternate set active, switches to the native one and goes back. The time-out of
// the first query is still reported by Error after later queries have succeeded, so success does
// not clear it.
TEST_F(Identification, OrvisCommandSetAnswersOnlyItsOwnCommands) {
    fenlo::sim::ControllerConfig config;
    config.orvis_active = true;
    fenlo::sim::Bench::Instance().Put(3, config);
    ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM3", 57600, 0));
    EXPECT_EQ("<error 4007>", Query("\r?version\r"));
    EXPECT_EQ("2", Query("getipreter\r", 250));
    // The alternate set takes the value before the command word. No reply is requested.
    ASSERT_EQ(0, lib.SendString(handle, "\r\n1 setipreter\r\n", nullptr, 0, 0, 150));
    EXPECT_GT(Query("\r?version\r").size(), 20u);
    EXPECT_EQ("4007/4", Error());  // the last time-out, and the "?version" the alternate set did not know
    // And back, as the program does at disconnect.
    ASSERT_EQ(0, Send("\r!ipreter 2\r"));
    EXPECT_EQ("0", Query("\rge\r", 250));
}

// A restart brings back the command set that was saved ("reset" restarts the same way).
TEST_F(Identification, ARestartBringsBackTheSavedCommandSet) {
    struct Case {
        const char* name;
        bool savedOrvis;
        std::vector<const char*> lines;  // sent before the restart
        bool orvisAfter;
    };
    // The rows pair each direction of the switch with and without a save. Without one, the set
    // from savedOrvis returns after the restart; with one, the new set stays.
    const Case cases[] = {
        {"switched to native", true, {"\r\n1 setipreter\r\n"}, true},
        {"switched to native and saved", true, {"\r\n1 setipreter\r\n", "\rsave\r"}, false},
        {"switched to Orvis", false, {"\r!ipreter 2\r"}, false},
        {"switched to Orvis and saved", false, {"\r!ipreter 2\r", "save\r\n"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fenlo::sim::ControllerConfig config;
        config.orvis_active = c.savedOrvis;
        // This local variable hides the fixture's member of the same name, so the lines below go
        // to the controller in place 3.
        const auto controller = fenlo::sim::Bench::Instance().Put(3, config);
        ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM3", 57600, 0));
        // Hands the lines straight to the controller, bypassing the library and its reply queue.
        for (const char* line : c.lines) controller->Receive(line);
        controller->Restart();
        // Each set answers its own query and leaves the other's to time out, so the pair shows
        // which one is active and that the other is not.
        EXPECT_EQ(c.orvisAfter ? "2" : "<error 4007>", Query("getipreter\r", 250));
        EXPECT_EQ(c.orvisAfter ? "<error 4007>" : "0", Query("?ipreter\r", 250));
    }
}

}  // namespace
}  // namespace fenlo_test
