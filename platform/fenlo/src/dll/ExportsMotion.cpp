// Moves, runs, positions and the state words.

#include <cstdlib>
#include <string>

#include "Exports.h"

using namespace fenlo::dll;
using fenlo::sim::Controller;
using fenlo::sim::MoveMode;

namespace {

// One bit per axis, x in bit 0 to a in bit 3, as in the masks built by AxisBit.
constexpr unsigned kAllAxes = 0xf;

// Axis 3 gives 1 << 2 = 4. A number outside 1-4 gives 0, which the single-axis functions use as
// their test for a valid axis.
unsigned AxisBit(int axis) { return axis >= 1 && axis <= 4 ? 1u << (axis - 1) : 0u; }

// Common path of the moves: start the axes in mask, then, with wait set, stay in WaitIdle until it
// returns. The values are in the order x, y, z, a and the result is the first nonzero code met.
int MoveAndWait(VXID handle, unsigned mask, const std::array<double, 4>& values, MoveMode mode, bool wait) {
    return WithLink(handle, [&](Link& link, Controller& c) {
        // The abort state holds back waiting moves only; a move without wait is started even when
        // it is up.
        if (wait && link.AbortUp()) return kAborted;
        if (const int result = c.Move(mask, values, mode)) return result;
        // Reached only when the move was accepted, so a rejected move is not waited for.
        return wait ? link.WaitIdle(c, mask) : kOk;
    });
}

// Picks which of the two controller runs RunAndWait starts, so both share its abort test and its
// wait.
enum class RunKind { Calibrate, RangeMeasure };

// Runs have no form without wait, so unlike MoveAndWait this tests the abort state each time. A
// nonzero code from starting the run is returned at once; otherwise WaitIdle's result decides.
int RunAndWait(VXID handle, unsigned mask, RunKind kind) {
    return WithLink(handle, [&](Link& link, Controller& c) {
        if (link.AbortUp()) return kAborted;
        const int result = kind == RunKind::Calibrate ? c.Calibrate(mask) : c.RangeMeasure(mask);
        return result ? result : link.WaitIdle(c, mask);
    });
}

// Puts the value in its axis's place and 0 in the others: axis 3 with 5.0 gives {0, 0, 5, 0}. It
// belongs with the mask from AxisBit, which names that axis alone; without the mask the zeros
// would count as targets too.
std::array<double, 4> SingleAxis(int axis, double value) {
    std::array<double, 4> values{};
    if (axis >= 1 && axis <= 4) values[axis - 1] = value;
    return values;
}

}  // namespace

// ---- Moves ------------------------------------------------------------------

FENLO_EXPORT int VXX_MoveAbs(VXID handle, double x, double y, double z, double a, int wait) {
    return MoveAndWait(handle, kAllAxes, {x, y, z, a}, MoveMode::Absolute, wait);
}

FENLO_EXPORT int VXX_MoveRel(VXID handle, double x, double y, double z, double a, int wait) {
    return MoveAndWait(handle, kAllAxes, {x, y, z, a}, MoveMode::Relative, wait);
}

FENLO_EXPORT int VXX_MoveEx(VXID handle, double x, double y, double z, double a, int relative, int wait,
                            int axis_count) {
    // The count is first brought into 1-4, then turned into that many low bits: 2 gives (1 << 2) -
    // 1 = 3, x and y; 0 gives x alone and 7 gives all four. Without the clamp a large count would
    // shift past the width of the type.
    const unsigned mask = (1u << (axis_count < 1 ? 1 : axis_count > 4 ? 4 : axis_count)) - 1;
    return MoveAndWait(handle, mask, {x, y, z, a}, relative ? MoveMode::Relative : MoveMode::Absolute, wait);
}

FENLO_EXPORT int VXX_Go(VXID handle, double x, double y, double z, double a) {
    // Returns as soon as the controller has taken the move; VXX_WaitForAxisStop can wait for its
    // end.
    return MoveAndWait(handle, kAllAxes, {x, y, z, a}, MoveMode::Absolute, false);
}

FENLO_EXPORT int VXX_GoEx(VXID handle, double x, double y, double z, double a, int relative) {
    return MoveAndWait(handle, kAllAxes, {x, y, z, a}, relative ? MoveMode::Relative : MoveMode::Absolute, false);
}

FENLO_EXPORT int VXX_GoSingleAxis(VXID handle, int axis, double value) {
    // No test of the axis here: a number outside 1-4 goes on as mask 0 and the result is whatever
    // the controller's Move answers.
    return MoveAndWait(handle, AxisBit(axis), SingleAxis(axis, value), MoveMode::Absolute, false);
}

