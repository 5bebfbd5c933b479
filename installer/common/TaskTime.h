#pragma once
// The times of a task item text (TRIGGERSTARTTIME, TRIGGERSTOPTIME) in the scheduler's
// form, read on the machine's local clock.

#include <optional>
#include <string>

namespace installer {

// "date T time": a date part of "NOW", "NOW+n" (days) or a date (year first, or in the
// regional short-date order); a time part of "NOW", "NOW+n" (minutes) or hours and
// minutes (and seconds), optionally followed by a zone offset starting with "+" or "-".
// Without a date (or "NOW") the day is today when that time is still ahead, else
// tomorrow (always tomorrow with a zone offset); a text without "T" is a time today.
// Result "yyyy-mm-ddTHH:MM:SS" + the offset; nothing when the text reads as no date or
// a "NOW+" offset leads outside 1 January 100 to 31 December 9999.
std::optional<std::string> ParseTaskTime(const std::string& text);

}  // namespace installer
