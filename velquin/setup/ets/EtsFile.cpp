/*
 * Turns the records of one ETS slot into file text and fills such records from text. Writer and
 * reader share the same field tables, so a key and its member are paired in one place. The text is
 * a sequence of blocks, each opened by a CurrentAxis line, and the reader carries the current
 * section and axis from line to line to know which record a value belongs to. The order of lines
 * therefore matters: CurrentAxis before the fields of its axis, AssignBits before AssignBitsExt,
 * and EncTTL before EncType.
 */
#include "velquin/setup/ets/EtsFile.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "velquin/settings/IniValueWriter.h"
#include "velquin/settings/WholeFileRead.h"
#include "velquin/settings/EtsFileLines.h"
#include "velquin/texts/NumberHelpers.h"

namespace {

using namespace std::string_view_literals;

constexpr int kOptionAxes = 3;  // X..Z; the A record is read but never written
constexpr unsigned kBit15 = 0x8000;
constexpr unsigned kBit16 = 0x10000;

// A field of a record by its file key, for the writer and the reader alike.
template <typename Record>
struct Field {
    std::string_view key;  // its length is compared first: most keys differ in it
    // The helpers I, R and U set exactly one of the three member pointers. The null ones tell the
    // writer and SetField which conversion not to use.
    int Record::*integer = nullptr;
    double Record::*real = nullptr;
    unsigned Record::*count = nullptr;
};
using StageField = Field<EtsStageData>;
using OptionField = Field<EtsOptionData>;

StageField I(std::string_view key, int EtsStageData::*m) { return {key, m, nullptr, nullptr}; }
StageField R(std::string_view key, double EtsStageData::*m) { return {key, nullptr, m, nullptr}; }
StageField U(std::string_view key, unsigned EtsStageData::*m) { return {key, nullptr, nullptr, m}; }
OptionField I(std::string_view key, int EtsOptionData::*m) { return {key, m, nullptr, nullptr}; }
OptionField R(std::string_view key, double EtsOptionData::*m) { return {key, nullptr, m, nullptr}; }

// The stage keys after the content words, in the file's order; EncTTL goes before EncType.
const std::vector<StageField>& StageFieldsBeforeEncoder() {
    // Built on the first call and then shared by reference. The writer follows the order of the
    // entries; the reader looks them up by key and does not depend on it.
    static const std::vector<StageField> fields = {
        U("MotorSteps", &EtsStageData::MotorSteps),
        I("MotorTable", &EtsStageData::MotorTable),
        R("PitchDefault", &EtsStageData::PitchDefault),
        R("PitchTolerance", &EtsStageData::PitchTolerance),
        R("GearDefault", &EtsStageData::GearDefault),
        R("CurDefault", &EtsStageData::CurDefault),
        R("CurMax", &EtsStageData::CurMax),
        R("VelMax", &EtsStageData::VelMax),
        R("AccelMax", &EtsStageData::AccelMax),
        I("AxisDir", &EtsStageData::AxisDir),
        I("Sw0Type", &EtsStageData::Sw0Type),
        I("Sw0Active", &EtsStageData::Sw0Active),
        I("Sw0Polarity", &EtsStageData::Sw0Polarity),
        I("SwRefType", &EtsStageData::SwRefType),
        I("SwRefActive", &EtsStageData::SwRefActive),
        I("SwRefPolarity", &EtsStageData::SwRefPolarity),
        I("SwEndType", &EtsStageData::SwEndType),
        I("SwEndActive", &EtsStageData::SwEndActive),
        I("SwEndPolarity", &EtsStageData::SwEndPolarity),
        I("SwDirection", &EtsStageData::SwDirection),
    };
    return fields;
}

const std::vector<StageField>& StageFieldsFromEncoder() {
    static const std::vector<StageField> fields = {
        I("EncType", &EtsStageData::EncType),   R("EncPeriod", &EtsStageData::EncPeriod),
        R("BackLash", &EtsStageData::BackLash), R("AngleCorr", &EtsStageData::AngleCorr),
        I("HdiDir", &EtsStageData::HdiDir),     R("AxLen", &EtsStageData::AxLen),
    };
    return fields;
}

const std::vector<OptionField>& OptionFields() {
    static const std::vector<OptionField> fields = {
        R("Vel0", &EtsOptionData::Vel0),
        R("Vel1", &EtsOptionData::Vel1),
        R("Vel2", &EtsOptionData::Vel2),
        R("Accel0", &EtsOptionData::Accel0),
        R("Accel1", &EtsOptionData::Accel1),
        R("Accel2", &EtsOptionData::Accel2),
        R("StopAccel0", &EtsOptionData::StopAccel0),
        R("StopAccel1", &EtsOptionData::StopAccel1),
        R("StopAccel2", &EtsOptionData::StopAccel2),
        R("Twi0", &EtsOptionData::Twi0),
        R("Twi1", &EtsOptionData::Twi1),
        R("Twi2", &EtsOptionData::Twi2),
        I("CtrD0", &EtsOptionData::CtrD0),
        I("CtrD1", &EtsOptionData::CtrD1),
        I("CtrD2", &EtsOptionData::CtrD2),
        I("HwStartup", &EtsOptionData::HwStartup),
        I("AxisMode", &EtsOptionData::AxisMode),
        R("VelAccel", &EtsOptionData::VelAccel),
        R("HwFactor", &EtsOptionData::HwFactor),
        R("HwFactorB", &EtsOptionData::HwFactorB),
        R("TbFactor", &EtsOptionData::TbFactor),
        R("JoyVel", &EtsOptionData::JoyVel),
        R("KeySpeed0", &EtsOptionData::KeySpeed0),
        R("KeySpeed1", &EtsOptionData::KeySpeed1),
    };
    return fields;
}

// Lines are kept short enough for the reader: a real whose fixed-point text would
// not fit the reader's 63-character field goes out in exponent form, which every
// reader of the format reads back to the same value.
std::string RealText(double value) {
    std::string text = FormatIniNumber(value, IniNumberFormat::Real);
    if (text.size() <= kEtsFileFieldLength) return text;
    char exact[40];
    // Seventeen significant digits restore any double exactly. The longest finite result, such as
    // -1.2345678901234567e-308, has 24 characters and fits the buffer.
    std::snprintf(exact, sizeof exact, "%.17g", value);
    return exact;
}

class Writer {
public:
    // A whole set is a few KB: room for it at once spares the copies of growing.
    Writer() { text_.reserve(8192); }
    // Ends each line with CR LF; the reader splits at the line feed and drops both characters.
    void Line(std::string_view line) {
        text_ += line;
        text_ += "\r\n";
    }
    void Value(std::string_view key, std::string_view value) {
        text_ += key;
        text_ += '=';
        Line(value);
    }
    // Takes a double because the formatter does; any 32-bit integer passes through it without
    // loss.
    void Integer(std::string_view key, double value) { Value(key, FormatIniNumber(value, IniNumberFormat::Integer)); }
    template <typename Record>
    void Fields(const std::vector<Field<Record>>& fields, const Record& record) {
        for (const Field<Record>& f : fields) {
            if (f.integer) Integer(f.key, record.*f.integer);
            if (f.count) Integer(f.key, static_cast<int>(record.*f.count));
            if (f.real) Value(f.key, RealText(record.*f.real));
        }
    }
    // Callable only on an expiring writer, as it moves the buffer out and leaves the writer
    // without its text.
    std::string Text() && { return std::move(text_); }

private:
    std::string text_;
};

// Formats the low 16 bits only, so the 32-bit content word takes two calls, the second with the
// word shifted right by 16. Six characters and the NUL fit the buffer.
std::string Hex16(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04x", value & 0xFFFF);
    return text;
}

// Finds the key by exact, case-sensitive match and converts the value to the type of its member.
// Returns false when the table lacks the key, which lets the caller try a second table.
template <typename Record>
bool SetField(const std::vector<Field<Record>>& fields, std::string_view key, const std::string& value,
              Record& record) {
    for (const Field<Record>& f : fields) {
        if (key != f.key) continue;
        if (f.integer) record.*f.integer = ParseInteger(value);
        if (f.count) record.*f.count = static_cast<unsigned>(ParseInteger(value));
        if (f.real) record.*f.real = ParseNumber(value);
        return true;
    }
    return false;
}

// Looks at the first character only. Any other letter gives -1, and the fields after it are then
// ignored until a CurrentAxis line names a known axis.
int AxisOfLetter(const std::string& value) {
    for (int axis = 0; axis < kAxisCount; ++axis)
        if (value[0] == kAxisLetters[axis]) return axis;
    return -1;
}

// None holds before the first known header and again after an unknown one; lines read in that
// state are dropped.
enum class Section { None, Stage, Option };

struct ReadState {
    Section section = Section::None;
    // Counts the known section headers over the whole text and is the result of ReadEtsText, so a
    // change of section must carry it along.
    int sections = 0;
    // Stays -1 until a CurrentAxis line of the section names an axis.
    int axis = -1;
};

void ReadStageLine(const EtsFileLine& line, ReadState& state, EtsSlotRecords slot) {
    const std::string_view key = line.key;
    if (key == "CurrentAxis"sv) {
        state.axis = AxisOfLetter(line.value);
        return;
    }
    // Handled before the axis check because it belongs to the whole slot and stands ahead of the
    // first CurrentAxis line.
    if (key == "WriteUserData"sv) {
        *slot.writeUserData = ParseInteger(line.value);
        return;
    }
    if (state.axis < 0) return;
    EtsStageData& r = slot.stage[state.axis];
    if (key == "Apply"sv) r.Apply = static_cast<unsigned>(ParseInteger(line.value));
    // The extended word adds to the content word and clears nothing: bits 15 to 17
    // come back as they were written.
    if (key == "AssignBits"sv) r.AssignBits = ParseHex(line.value);
    // AssignBits replaces the whole word, upper half included, so this line has to come after it:
    // 0x0003 followed by an extension of 0x0001 gives 0x10003.
    if (key == "AssignBitsExt"sv) r.AssignBits |= ParseHex(line.value) << 16;
    // EncTTL tells only TTL from not TTL. A value other than 1 turns type 1 into 0 but leaves type
    // 2 alone; an EncType line that follows then sets the exact type.
    if (key == "EncTTL"sv) {
        if (ParseInteger(line.value) == 1)
            r.EncType = 1;
        else if (r.EncType == 1)
            r.EncType = 0;
    }
    // Apply, AssignBits, AssignBitsExt and EncTTL also arrive here, but they are in neither table,
    // so the lookup leaves them as set above. Unknown keys are ignored the same way.
    if (!SetField(StageFieldsBeforeEncoder(), key, line.value, r))
        SetField(StageFieldsFromEncoder(), key, line.value, r);
}

void ReadOptionLine(const EtsFileLine& line, ReadState& state, EtsSlotRecords slot) {
    const std::string_view key = line.key;
    if (key == "CurrentAxis"sv) {
        state.axis = AxisOfLetter(line.value);
        return;
    }
    // The joint flag sets X and Y alike and clears Z, while the fourth flag keeps its value. The
    // writer puts the single flags after it, so for X = 1 and Y = 0 the file has Use=0 and the
    // UseX=1 line then switches X on again.
    if (key == "Use"sv) {
        slot.use[0] = slot.use[1] = ParseInteger(line.value);
        slot.use[2] = 0;
        return;
    }
    for (int axis = 0; axis < kOptionAxes; ++axis)
        if (key.size() == 4 && key.starts_with("Use") && key[3] == kAxisLetters[axis]) {
            slot.use[axis] = ParseInteger(line.value);
            return;
        }
    if (state.axis >= 0) SetField(OptionFields(), key, line.value, slot.option[state.axis]);
}

}  // namespace