FENLO_EXPORT int VXX_MoveRelSingleAxis(VXID handle, int axis, double value, int wait) {
    // Tested before the handle, so a bad axis gives kNoValidAxis even when the handle is invalid
    // as well.
    if (!AxisBit(axis)) return fenlo::sim::error::kNoValidAxis;
    return MoveAndWait(handle, AxisBit(axis), SingleAxis(axis, value), MoveMode::Relative, wait);
}

FENLO_EXPORT int VXX_MoveAbsSingleAxis(VXID handle, int axis, double value, int wait) {
    if (!AxisBit(axis)) return fenlo::sim::error::kNoValidAxis;
    return MoveAndWait(handle, AxisBit(axis), SingleAxis(axis, value), MoveMode::Absolute, wait);
}

// A relative move by the distances of VXX_SetDistance; it waits for the end, as
// the runs that use it expect.
FENLO_EXPORT int VXX_MoveRelShort(VXID handle) {
    return WithLink(handle, [&](Link& link, Controller& c) {
        if (link.AbortUp()) return kAborted;
        std::array<double, 4> values{};
        // The distances are read in the same Link call that starts the move, directly before it.
        for (int a = 0; a < 4; ++a) values[a] = c.Number("distance", a);
        if (const int result = c.Move(kAllAxes, values, MoveMode::Relative)) return result;
        return link.WaitIdle(c, kAllAxes);
    });
}

FENLO_EXPORT int VXX_WaitForAxisStop(VXID handle, int mask) {
    // A mask of 0 stands for all four axes; other masks go to WaitIdle unchanged.
    return WithLink(handle, [&](Link& link, Controller& c) { return link.WaitIdle(c, mask ? mask : kAllAxes); });
}

FENLO_EXPORT int VXX_Calibrate(VXID handle) { return RunAndWait(handle, kAllAxes, RunKind::Calibrate); }
FENLO_EXPORT int VXX_RMeasure(VXID handle) { return RunAndWait(handle, kAllAxes, RunKind::RangeMeasure); }
// Bits above the four axes are cut off, so 0x13 runs x and y. A mask of 0 stays 0 here and does
// not mean all axes as it does in VXX_WaitForAxisStop.
FENLO_EXPORT int VXX_CalibrateEx(VXID handle, int mask) { return RunAndWait(handle, mask & 0xf, RunKind::Calibrate); }
FENLO_EXPORT int VXX_RMeasureEx(VXID handle, int mask) { return RunAndWait(handle, mask & 0xf, RunKind::RangeMeasure); }

// Digital joystick speeds run the axes until they are set to 0 again.
FENLO_EXPORT int VXX_SetDigJoySpeed(VXID handle, double x, double y, double z, double a) {
    // The speeds are stored as parameters first, which checks their range; a refused value ends
    // the call before Run, so the axes do not start with it.
    if (const int result = SetAxes(handle, "digjoyspeed", {x, y, z, a})) return result;
    return WithController(handle, [&](Controller& c) { return c.Run(kAllAxes, {x, y, z, a}); });
}

FENLO_EXPORT int VXX_GetDigJoySpeed(VXID handle, double* x, double* y, double* z, double* a) {
    // Gives the speeds last stored under the keyword, not the measured ones, which VXX_IsVel asks
    // for.
    return GetAxes(handle, "digjoyspeed", x, y, z, a);
}

// ---- Positions ----------------------------------------------------------------

FENLO_EXPORT int VXX_GetPosEx(VXID handle, double* x, double* y, double* z, double* a, int encoder) {
    // The caller chooses the source for all four axes at once: nonzero encoder asks for the
    // encoder position. VXX_GetPos leaves that choice to each axis.
    return WithController(handle, [&](Controller& c) {
        double* out[] = {x, y, z, a};
        for (int i = 0; i < 4; ++i)
            if (out[i]) *out[i] = c.Position(i, encoder != 0);
        return kOk;
    });
}

// Each axis as its "!encpos" flag chooses: encoder or motor position.
FENLO_EXPORT int VXX_GetPos(VXID handle, double* x, double* y, double* z, double* a) {
    return WithController(handle, [&](Controller& c) {
        double* out[] = {x, y, z, a};
        for (int i = 0; i < 4; ++i)
            if (out[i]) *out[i] = c.ReportedPosition(i);
        return kOk;
    });
}

FENLO_EXPORT int VXX_GetPosSingleAxis(VXID handle, int axis, double* value) {
    if (!AxisBit(axis)) return fenlo::sim::error::kNoValidAxis;
    return WithController(handle, [&](Controller& c) {
        // Leaves Position's second argument at its default and does not go through
        // ReportedPosition as VXX_GetPos does.
        if (value) *value = c.Position(axis - 1);
        return kOk;
    });
}

