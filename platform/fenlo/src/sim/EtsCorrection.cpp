// The ETS bus' correction tables: the controller's copy and its commands.

#include <cmath>
#include <cstdlib>

#include "fenlo/EtsBus.h"
#include "fenlo/ParameterStore.h"

namespace fenlo::sim {
namespace {

// Indices run from 0 to 9999, so a table holds at most 10000 values.
constexpr int kMaxLastIndex = 9999;
constexpr int kMaxValue = 999999;     // six digits with the sign
// Must match the place of "etscorr" in kFlagNames in EtsBus.cpp, since both files write the same
// flags array.
constexpr std::size_t kCorrFlag = 2;  // "?etscorr"

// The limit applies to the magnitude, so negative numbers pass; callers that need an index test
// for index < 0 themselves.
bool ToIndexOrValue(const std::string& text, int limit, int& out) {
    double value = 0;
    if (!ToNumber(text, value) || value != std::floor(value) || std::fabs(value) > limit) return false;
    out = static_cast<int>(value);
    return true;
}

// The arguments from first on, joined by single blanks (a text value).
std::string TextFrom(const CommandLine& cmd, std::size_t first) {
    // With no arguments left the result is empty, which is how a name, date or serial number is
    // blanked.
    std::string text;
    for (std::size_t i = first; i < cmd.args.size(); ++i) text += (text.empty() ? "" : " ") + cmd.args[i];
    return text;
}

}  // namespace

// Reads and changes corrections_, the controller's copy, never a memory. "!etssave" with the
// correction bit carries it to a slot, and "!etsread" replaces it from one.
int EtsBus::Correction(const CommandLine& cmd, std::string& reply) {
    const std::string& k = cmd.keyword;
    // The serial number covers the four tables together, so this command takes no axis and must
    // come before the axis is parsed.
    if (k == "corrsn") {
        if (cmd.prefix == '?') {
            if (!cmd.args.empty()) return error::kWrongArgumentCount;
            reply = corrections_.serial;
        } else {
            corrections_.serial = TextFrom(cmd, 0);
        }
        return 0;
    }
    if (cmd.args.empty()) return error::kWrongArgumentCount;
    const int axis = AxisFromLetter(cmd.args[0]);
    if (axis < 0) return error::kNoValidAxis;
    CorrectionTable& table = corrections_.axes[static_cast<std::size_t>(axis)];
    if (cmd.prefix == '?') {
        if (k == "corrdata") {
            int index = 0;
            if (cmd.args.size() != 2) return error::kWrongArgumentCount;
            if (!ToIndexOrValue(cmd.args[1], kMaxLastIndex, index) || index < 0 ||
                index >= static_cast<int>(table.values.size()))
                return error::kOutOfRange;
            reply = std::to_string(table.values[static_cast<std::size_t>(index)]);
            return 0;
        }
        if (cmd.args.size() != 1) return error::kWrongArgumentCount;
        // Index 0 is not counted: five values, at 0 to 4, answer 4. The test for empty keeps 0 - 1
        // from wrapping around in the unsigned size.
        if (k == "corrcount") reply = std::to_string(table.values.empty() ? 0 : table.values.size() - 1);
        if (k == "corrname") reply = table.name;
        if (k == "corrdate") reply = table.date;
        if (k == "corrscal") reply = Shortest(table.scale);
        if (k == "corrdist") reply = Shortest(table.distance);
        return 0;
    }
    if (k == "corrname" || k == "corrdate") {
        (k == "corrname" ? table.name : table.date) = TextFrom(cmd, 1);
        return 0;
    }
    if (k == "corrscal" || k == "corrdist") {
        double value = 0;
        if (cmd.args.size() != 2) return error::kWrongArgumentCount;
        if (!ToNumber(cmd.args[1], value)) return error::kNotANumber;
        (k == "corrscal" ? table.scale : table.distance) = value;
        return 0;
    }
    if (k == "corrdata") {
        int index = 0;
        int value = 0;
        if (cmd.args.size() != 3) return error::kWrongArgumentCount;
        if (!ToIndexOrValue(cmd.args[1], kMaxLastIndex, index) || index < 0 ||
            !ToIndexOrValue(cmd.args[2], kMaxValue, value))
            return error::kOutOfRange;
        // Index 0 starts a new table.
        if (index == 0) table.values.clear();
        // Skipped positions are filled with 0: index 0 followed by index 3 gives four values, with
        // zeros at 1 and 2. Index 0 has to be sent first, because it wipes what came before.
        if (index >= static_cast<int>(table.values.size())) table.values.resize(static_cast<std::size_t>(index) + 1);
        table.values[static_cast<std::size_t>(index)] = value;
        return 0;
    }
    // A set of corrcount ends up here too, as the count follows from the data.
    return error::kUnknownKeyword;
}

// Called at the end of Save. It writes work and stored together, so queries and a later restart
// see the same tables.
void EtsBus::SaveCorrections(Slot& slot, int mask) {
    if (!(mask & ets_mask::kCorrection)) return;
    // Bits 8 to 11 of the mask choose the axes, bit 8 being X; with none of them set the four axes
    // are saved.
    const int axes = (mask >> 8) & 0xF ? (mask >> 8) & 0xF : 0xF;
    for (int axis = 0; axis < 4; ++axis) {
        if (!(axes & (1 << axis))) continue;
        const auto a = static_cast<std::size_t>(axis);
        for (Content* content : {&slot.work, &slot.stored}) {
            // The serial number goes along even when a single axis is saved.
            content->corrections.serial = corrections_.serial;
            content->corrections.axes[a] = corrections_.axes[a];
            // A table with index 0 alone does not count as a correction; the flag needs at least
            // two values.
            content->flags[kCorrFlag][a] = corrections_.axes[a].values.size() > 1;
        }
    }
}

// Fills a memory directly, on the four axes and in both contents, without touching the
// controller's copy. The slot need not be marked present.
void EtsBus::StoreCorrections(int slot, const Corrections& corrections) {
    if (slot < 0 || slot >= 4) return;
    for (Content* content : {&slots_[slot].work, &slots_[slot].stored}) {
        content->corrections = corrections;
        for (std::size_t a = 0; a < 4; ++a) content->flags[kCorrFlag][a] = corrections.axes[a].values.size() > 1;
    }
}

// Returns the content that survives a restart, or empty tables for an invalid slot.
Corrections EtsBus::StoredCorrections(int slot) const {
    return slot >= 0 && slot < 4 ? slots_[slot].stored.corrections : Corrections{};
}

}  // namespace fenlo::sim
