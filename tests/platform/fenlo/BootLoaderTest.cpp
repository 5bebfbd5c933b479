// The firmware download as the program runs it: switch into the boot loader,
// banner, "send", one "ok" per record, "done", restart into the new version.

#include <cstdio>

#include "ConnectedController.h"

namespace fenlo_test {
namespace {

// An Intel HEX data record for bytes at address.
std::string DataRecord(int address, const std::string& bytes) {
    // The longest head is a colon, eight digits and the terminating zero, ten characters in all.
    char buf[16];
    // The checksum covers the count, both address bytes and the data; the type is 00 and adds
    // nothing. For "A" at address 0 that is 01 + 41 = 42 hex, so the record is ":0100000041BE".
    int sum = static_cast<int>(bytes.size()) + (address >> 8) + (address & 0xff);
    std::snprintf(buf, sizeof buf, ":%02X%04X00", static_cast<unsigned>(bytes.size()), static_cast<unsigned>(address));
    std::string record = buf;
    // The loop variable is unsigned so that a byte above 7F prints as two digits and is not
    // extended to a negative number.
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        record += buf;
        sum += c;
    }
    // The two's complement makes the bytes of the whole record add up to 0 modulo 256.
    std::snprintf(buf, sizeof buf, "%02X", (-sum) & 0xff);
    return record + buf;
}

// An extended linear address record: data records then go from upper << 16 on.
std::string LinearAddress(unsigned upper) {
    char record[32];
    // Here the count is 2 and the type is 4, and both belong to the sum. For upper = 7 it is 13,
    // which gives ":020000040007F3".
    const unsigned sum = 2 + 4 + (upper >> 8) + (upper & 0xff);
    std::snprintf(record, sizeof record, ":02000004%04X%02X", upper, -sum & 0xff);
    return record;
}

// The end record has no data and address 0, so only its type 01 is summed and the checksum is FF.
const std::string kEndRecord = ":00000001FF";

// Two links are used throughout: mode 1 at 57600 reaches the application and mode 5 at 115200 the
// boot loader. A download runs from EnterBootLoader through 0x01, which is answered by "send",
// then one Line per record, to the end record.
class BootLoader : public ConnectedController {
protected:
    // The program's switch: a lone CR, the update command, then the fast link.
    void EnterBootLoader() {
        ASSERT_EQ(0, lib.SendString(handle, "\r", nullptr, 0, 0, 100));
        ASSERT_EQ(0, lib.FlushBuffer(handle, 0));
        ASSERT_EQ(0, lib.SendString(handle, "!firmwareupdate\r", nullptr, 0, 0, 100));
        // This has to come last: the update command still goes out over the application's link,
        // and the loader is addressed over the fast one.
        ASSERT_EQ(0, lib.ConnectSimple(handle, 5, "COM1", 115200, 0));
    }
    // The loader takes a record once its CR arrives; the reply is waited for up to 250 ms.
    std::string Line(const std::string& record) { return Query((record + "\r").c_str(), 250); }
};

TEST_F(BootLoader, AFullDownloadRestartsIntoTheNewVersion) {
    EnterBootLoader();
    EXPECT_EQ(4005, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));  // the application is gone
    // The attempt above asked for the application's link, so the loader's is set up again before
    // going on.
    ASSERT_EQ(0, lib.ConnectSimple(handle, 5, "COM1", 115200, 0));
    const std::string banner = Query("\x1b", 150);
    EXPECT_NE(std::string::npos, banner.find("PCIe Loader ["));
    EXPECT_GE(banner.size(), 12u);
    ASSERT_EQ(0, lib.SendString(handle, "\x01", nullptr, 0, 0, 100));
    EXPECT_EQ("send", Query(nullptr, 250));
    // The first text is 20 bytes long, so the second record continues at 0x14 without a gap. The
    // version the controller reports later comes from this text.
    const std::vector<std::string> image = {
        ":020000040000FA",
        DataRecord(0x0000, "FENLO Version 1.6100"),
        DataRecord(0x0014, std::string("\x01\x02\x03\x04", 4)),
    };
    for (const std::string& record : image) EXPECT_EQ("ok", Line(record)) << record;
    EXPECT_EQ("done", Line(kEndRecord));
    // The "R" is sent without a CR and after "done". Only then does the application answer on its
    // own link again.
    ASSERT_EQ(0, lib.SendString(handle, "R", nullptr, 0, 0, 100));
    ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));
    EXPECT_EQ("0", Query("?err\r", 250));
    EXPECT_NE(std::string::npos, Query("version\r", 3000).find("Version 1.61"));
    // The controller keeps what it received character by character, including the CRs and the end
    // record.
    std::string received;
    for (const std::string& record : image) received += record + "\r";
    EXPECT_EQ(received + kEndRecord + "\r", controller->ReceivedImage());
}

