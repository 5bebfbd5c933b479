/*
 * Moves the stage data of an ETS slot between EtsStageTable and the controller, driven by a table
 * that gives each field its query, its write command and its assignment bits. Reading takes the
 * assignment words first, then follows kReadOrder and goes on after a failure. Writing sends zeros
 * for the assignment words, follows kWriteOrder for the marked fields and sets the words last,
 * stopping at the first failed send. Both directions skip rows whose condition on controller type
 * and firmware does not hold, so ControllerState must be filled in beforehand.
 */
#include "velquin/settings/EtsStageRows.h"

#include <iterator>

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/EtsExchange.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/EtsTransfer.h"
#include "velquin/settings/TransferExchange.h"

namespace {

// The enumerators are the indexes of kRows, so a new one must take the same place in both. A row
// is transferred only when the order arrays name it as well; SwitchPolarity and SwitchType are
// read along with SwitchActive.
enum class Row {
    MotorSteps,
    MotorTable,
    Pitch,
    PitchTolerance,
    Gear,
    Current,
    MaxCurrent,
    MaxVelocity,
    MaxAcceleration,
    AxisDirection,
    SwitchActive,
    SwitchPolarity,
    SwitchType,
    SwitchDirection,
    TtlEncoder,
    EncoderType,
    EncoderPeriod,
    Backlash,
    AngleCorrection,
    HdiDirection,
    AxisLength,
};

// When a field exists on the controller (queried and written).
enum class When { Always, EncoderType, Backlash, AngleCorrection, HdiDirection, AxisLength };

// At most one of u, i and d is set, and it selects both the parsing and the format argument. The
// switch triples, the TTL flag and the encoder period set none, because they need code of their
// own in ReadRow, ReadSlotRow and WriteCommand.
struct RowDef {
    const char* query = nullptr;  // "%d" the slot, for the four axes at once; per-axis rows below take the letter
    const char* write = nullptr;  // letter, slot, value(s)
    const char* label = nullptr;
    unsigned bits = 0;  // assignment bits of which any marks the field
    When when = When::Always;
    unsigned EtsStageData::*u = nullptr;  // the field, by its type
    int EtsStageData::*i = nullptr;
    double EtsStageData::*d = nullptr;
};

using S = EtsStageData;
constexpr unsigned kSwitchBits = 1u << 8 | 1u << 9;
// Bit 21 lies in the extended word, where it is bit 5; either bit sends the encoder type and the
// TTL flag.
constexpr unsigned kEncoderBits = 1u << 12 | 1u << 21;

// Indexed by Row.
const RowDef kRows[] = {
    {"?etsmotorsteps %d\r", "!etsmotorsteps %c %d %d\r", "Motorsteps", 1u << 3, When::Always, &S::MotorSteps},
    {"?etsmotortable %d\r", "!etsmotortable %c %d %d\r", "Motor Table", 1u << 14, When::Always, nullptr,
     &S::MotorTable},
    {"?etspitch %d\r", "!etspitch %c %d %.12lf\r", "Pitch", 1u << 0, When::Always, nullptr, nullptr, &S::PitchDefault},
    {"?etspitchtol %d\r", "!etspitchtol %c %d %.12lf\r", "Pitch Tolerance", 1u << 1, When::Always, nullptr, nullptr,
     &S::PitchTolerance},
    {"?etsgear %d\r", "!etsgear %c %d %.6lf\r", "Gear", 1u << 2, When::Always, nullptr, nullptr, &S::GearDefault},
    {"?etscur %d\r", "!etscur %c %d %.2lf\r", "Current", 1u << 4, When::Always, nullptr, nullptr, &S::CurDefault},
    {"?etsmaxcur %d\r", "!etsmaxcur %c %d %.2lf\r", "Max. Current", 1u << 5, When::Always, nullptr, nullptr,
     &S::CurMax},
    {"?etsmaxvel %d\r", "!etsmaxvel %c %d %.3lf\r", "Max. Velocity", 1u << 6, When::Always, nullptr, nullptr,
     &S::VelMax},
    {"?etsmaxaccel %d\r", "!etsmaxaccel %c %d %.2lf\r", "Max. Acceleration", 1u << 7, When::Always, nullptr, nullptr,
     &S::AccelMax},
    {"?etsaxisdir %d\r", "!etsaxisdir %c %d %d\r", "Axis Direction", 1u << 11, When::Always, nullptr, &S::AxisDir},
    {"?etsswact %c %d\r", "!etsswact %c %d %d %d %d\r", "Switch Active State (etsswact)", kSwitchBits, When::Always},
    {"?etsswpol %c %d\r", "!etsswpol %c %d %d %d %d\r", "Switch Polarity (etsswpol)", kSwitchBits, When::Always},
    {"?etsswtyp %c %d\r", "!etsswtyp %c %d %d %d %d\r", "Switch Type (etsswtyp)", kSwitchBits, When::Always},
    {"?etsswdir %d\r", "!etsswdir %c %d %d\r", "Switch Direction (swap CAL <--> RM)", 1u << 10, When::Always, nullptr,
     &S::SwDirection},
    {"?etsencttl %d\r", "!etsencttl %c %d %d\r", "TTL Encoder", kEncoderBits, When::Always},
    {"?etsenctype %d\r", "!etsenctype %c %d %d\r", "Encoder Type", kEncoderBits, When::EncoderType, nullptr,
     &S::EncType},
    {"?etsencperiod %c %d %d\r", "!etsencperiod %c %d %.*lf\r", "Encoder Period", 1u << 13, When::Always},
    {"?etsbacklash %d\r", "!etsbacklash %c %d %.1lf\r", "Backlash", 1u << 16, When::Backlash, nullptr, nullptr,
     &S::BackLash},
    {"?etsanglecorr %d\r", "!etsanglecorr %c %d %.1lf\r", "Anglecorr", 1u << 17, When::AngleCorrection, nullptr,
     nullptr, &S::AngleCorr},
    {"?etshdidir %d\r", "!etshdidir %c %d %d\r", "HdiDir", 1u << 19, When::HdiDirection, nullptr, &S::HdiDir},
    {"?etsaxlen %d\r", "!etsaxlen %c %d %.4lf\r", "AxLen", 1u << 20, When::AxisLength, nullptr, nullptr, &S::AxLen},
};

// The switch triples are asked per axis after the axis directions; the TTL query
// comes before the encoder type.
constexpr Row kReadOrder[] = {
    Row::MotorSteps,   Row::MotorTable,      Row::Pitch,        Row::PitchTolerance,  Row::Gear,
    Row::Current,      Row::MaxCurrent,      Row::MaxVelocity,  Row::MaxAcceleration, Row::AxisDirection,
    Row::SwitchActive, Row::SwitchDirection, Row::TtlEncoder,   Row::EncoderType,     Row::EncoderPeriod,
    Row::Backlash,     Row::AngleCorrection, Row::HdiDirection, Row::AxisLength};

constexpr Row kWriteOrder[] = {
    Row::MotorSteps, Row::MotorTable,     Row::Pitch,           Row::PitchTolerance,  Row::Gear,
    Row::Current,    Row::MaxCurrent,     Row::MaxVelocity,     Row::MaxAcceleration, Row::SwitchActive,
    Row::SwitchType, Row::SwitchPolarity, Row::SwitchDirection, Row::AxisDirection,   Row::EncoderType,
    Row::TtlEncoder, Row::EncoderPeriod,  Row::Backlash,        Row::AngleCorrection, Row::HdiDirection,
    Row::AxisLength};

const RowDef& Def(Row row) { return kRows[static_cast<int>(row)]; }

// The limits are strict except for the encoder type, which includes 1.587. That row tests type
// bits, while HdiDirection compares whole type values: at firmware 1.5, type 0x300 has the field
// because 1.5 is above 1.4729, but type 0x200 would need more than 1.527.
bool Holds(When when) {
    const int type = ControllerState.ControllerType;
    const double firmware = ControllerState.FirmwareVersion;
    switch (when) {
        case When::Always: return true;
        case When::EncoderType: return (type & 0x110) && firmware >= 1.587;
        case When::Backlash: return firmware > 1.393;
        case When::AngleCorrection: return firmware > kAssignExtFirmware;
        case When::HdiDirection: return firmware > 1.527 || ((type == 0x300 || type == 0x100000) && firmware > 1.4729);
        case When::AxisLength: return firmware > 1.5349;
    }
    return false;
}

// The three switches' fields of a triple row, in the order zero, reference, end.
struct Triple {
    int S::*zero;
    int S::*reference;
    int S::*end;
};
Triple TripleOf(Row row) {
    if (row == Row::SwitchActive) return {&S::Sw0Active, &S::SwRefActive, &S::SwEndActive};
    if (row == Row::SwitchPolarity) return {&S::Sw0Polarity, &S::SwRefPolarity, &S::SwEndPolarity};
    return {&S::Sw0Type, &S::SwRefType, &S::SwEndType};
}

constexpr int kTripleReplyLength = 64;
constexpr int kTripleTimeoutMs = 200;

bool ReadTriple(Row row, int slot, int axis) {
    std::string reply;
    int v[3] = {};
    if (Query(Format(Def(row).query, AxisCommandLetter(axis), slot), kTripleReplyLength, kTripleTimeoutMs, reply) !=
            0 ||
        ScanInts(reply, 3, v) != 3)
        return false;
    // The fields are set only after all three numbers were scanned, so a short reply leaves the
    // old triple whole.
    const Triple t = TripleOf(row);
    EtsStageData& stage = EtsStageTable[slot][axis];
    stage.*t.zero = v[0];
    stage.*t.reference = v[1];
    stage.*t.end = v[2];
    return true;
}

// Asked with 12 decimals, and again with more while the value is small.
bool ReadEncoderPeriod(int slot, int axis) {
    int decimals = 12;
    double& period = EtsStageTable[slot][axis].EncPeriod;
    for (;;) {
        double value[4];
        if (!QueryReals(1, Format(Def(Row::EncoderPeriod).query, AxisCommandLetter(axis), slot, decimals), value))
            return false;
        // The value is stored before a finer query is made, so if that one fails the coarser value
        // stays although the result is false.
        period = value[0];
        if (period <= 0) return true;
        // A period of 0.0005 wants 14 decimals, so it is asked again with 14 and the loop ends
        // there. The decimals rise with each repeat and EncoderPeriodDecimals gives at most 16,
        // which bounds the loop to five queries.
        const int wanted = EncoderPeriodDecimals(period);
        if (wanted <= decimals) return true;
        decimals = wanted;
    }
}

// A row of four values, one per axis.
bool ReadSlotRow(Row row, int slot) {
    const RowDef& def = Def(row);
    const std::string command = Format(def.query, slot);
    if (def.d) {
        double v[4];
        if (!QueryReals(4, command, v)) return false;
        for (int axis = 0; axis < kAxisCount; ++axis) EtsStageTable[slot][axis].*def.d = v[axis];
        return true;
    }
    int v[4];
    if (!QueryIntegers(4, command, v)) return false;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        EtsStageData& stage = EtsStageTable[slot][axis];
        // The last two branches serve the TTL row, the one slot row without a field pointer. An
        // EncType of 3 stays 3 on a flag of 0, while an EncType of 1 becomes 0. Where the
        // controller has an encoder type, the next row in kReadOrder overwrites this.
        if (def.u)
            stage.*def.u = static_cast<unsigned>(v[axis]);
        else if (def.i)
            stage.*def.i = v[axis];
        else if (v[axis] == 1)  // the TTL flag: 1 makes the encoder a TTL one; a TTL encoder takes the value
            stage.EncType = 1;
        else if (stage.EncType == 1)
            stage.EncType = v[axis];
    }
    return true;
}

