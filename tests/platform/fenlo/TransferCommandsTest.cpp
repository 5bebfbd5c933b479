// What the settings transfer relies on: per-axis values it names by letter, the
// numbers the library passes, a replaced reply for faults, and two links to one
// controller that never get each other's replies.

#include <thread>

#include "ConnectedController.h"

namespace fenlo_test {
namespace {

using TransferCommands = ConnectedController;

TEST_F(TransferCommands, SettingsTheTransferSendsReadBackInItsForms) {
    // Each setting is written, then read back in the reply's own form: whole numbers stay plain
    // ("60"), while lengths and factors gain a decimal ("-2" comes back as "-2.0"). "!zwtravel 3
    // 0.25" fills only the third place, and "?ctrs z" picks the third of the three values sent.
    const struct {
        const char* setting;
        const char* query;
        const char* reply;
    } cases[] = {
        {"!caltimeout y 60\r", "?caltimeout y\r", "60"},
        {"!calmode z 2\r", "?calmode z\r", "2"},
        {"!modulomode a 1\r", "?modulomode a\r", "1"},
        {"!hwfactorb x 14.5\r", "?hwfactorb x\r", "14.5"},
        {"!hwfactor y -2\r", "?hwfactor y\r", "-2.0"},
        {"!zwtravel 3 0.25\r", "?zwtravel\r", "0.0 0.0 0.25"},
        {"!ctrs 0.1 0.2 0.3\r", "?ctrs z\r", "0.3"},
        {"!usteps 819200\r", "?usteps\r", "819200"},
        {"!etsmode 4\r", "?etsmode\r", "4"},
        {"!trigo 13\r", "?trigo\r", "13"},
        {"!edigrly 5\r", "?edigrly\r", "5"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(0, Send(c.setting));
        // Send returning 0 does not mean that the controller accepted the value; a refusal shows
        // only in the error read afterwards, as the last two checks demonstrate.
        EXPECT_EQ("0/0", Error()) << c.setting;
        EXPECT_EQ(c.reply, Query(c.query)) << c.query;
    }
    EXPECT_EQ(0, Send("!zwtravel 0 1\r"));  // the travels are numbered from 1
    EXPECT_EQ("0/5", Error());
}

TEST_F(TransferCommands, LibraryNumbersShareTheTextCommandsValues) {
    // Symbol gives an address without a type, so each cast must match the exported function's real
    // parameters; the compiler cannot check it.
    auto* set_steps =
        reinterpret_cast<int (*)(VXID, double, double, double, double)>(lib.Symbol("VXX_SetControllerSteps"));
    auto* set_active = reinterpret_cast<int (*)(VXID, int)>(lib.Symbol("VXX_SetEncoderActive"));
    auto* set_joydir = reinterpret_cast<int (*)(VXID, int, int, int, int)>(lib.Symbol("VXX_SetJoystickDir"));
    ASSERT_EQ(0, set_steps(handle, 0.5, 1.5, 2.5, 3.5));
    EXPECT_EQ("0.5 1.5 2.5 3.5", Query("?ctrs\r"));
    // 0xB is binary 1011 with X in the lowest bit: X, Y and A, without Z.
    EXPECT_EQ(0, set_active(handle, 0xB));  // a mask of axes
    EXPECT_EQ(0, set_joydir(handle, 2, -2, 0, 1));
}

TEST_F(TransferCommands, AReplacedReplyAnswersOnlyItsLine) {
    // The line is named without its carriage return. Another axis keeps its normal answer, and
    // std::nullopt takes the replacement away again.
    controller->OverrideReply("?axis x", "2");
    EXPECT_EQ("2", Query("?axis x\r"));
    EXPECT_EQ("1", Query("?axis y\r"));
    controller->OverrideReply("?axis x", std::nullopt);
    EXPECT_EQ("1", Query("?axis x\r"));
}

TEST_F(TransferCommands, TwoLinksToOneControllerNeverMixTheirReplies) {
    VXID other = 0;
    ASSERT_EQ(0, lib.CreateVXID(&other));
    ASSERT_EQ(0, lib.ConnectSimple(other, 1, "COM1", 57600, 0));
    // The two axes get different speeds, so a reply delivered to the wrong link is recognisable:
    // this link expects only 7.0 and the other only 9.0.
    ASSERT_EQ(0, Send("!vel x 7\r!vel y 9\r"));
    int mixed = 0;
    std::thread worker([&] {
        char reply[32];
        for (int i = 0; i < 300; ++i)
            if (lib.SendString(other, "?vel y\r", reply, sizeof reply, 1, 100) != 0 || std::string(reply) != "9.0")
                ++mixed;
    });
    for (int i = 0; i < 300; ++i)
        if (Query("?vel x\r") != "7.0") ++mixed;
    // The worker must have finished with the second handle before it is freed below.
    worker.join();
    EXPECT_EQ(mixed, 0);
    lib.FreeVXID(other);
}

}  // namespace
}  // namespace fenlo_test