TEST_F(BootLoader, ABadRecordIsAnsweredWithAnError) {
    EnterBootLoader();
    Query("\x1b", 150);
    ASSERT_EQ(0, lib.SendString(handle, "\x01", nullptr, 0, 0, 100));
    EXPECT_EQ("send", Query(nullptr, 250));
    // In the first line the right checksum would be FB. The one with type 06 has a correct
    // checksum, so the type alone is the reason for refusing it.
    const char* bad[] = {
        ":0200000400FFFA",  // wrong checksum
        ":02000004",        // too short
        ":0200000400FF",    // the count says more
        ":0200000600FFF9",  // no such record type
        "R:00000001FF",     // not a record: and "R" restarts nothing in a line
        "send me",
    };
    // Only the first five characters are compared, because a reason can follow, as in "error:
    // address".
    for (const char* line : bad) EXPECT_EQ("error", Line(line).substr(0, 5)) << line;
    EXPECT_TRUE(controller->InBootLoader());
    EXPECT_EQ("ok", Line(DataRecord(0, "A")));  // it goes on taking records
}

TEST_F(BootLoader, ProgramsMemoryByAddressAndKeepsItAfterTheRestart) {
    EnterBootLoader();
    ASSERT_EQ(0, lib.SendString(handle, "\x01", nullptr, 0, 0, 100));
    EXPECT_EQ("send", Query(nullptr, 250));
    // The clock is the simulation's, so the time a record takes can be checked without really
    // waiting for it.
    const std::int64_t before = clock.Now();
    EXPECT_EQ("ok", Line(DataRecord(0x0010, "AB")));
    EXPECT_GE(clock.Now() - before, fenlo::sim::BootLoader::kRecordProgramUs);  // programming takes time
    EXPECT_EQ("ok", Line(":020000021000EC"));                                   // segment 0x1000: base 0x10000
    // With the segment base of 0x10000 this byte lands at 0x10002.
    EXPECT_EQ("ok", Line(DataRecord(0x0002, "C")));
    EXPECT_EQ("ok", Line(":020000040002F8"));  // linear: base 0x20000
    // The 13 bytes start at 0x2FFFF, the last address of that 64 KiB block. The rest must go on
    // from 0x30000 and not wrap round to 0x20000.
    EXPECT_EQ("ok", Line(DataRecord(0xFFFF, "Version 1.625")));
    EXPECT_EQ("done", Line(kEndRecord));
    ASSERT_EQ(0, lib.SendString(handle, "R", nullptr, 0, 0, 100));
    EXPECT_FALSE(controller->InBootLoader());
    // The map must match exactly, so it also shows that nothing of the earlier program is left
    // beside the new bytes.
    fenlo::sim::FirmwareMemory expected = {{0x10, 'A'}, {0x11, 'B'}, {0x10002, 'C'}};
    const std::string version = "Version 1.625";
    for (std::size_t i = 0; i < version.size(); ++i) expected[0x2FFFF + i] = version[i];
    EXPECT_EQ(expected, controller->ProgrammedMemory());
    ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));
    EXPECT_NE(std::string::npos, Query("version\r", 3000).find("Version 1.625"));
}

TEST_F(BootLoader, FaultsOfTheUpdate) {
    using fenlo::sim::BootLoaderFaults;
    const std::string silence = "<error 4007>";  // the library's time-out
    // Records are counted from 1. Silence from the second also covers the end record, while an
    // error at the first leaves the later ones answered as usual.
    const struct Case {
        const char* name;
        BootLoaderFaults faults;
        const char* send;        // the reply to 0x01
        const char* records[3];  // the replies to two data records and the end record
    } cases[] = {
        {"NoSend", {.no_send = true}, "<error 4007>", {"ok", "ok", "done"}},
        {"SilentFromTheSecond", {.silent_from_record = 2}, "send", {"ok", "<error 4007>", "<error 4007>"}},
        {"ErrorForTheFirst", {.error_at_record = 1}, "send", {"error: flash write", "ok", "done"}},
        {"OkForTheEnd", {.ok_for_end_record = true}, "send", {"ok", "ok", "ok"}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh controller in the same place, so no state is carried over. It
        // starts in its application, hence the connection in mode 1 before the switch.
        controller = fenlo::sim::Bench::Instance().Put(1, {});
        ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));
        controller->SetBootLoaderFaults(c.faults);
        EnterBootLoader();
        ASSERT_EQ(0, lib.SendString(handle, "\x01", nullptr, 0, 0, 100));
        EXPECT_EQ(c.send, Query(nullptr, 250)) << c.name;
        EXPECT_EQ(c.records[0], Line(DataRecord(0, "AB"))) << c.name;
        EXPECT_EQ(c.records[1], Line(DataRecord(2, "CD"))) << c.name;
        EXPECT_EQ(c.records[2], Line(kEndRecord)) << c.name;
        // Not even "done" leaves the loader; without the automatic restart it waits for an "R".
        EXPECT_TRUE(controller->InBootLoader()) << c.name;
        // Lifted, a new start takes the download again.
        controller->SetBootLoaderFaults({});
        ASSERT_EQ(0, lib.SendString(handle, "\x01", nullptr, 0, 0, 100));
        EXPECT_EQ("send", Query(nullptr, 250)) << c.name;
        // The end record follows directly, with no data in between, so any bytes found afterwards
        // would be left over from the faulty download.
        EXPECT_EQ("done", Line(kEndRecord)) << c.name;
        EXPECT_TRUE(controller->ProgrammedMemory().empty()) << c.name;  // erased by the new start
    }
}

