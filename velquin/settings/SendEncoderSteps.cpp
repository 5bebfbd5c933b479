// Sending: encoder types and directions, reference runs, signal periods, closed loop.
// Without an encoder interface these rejections are not counted.

#include <algorithm>
#include <cmath>

#include "velquin/controller/ControllerLink.h"
#include "velquin/settings/SendPass.h"
#include "velquin/settings/TransferExchange.h"

namespace {

constexpr int kReferenceAxes = 3;  // reference speeds, steps and modes go to X, Y and Z only

void SendEncoderTypes(SendPass& pass) {
    if (pass.TypeOne()) return;
    // From firmware 1.6 on, enctype goes to every controller but type one; from 1.587 on, only
    // where Has(0x110) holds. Version 1.59 without it falls back to encttl.
    if ((pass.Has(0x110) && pass.firmware >= 1.587) || pass.firmware >= 1.6) {
        pass.SendUnchecked(Format("!enctype %d %d %d %d\r", AxisSettingsTable[0].EncType, AxisSettingsTable[1].EncType,
                                  AxisSettingsTable[2].EncType, AxisSettingsTable[3].EncType));
        pass.CheckEncoder("enctype", EncoderCheck::Silent);
    } else {
        int ttl[kAxisCount];
        // The older command knows only 0 and 1, so every type other than 1 becomes 0: the types 0,
        // 1, 2, 1 go out as 0 1 0 1.
        for (int a = 0; a < kAxisCount; ++a) ttl[a] = AxisSettingsTable[a].EncType == 1 ? 1 : 0;
        pass.SendUnchecked(Format("!encttl %d %d %d %d\r", ttl[0], ttl[1], ttl[2], ttl[3]));
    }
}

void SendReferences(SendPass& pass, CControllerLink& link) {
    pass.CheckEncoder(
        link.SetEncoderRefSignal(AxisSettingsTable[0].EncoderRefSignal, AxisSettingsTable[1].EncoderRefSignal,
                                 AxisSettingsTable[2].EncoderRefSignal, AxisSettingsTable[3].EncoderRefSignal),
        "SetEncoderRefSignal", EncoderCheck::Skipped);
    pass.SendUnchecked(
        Format("!refdir %d %d %d %d\r", AxisSettingsTable[0].EncoderRefDir, AxisSettingsTable[1].EncoderRefDir,
               AxisSettingsTable[2].EncoderRefDir, AxisSettingsTable[3].EncoderRefDir),
        0);
    pass.CheckEncoder("refdir", EncoderCheck::Silent);
    // The reference speed has three forms. Above 1.5099 each of the three axes gets the table's
    // value as it is; from 1.504 on each gets it in whole hundredths, 0.25 as 25. Older firmware
    // and type one controllers get one value in hundredths, from axis 0, for all axes.
    if (!pass.TypeOne() && pass.firmware > 1.5099) {
        for (int a = 0; a < kReferenceAxes; ++a) {
            pass.SendUnchecked(Format("!encrefvel %c %f\r", AxisCommandLetter(a), AxisSettingsTable[a].EncoderRefSpeed),
                               50);
            pass.CheckEncoder(Format("EncRefVel %c", CheckLetter(a)), EncoderCheck::Skipped);
        }
    } else if (!pass.TypeOne() && pass.firmware >= 1.504) {
        for (int a = 0; a < kReferenceAxes; ++a) {
            pass.SendUnchecked(
                Format("!calrefspeed %c %.0f\r", AxisCommandLetter(a), AxisSettingsTable[a].EncoderRefSpeed * 100), 50);
            pass.CheckEncoder(Format("CalRefSpeed %c", CheckLetter(a)), EncoderCheck::Skipped);
        }
    } else {
        // Rounded: truncating 0.57 * 100 would send 56.
        pass.CheckEncoder(link.SetRefSpeed(static_cast<int>(std::lround(AxisSettingsTable[0].EncoderRefSpeed * 100))),
                          "SetRefSpeed", EncoderCheck::Silent);
    }
    if (!pass.encoders) pass.Clear();
}

// Shorter periods get more decimals so that the precision stays about the same: 0.02 with 12 and
// 0.00002 with 15 both keep eleven significant digits. The limits are exclusive, so 0.01 itself
// gets 13, and zero or a negative period gets 16.
int PeriodDecimals(double period) {
    if (period > 0.01) return 12;
    if (period > 0.001) return 13;
    if (period > 0.0001) return 14;
    if (period > 0.00001) return 15;
    return 16;
}

// The newest form is tested first, because firmware that meets 1.327 also meets 1.324 and would
// otherwise lose its second factor. Without either, and for type one, the factor goes out as a
// whole number: 2.7 is sent as 3.
std::string ControllerFactorCommand(const SendPass& pass, int a) {
    const AxisSettings& s = AxisSettingsTable[a];
    if (pass.firmware >= 1.327 && !pass.TypeOne())
        return Format("!ctrff %c %.1f %.1f\r", AxisCommandLetter(a), s.ControllerFactor, s.ControllerFactor2);
    if (pass.firmware >= 1.324 && !pass.TypeOne())
        return Format("!ctrf %c %.1f\r", AxisCommandLetter(a), s.ControllerFactor);
    return Format("!ctrf %c %.0f\r", AxisCommandLetter(a), s.ControllerFactor);
}

void SendClosedLoop(SendPass& pass, CControllerLink& link) {
    pass.CheckEncoder(link.SetTargetWindow(AxisSettingsTable[0].TargetWindow, AxisSettingsTable[1].TargetWindow,
                                           AxisSettingsTable[2].TargetWindow, AxisSettingsTable[3].TargetWindow),
                      "SetTargetWindow", EncoderCheck::Silent);
    pass.CheckEncoder(link.SetController(AxisSettingsTable[0].ControllerMode, AxisSettingsTable[1].ControllerMode,
                                         AxisSettingsTable[2].ControllerMode, AxisSettingsTable[3].ControllerMode),
                      "SetController", EncoderCheck::Skipped);
    // The check name holds no axis letter, so it is the same for all axes.
    for (int a = 0; a < kAxisCount; ++a) {
        pass.SendUnchecked(ControllerFactorCommand(pass, a));
        pass.CheckEncoder("SetControllerFactor", EncoderCheck::Silent);
    }
    std::string steps = "!ctrs";
    // The command takes one value for each counted axis, but no more than three: two counted axes
    // give two values, four give three.
    for (int a = 0; a < std::min(pass.Counted(), kReferenceAxes); ++a)
        steps += " " + TrimZeros(Format("%f", AxisSettingsTable[a].ControllerSteps));
    pass.SendUnchecked(steps + "\r");
    pass.CheckEncoder("CtrS", EncoderCheck::Silent);
    // Depends on the firmware alone, and goes to X, Y and Z even when fewer axes are counted.
    if (pass.firmware > 1.566)
        for (int a = 0; a < kReferenceAxes; ++a) {
            pass.SendUnchecked(Format("!ctrsm %c %d\r", AxisCommandLetter(a), AxisSettingsTable[a].CtrSM));
            pass.CheckEncoder(Format("CtrSM %c", CheckLetter(a)), EncoderCheck::Silent);
        }
    if (pass.firmware > 1.309 || pass.Has(0x11001)) {
        pass.CheckEncoder(link.SetControllerTWDelay(AxisSettingsTable[0].ControllerTWDelay), "SetControllerTWDelay",
                          EncoderCheck::Skipped);
    }
    // Timeout, call and the delay above are single values for the whole controller, held in the
    // record of axis 0.
    pass.CheckEncoder(link.SetControllerTimeout(AxisSettingsTable[0].ControllerTimeout), "SetControllerTimeout",
                      EncoderCheck::Silent);
    pass.CheckEncoder(link.SetControllerCall(AxisSettingsTable[0].ControllerCall), "SetControllerCall",
                      EncoderCheck::Skipped);
}

}  // namespace

// Needs Link to be set, as SendAxisSteps does. The encoder types and signal periods are sent
// before the closed loop, which works on the encoder signals.
void SendEncoderSteps(SendPass& pass) {
    CControllerLink& link = *Link.load();
    SendEncoderTypes(pass);
    SendReferences(pass, link);
    // The fourth axis gets its period too when it is counted; the limit to three applies only to
    // reference speeds, steps and modes.
    for (int a = 0; a < pass.Counted(); ++a)
        pass.SendValue(AxisSettingsTable[a].EncoderPeriod, Format("!encperiod %c", AxisCommandLetter(a)),
                       PeriodDecimals(AxisSettingsTable[a].EncoderPeriod), Format("EncPeriod %c", CheckLetter(a)),
                       true);
    SendClosedLoop(pass, link);
}
