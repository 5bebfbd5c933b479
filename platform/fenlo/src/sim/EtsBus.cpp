/*
 * Simulates a bus with four slots for pluggable memories that hold stage, option and correction
 * data per axis. Execute takes a parsed command and hands it to Query, Set, Save, Clear or
 * Correction. A slot has two contents: work, which queries read and sets change, and stored, which
 * Save fills from work under a part mask. Restart copies stored back over work, so an unsaved
 * change is lost there. The rows of a content stand in the order of EtsTable(), and RowIndex turns
 * a keyword into that shared index. StageCopies lists the controller parameters that the
 * assignment bits release for copying.
 */
#include "fenlo/EtsBus.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "fenlo/ParameterStore.h"

namespace fenlo::sim {
namespace {

// Rows without position modes get three entries per axis too and use mode 0 of them, so "axis *
// kModes" further down is EntryIndex(axis, 0).
constexpr int kModes = 3;

// An axis's entry of a row: one per axis and mode.
std::size_t EntryIndex(int axis, int mode) {
    // Axis 2 in mode 1 gives 2 * 3 + 1 = 7. The mode must be 0 to 2, or the index falls into
    // another axis's entries.
    return static_cast<std::size_t>(axis) * kModes + static_cast<std::size_t>(mode);
}
// The position in this list is the first index into Content::flags. It must agree with the
// constants below and with kCorrFlag in EtsCorrection.cpp.
constexpr std::string_view kFlagNames[] = {"etsfix", "etsparam", "etscorr", "etsopt", "etsparstruct"};
constexpr int kFix = 0;
constexpr int kParam = 1;
constexpr int kCorr = 2;
constexpr int kOpt = 3;
constexpr int kParStruct = 4;

// What "!etsread" copies into the controller's parameters, and the assignment
// bits (low word 0-15, extended word 16-31) that mark the field as held.
struct StageCopyDef {
    std::string_view ets;
    std::string_view parameter;
    // One set bit out of these is enough. 3u << 8, for instance, releases the field when bit 8 or
    // bit 9 is set.
    unsigned bits;
};
// The first name must be a row of EtsTable(), since StageCopies uses RowIndex's result unchecked,
// and a numeric one, since a bits row has no numbers to copy.
constexpr StageCopyDef kCopies[] = {
    {"etspitch", "pitch", 1u << 0},
    {"etsgear", "gear", 1u << 2},
    {"etsmotorsteps", "motorsteps", 1u << 3},
    {"etscur", "cur", 1u << 4},
    {"etsswact", "swact", 3u << 8},
    {"etsswpol", "swpol", 3u << 8},
    {"etsswtyp", "swtyp", 3u << 8},
    {"etsswdir", "swdir", 1u << 10},
    {"etsaxisdir", "axisdir", 1u << 11},
    {"etsencttl", "encttl", 1u << 12 | 1u << 21},
    {"etsenctype", "enctype", 1u << 12 | 1u << 21},
    {"etsencperiod", "encperiod", 1u << 13},
    {"etsmotortable", "motortable", 1u << 14},
    {"etsbacklash", "backlash", 1u << 16},
    {"etsanglecorr", "anglecorr", 1u << 17},
};

// The 1e9 limit keeps the cast inside the range of int. On failure out keeps its old value, which
// SlotNumber and Clear set to -1 beforehand.
bool ToInt(const std::string& text, int& out) {
    double value = 0;
    if (!ToNumber(text, value) || value != std::floor(value) || std::fabs(value) > 1e9) return false;
    out = static_cast<int>(value);
    return true;
}

// Splits an erased value such as "1 0 1" into its three numbers.
std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The leftmost character is bit 0, so "1010000000000000" gives 1 + 4 = 5. Characters past the
// sixteenth are ignored.
unsigned BitsOf(const std::string& bits) {
    unsigned value = 0;
    for (std::size_t i = 0; i < bits.size() && i < 16; ++i)
        if (bits[i] == '1') value |= 1u << i;
    return value;
}

// Slots are numbered 0 to 3; "4", "-1" or a fraction gives -1.
int SlotNumber(const std::string& arg) {
    int slot = -1;
    return ToInt(arg, slot) && slot >= 0 && slot < 4 ? slot : -1;
}

}  // namespace

// Both contents need their full set of rows from the start, because Take, Store and Value index
// them without a size check.
EtsBus::EtsBus() {
    for (Slot& slot : slots_) slot.work = slot.stored = Erased();
}

// Builds the content of an empty memory from the table's erased values, one row per definition and
// in the same order, so that a RowIndex result fits the rows as well as the table.
EtsBus::Content EtsBus::Erased() const {
    Content content;
    for (const EtsRowDef& def : EtsTable()) {
        Entry entry;
        if (def.kind == EtsKind::Bits) {
            entry.bits = std::string(def.initial);
        } else {
            for (const std::string& word : Words(def.initial))
                entry.numbers.push_back(std::strtod(word.c_str(), nullptr));
        }
        // The same value goes to 4 * 3 = 12 entries, one for each axis and mode.
        content.rows.emplace_back(4 * kModes, entry);
    }
    return content;
}

// Gives -1 for a keyword that is not a table row. Execute relies on that to tell row commands from
// the special ones, and runs this test before it calls Query or Set.
int EtsBus::RowIndex(std::string_view keyword) const {
    const auto table = EtsTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].keyword == keyword) return static_cast<int>(i);
    return -1;
}

