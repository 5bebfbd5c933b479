// The text-command channel: one queue of reply lines, read in order whoever
// caused them, with time-outs on the clock and rejected settings in GetError.

#include <cstring>
#include <thread>

#include "ConnectedController.h"

namespace fenlo_test {
namespace {

using Channel = ConnectedController;

TEST_F(Channel, PipelinedQueriesAreReadInOrderByEmptyReads) {
    ASSERT_EQ(0, Send("?vel x\r?pitch x\r?det\r"));
    char reply[64];
    ASSERT_EQ(0, lib.SendString(handle, "", reply, sizeof reply, 1, 100));
    EXPECT_STREQ("20.0", reply);
    ASSERT_EQ(0, lib.SendString(handle, nullptr, reply, sizeof reply, 1, 100));
    EXPECT_STREQ("1.0", reply);
    // A query's read returns the older line first.
    EXPECT_EQ("75841", Query("?axis\r"));  // 1Vpp, 4 axes, snapshot, trigger, I/O-1 card
    EXPECT_EQ("1 1 1 1", Query(""));
}

TEST_F(Channel, TimeOutZeroNeverWaitsAndAnEmptyQueueTimesOut) {
    const std::int64_t before = clock.Now();
    EXPECT_EQ("<error 4007>", Query("", 0));
    EXPECT_EQ(before, clock.Now());
    EXPECT_EQ("<error 4007>", Query("", 250));  // nothing pending: the time-out passes
    EXPECT_EQ(before + 250'000, clock.Now());
    EXPECT_EQ("4007/0", Error());
    EXPECT_EQ("0/0", Error());
}

TEST_F(Channel, FlushDropsWaitingReplies) {
    ASSERT_EQ(0, Send("?vel x\r?vel y\r"));
    ASSERT_EQ(0, lib.FlushBuffer(handle, 0));
    EXPECT_EQ("<error 4007>", Query("", 0));
}

TEST_F(Channel, RepliesCarryNoLineEndsAndFitTheBuffer) {
    char reply[6];
    std::memset(reply, 'x', sizeof reply);
    ASSERT_EQ(0, lib.SendString(handle, "?hdimode\r", reply, sizeof reply, 1, 100));
    EXPECT_STREQ("00000", reply);
    const std::string version = Query("\r?version\r");
    EXPECT_EQ(std::string::npos, version.find_first_of("\r\n"));
    EXPECT_LT(version.size(), 128u);
}

TEST_F(Channel, ReadWithoutBufferConsumesTheLine) {
    ASSERT_EQ(0, Send("?vel x\r?det\r"));
    EXPECT_EQ(0, lib.SendString(handle, nullptr, nullptr, 0, 1, 150));
    EXPECT_EQ("75841", Query(""));
}

TEST_F(Channel, RejectedSettingIsReportedOnceByGetError) {
    struct Case {
        const char* command;
        const char* error;
    };
    const Case cases[] = {
        {"!vel x 5000\r", "0/5"},       // outside the range
        {"!vel x fast\r", "0/51"},      // not a number
        {"!swact x 1 0 1 1\r", "0/6"},  // too many values
        {"!nosuch 1\r", "0/4"},         // unknown keyword
        {"vel x 1\r", "0/7"},           // neither "!" nor "?"
        {"!maxcur x 1\r", "0/72"},      // read-only
        {"!hdimode 0101\r", "0/5"},     // a bit string of the wrong length
        {"!vel x 12.5\r", "0/0"},       // accepted
    };
    for (const Case& c : cases) {
        ASSERT_EQ(0, Send(c.command));
        EXPECT_EQ(c.error, Error()) << c.command;
        EXPECT_EQ("0/0", Error()) << c.command;
    }
    EXPECT_EQ("12.5", Query("?vel x\r"));
}

TEST_F(Channel, AFaultRejectsACommandWithTheGivenCode) {
    controller->RejectCommand("!accel", 72);
    ASSERT_EQ(0, Send("!accel x 0.2\r"));
    EXPECT_EQ("0/72", Error());
    EXPECT_EQ("0.1", Query("?accel x\r"));
    controller->RejectCommand("!accel", 0);
    ASSERT_EQ(0, Send("!accel x 0.2\r"));
    EXPECT_EQ("0/0", Error());
}

TEST_F(Channel, SilentControllerTimesOutAndLogsWhatItReceived) {
    controller->SetSilent(true);
    EXPECT_EQ("<error 4007>", Query("?det\r", 500));
    EXPECT_EQ((std::vector<std::string>{"?det"}), controller->CommandLog());
}

TEST_F(Channel, EscapeDropsAHalfLineInTheApplication) { EXPECT_EQ("75841", Query("?ve\x1b?det\r")); }

TEST_F(Channel, WithoutConnectionEveryCallFails) {
    ASSERT_EQ(0, lib.Disconnect(handle));
    EXPECT_EQ("<error 4006>", Query("?det\r"));
    EXPECT_EQ(4006, lib.FlushBuffer(handle, 0));
    EXPECT_EQ(4006, lib.StopAxes(handle));
}

TEST_F(Channel, AbortEndsAReadWaitingForALateReply) {
    // "!callrn" answers when its run ends, seconds later.
    std::string result;
    std::thread worker([&] { result = Query("!callrn x\r", 40000); });
    while (controller->Idle(1)) std::this_thread::yield();
    lib.SetAbortFlag(handle);
    worker.join();
    EXPECT_EQ("<error 4009>", result);
}

TEST_F(Channel, ALateReplyArrivesWhenItsTimeComes) {
    clock.SetAutoAdvance(true);
    EXPECT_EQ("OK", Query("!callrn x\r", 40000));
    EXPECT_EQ("0.0", Query("?pos x\r"));  // calibrated at the switch
    EXPECT_EQ("250", Query("?callrnpos x\r"));
}

}  // namespace
}  // namespace fenlo_test