std::string EtsFileText(EtsSlotRecords slot, bool extendedAssign) {
    Writer w;
    // Stands before any section header, so the reader skips it and does not check the version.
    w.Value("FileVersion", "1.62");
    w.Line("");
    w.Line("[ETS]");
    w.Integer("WriteUserData", *slot.writeUserData);
    w.Line("");
    for (int axis = 0; axis < kAxisCount; ++axis) {
        // A reference, not a copy: the bit move below changes the caller's record.
        EtsStageData& r = slot.stage[axis];
        w.Value("CurrentAxis", std::string(1, kAxisLetters[axis]));
        w.Integer("Apply", static_cast<int>(r.Apply));
        // A word of 0x8003 becomes 0x10003 and goes out as AssignBits=0x0003 and
        // AssignBitsExt=0x0001. A second save changes nothing more, as bit 15 is clear by then.
        if (extendedAssign && (r.AssignBits & kBit15)) r.AssignBits = (r.AssignBits & ~kBit15) | kBit16;
        w.Value("AssignBits", Hex16(r.AssignBits));
        w.Value("AssignBitsExt", Hex16(r.AssignBits >> 16));
        w.Fields(StageFieldsBeforeEncoder(), r);
        w.Integer("EncTTL", r.EncType == 1 ? 1 : 0);
        w.Fields(StageFieldsFromEncoder(), r);
        w.Line("");
    }
    w.Line("[ETS_OPTION1]");
    // Set only when X and Y both use option data; the exact choice per axis follows in the single
    // flags.
    w.Integer("Use", slot.use[0] && slot.use[1] ? 1 : 0);
    for (int axis = 0; axis < kOptionAxes; ++axis) w.Integer(std::string("Use") + kAxisLetters[axis], slot.use[axis]);
    w.Line("");
    for (int axis = 0; axis < kOptionAxes; ++axis) {
        // An axis without option data gets no block, so reading the file back leaves its option
        // record as it was.
        if (!slot.use[axis]) continue;
        w.Value("CurrentAxis", std::string(1, kAxisLetters[axis]));
        w.Fields(OptionFields(), slot.option[axis]);
        w.Line("");
    }
    return std::move(w).Text();
}