// Tells whether a keyword belongs to the bus, whatever its prefix. The list repeats the names that
// Execute and Correction compare with, so a new command there needs an entry here.
bool EtsBus::Knows(std::string_view keyword) const {
    for (std::string_view special :
         {"etspresent", "etsscan", "etsfirmware", "stagesn", "configstagesn", "etsophours", "etssave", "etsclear",
          "etsread", "corrsn", "corrcount", "corrname", "corrdate", "corrscal", "corrdist", "corrdata"})
        if (keyword == special) return true;
    for (std::string_view flag : kFlagNames)
        if (keyword == flag) return true;
    return RowIndex(keyword) >= 0;
}

// Memories in slots 0 and 2 alone give "1010".
std::string EtsBus::Presence() const {
    std::string text;
    for (const Slot& slot : slots_) text += slot.present ? '1' : '0';
    return text;
}

// Folds a malformed number, a number out of range and an empty slot into -1, which the commands
// report as kEtsError.
int EtsBus::PresentSlot(const std::string& arg) const {
    const int slot = SlotNumber(arg);
    return slot >= 0 && slots_[slot].present ? slot : -1;
}

// Negative decimals pick the short form. The cast for Int rows loses nothing, since Set refuses
// fractions.
std::string EtsBus::Answer(const EtsRowDef& def, const Entry& entry, int decimals) const {
    if (def.kind == EtsKind::Bits) return entry.bits;
    std::string text;
    for (double number : entry.numbers) {
        if (!text.empty()) text += ' ';
        if (def.kind == EtsKind::Int)
            text += std::to_string(static_cast<long long>(number));
        else
            text += decimals >= 0 ? FormatReal(number, decimals) : Shortest(number);
    }
    return text;
}

