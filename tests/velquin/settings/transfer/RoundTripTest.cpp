// Property: for every profile and unit code, settings that the program sends and
// then reads back are what it sent, and the controller holds them in its own terms.
#include "TransferFixture.h"

#include <cmath>
#include <cstdint>
#include <tuple>

#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ReadAllSettings.h"
#include "velquin/settings/SendAllSettings.h"
#include "velquin/settings/SnapshotTransfer.h"
#include "velquin/settings/TriggerTransfer.h"
#include "velquin/settings/TriggerSettings.h"
#include "velquin/settings/UnitConversion.h"

namespace transfer_test {
namespace {

// A linear congruential generator, so a seed repeats the same settings on each run and a failure
// can be reproduced. Adding or removing a draw in Fill shifts the values of the draws that follow
// it.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed) {}
    // Both ends are included: Int(-2, 2) takes Next() modulo 5, giving 0 to 4, and adds -2. high
    // must not be below low; with high one less than low the modulo would be by zero.
    int Int(int low, int high) { return low + static_cast<int>(Next() % static_cast<std::uint32_t>(high - low + 1)); }
    // A value with the given decimals, as a controller would hold it.
    double Real(double low, double high, int decimals) {
        // Draws a whole number on the scaled range and divides it back: Real(0.5, 4, 3) picks from
        // 500 to 4000, and 2347 becomes 2.347. The scaled bounds must fit an int.
        const double scale = std::pow(10.0, decimals);
        return Int(static_cast<int>(low * scale), static_cast<int>(high * scale)) / scale;
    }

private:
    // The comma advances the state first and then returns its upper 24 bits. The lowest bit of
    // such a state merely alternates, as multiplier and increment are both odd, so Int(0, 1) would
    // give 0, 1, 0, 1 without the shift. Results stay below 2^24, which is just enough for the
    // widest draw here, 0 to 0xFFFFFF.
    std::uint32_t Next() { return state_ = state_ * 1664525u + 1013904223u, state_ >> 8; }
    std::uint32_t state_;
};

// What the controller itself holds of an axis's velocities and accelerations.
struct ControllerSide {
    // These are kept beside the settings because AxisSettings holds the same quantities converted
    // to the chosen unit, and the test needs the unconverted numbers to compare with the
    // controller.
    double vel, accel, stopAccel, secVel, calVel1;
};

// The two flags record which optional groups were drawn, so the test compares secvel and calvel on
// the controller only where they were filled in.
struct Generated {
    ControllerSide axis[kAxisCount];
    bool extMode = false;
    bool secVel = false;
};

// Random settings within what the profile transfers; the rest stays default, or
// takes the controller's own value where the read brings that back.
Generated Fill(const Profile& p, int unit, Rng& r, fenlo::sim::Controller& c) {
    // The conditions from here on have to agree with what the program sends and reads for a
    // profile. A field given a random value that is not transferred would be lost at SetDefaults()
    // and fail the comparison, while one left out is only tested with its default.
    const bool t1 = p.type == 1;
    const double fw = p.firmware;
    // Either a newer firmware on a controller that is not type 1, or one of the type bits in
    // 0x11000, is enough; this gates CalMode and JoyCurve.
    const bool g14 = (!t1 && fw > 1.318) || (p.type & 0x11000);
    Generated g;
    g.extMode = !t1 && fw >= 1.323 && r.Int(0, 1);
    g.secVel = !t1 && fw >= 1.14;
    // Drawn once before the loop and copied into each axis, so all four axes hold the same value.
    // Drawing them inside the loop would let the axes differ.
    const int joyMode = r.Int(0, 4), window = r.Int(0, 100), change = (t1 || fw > 1.56996) ? r.Int(0, 1) : 0;
    const int twDelay = r.Int(0, 1000), timeout = r.Int(0, 5000), call = r.Int(0, 100);
    const int backSpeed = r.Int(2, 60);
    const double refSpeed = r.Real(0.5, 9, 2);
    const int hdiMode = r.Int(0, 0xFFFF), hwFilter = r.Int(0, 100);
    for (int a = 0; a < kAxisCount; ++a) {
        AxisSettings& s = AxisSettingsTable[a];
        ControllerSide& cs = g.axis[a];
        s.Active = r.Int(0, 1);
        s.Dimension = unit;
        // Gear and Pitch must be set before the velocities and accelerations below, whose
        // conversions take them as arguments.
        s.Gear = r.Real(0.5, 4, 3);
        s.Pitch = r.Real(0.5, 4, 3);
        s.AxisDirection = r.Int(0, 1);
        s.MotorCurrent = r.Real(0.1, 3, 2);
        s.CurrentReduction = r.Int(0, 100);
        s.CurrentDelay = r.Int(0, 1000);
        if (!t1) s.MotorSteps = r.Int(100, 10000), s.MotorTable = r.Int(0, 255);
        s.LimitSw0Active = r.Int(0, 1), s.LimitSwRefActive = r.Int(0, 1), s.LimitSwEndActive = r.Int(0, 1);
        s.LimitSw0Polarity = r.Int(0, 1), s.LimitSwRefPolarity = r.Int(0, 1), s.LimitSwEndPolarity = r.Int(0, 1);
        if (!t1) {
            s.LimitSw0Type = r.Int(0, 1), s.LimitSwRefType = r.Int(0, 1), s.LimitSwEndType = r.Int(0, 1);
            s.LimitSwDirection = r.Int(0, 1);
        }
        if (!t1 && fw > 1.526) s.CalRequired = r.Int(0, 1);
        s.CalDirection = r.Int(0, 1);
        s.CalibOffset = r.Real(-5, 5, 3);
        s.RmOffset = r.Real(-5, 5, 3);
        s.SoftLimit = r.Int(0, 1);
        s.NoSetLimit = r.Int(0, 1);
        // From firmware 1.51 each axis has its own speed with three decimals. Before that, and on
        // type 1, all axes share one whole number.
        s.CalBSpeed = !t1 && fw >= 1.51 ? r.Real(2, 60, 3) : backSpeed;
        if (fw > 1.289) s.CalTimeout = r.Int(0, 1000);
        if (g14) s.CalMode = r.Int(0, 3), s.JoyCurve = r.Int(0, 3);
        s.ExtMode = g.extMode;
        // The numbers are drawn in the controller's terms, with three decimals, and converted
        // afterwards. The send then has to arrive back at exactly these numbers. A braced list is
        // evaluated from left to right, so the order of the draws is fixed.
        cs = {r.Real(0.5, 50, 3), r.Real(0.01, 2, 3), r.Real(0.01, 2, 3), r.Real(0.5, 50, 3), r.Real(0.5, 50, 3)};
        s.Vel = VelocityFromController(cs.vel, unit, s.Gear, s.Pitch);
        s.Accel = AccelFromController(cs.accel, unit, s.Gear, s.Pitch);
        s.StopAccel = AccelFromController(cs.stopAccel, unit, s.Gear, s.Pitch);
        // This conversion depends on the unit alone, not on gear or pitch.
        if (g.secVel) s.SecVel = SecVelFromController(cs.secVel, unit);
        // Only CalVel1 keeps its controller value in cs. The other four speeds are checked through
        // the read alone.
        if (g.extMode) {
            s.CalVel1 = VelocityFromController(cs.calVel1, unit, s.Gear, s.Pitch);
            s.CalVel2 = VelocityFromController(r.Real(0.1, 5, 3), unit, s.Gear, s.Pitch);
            s.RmVel1 = VelocityFromController(r.Real(0.5, 50, 3), unit, s.Gear, s.Pitch);
            s.RmVel2 = VelocityFromController(r.Real(0.1, 5, 3), unit, s.Gear, s.Pitch);
            s.JoyVel = VelocityFromController(r.Real(0.5, 50, 3), unit, s.Gear, s.Pitch);
        }
        if (!t1 && fw > 1.458) s.AccelFunc = r.Int(0, 3);
        s.JoystickMode = joyMode;
        s.JoystickDir = r.Int(-2, 2);
        s.JoyWindow = window;
        s.JoyChangeAxis = change;
        s.Encoder = r.Int(0, 1);
        if (!t1) s.EncType = fw >= 1.6 ? r.Int(0, 3) : r.Int(0, 1);
        s.EncoderRefSignal = r.Int(0, 3);
        s.EncoderRefDir = r.Int(0, 1);
        // Reference speeds go to X, Y and Z (A keeps the controller's), or once for all.
        s.EncoderRefSpeed = t1 || fw < 1.504 ? refSpeed : a < 3 ? r.Real(0.5, 9, 3) : c.Number("encrefvel", a);
        s.EncoderPeriod = r.Real(0.0001, 1, 6);
        s.TargetWindow = r.Real(0.0001, 0.1, 4);
        s.ControllerMode = r.Int(0, 3);
        // From firmware 1.327 the factor has one decimal and the second factor is independent.
        // Otherwise it is a whole number and the second must equal the first.
        s.ControllerFactor = !t1 && fw >= 1.327 ? r.Real(0, 50, 1) : r.Int(0, 50);
        s.ControllerFactor2 = !t1 && fw >= 1.327 ? r.Real(0, 50, 1) : s.ControllerFactor;
        // Axis A (index 3) takes what the controller already holds, so its expected value does not
        // depend on being sent.
        s.ControllerSteps = a < 3 ? r.Real(0.001, 5, 3) : c.Number("ctrs", a);
        if (fw > 1.566 && a < 3) s.CtrSM = r.Int(0, 10);
        s.ControllerTWDelay = twDelay, s.ControllerTimeout = timeout, s.ControllerCall = call;
        if (!t1 && fw >= 1.454) s.HdiMode = hdiMode;
        if (!t1 && fw >= 1.4291) s.HwFactorB = r.Real(-10, 10, 3);
        if (!t1 && fw >= 1.147) s.HwFactor = r.Real(-10, 10, 3), s.TbFactor = r.Real(-10, 10, 3);
        if (!t1 && fw >= 1.233) s.HwFilter = hwFilter;
        if (!t1 && fw > 1.354) s.KeySpeed1 = r.Real(0, 50, 3), s.KeySpeed2 = r.Real(0, 50, 3);
        if (!t1 && fw > 1.402) s.BackLash = r.Real(-1, 1, 4);  // AngleCorr is read, never sent
        if (!t1 && fw > 1.525) s.ModuloMode = r.Int(0, 1);
        if (!t1 && fw >= 1.5698) s.EcoMove = r.Int(0, 1);
    }
    if (!t1 && fw > 1.354) HdiSettings.KeyMode = r.Int(0, 3);
    if (!t1 && fw > 1.373)
        for (double& t : HdiSettings.ZwTravel) t = r.Real(-5, 5, 3);
    // Indexes the string literal to pick one of four letters; index 3 gives 'a'.
    if (!t1 && fw > 1.519) HdiSettings.ZwAxis = "xyza"[r.Int(0, 3)];
    if (!t1 && fw > 1.5399) AuxIoSettings.NoLed = r.Int(0, 1);
    if (!t1 && fw > 1.456) AuxIoSettings.StatusOut = r.Int(0, 255);
    if (!t1) AuxIoSettings.StopPol = r.Int(0, 1);
    // Card settings are drawn only when the profile has the card. The upper bounds have all their
    // bits set, so every pattern of that width can occur, for instance six bits with 0x3F.
    if (p.io1Card) {
        IoCardSettings.IoCard1Typ = r.Int(0, 0x3F);
        IoCardSettings.IoCard1InPol = r.Int(0, 0xFFFFFF);
        IoCardSettings.IoCard1OutPreset = r.Int(0, 0xFF);
    }
    if (p.multiIoCard) {
        IoCardSettings.IoCard2Typ = r.Int(0, 0xFFF);
        IoCardSettings.IoCard2InPol = r.Int(0, 0xFFF);
        IoCardSettings.IoCard2OutPreset = r.Int(0, 0xFF);
        Io1Settings.EDigRlyVal = r.Int(0, 255);
    }
    ControllerState.MoveDelay = r.Int(0, 1000);
    if (!t1 && fw > 1.2599) ControllerState.MovePause = r.Int(0, 1000);
    if (!t1 && fw >= 1.333) ControllerState.uSteps = r.Int(1, 1000000);
    TriggerSettingsRecord& t = TriggerSettings;
    t.TriggerAxis = r.Int(0, 4);
    t.TriggerMode = r.Int(0, 200);
    t.TriggerSignal = r.Int(1, 1000);
    t.TriggerDistance = r.Real(0, 100, 4);
    t.Trigger = r.Int(0, 1);
    ControllerState.TriggerCounter = r.Int(0, 100000);
    if (!t1 && fw >= 1.519) t.TriggerOutput = r.Int(0, 15);
    if (!t1 && fw >= 1.12) t.TriggerFreq = r.Real(1, 10000, 3);
    if (!t1 && fw >= 1.534) t.TriggerEncoder = r.Int(0, 1);
    if (!t1 && fw > 1.5671) t.TriggerComp = r.Int(0, 100);
    // The mask contains bit 0, so type 1 is excluded here without testing t1. The commas join the
    // three assignments into one statement, all under this condition.
    if (!(p.type & 0x115001) && fw >= 1.568)
        t.TriggerBDelay = r.Real(0, 100, 3), t.TriggerBWidth = r.Real(0, 100, 3), t.TriggerBFrequ = r.Real(1, 1000, 3);
    SnapshotSettingsRecord& sn = SnapshotSettings;
    sn.SnapshotMode = r.Int(0, 10);
    sn.SnapshotLevel = r.Int(0, 1);
    sn.SnapshotFilter = r.Int(0, 1000);
    for (int a = 0; a < kAxisCount; ++a) sn.Prehome[a] = r.Real(-50, 50, 3), sn.Home[a] = r.Real(-50, 50, 3);
    return g;
}

// The tolerance is absolute up to 1 and relative above it: 1e-9 for 0.5, but 5e-6 for 5000. It is
// scaled by the first argument only. A NaN on either side compares false and so counts as
// different.
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); }