bool ReadRow(Row row, int slot) {
    // In these loops the read stands left of && so that it still runs after an earlier failure.
    bool ok = true;
    if (row == Row::SwitchActive) {
        for (int axis = 0; axis < kAxisCount; ++axis)
            for (Row triple : {Row::SwitchActive, Row::SwitchPolarity, Row::SwitchType})
                ok = ReadTriple(triple, slot, axis) && ok;
        return ok;
    }
    if (row == Row::EncoderPeriod) {
        for (int axis = 0; axis < kAxisCount; ++axis) ok = ReadEncoderPeriod(slot, axis) && ok;
        return ok;
    }
    return ReadSlotRow(row, slot);
}

// The assignment words; a failed query leaves its half.
bool ReadAssignments(int slot) {
    bool ok = true;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        EtsStageData& stage = EtsStageTable[slot][axis];
        const char letter = AxisCommandLetter(axis);
        bool any = false;
        int low = 0;
        if (QueryBitField(Format("?etsassign %c %d\r", letter, slot), low)) {
            // Only the low half is replaced; the high half keeps its bits until the extended query
            // answers.
            stage.AssignBits = (stage.AssignBits & 0xFFFF0000u) | static_cast<unsigned>(low);
            any = low != 0;
        } else {
            ok = false;
        }
        if (ControllerState.FirmwareVersion > kAssignExtFirmware) {
            int high = 0;
            if (QueryBitField(Format("?etsassignext %c %d\r", letter, slot), high)) {
                stage.AssignBits = (stage.AssignBits & 0xFFFFu) | static_cast<unsigned>(high) << 16;
                any = any || high != 0;
            } else {
                ok = false;
            }
        }
        // Apply reflects only the words read in this pass: a half kept after a failed query does
        // not set it.
        stage.Apply = any ? 1 : 0;
    }
    return ok;
}

