/*
 * Holds the controller's parameters as text or numbers, checks new values against a table of
 * definitions and formats the answers. Row turns a keyword into an index shared by table_, values_
 * and saved_. Apply and SetNumber change values_, which Answer, Number and Text read, while saved_
 * is the copy that Save takes and Restore brings back. Text arguments pass from Apply to
 * ParseEntry, which returns 0 or an error code. The constructor fills both copies, so later calls
 * find entries for each row.
 */
#include "fenlo/ParameterStore.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace fenlo::sim {
namespace {

// An axis row keeps four entries whatever the number of axes in use; Apply is told that number
// separately.
int EntryCount(const ParameterDef& def) { return def.scope == Scope::Axis ? 4 : 1; }

// The whole text must be a number: "12mm" fails because end stops after the 2. "1e999" overflows
// to infinity and fails the isfinite test.
bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

// Negative decimals mean up to six places, with trailing zeros cut but one place kept: 0.25 gives
// 0.25 and 2 gives 2.0. Otherwise the places are exact, up to 20.
std::string FormatReal(double value, int decimals) {
    char buf[64];
    if (decimals >= 0) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals > 20 ? 20 : decimals, value);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.6f", value);
    std::string s = buf;
    while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    return s;
}

ParameterStore::ParameterStore(std::span<const ParameterDef> table) : table_(table) {
    for (std::size_t i = 0; i < table_.size(); ++i) {
        // In a build without asserts a repeated keyword keeps its first row, since emplace does
        // not overwrite.
        [[maybe_unused]] const bool fresh = rows_.emplace(table_[i].keyword, i).second;
        assert(fresh && "a keyword appears once in the table");
    }
    ResetToDefaults();
}

// For keywords that may be unknown: the result is then null, where Row throws.
const ParameterDef* ParameterStore::Find(std::string_view keyword) const {
    const auto it = rows_.find(keyword);
    return it == rows_.end() ? nullptr : &table_[it->second];
}

std::size_t ParameterStore::Row(std::string_view keyword) const {
    const auto it = rows_.find(keyword);
    if (it == rows_.end()) throw std::logic_error("no parameter " + std::string(keyword));
    return it->second;
}

// On an error out may already hold some of the new numbers, as with "5 abc" for calvel. Callers
// therefore pass a copy and keep it only after a 0.
int ParameterStore::ParseEntry(const ParameterDef& def, std::span<const std::string> values, Entry& out) {
    if (def.kind == ValueKind::Char && values.empty()) {  // a blank: "none"
        out.text.assign(1, ' ');
        return 0;
    }
    if (def.kind == ValueKind::Bits || def.kind == ValueKind::Char) {
        if (values.size() != 1) return error::kWrongArgumentCount;
        const std::string& v = values[0];
        if (def.kind == ValueKind::Char) {
            if (v.size() != 1) return error::kOutOfRange;
        } else {
            if (static_cast<int>(v.size()) != def.count) return error::kOutOfRange;
            for (char c : v)
                if (c != '0' && c != '1') return error::kOutOfRange;
        }
        out.text = v;
        return 0;
    }
    // Fewer values than the entry holds set the leading ones.
    if (values.empty() || static_cast<int>(values.size()) > def.count) return error::kWrongArgumentCount;
    for (std::size_t i = 0; i < values.size(); ++i) {
        double v = 0;
        if (!ParseNumber(values[i], v)) return error::kNotANumber;
        if (def.kind == ValueKind::Int && v != std::floor(v)) return error::kNotANumber;
        if (v < def.min || v > def.max) return error::kOutOfRange;
        // Numbers not given keep their old value: lim at -1000 1000, set with the single value
        // -50, becomes -50 1000.
        out.numbers[i] = v;
    }
    return 0;
}

int ParameterStore::Apply(const ParameterDef& def, int axis, std::span<const std::string> values, int axis_count) {
    if (def.access == Access::ReadOnly) return error::kWriteProtected;
    std::vector<Entry>& entries = values_[Row(def.keyword)];
    if (def.scope == Scope::Controller || axis >= 0) {
        // A controller row has one entry, so an axis passed along with it is ignored.
        const int index = def.scope == Scope::Controller ? 0 : axis;
        if (index >= axis_count && def.scope == Scope::Axis) return error::kNoValidAxis;
        Entry entry = entries[index];
        if (const int code = ParseEntry(def, values, entry)) return code;
        entries[index] = entry;
        return 0;
    }
    // No axis named: consecutive groups of values for X, Y, Z, A.
    const int per_entry = (def.kind == ValueKind::Int || def.kind == ValueKind::Real) ? def.count : 1;
    // Calvel has two numbers per axis: four values set X and Y and leave the rest, three fail the
    // remainder test.
    const int n = static_cast<int>(values.size());
    if (n == 0 || n % per_entry != 0 || n / per_entry > 4) return error::kWrongArgumentCount;
    // Working on a copy makes the command all or nothing: an error in the group for Y discards X
    // as well.
    std::vector<Entry> changed = entries;
    // Groups for axes beyond axis_count are dropped without being parsed.
    for (int a = 0; a < n / per_entry && a < axis_count; ++a)
        if (const int code = ParseEntry(def, values.subspan(a * per_entry, per_entry), changed[a])) return code;
    entries = std::move(changed);
    return 0;
}