void ExpectAxesEqual(const AxisSettings& got, const AxisSettings& want, int axis) {
// The macro turns the field name into text for the message and compares integer and floating-point
// members alike as doubles. Because it uses EXPECT, one run reports each differing field. A field
// added to AxisSettings goes unchecked until it is listed here.
#define FIELD(f) EXPECT_TRUE(Near(got.f, want.f)) << "axis " << axis << " " #f ": " << got.f << " != " << want.f
    FIELD(Active);
    FIELD(Dimension);
    FIELD(Gear);
    FIELD(Pitch);
    FIELD(AxisDirection);
    FIELD(Autostatus);
    FIELD(MotorCurrent);
    FIELD(CurrentReduction);
    FIELD(CurrentDelay);
    FIELD(MotorSteps);
    FIELD(MotorTable);
    FIELD(Vel);
    FIELD(SecVel);
    FIELD(Accel);
    FIELD(StopAccel);
    FIELD(AccelFunc);
    FIELD(JoystickMode);
    FIELD(JoystickDir);
    FIELD(JoyWindow);
    FIELD(JoyCurve);
    FIELD(JoyChangeAxis);
    FIELD(JoyVel);
    FIELD(KeySpeed1);
    FIELD(KeySpeed2);
    FIELD(HwFilter);
    FIELD(HwFactor);
    FIELD(HwFactorB);
    FIELD(TbFactor);
    FIELD(HdiMode);
    FIELD(NoSetLimit);
    FIELD(SoftLimit);
    FIELD(LimitMin);
    FIELD(LimitMax);
    FIELD(LimitSw0Type);
    FIELD(LimitSw0Active);
    FIELD(LimitSw0Polarity);
    FIELD(LimitSwRefType);
    FIELD(LimitSwRefActive);
    FIELD(LimitSwRefPolarity);
    FIELD(LimitSwEndType);
    FIELD(LimitSwEndActive);
    FIELD(LimitSwEndPolarity);
    FIELD(LimitSwDirection);
    FIELD(CalMode);
    FIELD(ExtMode);
    FIELD(CalRequired);
    FIELD(CalDirection);
    FIELD(CalibOffset);
    FIELD(RmOffset);
    FIELD(CalBSpeed);
    FIELD(CalVel1);
    FIELD(CalVel2);
    FIELD(RmVel1);
    FIELD(RmVel2);
    FIELD(CalTimeout);
    FIELD(Encoder);
    FIELD(EncType);
    FIELD(EncDir);
    FIELD(EncNas);
    FIELD(EncoderRefSignal);
    FIELD(EncoderRefDir);
    FIELD(EncoderRefSpeed);
    FIELD(EncoderPeriod);
    FIELD(TargetWindow);
    FIELD(ControllerMode);
    FIELD(ControllerFactor);
    FIELD(ControllerFactor2);
    FIELD(ControllerSteps);
    FIELD(ControllerTWDelay);
    FIELD(ControllerTimeout);
    FIELD(ControllerCall);
    FIELD(CtrSM);
    FIELD(BackLash);
    FIELD(AngleCorr);
    FIELD(ModuloMode);
    FIELD(EcoMove);
#undef FIELD
}