// A row without a field pointer needs a case in the switch, since the code after it dereferences
// d, u or i.
std::string WriteCommand(Row row, int slot, int axis) {
    const RowDef& def = Def(row);
    const char letter = AxisCommandLetter(axis);
    const EtsStageData& stage = EtsStageTable[slot][axis];
    switch (row) {
        case Row::SwitchActive:
        case Row::SwitchPolarity:
        case Row::SwitchType: {
            const Triple t = TripleOf(row);
            return Format(def.write, letter, slot, stage.*t.zero, stage.*t.reference, stage.*t.end);
        }
        // EncType holds the TTL state as the value 1, so the flag is derived from it; 3 goes out
        // as 0.
        case Row::TtlEncoder: return Format(def.write, letter, slot, stage.EncType == 1 ? 1 : 0);
        // The star in the write format takes the decimals as an int before the value: a period of
        // 0.005 goes out with 13.
        case Row::EncoderPeriod:
            return Format(def.write, letter, slot, EncoderPeriodDecimals(stage.EncPeriod), stage.EncPeriod);
        default: break;
    }
    if (def.d) return Format(def.write, letter, slot, stage.*def.d);
    return Format(def.write, letter, slot, def.u ? static_cast<int>(stage.*def.u) : stage.*def.i);
}

}  // namespace

