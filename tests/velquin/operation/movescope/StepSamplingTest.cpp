// The step measurement's commands, its reply reading and the sample store.
#include "velquin/operation/movescope/StepSampling.h"
#include "velquin/operation/movescope/StepSamples.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// Checks the pieces of the step measurement that need neither worker nor controller: the command
// texts, the time limit, the reading of a reply and the sample store. The first four are plain
// functions fed from values and tables. The store is used in the order Begin, Add, End, and Add
// names its run so that late samples of an earlier run are refused. One thread may add while
// another reads, as the last test does.
TEST(StepMeasurement, QueryByFunctionAxisAndFirmware) {
    struct Case {
        int function;
        int source;
        double firmware;
        const char* query;
    };
    // Function picks the query and source the axis, 0 to 3 for x, y, z and a. The "1" after the
    // axis appears at firmware 1.57 but not just below it. A function or source outside its range
    // gives an empty text, not a malformed command.
    const Case cases[] = {
        {0, 0, 1.5699925, "?encamp x\r"},
        {0, 1, 1.57, "?encamp y1\r"},
        {1, 2, 1.6, "?isvel z\r"},
        {2, 3, 1.6, "?ctrdiff a\r"},
        {3, 0, 1.6, ""},
        {0, 4, 1.6, ""},
        {1, -1, 1.6, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StepQuery(c.function, c.source, c.firmware), c.query);
}

TEST(StepMeasurement, StartAndReturnCommands) {
    // Status reports are switched on before the move, and the first query travels in the same
    // text. The return switches them off before it sends the negated distance.
    EXPECT_EQ(StepStartCommand(1, 2.5, "?isvel y\r"), "!autostatus 1\r!mor y 2.500000\r?isvel y\r");
    EXPECT_EQ(StepReturnCommand(1, 2.5), "!autostatus 0\r!mor y -2.500000\r");
}

TEST(StepMeasurement, TimeLimit) {
    // Distance mode has the fixed limit of 600000 ms whatever the value. Time mode converts
    // seconds and cuts off the fraction, 1.2345 to 1234, and keeps the result between 0 and
    // 600000.
    EXPECT_EQ(StepTimeLimitMs(true, 1.0), 600000);
    EXPECT_EQ(StepTimeLimitMs(false, 1.2345), 1234);
    EXPECT_EQ(StepTimeLimitMs(false, 0.0), 0);
    EXPECT_EQ(StepTimeLimitMs(false, 1e9), 600000);
    EXPECT_EQ(StepTimeLimitMs(false, -3.0), 0);
}

TEST(StepMeasurement, Replies) {
    struct Case {
        const char* reply;
        bool distance;
        int function;
        double firmware;
        StepReply kind;
        double value;
    };
    // Exactly five "@" end a move, and only in distance mode. The sign is turned only for function
    // 2 with firmware below 1.488: at 1.487 a reply of 0.5 reads as -0.5, while function 1 keeps
    // it.
    const Case cases[] = {
        {"@@@@@", true, 1, 1.6, StepReply::EndOfMove, 0},
        {"@@@@@", false, 1, 1.6, StepReply::Invalid, 0},  // time mode knows no end report
        {"x@@@@@", true, 1, 1.6, StepReply::Invalid, 0},  // six characters
        {"1.25", true, 1, 1.6, StepReply::Sample, 1.25},
        {"1.25 3.5", false, 1, 1.6, StepReply::Invalid, 0},  // two numbers
        {"", false, 1, 1.6, StepReply::Invalid, 0},
        {"0.5", false, 2, 1.487, StepReply::Sample, -0.5},  // the old firmware's sign
        {"0.5", false, 2, 1.488, StepReply::Sample, 0.5},
        {"0.5", false, 1, 1.487, StepReply::Sample, 0.5},
    };
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(ReadStepReply(c.reply, c.distance, c.function, c.firmware, &value), c.kind) << c.reply;
        if (c.kind == StepReply::Sample) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.reply;
        }
    }
}

TEST(StepSamplesStore, KeepsAtMost8191Samples) {
    auto store = std::make_unique<StepSamples>();
    store->Begin(1);
    for (int k = 0; k < kStepSamplesKept; ++k) ASSERT_TRUE(store->Add(1, k * 0.5));
    // A full store refuses the sample and keeps those it has, rather than overwriting the oldest.
    EXPECT_FALSE(store->Add(1, 1.0));
    EXPECT_EQ(store->SampleCount(), 8191);
    EXPECT_EQ(store->SampleTime(8190), 8190);
    store->Begin(2);
    EXPECT_EQ(store->SampleCount(), 0);
}

// A run ended, or followed by another, adds nothing; the ended run's samples stay.
TEST(StepSamplesStore, TakesSamplesOfTheCurrentRunOnly) {
    auto store = std::make_unique<StepSamples>();
    EXPECT_FALSE(store->Add(1, 1.0)) << "no run begun";
    store->Begin(1);
    EXPECT_TRUE(store->Add(1, 1.0));
    EXPECT_FALSE(store->Add(2, 2.0));
    store->End();
    EXPECT_FALSE(store->Current(1));
    EXPECT_FALSE(store->Add(1, 3.0));
    ASSERT_EQ(store->SampleCount(), 1);
    EXPECT_DOUBLE_EQ(store->Sample(0), 1.0);
    // A new run empties the store, so index 0 holds 5.0 afterwards and no longer the 1.0 of run 1.
    store->Begin(2);
    EXPECT_TRUE(store->Current(2));
    EXPECT_FALSE(store->Add(1, 4.0));
    EXPECT_TRUE(store->Add(2, 5.0));
    ASSERT_EQ(store->SampleCount(), 1);
    EXPECT_DOUBLE_EQ(store->Sample(0), 5.0);
}

// A reader that trusts SampleCount never sees a sample that is not written yet.
TEST(StepSamplesStore, ASampleIsPublishedAfterItIsWritten) {
    auto store = std::make_unique<StepSamples>();
    store->Begin(1);
    std::thread writer([&] {
        for (int k = 0; k < 2000; ++k) store->Add(1, k + 1.0);
    });
    int seen = 0;
    while (seen < 2000) {
        // The count is read once and only samples below it are checked. Were it raised before the
        // value was stored, a slot could be read without its k + 1.0; the values start at 1, so a
        // leftover 0 would show.
        const int count = store->SampleCount();
        for (int k = seen; k < count; ++k) ASSERT_DOUBLE_EQ(store->Sample(k), k + 1.0);
        seen = count;
    }
    writer.join();
}

}  // namespace