// Returns 0 or an error code and puts a query's answer into reply. reply should come in empty,
// because the flag query and the four-axis form of Query append to it.
int EtsBus::Execute(const CommandLine& cmd, std::int64_t now_us, std::string& reply) {
    const std::string& k = cmd.keyword;
    // A missing argument reads as an empty text, so a slot lookup can't run past the list.
    const auto arg = [&](std::size_t i) { return i < cmd.args.size() ? cmd.args[i] : std::string(); };
    // These commands name an axis and not a slot, and they work on the controller's own copy, so
    // they leave before the slot handling below.
    if (k.starts_with("corr")) return Correction(cmd, reply);
    if (cmd.prefix == '?') {
        if (k == "etspresent" || k == "etsscan") {
            reply = Presence();
            return 0;
        }
        // Row queries have one to three arguments and must be taken out before the test for
        // exactly one.
        if (RowIndex(k) >= 0) return Query(cmd, reply);
        if (cmd.args.size() != 1) return error::kWrongArgumentCount;
        const int slot = PresentSlot(arg(0));
        if (slot < 0) return kEtsError;
        const Slot& s = slots_[slot];
        if (k == "etsfirmware") reply = std::to_string(s.firmware);
        if (k == "stagesn") reply = s.work.serial;
        if (k == "etsophours") reply = FormatReal(s.op_hours, 1);
        // The answer has one digit per axis, separated by blanks: "0 1 0 0" when the flag is set
        // for Y alone.
        for (int f = 0; f < static_cast<int>(std::size(kFlagNames)); ++f) {
            if (k != kFlagNames[f]) continue;
            for (int axis = 0; axis < 4; ++axis) reply += (axis ? " " : "") + std::to_string(s.work.flags[f][axis]);
        }
        return reply.empty() ? error::kUnknownKeyword : 0;
    }
    if (cmd.prefix != '!') return error::kNoPrefix;
    if (RowIndex(k) >= 0) return Set(cmd);
    if (k == "configstagesn") {
        if (cmd.args.size() != 2) return error::kWrongArgumentCount;
        const int slot = PresentSlot(arg(0));
        if (slot < 0) return kEtsError;
        const std::string& serial = cmd.args[1];
        // Eight or nine digits are accepted. The number goes to the work content and reaches
        // stored with a save whose mask includes the stage part.
        if (serial.size() < 8 || serial.size() > 9) return error::kOutOfRange;
        for (char c : serial)
            if (c < '0' || c > '9') return error::kOutOfRange;
        slots_[slot].work.serial = serial;
        return 0;
    }
    if (k == "etssave") {
        int mask = 0;
        if (cmd.args.size() != 2 || !ToInt(arg(1), mask)) return error::kWrongArgumentCount;
        const int slot = PresentSlot(arg(0));
        // The bus turns busy before the slot is judged, so a save to an empty slot also takes the
        // time, while wrong arguments return earlier and do not.
        busy_until_us_ = now_us + busy_time_us_;
        return slot < 0 ? kEtsError : Save(slot, mask, now_us);
    }
    if (k == "etsclear") return Clear(cmd, now_us);
    if (k == "etsread") {
        if (cmd.args.size() != 1) return error::kWrongArgumentCount;
        busy_until_us_ = now_us + busy_time_us_;
        const int slot = PresentSlot(arg(0));
        if (slot < 0) return kEtsError;
        // Loads the correction tables alone; the stage fields come separately, as the list from
        // StageCopies. Unsaved corrections in the controller's copy are overwritten.
        corrections_ = slots_[slot].work.corrections;
        return 0;
    }
    return error::kUnknownKeyword;
}

// "?kw s": the four axes; "?kw x s [m|d]": one axis.
int EtsBus::Query(const CommandLine& cmd, std::string& reply) const {
    // The index needs no check here, because Execute calls Query just for keywords that RowIndex
    // found.
    const EtsRowDef& def = EtsTable()[static_cast<std::size_t>(RowIndex(cmd.keyword))];
    const int axis = cmd.args.empty() ? -1 : AxisFromLetter(cmd.args[0]);
    // A leading axis letter moves the slot to the second place: "?etspitch x 0" has first = 1,
    // "?etspitch 0" has first = 0.
    const std::size_t first = axis >= 0 ? 1 : 0;
    if (cmd.args.size() <= first) return error::kWrongArgumentCount;
    const int slot = PresentSlot(cmd.args[first]);
    if (slot < 0) return kEtsError;
    // The optional last number means a position mode or a count of decimals, depending on the row;
    // -1 stands for none given.
    int extra = -1;
    if (cmd.args.size() > first + 1 && !ToInt(cmd.args[first + 1], extra)) return error::kNotANumber;
    if (cmd.args.size() > first + 2) return error::kWrongArgumentCount;
    // "?etsrqvel x 0 2" reads mode 2, and without the last number mode 0 is read. Other rows stay
    // at mode 0, where Set puts their values.
    const int mode = def.per_mode ? std::max(extra, 0) : 0;
    if (mode >= kModes) return error::kOutOfRange;
    // "?etsencperiod x 0 3" answers an erased memory's 0.5 as 0.500. On rows without this option
    // the number is parsed and has no effect on the format.
    const int decimals = def.decimals && extra >= 0 ? std::min(extra, 20) : -1;
    const auto& entries = slots_[slot].work.rows[static_cast<std::size_t>(RowIndex(cmd.keyword))];
    if (axis >= 0) {
        reply = Answer(def, entries[EntryIndex(axis, mode)], decimals);
        return 0;
    }
    for (int a = 0; a < 4; ++a) reply += (a ? " " : "") + Answer(def, entries[EntryIndex(a, mode)], decimals);
    return 0;
}