FENLO_EXPORT int VXX_SetPos(VXID handle, double x, double y, double z, double a) {
    return WithController(handle, [&](Controller& c) {
        const double values[] = {x, y, z, a};
        // Stops at the controller's axis count, so with three axes the value for a is ignored.
        for (int i = 0; i < c.AxisCount(); ++i) c.SetPosition(i, values[i]);
        return kOk;
    });
}

FENLO_EXPORT int VXX_ClearPos(VXID handle, int mask) {
    return WithController(handle, [&](Controller& c) {
        // Bit i of the mask selects axis i: a mask of 5 sets x and z to 0 and leaves y and a
        // alone. Bits past the axis count have no effect.
        for (int i = 0; i < c.AxisCount(); ++i)
            if (mask >> i & 1) c.SetPosition(i, 0.0);
        return kOk;
    });
}

FENLO_EXPORT int VXX_IsVel(VXID handle, double* x, double* y, double* z, double* a) {
    return WithController(handle, [&](Controller& c) {
        double* out[] = {x, y, z, a};
        // Indexing the literal picks the axis letter, so i = 2 asks "?isvel z". atof turns an
        // answer that does not start with a number into 0.
        for (int i = 0; i < 4; ++i)
            if (out[i]) *out[i] = std::atof(c.Ask(std::string("?isvel ") + "xyza"[i]).c_str());
        return kOk;
    });
}

FENLO_EXPORT int VXX_IsVelSingleAxis(VXID handle, int axis, double* value) {
    if (!AxisBit(axis)) return fenlo::sim::error::kNoValidAxis;
    return WithController(handle, [&](Controller& c) {
        // The axis was checked above, so axis - 1 stays within the four letters.
        if (value) *value = std::atof(c.Ask(std::string("?isvel ") + "xyza"[axis - 1]).c_str());
        return kOk;
    });
}

// ---- State words and texts ------------------------------------------------------

FENLO_EXPORT int VXX_GetStatus(VXID handle, char* buffer, int length) {
    return WithController(handle, [&](Controller& c) {
        CopyText(c.StatusText(), buffer, length);
        return kOk;
    });
}

FENLO_EXPORT int VXX_GetStatusAxis(VXID handle, char* buffer, int length) {
    return WithController(handle, [&](Controller& c) {
        // Goes through the text query, while VXX_GetStatus takes its text from StatusText
        // directly; either way the buffer length may cut it.
        CopyText(c.Ask("?status"), buffer, length);
        return kOk;
    });
}

FENLO_EXPORT int VXX_GetStatusLimit(VXID handle, char* buffer, int length) {
    return WithController(handle, [&](Controller& c) {
        CopyText(c.StatusLimitText(), buffer, length);
        return kOk;
    });
}

FENLO_EXPORT int VXX_GetSwitches(VXID handle, int* word) {
    return WithController(handle, [&](Controller& c) {
        if (word) *word = c.Switches();
        return kOk;
    });
}

FENLO_EXPORT int VXX_GetEncoderMask(VXID handle, int* mask) {
    return WithController(handle, [&](Controller& c) {
        if (mask) *mask = c.EncoderMask();
        return kOk;
    });
}

// Older firmware's encoder reference state: 1 once the X axis was referenced.
FENLO_EXPORT int VXX_GetEncoderPosition(VXID handle, int* referenced) {
    return WithController(handle, [&](Controller& c) {
        // Only the first character, the X axis's, is looked at; a letter other than 'A' gives 0.
        if (referenced) *referenced = c.StatusLimitText()[0] == 'A' ? 1 : 0;
        return kOk;
    });
}

FENLO_EXPORT int VXX_GetPowerAmplifier(VXID handle, int* on) {
    return WithController(handle, [&](Controller& c) {
        if (on) *on = c.Amplifiers() ? 1 : 0;
        return kOk;
    });
}

FENLO_EXPORT int VXX_SetPowerAmplifier(VXID handle, int on) {
    return WithController(handle, [&](Controller& c) {
        c.SetAmplifiers(on != 0);
        return kOk;
    });
}

// The library's own status reporting mode; the controller's "!autostatus" is a
// separate setting, so moves made here put no reports into the text channel.
FENLO_EXPORT int VXX_SetAutoStatus(VXID handle, int) {
    // The empty function is still run through WithController so that an invalid handle is
    // reported.
    return WithController(handle, [](Controller&) { return kOk; });
}

FENLO_EXPORT int VXX_SetJoystickOn(VXID handle, int a, int b) {
    return WithController(handle, [&](Controller& c) {
        c.SetJoystick(true, a, b);
        return kOk;
    });
}

FENLO_EXPORT int VXX_SetJoystickOff(VXID handle) {
    return WithController(handle, [&](Controller& c) {
        c.SetJoystick(false, 0, 0);
        return kOk;
    });
}

