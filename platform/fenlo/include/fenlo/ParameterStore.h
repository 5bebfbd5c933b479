#pragma once
// The controller's parameters: every "?keyword"/"!keyword" pair that is a plain
// value (or pair, triple, bit string) per controller or per axis, described by
// one row of a table, and shared with the library's Get/Set functions.
//
// Adding a parameter is a row in ParameterTable.cpp; commands with behaviour
// live in the controller's command table instead.

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fenlo::sim {

enum class Scope { Controller, Axis };
enum class ValueKind { Int, Real, Bits, Char };
enum class Access { ReadWrite, ReadOnly };

struct ParameterDef {
    std::string_view keyword;  // lower case, without '?'/'!'
    Scope scope;
    ValueKind kind;
    int count;   // values per entry; for Bits the number of characters
    double min;  // accepted range of every value (Int, Real)
    double max;
    std::string_view initial;  // every entry's first value, as the controller answers it
    Access access = Access::ReadWrite;
};

// The built-in table.
std::span<const ParameterDef> ParameterTable();

// Controller error codes used for rejected settings.
namespace error {
constexpr int kNoValidAxis = 1;
constexpr int kUnknownKeyword = 4;
constexpr int kOutOfRange = 5;
constexpr int kWrongArgumentCount = 6;
constexpr int kNoPrefix = 7;
constexpr int kLimitSwitch = 12;
constexpr int kStopInput = 27;
constexpr int kAmplifiersOff = 29;
constexpr int kNotANumber = 51;
constexpr int kWriteProtected = 72;
// How the controller reports a code on the line ("?err", a run's answer).
inline std::string ReplyOf(int code) { return "ERR " + std::to_string(code); }
}  // namespace error

class ParameterStore {
public:
    explicit ParameterStore(std::span<const ParameterDef> table = ParameterTable());

    const ParameterDef* Find(std::string_view keyword) const;

    // The reply to a query: one entry (axis 0-3) or all four joined (axis -1);
    // reals with decimals places, or as stored when decimals is negative.
    std::string Answer(const ParameterDef& def, int axis, int decimals) const;

    // A setting from a command's values; axis -1 when the command named none
    // (the values then fill the axes in order). Returns 0 or the error code.
    int Apply(const ParameterDef& def, int axis, std::span<const std::string> values, int axis_count);

    // Library access to number values; SetNumber checks the range (0 or code).
    double Number(std::string_view keyword, int axis = 0, int index = 0) const;
    int SetNumber(std::string_view keyword, int axis, double value, int index = 0);
    std::string Text(std::string_view keyword, int axis = 0) const;

    // Sets every entry without checks (read-only values the controller owns).
    void Force(std::string_view keyword, std::string_view value);

    void Save();             // into the non-volatile copy
    void Restore();          // from it, as at a restart
    void ResetToDefaults();  // both copies back to the table's values

private:
    struct Entry {
        std::vector<double> numbers;
        std::string text;  // Bits and Char
    };
    using Values = std::vector<std::vector<Entry>>;  // [row][entry]

    static int ParseEntry(const ParameterDef& def, std::span<const std::string> values, Entry& out);
    std::size_t Row(std::string_view keyword) const;
    Values Defaults() const;

    std::span<const ParameterDef> table_;
    std::unordered_map<std::string_view, std::size_t> rows_;
    Values values_;
    Values saved_;
};

// "%.*f", or as short as exact (at least one decimal) when decimals is negative.
std::string FormatReal(double value, int decimals = -1);

}  // namespace fenlo::sim