// "!kw x s [m] v...": exactly the row's values.
int EtsBus::Set(const CommandLine& cmd) {
    // Writes the work content alone. The new entry is built and checked in full first, so a
    // refused command leaves the old one as it was.
    const EtsRowDef& def = EtsTable()[static_cast<std::size_t>(RowIndex(cmd.keyword))];
    // "!etsrqvel x 0 1 25" has a mode and so 3 + 1 arguments; "!etsrqkeyspeed x 0 20 2" has none
    // and 2 + 2.
    const std::size_t head = def.per_mode ? 3 : 2;
    // For a bits row the count is the length of the single word, not a number of arguments.
    const std::size_t values = def.kind == EtsKind::Bits ? 1 : static_cast<std::size_t>(def.count);
    if (cmd.args.size() != head + values) return error::kWrongArgumentCount;
    const int axis = AxisFromLetter(cmd.args[0]);
    if (axis < 0) return error::kNoValidAxis;
    const int slot = PresentSlot(cmd.args[1]);
    if (slot < 0) return kEtsError;
    int mode = 0;
    if (def.per_mode && (!ToInt(cmd.args[2], mode) || mode < 0 || mode >= kModes)) return error::kOutOfRange;
    Entry entry;
    if (def.kind == EtsKind::Bits) {
        const std::string& bits = cmd.args[head];
        if (static_cast<int>(bits.size()) != def.count) return error::kOutOfRange;
        for (char c : bits)
            if (c != '0' && c != '1') return error::kOutOfRange;
        entry.bits = bits;
    } else {
        for (std::size_t i = head; i < cmd.args.size(); ++i) {
            double number = 0;
            if (!ToNumber(cmd.args[i], number)) return error::kNotANumber;
            if (number < def.min || number > def.max) return error::kOutOfRange;
            if (def.kind == EtsKind::Int && number != std::floor(number)) return error::kNotANumber;
            entry.numbers.push_back(number);
        }
    }
    slots_[slot].work.rows[static_cast<std::size_t>(RowIndex(cmd.keyword))][EntryIndex(axis, mode)] = std::move(entry);
    return 0;
}

// Copies the masked parts of from into to.
void EtsBus::Take(Content& to, const Content& from, int mask) const {
    const auto table = EtsTable();
    for (std::size_t row = 0; row < table.size(); ++row)
        for (int axis = 0; axis < 4; ++axis) {
            // Stage rows go over for the four axes together, while option rows also need the bit
            // of their axis in the mask.
            const bool stage = table[row].group == EtsGroup::Stage && (mask & ets_mask::kStage);
            const bool option = table[row].group == EtsGroup::Option && (mask & ets_mask::kOption) &&
                                (mask & (ets_mask::kOptionAxis << axis));
            if (!stage && !option) continue;
            for (int mode = 0; mode < kModes; ++mode)
                to.rows[row][EntryIndex(axis, mode)] = from.rows[row][EntryIndex(axis, mode)];
        }
    // The serial number belongs to the memory and not to an axis, so it travels with the stage
    // part.
    if (mask & ets_mask::kStage) to.serial = from.serial;
}