// Walks the lines once and hands each to the reader of the current section. A header has no equals
// sign, so it arrives as a key with an empty value.
int ReadEtsText(std::string_view content, EtsSlotRecords slot) {
    ReadState state;
    ForEachEtsFileLine(content, [&state, &slot](const EtsFileLine& line) {
        if (line.key.find("[ETS]") != std::string::npos) {
            // The axis goes back to -1 so that fields ahead of the section's first CurrentAxis
            // line cannot land in the axis of the section before. The closing bracket in the
            // search text keeps "[ETS_OPTION1]" from matching here.
            state = {Section::Stage, state.sections + 1, -1};
        } else if (line.key.find("[ETS_OPTION1]") != std::string::npos) {
            state = {Section::Option, state.sections + 1, -1};
        } else if (line.key.find('[') != std::string::npos) {
            // An unknown header ends the current section but keeps the count.
            state.section = Section::None;
        }
        // Drops the header lines and also a key without a value, whose field keeps what it had.
        if (line.value.empty()) return;
        if (state.section == Section::Stage) ReadStageLine(line, state, slot);
        if (state.section == Section::Option) ReadOptionLine(line, state, slot);
    });
    return state.sections;
}

FileWriteResult WriteEtsFile(const std::string& path, EtsSlotRecords slot, bool extendedAssign) {
    // The text is complete before the file is opened, so a bit moved by extendedAssign stays moved
    // in the records even if the write fails.
    return WriteTextFile(path, EtsFileText(slot, extendedAssign));
}

EtsFileResult ReadEtsFile(const std::string& path, EtsSlotRecords slot) {
    std::string content;
    // The content is read completely before any record is touched, so a file that cannot be opened
    // or is too large leaves the slot unchanged.
    switch (ReadWholeFile(path, content, kMaxEtsFileBytes)) {
        case WholeFileRead::Read: break;
        case WholeFileRead::CannotOpen: return EtsFileResult::CannotOpen;
        case WholeFileRead::TooLarge: return EtsFileResult::TooLarge;
    }
    return ReadEtsText(content, slot) > 0 ? EtsFileResult::Done : EtsFileResult::NoSection;
}