TEST_F(BootLoader, AddressesPastTheApplicationMemoryAreRefused) {
    const struct {
        const char* model;
        std::uint32_t bytes;
    } cases[] = {{"FENLO-PCIE", 0x80000}, {"FENLO-C", 0x40000}};
    for (const auto& c : cases) {
        fenlo::sim::ControllerConfig config;
        config.model = c.model;
        controller = fenlo::sim::Bench::Instance().Put(1, config);
        ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));
        EnterBootLoader();
        ASSERT_EQ(0, lib.SendString(handle, "\x01", nullptr, 0, 0, 100));
        EXPECT_EQ("send", Query(nullptr, 250));
        // For 0x80000 bytes the last block is number 7, with base 0x70000; for 0x40000 it is
        // number 3.
        EXPECT_EQ("ok", Line(LinearAddress((c.bytes >> 16) - 1))) << c.model;  // the last 64 KiB
        // Two bytes from 0xFFFE fill the very last two addresses, for the larger memory 0x7FFFE
        // and 0x7FFFF.
        EXPECT_EQ("ok", Line(DataRecord(0xFFFE, "AB"))) << c.model;
        // One address further the "A" would still fit but the "B" would lie at 0x80000, so the
        // record is refused.
        EXPECT_EQ("error: address", Line(DataRecord(0xFFFF, "AB"))) << c.model;
        // A base at the end of the memory is refused by itself, before any data record uses it.
        EXPECT_EQ("error: address", Line(LinearAddress(c.bytes >> 16))) << c.model;
    }
}

TEST_F(BootLoader, AnErasedProgramLeavesOnlyTheLoaderToStart) {
    // A copy to compare with later; the controller's own memory changes during the test.
    const fenlo::sim::FirmwareMemory maker = controller->ProgrammedMemory();
    ASSERT_FALSE(maker.empty()) << "a controller comes with its program";
    EnterBootLoader();
    EXPECT_EQ(maker, controller->ProgrammedMemory()) << "the switch alone erases nothing";
    // An "R" with no download before it simply restarts the program that is still there.
    ASSERT_EQ(0, lib.SendString(handle, "R", nullptr, 0, 0, 100));
    ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM1", 57600, 0)) << "the program starts again";

    EnterBootLoader();
    // This is the step that erases: from here on the old program is gone, whether or not the
    // download is finished.
    ASSERT_EQ(0, lib.SendString(handle, "\x01", nullptr, 0, 0, 100));
    EXPECT_EQ("send", Query(nullptr, 250));
    EXPECT_EQ("ok", Line(DataRecord(0, "AB")));
    const fenlo::sim::FirmwareMemory part = {{0, 'A'}, {1, 'B'}};
    // Just the two new bytes are left, and no end record follows, so the download stays
    // incomplete.
    EXPECT_EQ(part, controller->ProgrammedMemory());
    // Neither a power cycle nor the loader's own restart brings a program back.
    controller->Restart();
    EXPECT_TRUE(controller->InBootLoader());
    // Sending succeeds and the loader stays reachable, but there is no program that it could
    // start.
    ASSERT_EQ(0, lib.SendString(handle, "R", nullptr, 0, 0, 100));
    EXPECT_TRUE(controller->InBootLoader());
    EXPECT_EQ(4005, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));
    EXPECT_EQ(part, controller->ProgrammedMemory());
    ASSERT_EQ(0, lib.ConnectSimple(handle, 5, "COM1", 115200, 0));
    EXPECT_NE(std::string::npos, Query("\x1b", 150).find("Loader ["));
}