// Saves the rows first, then brings the flags up to date in work and copies them to stored.
// SaveCorrections comes last and sets its own flag in both contents.
int EtsBus::Save(int slot, int mask, std::int64_t) {
    Slot& s = slots_[slot];
    Take(s.stored, s.work, mask);
    const int assign = RowIndex("etsassign");
    const int assign_ext = RowIndex("etsassignext");
    for (int axis = 0; axis < 4; ++axis) {
        // etsfix tells whether the memory holds stage data for the axis: one set bit in either
        // assignment word makes it 1, two empty words make it 0.
        if (mask & ets_mask::kStage)
            s.work.flags[kFix][axis] = (BitsOf(s.work.rows[assign][axis * kModes].bits) |
                                        BitsOf(s.work.rows[assign_ext][axis * kModes].bits)) != 0;
        if (mask & ets_mask::kUser) s.work.flags[kParam][axis] = 1;
        if ((mask & ets_mask::kOption) && (mask & (ets_mask::kOptionAxis << axis))) s.work.flags[kOpt][axis] = 1;
    }
    s.stored.flags = s.work.flags;
    SaveCorrections(s, mask);
    return 0;
}

// "!etsclear s": the whole memory; "!etsclear x s mask": the masked parts of one
// axis; "!etsclear  s mask" (no axis letter): of every axis.
int EtsBus::Clear(const CommandLine& cmd, std::int64_t now_us) {
    // Clears work and stored alike, so a restart does not bring the data back. Firmware and
    // operating hours are part of the slot and stay.
    const std::size_t n = cmd.args.size();
    if (n < 1 || n > 3) return error::kWrongArgumentCount;
    const int axis = n == 3 ? AxisFromLetter(cmd.args[0]) : -1;
    if (n == 3 && axis < 0) return error::kNoValidAxis;
    // Without a mask argument this stays -1, which selects the whole memory below.
    int mask = -1;
    if (n > 1 && !ToInt(cmd.args[n - 1], mask)) return error::kNotANumber;
    busy_until_us_ = now_us + busy_time_us_;
    // With three arguments the axis letter comes first and the slot second.
    const int slot = PresentSlot(cmd.args[n == 3 ? 1 : 0]);
    if (slot < 0) return kEtsError;
    Slot& s = slots_[slot];
    if (mask < 0) {
        s.work = s.stored = Erased();
        return 0;
    }
    for (Content* content : {&s.work, &s.stored})
        for (int a = 0; a < 4; ++a)
            if (axis < 0 || a == axis) ClearParts(*content, a, mask);
    // Done outside the axis loop, as a memory has one serial number whichever axis was named.
    if (mask & ets_mask::kSerial) s.work.serial = s.stored.serial = Erased().serial;
    return 0;
}

void EtsBus::ClearParts(Content& content, int axis, int mask) const {
    // Resets the masked parts of one axis to the erased values, in all position modes, together
    // with the flags that report those parts.
    const Content erased = Erased();
    const auto table = EtsTable();
    const auto a = static_cast<std::size_t>(axis);
    for (std::size_t row = 0; row < table.size(); ++row) {
        const bool stage = table[row].group == EtsGroup::Stage && (mask & ets_mask::kStage);
        // The caller has already chosen the axis, so the axis bits that Take looks at play no part
        // here.
        const bool option = table[row].group == EtsGroup::Option && (mask & ets_mask::kOption);
        if (!stage && !option) continue;
        for (int mode = 0; mode < kModes; ++mode) {
            const auto entry = EntryIndex(axis, mode);
            content.rows[row][entry] = erased.rows[row][entry];
        }
    }
    if (mask & ets_mask::kStage) content.flags[kFix][a] = 0;
    if (mask & ets_mask::kUser) content.flags[kParam][a] = 0;
    if (mask & ets_mask::kCorrection) {
        content.flags[kCorr][a] = 0;
        content.corrections.axes[a] = {};
    }
    if (mask & ets_mask::kOption) content.flags[kOpt][a] = 0;
    if (mask & ets_mask::kTrayvance) content.flags[kParStruct][a] = 0;
}

