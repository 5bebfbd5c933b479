// The parameter store: text commands and library calls share it, queries come
// in the forms the program sends, "!save" keeps values over a restart, and the
// connection checks the line's rate.

#include "ConnectedController.h"

namespace fenlo_test {
namespace {

using Store = ConnectedController;

TEST_F(Store, SavedValuesSurviveReconnectAndRestart) {
    ASSERT_EQ(0, Send("!vel x 33\r"));
    EXPECT_EQ("OK", Query("!save\r", 4000));
    ASSERT_EQ(0, Send("!vel x 44\r"));
    ASSERT_EQ(0, lib.Disconnect(handle));
    ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));
    EXPECT_EQ("44.0", Query("?vel x\r"));  // a reconnect is no restart
    controller->Restart();
    EXPECT_EQ("33.0", Query("?vel x\r"));
    // Another handle finds the same controller.
    VXID other = 0;
    ASSERT_EQ(0, lib.CreateVXID(&other));
    ASSERT_EQ(0, lib.ConnectSimple(other, 1, "COM1", 57600, 0));
    char reply[32];
    ASSERT_EQ(0, lib.SendString(other, "?vel x\r", reply, sizeof reply, 1, 100));
    EXPECT_STREQ("33.0", reply);
    lib.FreeVXID(other);
}

TEST_F(Store, LibraryCallsAndTextCommandsShareValues) {
    ASSERT_EQ(0, Send("!pitch y 2.5\r"));
    double pitch[4] = {};
    ASSERT_EQ(0, lib.GetPitch(handle, &pitch[0], &pitch[1], &pitch[2], &pitch[3]));
    EXPECT_EQ(2.5, pitch[1]);
    ASSERT_EQ(0, lib.SetVel(handle, 1, 2, 3, 4));
    EXPECT_EQ("3.0", Query("?vel z\r"));
    EXPECT_EQ(5, lib.SetVel(handle, 1, 2, 3, -4));  // out of range
}

TEST_F(Store, QueriesAnswerInTheFormsTheProgramReads) {
    struct Case {
        const char* query;
        const char* reply;
    };
    const Case cases[] = {
        {"?accel x 8\r", "0.10000000"},  // a trailing count of decimals
        {"?pitch x 6\r", "1.000000"},
        {"?axis\r", "1 1 1 1"},  // per axis, without a letter: all four
        {"?axis y\r", "1"},
        {"?swact x\r", "1 0 1"},
        {"?calvel x\r", "5.0 0.5"},
        {"?NoSetLimit X\r", "0"},  // upper-case keyword and letter
        {"?hdimode\r", "0000000000000000"},
        {"?zwaxis\r", "z"},
        {"?zwtravel\r", "0.0 0.0 0.0"},
        {"?statuslimit\r", "------------"},
        {"?encpos -1\r", "0 0 0 0"},
        {"?adigout\r", "0000"},
        {"?anaout\r", "0.00 0.00 0.00"},
        {"?anain v 51\r", "24.10"},
        {"?lock 0\r", "0"},
        {"?separ 0\r", "62.5000"},  // the slide loader's lengths and counts
        {"?separ 16\r", "4"},
        {"?etspresent\r", "0000"},  // no stage on the ETS bus
        {"?snsc\r", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.reply, Query(c.query)) << c.query;
}

TEST_F(Store, SettingsWithoutAnAxisFillTheAxesInOrder) {
    ASSERT_EQ(0, Send("!joyvel 1 2 3 4\r!enctype 1 0 1 0\r!swact y 0 0 1\r"));
    EXPECT_EQ("0/0", Error());
    EXPECT_EQ("1.0 2.0 3.0 4.0", Query("?joyvel\r"));
    EXPECT_EQ("1 0 1 0", Query("?enctype 1\r"));
    EXPECT_EQ("0 0 1", Query("?swact y\r"));
}

TEST_F(Store, SnapshotRowsWrittenByTextAreReadByTheLibrary) {
    auto* get_count = reinterpret_cast<int (*)(VXID, int*)>(lib.Symbol("VXX_GetSnapshotCount"));
    auto* get_row =
        reinterpret_cast<int (*)(VXID, int, double*, double*, double*, double*)>(lib.Symbol("VXX_GetSnapshotPosArray"));
    ASSERT_EQ(0, Send("!snsa 0\r!snsa 1 1.5 2\r!snsa 2 3 4 5 6\r"));
    int count = 0;
    ASSERT_EQ(0, get_count(handle, &count));
    EXPECT_EQ(2, count);
    double row[4] = {};
    ASSERT_EQ(0, get_row(handle, 1, &row[0], &row[1], &row[2], &row[3]));
    EXPECT_EQ(1.5, row[0]);
    EXPECT_EQ(0.0, row[2]);
    EXPECT_NE(0, get_row(handle, 3, &row[0], &row[1], &row[2], &row[3]));
}

TEST_F(Store, ConnectionNeedsAControllerAtItsRate) {
    struct Case {
        const char* port;
        int baud;
        int type;
        int result;
    };
    const Case cases[] = {
        {"COM1", 57600, 1, 0},    {"\\\\.\\COM1", 57600, 1, 0}, {"COM1", 9600, 1, 4005},  // wrong rate
        {"COM2", 57600, 1, 4005},                                                         // a port with nothing on it
        {"COM7", 57600, 1, 4004},                                                         // no such port
        {"COM1", 115200, 5, 0},    // the boot-loader link opens without a greeting
        {"COM1", 57600, 3, 4010},  // no such interface
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, lib.ConnectSimple(handle, c.type, c.port, c.baud, 0)) << c.port;
    ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));
    ASSERT_EQ(0, Send("!baud 115200\r"));
    EXPECT_EQ(4005, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));
    EXPECT_EQ(0, lib.ConnectSimple(handle, 1, "COM1", 115200, 0));
}

TEST_F(Store, KeysAndAuxInputsFollowTheirScript) {
    const std::int64_t t0 = clock.Now();
    controller->SetKey(2, true, t0 + 100'000, t0 + 300'000);
    controller->SetAuxInput(3, true, t0 + 200'000);
    EXPECT_EQ("0 0 0 0", Query("key\r"));
    clock.AdvanceMillis(150);
    EXPECT_EQ("1", Query("key 2\r"));
    EXPECT_EQ("0", Query("adigin 3\r"));
    clock.AdvanceMillis(200);
    EXPECT_EQ("0 0 0 0", Query("key\r"));
    EXPECT_EQ("0010", Query("?adigin\r"));
}

}  // namespace
}  // namespace fenlo_test