TEST_F(BootLoader, TheNewFirmwareIsSilentWhileItBoots) {
    // Twelve seconds of booting, given in microseconds. The query below uses up ten of them and
    // the clock is then moved on by the other two.
    controller->SetBootLoaderFaults({.boot_time_us = 12'000'000});
    EnterBootLoader();
    ASSERT_EQ(0, lib.SendString(handle, "\x01", nullptr, 0, 0, 100));
    EXPECT_EQ("send", Query(nullptr, 250));
    EXPECT_EQ("done", Line(kEndRecord));
    ASSERT_EQ(0, lib.SendString(handle, "R", nullptr, 0, 0, 100));
    EXPECT_EQ("<error 4007>", Query("?err\r", 10'000));
    // After ten seconds the application still cannot be connected to, although the restart itself
    // has gone through.
    EXPECT_EQ(4005, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));
    clock.AdvanceMillis(2000);
    ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));
    EXPECT_EQ("0", Query("?err\r", 250));
}

TEST_F(BootLoader, ResetOfUserDataAndTheSelfRestartingLoader) {
    fenlo::sim::ControllerConfig config;
    // This loader restarts by itself after the end record, so the test sends no "R" and gets "done
    // booting" in place of "done".
    config.boot_auto_restart = true;
    controller = fenlo::sim::Bench::Instance().Put(1, config);
    ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));
    // The velocity is saved and not just set, so that its return to 20.0 at the end can be put
    // down to the reset.
    ASSERT_EQ(0, Send("!vel x 33\r!save\r"));
    // The -1 asks for the user data to be reset along with the update. The fixture's switch sends
    // the command without it and is therefore not used here.
    ASSERT_EQ(0, lib.SendString(handle, "!firmwareupdate -1\r", nullptr, 0, 0, 100));
    ASSERT_EQ(0, lib.SendString(handle, "\x01", nullptr, 0, 0, 100));
    EXPECT_EQ("send", Query(nullptr, 250));
    EXPECT_EQ("done booting", Line(kEndRecord));
    EXPECT_FALSE(controller->InBootLoader());
    EXPECT_EQ("20.0", Query("?vel x\r"));  // back to the defaults
}

TEST_F(BootLoader, EachFamilyGreetsWithItsBanner) {
    // Modern loaders name their family in the banner. The dated ones greet alike, so only the
    // build date in their answer to "?" tells them apart.
    struct Case {
        const char* model;
        fenlo::sim::BootBanner banner;
        const char* greeting;
        const char* after_question;  // the dated loaders name their build
    };
    const Case cases[] = {
        {"FENLO-PCI", fenlo::sim::BootBanner::Modern, "PCI Loader [", ""},
        {"FENLO-PCIE", fenlo::sim::BootBanner::Modern, "PCIe Loader [", ""},
        {"FENLO-RQ", fenlo::sim::BootBanner::Modern, "Palvex Loader [", ""},
        {"FENLO-QDX", fenlo::sim::BootBanner::Modern, "QDX Loader [", ""},
        {"FENLO-I", fenlo::sim::BootBanner::Modern, "FENLO-I Loader [", ""},
        {"FENLO-PCI", fenlo::sim::BootBanner::Dated, "Bootloader [", "May  7 2007 11:24"},
        {"FENLO-PCIE", fenlo::sim::BootBanner::Dated, "Bootloader [", "Jun 24 2009 15:27"},
        {"FENLO-C", fenlo::sim::BootBanner::Dated, "Bootloader [", "Feb  7 2008 14:59"},
    };
    for (const Case& c : cases) {
        fenlo::sim::ControllerConfig config;
        config.model = c.model;
        config.boot_banner = c.banner;
        // The banner depends on the controller's model and configuration, so each case puts in a
        // new controller and enters the loader afresh.
        controller = fenlo::sim::Bench::Instance().Put(1, config);
        ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));
        EnterBootLoader();
        EXPECT_NE(std::string::npos, Query("\x1b", 150).find(c.greeting)) << c.model;
        // A second Esc has to bring the banner again. The text looked for fits both "Loader" and
        // "Bootloader".
        EXPECT_NE(std::string::npos, Query("\x1b", 150).find("oader")) << c.model;
        if (*c.after_question) {
            const std::string reply = Query("?", 250);
            // Leaving out the first letter accepts "Version" as well as "version".
            EXPECT_NE(std::string::npos, reply.find("ersion")) << reply;
            EXPECT_NE(std::string::npos, reply.find(c.after_question)) << reply;
        }
    }
}

}  // namespace
}  // namespace fenlo_test