// A negative axis joins the entries of an axis row, so lim answers eight numbers. Decimals affect
// real numbers alone.
std::string ParameterStore::Answer(const ParameterDef& def, int axis, int decimals) const {
    const std::vector<Entry>& entries = values_[Row(def.keyword)];
    auto format = [&](const Entry& e) {
        if (def.kind == ValueKind::Bits || def.kind == ValueKind::Char) return e.text;
        std::string s;
        for (double v : e.numbers) {
            if (!s.empty()) s += ' ';
            s += def.kind == ValueKind::Int ? std::to_string(static_cast<long long>(v)) : FormatReal(v, decimals);
        }
        return s;
    };
    if (def.scope == Scope::Controller) return format(entries[0]);
    if (axis >= 0) return format(entries[axis]);
    std::string all;
    for (const Entry& e : entries) {
        if (!all.empty()) all += ' ';
        all += format(e);
    }
    return all;
}

// An index past the entry's numbers gives 0.0, while an unknown keyword throws through Row.
double ParameterStore::Number(std::string_view keyword, int axis, int index) const {
    const ParameterDef& def = table_[Row(keyword)];
    const Entry& e = values_[Row(keyword)][def.scope == Scope::Axis ? axis : 0];
    return index < static_cast<int>(e.numbers.size()) ? e.numbers[index] : 0.0;
}

// Checks the range but not the access, so it can also change rows that Apply protects.
int ParameterStore::SetNumber(std::string_view keyword, int axis, double value, int index) {
    const ParameterDef& def = table_[Row(keyword)];
    if (!std::isfinite(value) || value < def.min || value > def.max) return error::kOutOfRange;
    Entry& e = values_[Row(keyword)][def.scope == Scope::Axis ? axis : 0];
    if (index >= static_cast<int>(e.numbers.size())) return error::kWrongArgumentCount;
    // Rounding follows the range test, so the limits of Int rows must be whole: 199.6 for
    // motorsteps is stored as 200.
    e.numbers[index] = def.kind == ValueKind::Int ? std::round(value) : value;
    return 0;
}

std::string ParameterStore::Text(std::string_view keyword, int axis) const {
    const ParameterDef& def = table_[Row(keyword)];
    return values_[Row(keyword)][def.scope == Scope::Axis ? axis : 0].text;
}

// Sets a value regardless of access and range, in every entry of the row. saved_ gets it too, so
// Restore does not undo it.
void ParameterStore::Force(std::string_view keyword, std::string_view value) {
    const ParameterDef& def = table_[Row(keyword)];
    Entry entry;
    entry.numbers.assign(def.count, 0.0);
    const std::vector<std::string> words = Words(value);
    if (def.kind == ValueKind::Bits || def.kind == ValueKind::Char)
        entry.text = std::string(value);
    else
        for (std::size_t i = 0; i < words.size() && i < entry.numbers.size(); ++i)
            entry.numbers[i] = std::strtod(words[i].c_str(), nullptr);
    values_[Row(keyword)].assign(EntryCount(def), entry);
    saved_[Row(keyword)].assign(EntryCount(def), entry);
}

// Builds the entries in table order, which Row's index depends on. Numbers missing from the first
// value stay 0, and surplus words are dropped.
ParameterStore::Values ParameterStore::Defaults() const {
    Values values;
    for (const ParameterDef& def : table_) {
        Entry entry;
        entry.numbers.assign(def.kind == ValueKind::Int || def.kind == ValueKind::Real ? def.count : 0, 0.0);
        if (def.kind == ValueKind::Bits || def.kind == ValueKind::Char) {
            entry.text = std::string(def.initial);
        } else {
            const std::vector<std::string> words = Words(def.initial);
            for (std::size_t i = 0; i < words.size() && i < entry.numbers.size(); ++i)
                entry.numbers[i] = std::strtod(words[i].c_str(), nullptr);
        }
        values.emplace_back(EntryCount(def), entry);
    }
    return values;
}

void ParameterStore::Save() { saved_ = values_; }

void ParameterStore::Restore() { values_ = saved_; }

// Overwrites the saved copy as well, so a Restore afterwards gives the defaults and not the values
// saved before.
void ParameterStore::ResetToDefaults() {
    values_ = Defaults();
    saved_ = values_;
}

}  // namespace fenlo::sim