// Each case pairs a profile with a unit code, which Combine delivers as a tuple.
class RoundTripTest : public TransferFixture, public ::testing::WithParamInterface<std::tuple<Profile, int>> {};

TEST_P(RoundTripTest, SentSettingsReadBackUnchanged) {
    const auto& [profile, unit] = GetParam();
    Connect(profile);
    // Profile type and unit make up the seed, so the same combination gets the same settings on
    // each run, whatever other cases run before it.
    Rng rng(static_cast<std::uint32_t>(unit * 7919 + profile.type));
    // Comes after Connect() because Fill asks the controller for some of the values it puts in the
    // table.
    const Generated generated = Fill(profile, unit, rng, *controller);
    // A send reports success with 0, whereas the reads below report it with 1. After a failed send
    // the comparisons would mean little, so the test stops and prints the list.
    ASSERT_EQ(SendAllSettings(1), 0) << ::testing::PrintToString(ShownProtocol("Write"));

    // The controller holds the velocities and accelerations in its own terms.
    for (int a = 0; a < kAxisCount; ++a) {
        const ControllerSide& cs = generated.axis[a];
        EXPECT_NEAR(controller->Number("vel", a), cs.vel, 1e-9) << a;
        EXPECT_NEAR(controller->Number("accel", a), cs.accel, 1e-9) << a;
        EXPECT_NEAR(controller->Number("stopaccel", a), cs.stopAccel, 1e-9) << a;
        if (generated.secVel) {
            EXPECT_NEAR(controller->Number("secvel", a), cs.secVel, 1e-6) << a;
        }
        if (generated.extMode) {
            EXPECT_NEAR(controller->Number("calvel", a), cs.calVel1, 1e-6) << a;
        }
        // The program stores a percentage and the controller a fraction: 25 is held as 0.25.
        EXPECT_NEAR(controller->Number("reduction", a), AxisSettingsTable[a].CurrentReduction * 0.01, 1e-12) << a;
    }

    // What the read must bring back: what was sent, and the controller's own values.
    AxisSettings sentAxes[kAxisCount];
    for (int a = 0; a < kAxisCount; ++a) {
        // The copies have to be taken before SetDefaults() below, which resets the global tables
        // they come from.
        sentAxes[a] = AxisSettingsTable[a];
        // Fill does not draw this value, so the expectation is whatever the controller reports.
        sentAxes[a].Autostatus = static_cast<int>(controller->Number("autostatus"));
        sentAxes[a].MaxCurrent = controller->Number("maxcur", a);
    }
    HdiSettingsRecord sentHdi = HdiSettings;
    // Fill leaves JoySpeed alone too, and the read is expected to fetch it from the controller for
    // the first three axes.
    for (int n = 0; n < 3; ++n) sentHdi.JoySpeed[n] = controller->Number("joyvel", n);
    const AuxIoSettingsRecord sentAux = AuxIoSettings;
    const IoCardSettingsRecord sentCards = IoCardSettings;
    const TriggerSettingsRecord sentTrigger = TriggerSettings;
    SnapshotSettingsRecord sentSnapshot = SnapshotSettings;
    const int sentCounter = ControllerState.TriggerCounter, sentDelay = ControllerState.MoveDelay;
    const int sentPause = ControllerState.MovePause, sentSteps = ControllerState.uSteps;
    const int sentRelay = Io1Settings.EDigRlyVal;

    // With the tables back at their defaults, a drawn value can only reappear by being read from
    // the controller. Without this step the comparisons would pass even if the read did nothing.
    SetDefaults();
    // Set after the reset so that it holds whatever SetDefaults() leaves there. With 0 no list is
    // shown, and the message below would have nothing to print.
    ProgramSettings.ShowErrorProtocol = 1;
    ASSERT_EQ(ReadAllSettings(0, 3, 0), 1) << ::testing::PrintToString(ShownProtocol("Read"));
    // Trigger and snapshot settings have read calls of their own, and both must succeed before
    // their records are compared.
    ASSERT_EQ(ReadTriggerSettings(), 1);
    ASSERT_EQ(ReadSnapshotSettings(), 1);
    for (int a = 0; a < kAxisCount; ++a) ExpectAxesEqual(AxisSettingsTable[a], sentAxes[a], a);
    EXPECT_EQ(HdiSettings.KeyMode, sentHdi.KeyMode);
    EXPECT_EQ(HdiSettings.ZwAxis, sentHdi.ZwAxis);
    for (int n = 0; n < 3; ++n) {
        EXPECT_NEAR(HdiSettings.ZwTravel[n], sentHdi.ZwTravel[n], 1e-9);
        EXPECT_NEAR(HdiSettings.JoySpeed[n], sentHdi.JoySpeed[n], 1e-9);
    }
    // These records are compared as a whole with their equality operator, without the tolerance
    // the axis fields get.
    EXPECT_EQ(AuxIoSettings, sentAux);
    EXPECT_EQ(IoCardSettings, sentCards);
    EXPECT_EQ(Io1Settings.EDigRlyVal, sentRelay);
    EXPECT_EQ(TriggerSettings, sentTrigger);
    sentSnapshot.SnapshotOn = 0;  // the controller's state, restored after the send
    EXPECT_EQ(SnapshotSettings, sentSnapshot);
    EXPECT_EQ(ControllerState.TriggerCounter, sentCounter);
    EXPECT_EQ(ControllerState.MoveDelay, sentDelay);
    EXPECT_EQ(ControllerState.MovePause, sentPause);
    EXPECT_EQ(ControllerState.uSteps, sentSteps);
}

// Three profiles with four unit codes give twelve cases.
INSTANTIATE_TEST_SUITE_P(ProfilesAndUnits, RoundTripTest,
                         ::testing::Combine(::testing::Values(kOldTypeOne, kMidFirmware, kRecentWithCards),
                                            ::testing::Values(0, 3, 4, 9)),
                         [](const auto& info) {
                             // Yields names such as the profile name followed by _Unit3.
                             // GoogleTest accepts only letters, digits and underscores and needs
                             // each name to be unique, so profile names must differ and keep to
                             // those characters.
                             return std::string(std::get<0>(info.param).name) + "_Unit" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace transfer_test
