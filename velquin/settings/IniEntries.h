#pragma once
// Building blocks of the settings file layouts: entries bound to one field each.
// Integers are read rounded to the nearest whole number and clamped to the field's
// range; reals accept a decimal comma; an empty value reads as 0.

#include "velquin/settings/FixedText.h"
#include "velquin/settings/IniLayout.h"
#include "velquin/settings/SharedValue.h"

#include <atomic>
#include <string>

// Keys with an axis letter ("VelX") or a number ("In0").
std::string AxisKey(const char* prefix, int axis);
std::string NumberedKey(const char* prefix, int number);

IniEntry IntegerEntry(std::string key, int& field);  // "%.0lf"
IniEntry IntegerEntry(std::string key, std::atomic<int>& field);
IniEntry IntegerEntry(std::string key, SharedValue<int>& field);
IniEntry UnsignedEntry(std::string key, unsigned& field);  // "%.0lf", read 0..4294967295
IniEntry RealEntry(std::string key, double& field);        // "%.12lf" trimmed
IniEntry IntegerAsRealEntry(std::string key, int& field);  // written as a real, read as an integer

// Values outside min..max are ignored (the field keeps its value): the field
// indexes a table.
IniEntry RangedIntegerEntry(std::string key, int& field, int min, int max);
IniEntry RangedIntegerEntry(std::string key, SharedValue<int>& field, int min, int max);

// Written as it is; a value read is cut to the field's capacity.
template <std::size_t N>
IniEntry TextEntry(std::string key, char (&field)[N]) {
    return {std::move(key), [&field] { return std::string(field); },
            [&field](std::string_view value) { SetText(field, value); }};
}

// As TextEntry, but an empty value read keeps the field's text.
template <std::size_t N>
IniEntry NonEmptyTextEntry(std::string key, char (&field)[N]) {
    return {std::move(key), [&field] { return std::string(field); },
            [&field](std::string_view value) {
                if (!value.empty()) SetText(field, value);
            }};
}

// A line with a fixed value that is never read ("InterfaceType=1").
IniEntry ConstantEntry(std::string key, std::string text);

// A key that is read but never written.
IniEntry ReadOnlyEntry(IniEntry entry);

// A key that is written but never read.
IniEntry WriteOnlyEntry(IniEntry entry);

// The nearest unsigned number to the value's text, clamped to 0..4294967295.
unsigned ParseRoundedUnsigned(std::string_view text);
