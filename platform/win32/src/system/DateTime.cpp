// Local time on the process clock and the two regional format pictures.
#include "win32/DateTime.h"

#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "SystemInternal.h"
#include "win32/Clock.h"
#include "win32/Errors.h"

namespace {

// Seconds since 1970 of the local time now.
long long LocalSecondsNow() {
    const auto profile = win32::system::CurrentProfile();
    if (profile->localTimeAtClockStart) return *profile->localTimeAtClockStart + win32::NowMicros() / 1000000;
    const std::time_t now = std::time(nullptr);
    // The zone's offset is read once a second: a log tells many lines a second, and
    // localtime_r reads the zone's rules only once per process.
    thread_local std::time_t t_second = -1;
    thread_local long t_offset = 0;
    if (now != t_second) {
        std::tm local{};
        localtime_r(&now, &local);
        t_offset = local.tm_gmtoff;
        t_second = now;
    }
    return static_cast<long long>(now) + t_offset;
}

std::string Padded(int value, std::size_t width) {
    std::string text = std::to_string(value);
    return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

// One picture run (the same letter repeated) as text.
std::string Field(char letter, std::size_t count, const SYSTEMTIME& t) {
    const int hour12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    switch (letter) {
        case 'd': return Padded(t.wDay, count >= 2 ? 2 : 1);
        case 'M': return Padded(t.wMonth, count >= 2 ? 2 : 1);
        case 'y': return count >= 3 ? Padded(t.wYear, 4) : Padded(t.wYear % 100, 2);
        case 'h': return Padded(hour12, count >= 2 ? 2 : 1);
        case 'H': return Padded(t.wHour, count >= 2 ? 2 : 1);
        case 'm': return Padded(t.wMinute, count >= 2 ? 2 : 1);
        case 's': return Padded(t.wSecond, count >= 2 ? 2 : 1);
        case 't': return count >= 2 ? (t.wHour < 12 ? "AM" : "PM") : (t.wHour < 12 ? "A" : "P");
        default: return std::string(count, letter);
    }
}

std::string Format(const std::string& picture, const SYSTEMTIME& t) {
    std::string out;
    for (std::size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        if (c == '\'') {
            const std::size_t end = picture.find('\'', i + 1);
            out += picture.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? picture.size() : end + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) ++run;
        out += std::strchr("dMyhHmst", c) ? Field(c, run, t) : std::string(run, c);
        i += run;
    }
    return out;
}

int Hand(const std::string& text, LPSTR buffer, int size) {
    const int needed = static_cast<int>(text.size()) + 1;
    if (size == 0) return needed;
    if (!buffer || size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, text.c_str(), static_cast<std::size_t>(needed));
    return needed;
}

SYSTEMTIME Now() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return t;
}

}  // namespace

void GetLocalTime(LPSYSTEMTIME time) {
    if (!time) return;
    // Split once per second: a log tells many lines a second. Kept by the local seconds
    // it stands for, which a virtual clock or a change of zone changes too.
    thread_local long long t_seconds = 0;
    thread_local std::optional<SYSTEMTIME> t_split;
    const long long seconds = LocalSecondsNow();
    if (!t_split || seconds != t_seconds) {
        const std::time_t asUtc = static_cast<std::time_t>(seconds);
        std::tm tm{};
        gmtime_r(&asUtc, &tm);
        SYSTEMTIME split{};
        split.wYear = static_cast<WORD>(tm.tm_year + 1900);
        split.wMonth = static_cast<WORD>(tm.tm_mon + 1);
        split.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
        split.wDay = static_cast<WORD>(tm.tm_mday);
        split.wHour = static_cast<WORD>(tm.tm_hour);
        split.wMinute = static_cast<WORD>(tm.tm_min);
        split.wSecond = static_cast<WORD>(tm.tm_sec);
        t_split = split;
        t_seconds = seconds;
    }
    *time = *t_split;
}

int GetDateFormat(LCID, DWORD, const SYSTEMTIME* date, LPCSTR format, LPSTR buffer, int size) {
    const std::string picture = format ? format : win32::system::CurrentProfile()->shortDateFormat;
    return Hand(Format(picture, date ? *date : Now()), buffer, size);
}

int GetTimeFormat(LCID, DWORD, const SYSTEMTIME* time, LPCSTR format, LPSTR buffer, int size) {
    const std::string picture = format ? format : win32::system::CurrentProfile()->timeFormat;
    return Hand(Format(picture, time ? *time : Now()), buffer, size);
}

namespace {

// Primary languages whose numbers take a decimal comma: Czech, Danish, German,
// Greek, Spanish, Finnish, French, Hungarian, Italian, Dutch, Norwegian, Polish,
// Portuguese, Russian, Swedish, Turkish.
bool DecimalComma(WORD language) {
    const WORD primary = language & 0x3FF;
    const WORD sub = language >> 10;
    // Switzerland writes 0.5 in German, French and Italian.
    if ((primary == 0x07 && sub == 2) || (primary == 0x0C && sub == 4) || (primary == 0x10 && sub == 2)) return false;
    for (WORD comma : {0x05, 0x06, 0x07, 0x08, 0x0A, 0x0B, 0x0C, 0x0E, 0x10, 0x13, 0x14, 0x15, 0x16, 0x19, 0x1D, 0x1F})
        if (primary == comma) return true;
    return false;
}

}  // namespace

int GetLocaleInfo(LCID, DWORD type, LPSTR buffer, int size) {
    const bool comma = DecimalComma(win32::system::CurrentProfile()->userLanguage);
    std::string text;
    if (type == LOCALE_SDECIMAL)
        text = comma ? "," : ".";
    else if (type == LOCALE_STHOUSAND)
        text = comma ? "." : ",";
    else {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const int needed = static_cast<int>(text.size()) + 1;
    if (size == 0) return needed;
    if (!buffer || size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, text.c_str(), needed);
    return needed;
}
