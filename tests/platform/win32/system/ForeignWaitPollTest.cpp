// The poller that wakes waits on other programs: it runs while waits are noted
// and hands over cleanly when a wait is noted just as it stops.

#include <gtest/gtest.h>

#include "system/ProcessTable.h"

namespace {

using win32::system::ForeignWaitPoll;

TEST(ForeignWaitPoll, RunsFromTheFirstNotedWaitUntilASecondWithoutOne) {
    ForeignWaitPoll poll;
    EXPECT_TRUE(poll.Note(0)) << "the first wait starts the poller";
    EXPECT_FALSE(poll.Note(500)) << "a second one finds it running";
    EXPECT_FALSE(poll.Quiet(1400));
    EXPECT_TRUE(poll.Quiet(1500));
    EXPECT_TRUE(poll.Stop(1500));
    EXPECT_TRUE(poll.Note(3000)) << "once stopped, the next wait starts a new one";
}

TEST(ForeignWaitPoll, AWaitNotedAsThePollerStopsIsStillWoken) {
    ForeignWaitPoll poll;
    ASSERT_TRUE(poll.Note(0));
    ASSERT_TRUE(poll.Quiet(1000));  // the poller's last check ...
    EXPECT_FALSE(poll.Note(1000));  // ... and a new wait right then, which starts none
    EXPECT_FALSE(poll.Stop(1000)) << "the stopping poller must go on for the new wait";
    EXPECT_TRUE(poll.Quiet(2000));
    EXPECT_TRUE(poll.Stop(2000));
}

TEST(ForeignWaitPoll, AWaitNotedAfterTheStopStartsOneNewPoller) {
    ForeignWaitPoll poll;
    ASSERT_TRUE(poll.Note(0));
    ASSERT_TRUE(poll.Quiet(1000));
    ASSERT_TRUE(poll.Stop(1000));
    EXPECT_TRUE(poll.Note(1000));
    EXPECT_FALSE(poll.Note(1001)) << "only one poller runs";
}

// A poller that gets no processor until the quiet time has passed (a busy machine)
// stops at its first look; it still wakes the waits once, so that one still blocked
// notes itself again and starts a new poller, instead of sleeping for good.
TEST(ForeignWaitPoll, APollerStarvedPastTheQuietTimeWakesTheWaitsAsItStops) {
    ForeignWaitPoll poll;
    ASSERT_TRUE(poll.Note(0));
    int wakes = 0;
    poll.Run([] { return std::int64_t{5000}; }, [] {}, [&] { ++wakes; });
    EXPECT_EQ(wakes, 1);
    EXPECT_TRUE(poll.Note(5001)) << "the woken wait starts a new poller";
}

}  // namespace
