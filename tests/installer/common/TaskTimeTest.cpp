// Task times on a fixed clock: today or tomorrow, days and minutes from now, zones.
#include "installer/common/TaskTime.h"

#include <gtest/gtest.h>

#include <chrono>

#include "RunFixture.h"
#include "win32/Clock.h"

namespace {

// The virtual clock is not set to advance by itself, so the time given to SetNow holds for the
// whole test and the results do not depend on when it runs.
class TaskTimeTest : public runtest::RunFixture {
protected:
    // The machine's local time reads this now and stays there.
    static void SetNow(int y, unsigned m, unsigned d, int hour, int minute) {
        using namespace std::chrono;
        // The variable being declared is already in scope in its own initializer and hides the
        // chrono type of the same name, so the type needs its full qualification.
        const auto day = sys_days(year_month_day{year(y), month(m), std::chrono::day(d)});
        const long long seconds =
            duration_cast<std::chrono::seconds>(day.time_since_epoch()).count() + hour * 3600 + minute * 60;
        // The profile holds the local time at the clock's start, so the seconds the clock has
        // already run are taken off; adding them back gives the wanted time.
        win32::EditSystemProfile(
            [&](win32::SystemProfile& p) { p.localTimeAtClockStart = seconds - win32::NowMicros() / 1000000; });
    }

    win32::VirtualClock clock_;
};

struct TimeCase {
    const char* name;
    const char* text;
    const char* result;  // "" for none
};

class ParseTaskTimeTest : public TaskTimeTest, public ::testing::WithParamInterface<TimeCase> {};

// An absent result is turned into an empty string, which is how the table writes a text that must
// be refused.
TEST_P(ParseTaskTimeTest, OnTheFifteenthOfDecemberAtHalfPastTen) {
    SetNow(2026, 12, 15, 10, 30);
    const auto result = installer::ParseTaskTime(GetParam().text);
    EXPECT_EQ(result.value_or(""), GetParam().result);
}

// Without a date, a time still ahead means today and any other, even the present minute, means
// tomorrow. TNOW+n keeps just the time of day: 2880 minutes are two days, which lands on 10:30
// again and gives the 16th, not the 17th. The sum must still fit the calendar: 2912094 days reach
// 9999-12-31, and with the 809 minutes from 10:30 to 23:59 that makes 4193416169, so one minute
// more is refused. A time with a zone goes to tomorrow even when it lies ahead, and fractions of a
// day are dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseTaskTimeTest,
    ::testing::Values(TimeCase{"PastTimeIsTomorrow", "T03:00", "2026-12-16T03:00:00"},
                      TimeCase{"TimeAheadIsToday", "T11:00", "2026-12-15T11:00:00"},
                      TimeCase{"NowIsNotAhead", "T", "2026-12-16T10:30:00"},
                      TimeCase{"NowBothParts", "nowTNOW", "2026-12-16T10:30:00"},
                      TimeCase{"DaysFromNow", "NOW+2T08:00", "2026-12-17T08:00:00"},
                      TimeCase{"DaysAcrossTheYear", "now+20T08:00:15", "2027-01-04T08:00:15"},
                      TimeCase{"MinutesFromNow", "TNOW+90", "2026-12-15T12:00:00"},
                      TimeCase{"ZoneIsAlwaysTomorrow", "T10:00+01:00", "2026-12-16T10:00:00+01:00"},
                      TimeCase{"NegativeZone", "T23:00-05:00", "2026-12-16T23:00:00-05:00"},
                      TimeCase{"YearFirstDate", "2027-01-05T07:30", "2027-01-05T07:30:00"},
                      TimeCase{"RegionalDate", "1/5/2027T07:30", "2027-01-05T07:30:00"},
                      TimeCase{"NoTIsToday", "08:15", "2026-12-15T08:15:00"},
                      TimeCase{"LowerCaseTIsNoSeparator", "2027-01-05t07:30", ""}, TimeCase{"NoSuchHour", "T25:00", ""},
                      TimeCase{"NoSuchDay", "2027-02-30T07:30", ""}, TimeCase{"NoDate", "tomorrowT07:30", ""},
                      TimeCase{"DaysBack", "NOW+-5T08:00", "2026-12-10T08:00:00"},
                      TimeCase{"FractionOfADayDropped", "NOW+2.9T08:00", "2026-12-17T08:00:00"},
                      TimeCase{"DaysToTheLastDate", "NOW+2912094T08:00", "9999-12-31T08:00:00"},
                      TimeCase{"DaysBeyondTheLastDate", "NOW+2912095T08:00", ""},
                      TimeCase{"DaysToTheFirstDate", "NOW+-703805T08:00", "0100-01-01T08:00:00"},
                      TimeCase{"DaysBeforeTheFirstDate", "NOW+-703806T08:00", ""},
                      TimeCase{"DaysBeyondAnyNumber", "NOW+1e300T08:00", ""},
                      TimeCase{"DaysOfAHugeWholeNumber", "NOW+99999999999999999999T08:00", ""},
                      TimeCase{"MinutesOfWholeDays", "TNOW+2880", "2026-12-16T10:30:00"},
                      TimeCase{"MinutesBack", "TNOW+-31", "2026-12-16T09:59:00"},
                      TimeCase{"MinutesToTheLastDate", "TNOW+4193416169", "2026-12-15T23:59:00"},
                      TimeCase{"MinutesBeyondTheLastDate", "TNOW+4193416170", ""},
                      TimeCase{"MinutesBeyondAnyNumber", "TNOW+9e307", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Adding 20 minutes to 23:50 gives 00:10, which is earlier in the day than now and so falls on the
// next date, here also in the next month and year.
TEST_F(TaskTimeTest, MinutesFromNowAcrossMidnightGiveTomorrow) {
    SetNow(2026, 12, 31, 23, 50);
    EXPECT_EQ(installer::ParseTaskTime("TNOW+20").value_or(""), "2027-01-01T00:10:00");
}

TEST_F(TaskTimeTest, ADayFirstRegionReadsItsDatesSo) {
    SetNow(2026, 12, 15, 10, 30);
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.shortDateFormat = "dd.MM.yyyy"; });
    EXPECT_EQ(installer::ParseTaskTime("05.01.2027T07:30").value_or(""), "2027-01-05T07:30:00");
}

}  // namespace