// Lists what a read of this memory sets in the controller, as parameter, axis, index and value. It
// applies nothing itself, and an empty or invalid slot yields an empty list.
std::vector<EtsBus::Copy> EtsBus::StageCopies(int slot) const {
    std::vector<Copy> copies;
    if (slot < 0 || slot >= 4 || !slots_[slot].present) return copies;
    const Content& work = slots_[slot].work;
    for (int axis = 0; axis < 4; ++axis) {
        // The extended word supplies the upper half: its character 5 becomes bit 16 + 5 = 21, one
        // of the two bits that release etsencttl and etsenctype.
        const unsigned bits = BitsOf(work.rows[RowIndex("etsassign")][axis * kModes].bits) |
                              BitsOf(work.rows[RowIndex("etsassignext")][axis * kModes].bits) << 16;
        for (const StageCopyDef& def : kCopies) {
            if (!(bits & def.bits)) continue;
            const Entry& entry = work.rows[RowIndex(def.ets)][axis * kModes];
            // A row with three values, such as etsswact, gives three copies with the indices 0 to
            // 2.
            for (std::size_t i = 0; i < entry.numbers.size(); ++i)
                copies.push_back({def.parameter, axis, static_cast<int>(i), entry.numbers[i]});
        }
    }
    return copies;
}

// Acts like switching off and on: unsaved work is replaced by the stored content, and the bus is
// no longer busy. Memories stay in their slots.
void EtsBus::Restart() {
    for (Slot& slot : slots_) slot.work = slot.stored;
    corrections_ = {};  // the controller's copy is not kept
    busy_until_us_ = 0;
}

// Puts a new, erased memory into the slot and drops whatever content was there.
void EtsBus::Insert(int slot, int firmware, double op_hours) {
    if (slot < 0 || slot >= 4) return;
    slots_[slot] = Slot{true, firmware, op_hours, Erased(), Erased()};
}

// Clears the presence mark alone; Value and StoredCorrections can still read the content until
// Insert replaces it.
void EtsBus::Remove(int slot) {
    if (slot >= 0 && slot < 4) slots_[slot].present = false;
}

// Fills a memory directly, into work and stored. The value is written as command text and goes
// through Set, so it meets the same checks as a user's command; a refused value changes nothing,
// and no error is reported.
void EtsBus::Store(int slot, std::string_view keyword, int axis, std::string_view value, int mode) {
    if (slot < 0 || slot >= 4 || axis < 0 || axis >= 4) return;
    if (keyword == "configstagesn") {
        slots_[slot].work.serial = slots_[slot].stored.serial = std::string(value);
        return;
    }
    const int row = RowIndex(keyword);
    if (row < 0) return;
    const bool per_mode = EtsTable()[static_cast<std::size_t>(row)].per_mode;
    const CommandLine cmd =
        CommandLine::Parse("!" + std::string(keyword) + " " + "xyza"[axis] + " " + std::to_string(slot) +
                           (per_mode ? " " + std::to_string(mode) : "") + " " + std::string(value));
    const bool present = slots_[slot].present;
    // Set refuses an empty slot, so the memory counts as present for the call and gets its former
    // state back afterwards.
    slots_[slot].present = true;
    const auto entry = EntryIndex(axis, mode);
    if (Set(cmd) == 0) slots_[slot].stored.rows[row][entry] = slots_[slot].work.rows[row][entry];
    slots_[slot].present = present;
}

// Reads the work content, whether or not the memory is present. A bad slot, axis or keyword gives
// an empty text.
std::string EtsBus::Value(int slot, std::string_view keyword, int axis, int mode) const {
    const int row = RowIndex(keyword);
    if (slot < 0 || slot >= 4 || axis < 0 || axis >= 4 || row < 0) return "";
    return Answer(EtsTable()[static_cast<std::size_t>(row)],
                  slots_[slot].work.rows[static_cast<std::size_t>(row)][EntryIndex(axis, mode)], -1);
}

// Sets the flag in both contents, so it outlasts a restart. An unknown flag name matches nothing
// and is ignored.
void EtsBus::SetFlag(int slot, std::string_view flag, int axis, bool on) {
    if (slot < 0 || slot >= 4 || axis < 0 || axis >= 4) return;
    for (int f = 0; f < static_cast<int>(std::size(kFlagNames)); ++f)
        if (flag == kFlagNames[f]) slots_[slot].work.flags[f][axis] = slots_[slot].stored.flags[f][axis] = on;
}

}  // namespace fenlo::sim