FENLO_EXPORT int VXX_GetJoystick(VXID handle, int* on, int* mode, int* a, int* b) {
    return WithController(handle, [&](Controller& c) {
        const std::array<int, 4> state = c.Joystick();
        // The order of these pointers has to match the order of the array from Joystick: on, mode,
        // a, b.
        int* out[] = {on, mode, a, b};
        for (int i = 0; i < 4; ++i)
            if (out[i]) *out[i] = state[i];
        return kOk;
    });
}

FENLO_EXPORT int VXX_GetAnalogInput(VXID handle, int channel, int* value) {
    return WithController(handle, [&](Controller& c) {
        // Channel 3 asks "?anain c3". The channel number is not checked here, and atoi gives 0 for
        // an answer that does not start with a number.
        if (value) *value = std::atoi(c.Ask("?anain c" + std::to_string(channel)).c_str());
        return kOk;
    });
}

// Keys 1-4 of the hand input device as bits 0-3.
FENLO_EXPORT int VXX_GetHdiKeys(VXID handle, int* keys) {
    return WithController(handle, [&](Controller& c) {
        const std::string reply = c.Ask("key");
        int bits = 0;
        // Counts only the digits 0 and 1, so separators in the answer do not shift the keys. The
        // shift uses the old key number and then advances it: "1 0 1 0" sets bits 0 and 2, giving
        // 5. Digits after the fourth are ignored.
        for (std::size_t i = 0, key = 0; i < reply.size() && key < 4; ++i)
            if (reply[i] == '0' || reply[i] == '1') bits |= (reply[i] == '1') << key++;
        if (keys) *keys = bits;
        return kOk;
    });
}

// ---- Snapshot -------------------------------------------------------------------

FENLO_EXPORT int VXX_GetSnapshotCount(VXID handle, int* count) {
    return WithController(handle, [&](Controller& c) {
        if (count) *count = static_cast<int>(c.SnapshotPositions().size());
        return kOk;
    });
}

FENLO_EXPORT int VXX_GetSnapshotPosArray(VXID handle, int entry, double* x, double* y, double* z, double* a) {
    return WithController(handle, [&](Controller& c) {
        // Fetched once, so the size tested and the entry read come from the same list.
        const auto positions = c.SnapshotPositions();
        // Entries count from 1: entry 1 is positions[0]. The outputs are left unchanged when the
        // number is out of range.
        if (entry < 1 || entry > static_cast<int>(positions.size())) return fenlo::sim::error::kOutOfRange;
        double* out[] = {x, y, z, a};
        for (int i = 0; i < 4; ++i)
            if (out[i]) *out[i] = positions[entry - 1][i];
        return kOk;
    });
}

FENLO_EXPORT int VXX_GetSnapshotPos(VXID handle, double* x, double* y, double* z, double* a) {
    int count = 0;
    if (const int result = VXX_GetSnapshotCount(handle, &count)) return result;
    // The count is also the number of the last entry, so this reads the newest end of the list.
    // With no entries it asks for entry 0 and gives kOutOfRange. The two steps are separate
    // controller calls, so the list may change between them.
    return VXX_GetSnapshotPosArray(handle, count, x, y, z, a);
}

// ---- Trigger ----------------------------------------------------------------------

FENLO_EXPORT int VXX_GetTriggerPar(VXID handle, int* axis, int* mode, int* signal, double* distance) {
    return WithController(handle, [&](Controller& c) {
        const std::string letter = c.Ask("?triga");
        // The answered letter becomes an index from 0, and one is added for the caller: "y" gives
        // index 1 and axis 2.
        const int index = fenlo::sim::AxisFromLetter(letter);
        if (axis) *axis = index + 1;  // 0: none
        if (mode) *mode = static_cast<int>(c.Number("trigm"));
        if (signal) *signal = static_cast<int>(c.Number("trigs"));
        if (distance) *distance = c.Number("trigd");
        return kOk;
    });
}

FENLO_EXPORT int VXX_SetTriggerPar(VXID handle, int axis, int mode, int signal, double distance) {
    return WithController(handle, [&](Controller& c) {
        // Axis 2 sends "!triga y"; a number outside 1-4 sends a blank in place of the letter. The
        // answer is not looked at, so the return code comes from the three numbers below alone.
        c.Ask(std::string("!triga ") + (axis >= 1 && axis <= 4 ? "xyza"[axis - 1] : ' '));
        // Mode, signal and distance are set in this order and the first refused one ends the call;
        // the axis and the values before it are not set back.
        if (const int code = c.SetNumber("trigm", 0, mode)) return code;
        if (const int code = c.SetNumber("trigs", 0, signal)) return code;
        return c.SetNumber("trigd", 0, distance);
    });
}