// The limits are inclusive: 0.01 gives 13 and 0.5 gives 12. Zero and negative periods fall into
// the first case and give 16.
int EncoderPeriodDecimals(double period) {
    if (period <= 0.00001) return 16;
    if (period <= 0.0001) return 15;
    if (period <= 0.001) return 14;
    if (period <= 0.01) return 13;
    return 12;
}

// The slot indexes EtsStageTable unchecked, so callers must pass 0..3. Rows whose condition does
// not hold keep their values and do not spoil the result.
int ReadEtsStageRows(int slot) {
    bool ok = ReadAssignments(slot);
    for (Row row : kReadOrder)
        if (Holds(Def(row).when)) ok = ReadRow(row, slot) && ok;
    return ok ? 1 : 0;
}

bool WriteEtsStageRows(EtsWriteLog& log, int slot, int axis) {
    const char letter = AxisCommandLetter(axis);
    const bool extended = ControllerState.FirmwareVersion > kAssignExtFirmware;
    const std::string zeros(16, '0');
    // With the zeros sent first and the real words last, a field send that fails in between does
    // not leave new words claiming fields that were never sent.
    if (!log.Send(Format("!etsassign %c %d %s\r", letter, slot, zeros.c_str()), "Assign = 0")) return false;
    if (extended && !log.Send(Format("!etsassignext %c %d %s\r", letter, slot, zeros.c_str()), "AssignExt = 0"))
        return false;

    const EtsStageData& stage = EtsStageTable[slot][axis];
    // An axis without bits or with Apply 0 is done: its words stay zero and that counts as
    // success.
    if (stage.AssignBits == 0 || stage.Apply == 0) return true;
    for (Row row : kWriteOrder) {
        const RowDef& def = Def(row);
        // AssignBits 0x5 sends the pitch and the gear and passes over the other rows.
        if (!(stage.AssignBits & def.bits) || !Holds(def.when)) continue;
        if (!log.Send(WriteCommand(row, slot, axis), def.label)) return false;
    }
    // For example, 0x100001 splits into 0x0001 and 0x0010.
    const int low = static_cast<int>(stage.AssignBits & 0xFFFFu);
    const int high = static_cast<int>(stage.AssignBits >> 16);
    if (!log.Send(Format("!etsassign %c %d %s\r", letter, slot, BitString(low, 16).c_str()), "Assign")) return false;
    return !extended ||
           log.Send(Format("!etsassignext %c %d %s\r", letter, slot, BitString(high, 16).c_str()), "AssignExt");
}
