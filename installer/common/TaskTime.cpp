/*
 * Turns a task time such as "NOW+1T08:00" into "YYYY-MM-DDTHH:MM:SS" plus any offset text.
 * ParseTaskTime reads the local clock once, so date and time refer to the same moment, and splits
 * the text at the first upper-case T. The time is settled before the date, because an empty or NOW
 * date depends on whether that time is still ahead today. Fields does the strict number reading
 * for clocks and dates alike.
 */
#include "installer/common/TaskTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "installer/common/VbText.h"
#include "win32/DateTime.h"

namespace installer {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

struct ClockTime {
    int Hour = 0, Minute = 0, Second = 0;
    [[nodiscard]] int Seconds() const { return (Hour * 60 + Minute) * 60 + Second; }
};

struct LocalNow {
    sys_days Day;
    ClockTime Time;
};

LocalNow Now() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const year_month_day day{std::chrono::year(now.wYear), std::chrono::month(now.wMonth), std::chrono::day(now.wDay)};
    return {sys_days(day), {now.wHour, now.wMinute, now.wSecond}};
}

std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string FormatClock(const ClockTime& t) {
    return TwoDigits(t.Hour) + ":" + TwoDigits(t.Minute) + ":" + TwoDigits(t.Second);
}

// The whole-number fields of a text split at any of separators; nothing when a field
// is not a plain number.
std::optional<std::vector<int>> Fields(const std::string& text, const char* separators) {
    std::vector<int> fields;
    std::string field;
    const auto flush = [&]() -> bool {
        const std::string trimmed = Trim(field);
        // The four-digit limit keeps stoi from overflowing, and signs or letters fail the digit
        // test. An empty field fails too, so "10::30" is refused.
        if (trimmed.empty() || trimmed.size() > 4 || trimmed.find_first_not_of("0123456789") != std::string::npos)
            return false;
        fields.push_back(std::stoi(trimmed));
        field.clear();
        return true;
    };
    for (const char c : text) {
        if (std::string_view(separators).find(c) == std::string_view::npos) {
            field += c;
        } else if (!flush()) {
            return std::nullopt;
        }
    }
    // The last field has no separator after it and needs its own flush; a trailing separator
    // leaves it empty and fails the text.
    if (!flush()) return std::nullopt;
    return fields;
}

std::optional<ClockTime> ReadClock(const std::string& text) {
    const auto f = Fields(text, ":");
    // Seconds may be missing: "9:30" reads as 09:30:00. Only upper limits are checked below, since
    // Fields cannot return a negative number.
    if (!f || f->size() < 2 || f->size() > 3) return std::nullopt;
    const ClockTime t{(*f)[0], (*f)[1], f->size() == 3 ? (*f)[2] : 0};
    if (t.Hour > 23 || t.Minute > 59 || t.Second > 59) return std::nullopt;
    return t;
}

// Whether the regional short date writes the day before the month (3 February 2001
// shows its 3 first).
bool DayFirst() {
    const SYSTEMTIME sample{2001, 2, 6, 3, 0, 0, 0, 0};
    char text[64] = {};
    if (GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &sample, nullptr, text, sizeof text) <= 0) return false;
    const auto f = Fields(text, "-/. ");
    // Day 3, month 2 and year 2001 differ, so the first field tells the order. A short date with a
    // month name fails in Fields and counts as month first.
    return f && f->size() == 3 && (*f)[0] == 3;
}

// Year first, else in the order of the regional short date.
std::optional<sys_days> ReadDate(const std::string& text) {
    const auto f = Fields(text, "-/.");
    if (!f || f->size() != 3) return std::nullopt;
    int y = (*f)[0], m = (*f)[1], d = (*f)[2];
    // A first separator at index 4 means a four-digit year leads, as in "2024-03-05"; "05.03.2024"
    // has it at 2 and falls to the regional order.
    if (Trim(text).find_first_of("-/.") != 4) {
        y = (*f)[2];
        m = DayFirst() ? (*f)[1] : (*f)[0];
        d = DayFirst() ? (*f)[0] : (*f)[1];
    }
    const year_month_day day{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                             std::chrono::day(static_cast<unsigned>(d))};
    // The calendar check refuses days such as 30 February.
    if (!day.ok()) return std::nullopt;
    return sys_days(day);
}

