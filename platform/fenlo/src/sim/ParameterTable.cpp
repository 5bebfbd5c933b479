/*
 * Lists the controller's parameters, a row per keyword, with the scope, type, range and first
 * value that ParameterStore works from. The store maps a keyword to its row number and keeps
 * current and saved values under that number, while ParseEntry and SetNumber read the limits from
 * the row on a write. An axis row yields four entries and a controller row one, so changing a
 * row's scope changes both the shape of its answer and the way a command without an axis is read.
 * Keywords must be unique, which the store's constructor asserts.
 */
#include <array>

#include "fenlo/ParameterStore.h"

namespace fenlo::sim {
namespace {

// Serves as the bound for rows without a tighter one, on one side or both: lim takes -1e9 to 1e9,
// twi 0 to 1e9. The bounds themselves are legal, since ParseEntry and SetNumber refuse just what
// lies beyond them: 1000000000 passes and 1000000001 gives kOutOfRange. The number is exact in a
// double and fits a 32-bit int, which matters for trigs, a whole-number row that uses it.
// trigcount goes higher, up to 2147483647, the largest signed 32-bit value, so a reader that
// narrows these numbers to int has no room above that.
constexpr double kBig = 1e9;
using S = Scope;
using K = ValueKind;
// Marks the rows that a command may not change: Apply returns kWriteProtected for them before it
// looks at the values. The mark binds Apply alone. SetNumber checks the range but not the access,
// and Force checks neither, so a row such as calpos or configtrigger can still be set from code.
// The two differ in what lasts: Force writes the saved copy too and its value survives Restore,
// while a value from SetNumber needs a Save first. ResetToDefaults discards both and returns to
// the first value given in the row.
constexpr Access RO = Access::ReadOnly;

// keyword, scope, kind, values per entry (characters for bits), min, max, first value [, read-only].
// Velocities are in revolutions per second, accelerations in m/s², lengths in the axis unit.
constexpr std::array kTable = {
    // Axis mechanics and units.
    ParameterDef{"pitch", S::Axis, K::Real, 1, 1e-6, 1e4, "1"},
    ParameterDef{"gear", S::Axis, K::Real, 1, 1e-6, 1e6, "1"},
    ParameterDef{"dim", S::Axis, K::Int, 1, 0, 9, "2"},
    ParameterDef{"axis", S::Axis, K::Int, 1, -1, 1, "1"},
    ParameterDef{"axisdir", S::Axis, K::Int, 1, 0, 1, "0"},
    ParameterDef{"motorsteps", S::Axis, K::Int, 1, 1, 100000, "200"},
    ParameterDef{"motortable", S::Axis, K::Int, 1, 0, 255, "0"},
    ParameterDef{"cur", S::Axis, K::Real, 1, 0, 10, "1.2"},
    ParameterDef{"maxcur", S::Axis, K::Real, 1, 0, 10, "2.5", RO},
    ParameterDef{"reduction", S::Axis, K::Real, 1, 0, 1, "0.5"},
    ParameterDef{"curdelay", S::Axis, K::Int, 1, 0, 10000, "100"},
    ParameterDef{"usteps", S::Controller, K::Int, 1, 1, 10000000, "50"},
    ParameterDef{"resolution", S::Controller, K::Int, 1, 0, 17, "4"},
    // Moves.
    ParameterDef{"vel", S::Axis, K::Real, 1, 0, 1000, "20"},
    ParameterDef{"accel", S::Axis, K::Real, 1, 0.001, 100, "0.1"},
    ParameterDef{"stopaccel", S::Axis, K::Real, 1, 0.001, 100, "0.5"},
    ParameterDef{"secvel", S::Axis, K::Real, 1, 0, 1000, "10"},
    ParameterDef{"accelfunc", S::Axis, K::Int, 1, 0, 3, "0"},
    ParameterDef{"distance", S::Axis, K::Real, 1, -kBig, kBig, "0"},
    ParameterDef{"twi", S::Axis, K::Real, 1, 0, kBig, "0.001"},
    ParameterDef{"backlash", S::Axis, K::Real, 1, -100, 100, "0"},
    ParameterDef{"anglecorr", S::Axis, K::Real, 1, -1, 1, "0"},
    ParameterDef{"modulomode", S::Axis, K::Int, 1, 0, 1, "0"},
    ParameterDef{"ecomove", S::Axis, K::Int, 1, 0, 1, "0"},
    ParameterDef{"autostatus", S::Controller, K::Int, 1, 0, 4, "0"},
    ParameterDef{"pause", S::Controller, K::Int, 1, 0, 10000, "0"},
    ParameterDef{"delay", S::Controller, K::Int, 1, 0, 10000, "0"},
    // Limits and switches.
    ParameterDef{"lim", S::Axis, K::Real, 2, -kBig, kBig, "-1000 1000"},
    ParameterDef{"limctr", S::Axis, K::Int, 1, 0, 1, "1"},
    ParameterDef{"autolimit", S::Controller, K::Int, 1, 0, 1, "1"},
    ParameterDef{"nosetlimit", S::Axis, K::Int, 1, 0, 1, "0"},
    ParameterDef{"swact", S::Axis, K::Int, 3, 0, 1, "1 0 1"},
    ParameterDef{"swpol", S::Axis, K::Int, 3, 0, 1, "0 0 0"},
    ParameterDef{"swtyp", S::Axis, K::Int, 3, 0, 1, "0 0 0"},
    ParameterDef{"swdir", S::Axis, K::Int, 1, 0, 1, "0"},
    ParameterDef{"stoppol", S::Controller, K::Int, 1, 0, 15, "0"},  // the stop input's 16 functions
    ParameterDef{"stout", S::Controller, K::Int, 1, 0, 255, "0"},
    ParameterDef{"noled", S::Controller, K::Int, 1, 0, 1, "0"},
    // Calibration and range measurement.
    ParameterDef{"caldir", S::Axis, K::Int, 1, 0, 1, "0"},
    ParameterDef{"caloffset", S::Axis, K::Real, 1, -kBig, kBig, "0"},
    ParameterDef{"rmoffset", S::Axis, K::Real, 1, -kBig, kBig, "0"},
    ParameterDef{"calrequired", S::Axis, K::Int, 1, 0, 1, "0"},
    ParameterDef{"calbspeed", S::Axis, K::Real, 1, 0, 100, "0.5"},
    ParameterDef{"caltimeout", S::Axis, K::Int, 1, 0, 1000, "0"},
    ParameterDef{"calmode", S::Axis, K::Int, 1, 0, 3, "0"},
    ParameterDef{"calvel", S::Axis, K::Real, 2, 0, 1000, "5 0.5"},
    ParameterDef{"rmvel", S::Axis, K::Real, 2, 0, 1000, "5 0.5"},
    ParameterDef{"calrefspeed", S::Axis, K::Real, 1, 0, 1e6, "1000"},
    ParameterDef{"refspeed", S::Controller, K::Int, 1, 0, 1000000, "1000"},
    ParameterDef{"calpos", S::Axis, K::Real, 1, -kBig, kBig, "0", RO},
    ParameterDef{"callrnpos", S::Axis, K::Int, 1, -1000000, 1000000, "0"},
    ParameterDef{"autopitch", S::Axis, K::Int, 1, 0, 1, "0"},
    // Joystick, hand wheel and hand input devices.
    ParameterDef{"joy", S::Controller, K::Int, 1, 0, 4, "0"},
    ParameterDef{"joyvel", S::Axis, K::Real, 1, 0, 1000, "10"},
    ParameterDef{"joycurve", S::Axis, K::Int, 1, 0, 3, "0"},
    ParameterDef{"joydir", S::Axis, K::Int, 1, -2, 2, "1"},
    ParameterDef{"joywindow", S::Controller, K::Int, 1, 0, 100, "2"},
    ParameterDef{"joychangeaxis", S::Controller, K::Int, 1, 0, 1, "0"},
    ParameterDef{"digjoyspeed", S::Axis, K::Real, 1, -1000, 1000, "0"},
    ParameterDef{"extmode", S::Controller, K::Int, 1, 0, 1, "0"},
    ParameterDef{"hdimode", S::Controller, K::Bits, 16, 0, 1, "0000000000000000"},
    ParameterDef{"hwfactor", S::Axis, K::Real, 1, -1000, 1000, "1"},
    ParameterDef{"hwfactorb", S::Axis, K::Real, 1, -1000, 1000, "1"},
    ParameterDef{"tbfactor", S::Axis, K::Real, 1, -1000, 1000, "1"},
    ParameterDef{"hwfilter", S::Controller, K::Int, 1, 0, 100, "0"},
    ParameterDef{"keymode", S::Controller, K::Int, 1, 0, 3, "0"},
    ParameterDef{"keyspeed", S::Axis, K::Real, 2, 0, 1000, "1 10"},
    ParameterDef{"zwtravel", S::Controller, K::Real, 3, -1000, 1000, "0 0 0"},
    ParameterDef{"zwaxis", S::Controller, K::Char, 1, 0, 0, "z"},
    ParameterDef{"zwheel", S::Controller, K::Int, 1, 0, 1, "0", RO},
    ParameterDef{"hdi", S::Controller, K::Int, 2, 0, 100, "3 100", RO},
    // Encoders and closed loop.
    ParameterDef{"enctype", S::Axis, K::Int, 1, 0, 3, "0"},
    ParameterDef{"encttl", S::Axis, K::Int, 1, 0, 1, "0"},
    ParameterDef{"encdir", S::Axis, K::Int, 1, 0, 1, "0"},
    ParameterDef{"encnas", S::Axis, K::Int, 1, 0, 1, "0"},
    ParameterDef{"encpos", S::Axis, K::Int, 1, 0, 1, "0"},
    ParameterDef{"encref", S::Axis, K::Int, 1, 0, 3, "0"},
    ParameterDef{"encactive", S::Controller, K::Int, 1, 0, 15, "1"},  // bit n: axis n
    ParameterDef{"refdir", S::Axis, K::Int, 1, 0, 1, "0"},
    ParameterDef{"encrefvel", S::Axis, K::Real, 1, 0, 1000, "1"},
    ParameterDef{"encperiod", S::Axis, K::Real, 1, 1e-9, 1000, "0.02"},
    ParameterDef{"ctr", S::Axis, K::Int, 1, 0, 3, "0"},
    ParameterDef{"ctrff", S::Axis, K::Real, 2, 0, 1e6, "0 0"},
    ParameterDef{"ctrf", S::Axis, K::Real, 1, 0, 1e6, "10"},
    ParameterDef{"ctrs", S::Axis, K::Real, 1, 0, kBig, "1"},
    ParameterDef{"ctrsm", S::Axis, K::Int, 1, 0, 10, "0"},
    ParameterDef{"ctrcall", S::Controller, K::Int, 1, 0, 100000, "1"},
    ParameterDef{"ctrtwdelay", S::Controller, K::Int, 1, 0, 100000, "10"},
    ParameterDef{"ctrtimeout", S::Controller, K::Int, 1, 0, 100000, "1000"},
    // Digital and analog I/O.
    ParameterDef{"digintyp", S::Controller, K::Bits, 6, 0, 1, "000000"},
    ParameterDef{"diginpol", S::Controller, K::Bits, 24, 0, 1, "000000000000000000000000"},
    ParameterDef{"digoutpreset", S::Controller, K::Bits, 8, 0, 1, "00000000"},
    ParameterDef{"digout", S::Controller, K::Bits, 8, 0, 1, "00000000"},
    ParameterDef{"edigintyp", S::Controller, K::Bits, 12, 0, 1, "000000000000"},
    ParameterDef{"ediginpol", S::Controller, K::Bits, 12, 0, 1, "000000000000"},
    ParameterDef{"edigoutpreset", S::Controller, K::Bits, 8, 0, 1, "00000000"},
    ParameterDef{"edigout", S::Controller, K::Bits, 8, 0, 1, "00000000"},
    ParameterDef{"edigrly", S::Controller, K::Int, 1, 0, 255, "0"},
    // Trigger.
    ParameterDef{"trig", S::Controller, K::Int, 1, 0, 1, "0"},
    ParameterDef{"trigcount", S::Controller, K::Int, 1, 0, 2147483647, "0"},
    ParameterDef{"trigo", S::Controller, K::Int, 1, 0, 15, "0"},  // bits 0-1 pins, 2-3 mode
    ParameterDef{"triga", S::Controller, K::Char, 1, 0, 0, "x"},
    ParameterDef{"trigm", S::Controller, K::Int, 1, 0, 200, "0"},
    ParameterDef{"trigs", S::Controller, K::Int, 3, -kBig, kBig, "0 0 0"},
    ParameterDef{"trigd", S::Controller, K::Real, 1, 0, kBig, "1"},
    ParameterDef{"trigf", S::Controller, K::Real, 1, 0, 1e6, "1"},
    ParameterDef{"trigenc", S::Controller, K::Int, 1, 0, 1, "0"},
    ParameterDef{"trigcomp", S::Controller, K::Int, 1, 0, 100, "0"},
    ParameterDef{"trigbdelay", S::Controller, K::Real, 1, 0, 1e6, "0"},
    ParameterDef{"trigbwidth", S::Controller, K::Real, 1, 0, 1e6, "1"},
    ParameterDef{"trigbf", S::Controller, K::Real, 1, 0, 1e6, "1"},
    // Snapshot and home.
    ParameterDef{"sns", S::Controller, K::Int, 1, 0, 1, "0"},
    ParameterDef{"snsm", S::Controller, K::Int, 1, 0, 19, "0"},
    ParameterDef{"snsl", S::Controller, K::Int, 1, 0, 1, "0"},
    ParameterDef{"snsf", S::Controller, K::Int, 1, 0, 1000, "0"},
    ParameterDef{"prehome", S::Axis, K::Real, 1, -kBig, kBig, "0"},
    ParameterDef{"home", S::Axis, K::Real, 1, -kBig, kBig, "0"},
    // Identification and configuration (set from the controller's model).
    ParameterDef{"configzonly", S::Controller, K::Int, 1, 0, 1, "0", RO},
    ParameterDef{"configencoder", S::Controller, K::Int, 1, 0, 255, "0", RO},
    ParameterDef{"configse", S::Controller, K::Int, 1, 0, 1, "0", RO},
    ParameterDef{"configtrigger", S::Controller, K::Int, 1, 0, 1, "1", RO},
    ParameterDef{"pci", S::Controller, K::Int, 1, 0, 1, "0", RO},
    ParameterDef{"baud", S::Controller, K::Int, 1, 9600, 115200, "57600"},
    // The command set: 2 the Orvis one; "save" keeps it for the next start.
    ParameterDef{"ipreter", S::Controller, K::Int, 1, 0, 2, "0"},
    ParameterDef{"etsmode", S::Controller, K::Int, 1, 0, 7, "4"},
};

}  // namespace

// Gives a view of the one static array, valid for the whole run. The store takes the first values
// without checking them against the row: lim has a count of 2 and needs two words, as a missing
// one would become 0, and the text for hdimode must have its 16 characters. The parameters named
// by kCopies in EtsBus.cpp, such as pitch, swact and encperiod, belong in this table with enough
// values, since swact is copied with the indices 0 to 2 and the store's Row throws for an unknown
// keyword.
std::span<const ParameterDef> ParameterTable() { return kTable; }

}  // namespace fenlo::sim
