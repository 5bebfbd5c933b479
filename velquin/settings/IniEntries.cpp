/*
 * Builds the entries that tie an INI key to a setting, most with one function that formats the
 * field and one that parses text into it. These functions hold a reference to the field, so the
 * field must outlive the entry. ReadOnlyEntry and WriteOnlyEntry drop one of the two directions
 * from a finished entry.
 */
#include "velquin/settings/IniEntries.h"

#include "velquin/texts/NumberHelpers.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/IniValueWriter.h"

#include <limits>

namespace {

std::string IntegerText(double value) { return FormatIniNumber(value, IniNumberFormat::Integer); }

// Int is int or a type that reads and writes as one (std::atomic<int>, SharedValue<int>).
template <class Int>
IniEntry IntegerEntryOf(std::string key, Int& field) {
    return {std::move(key), [&field] { return IntegerText(static_cast<int>(field)); },
            [&field](std::string_view value) { field = ParseInteger(value); }};
}

template <class Int>
IniEntry RangedIntegerEntryOf(std::string key, Int& field, int min, int max) {
    return {std::move(key), [&field] { return IntegerText(static_cast<int>(field)); },
            [&field, min, max](std::string_view value) {
                // A value outside min..max is dropped, not clamped: with 0..2, a 5 leaves the
                // field as it was.
                const int number = ParseInteger(value);
                if (number >= min && number <= max) field = number;
            }};
}

}  // namespace

// The letter is made a string first, because adding a char to the prefix pointer would only move
// the pointer.
std::string AxisKey(const char* prefix, int axis) { return prefix + std::string(1, kAxisLetters[axis]); }

std::string NumberedKey(const char* prefix, int number) { return prefix + std::to_string(number); }

IniEntry IntegerEntry(std::string key, int& field) { return IntegerEntryOf(std::move(key), field); }
IniEntry IntegerEntry(std::string key, std::atomic<int>& field) { return IntegerEntryOf(std::move(key), field); }
IniEntry IntegerEntry(std::string key, SharedValue<int>& field) { return IntegerEntryOf(std::move(key), field); }

IniEntry UnsignedEntry(std::string key, unsigned& field) {
    return {std::move(key), [&field] { return IntegerText(field); },
            [&field](std::string_view value) { field = ParseRoundedUnsigned(value); }};
}

IniEntry RealEntry(std::string key, double& field) {
    return {std::move(key), [&field] { return FormatIniNumber(field, IniNumberFormat::Real); },
            [&field](std::string_view value) { field = ParseNumber(value); }};
}

// The field is written in the real format but read back as an integer.
IniEntry IntegerAsRealEntry(std::string key, int& field) {
    return {std::move(key), [&field] { return FormatIniNumber(field, IniNumberFormat::Real); },
            [&field](std::string_view value) { field = ParseInteger(value); }};
}

IniEntry RangedIntegerEntry(std::string key, int& field, int min, int max) {
    return RangedIntegerEntryOf(std::move(key), field, min, max);
}
IniEntry RangedIntegerEntry(std::string key, SharedValue<int>& field, int min, int max) {
    return RangedIntegerEntryOf(std::move(key), field, min, max);
}

// The entry has no apply function, so it cannot change a setting.
IniEntry ConstantEntry(std::string key, std::string text) {
    return {std::move(key), [text = std::move(text)] { return text; }, {}};
}

IniEntry ReadOnlyEntry(IniEntry entry) {
    entry.text = nullptr;
    return entry;
}

IniEntry WriteOnlyEntry(IniEntry entry) {
    entry.apply = nullptr;
    return entry;
}

// The clamping comes before the cast, because converting a double outside the range of unsigned is
// undefined. So -3 gives 0, and a number above the largest unsigned gives that largest value.
unsigned ParseRoundedUnsigned(std::string_view text) {
    const double rounded = RoundDigits(ParseNumber(text), 0);
    if (rounded <= 0.0) return 0;
    if (rounded >= static_cast<double>(std::numeric_limits<unsigned>::max()))
        return std::numeric_limits<unsigned>::max();
    return static_cast<unsigned>(rounded);
}