std::string FormatDay(sys_days day) {
    const year_month_day ymd(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

// The number after "NOW+" (any case) in text, its fraction dropped; nothing when it
// holds none.
std::optional<double> NowPlus(const std::string& text) {
    const std::size_t at = UCase(text).find("NOW+");
    if (at == std::string::npos) return std::nullopt;
    return std::trunc(Val(text.substr(at + 4)));
}

// The dates a task time can name: those of a Date value, 1 January 100 to 31
// December 9999.
const sys_days kFirstDay{year_month_day{std::chrono::year(100), std::chrono::January, std::chrono::day(1)}};
const sys_days kLastDay{year_month_day{std::chrono::year(9999), std::chrono::December, std::chrono::day(31)}};

// now moved by amount seconds lands on a date a task time can name. Reckoned in
// doubles, so no offset (however large, infinite or not a number) overflows.
bool Representable(const LocalNow& now, double seconds) {
    const double dayStart = 86400.0 * static_cast<double>(now.Day.time_since_epoch().count());
    // With NaN both comparisons below are false, so it is refused. The + 1 with < lets the whole
    // of the last day count.
    const double moment = dayStart + now.Time.Seconds() + seconds;
    return moment >= 86400.0 * static_cast<double>(kFirstDay.time_since_epoch().count()) &&
           moment < 86400.0 * (static_cast<double>(kLastDay.time_since_epoch().count()) + 1);
}

bool IsNow(const std::string& part) { return UCase(part) == "NOW"; }

}  // namespace

std::optional<std::string> ParseTaskTime(const std::string& text) {
    const LocalNow now = Now();
    std::string datePart, timePart;
    const std::size_t t = text.find('T');
    if (t != std::string::npos) {
        datePart = Trim(text.substr(0, t));
        // A second T ends the time part, and what follows it is ignored.
        const std::size_t next = text.find('T', t + 1);
        timePart = Trim(text.substr(t + 1, next == std::string::npos ? std::string::npos : next - t - 1));
    } else {
        // Written year first so that ReadDate takes it back in any regional order. A text without
        // T therefore stays on today even when its time has passed.
        datePart = FormatDay(now.Day);
        timePart = text;
    }
    if (const auto minutes = NowPlus(timePart)) {
        if (!Representable(now, *minutes * 60)) return std::nullopt;
        // Only the time of day counts: whole days of minutes drop out first.
        const auto rest = static_cast<long long>(std::fmod(*minutes, 1440.0));
        // At 23:30:00, NOW+90 gives 84600 + 5400 = 90000, which wraps to 3600, or 01:00:00. Adding
        // 86400 before the second remainder keeps a negative amount within the day.
        const long long seconds = ((now.Time.Seconds() + rest * 60) % 86400 + 86400) % 86400;
        timePart = FormatClock(
            {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)});
    }
    if (Trim(timePart).empty() || IsNow(Trim(timePart))) timePart = FormatClock(now.Time);
    std::string offset;
    // This must follow the NOW+ step, whose plus sign would otherwise be taken for an offset.
    // "10:00+02:00" splits into the clock "10:00" and "+02:00", which is appended to the result
    // unchanged.
    std::size_t sign = timePart.find('+');
    if (sign == std::string::npos) sign = timePart.find('-');
    if (sign != std::string::npos) {
        offset = timePart.substr(sign);
        timePart = timePart.substr(0, sign);
    }
    const auto clock = ReadClock(timePart);
    if (!clock) return std::nullopt;
    std::optional<sys_days> day;
    if (datePart.empty() || IsNow(datePart)) {
        // At 14:00:00 a time of 15:00 means today, while 13:00 or 14:00 itself means tomorrow. A
        // time with an offset is not compared with the local clock and goes to tomorrow.
        const bool ahead = offset.empty() && clock->Seconds() > now.Time.Seconds();
        day = ahead ? now.Day : now.Day + days(1);
    } else if (const auto plus = NowPlus(datePart)) {
        // The range check must come before the cast and the addition below, since it bounds the
        // number of days and so rules out overflow.
        if (!Representable(now, *plus * 86400)) return std::nullopt;
        day = now.Day + days(static_cast<long long>(*plus));
    } else {
        day = ReadDate(datePart);
    }
    if (!day) return std::nullopt;
    return FormatDay(*day) + "T" + FormatClock(*clock) + offset;
}

}  // namespace installer
