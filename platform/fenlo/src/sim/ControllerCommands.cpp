// The controller's commands with behaviour. Plain values are rows of the
// parameter table instead; a keyword found here wins for the prefixes it handles.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "fenlo/Controller.h"
#include "win32/Clock.h"

namespace fenlo::sim {
namespace {

// Channels belong to x, y and z; the fourth axis has none.
constexpr int kEncoderChannels = 3;

// The blank goes in only once there is text before it, so an empty list gives an empty reply.
std::string Join(const std::vector<std::string>& parts) {
    std::string s;
    for (const std::string& p : parts) {
        if (!s.empty()) s += ' ';
        s += p;
    }
    return s;
}

// Trims trailing zeros but keeps at least four decimals: 3.14 gives "3.1400", and 3.14159 gives
// "3.14159".
std::string FormatVersion(double version) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7f", version);
    std::string s = buf;
    while (s.size() > s.find('.') + 5 && s.back() == '0') s.pop_back();
    return s;
}

// Used by QueryReadSn for the default serial number. Families without a case of their own share
// '0'.
char SerialDigit(ModelFamily family) {
    switch (family) {
        case ModelFamily::PciExpress: return '1';
        case ModelFamily::Palvex2009: return '2';
        case ModelFamily::Compact: return '3';
        case ModelFamily::Mini: return '4';
        case ModelFamily::Dramel: return '5';
        case ModelFamily::Ostrel: return '6';
        default: return '0';
    }
}

}  // namespace

// Links each keyword to one handler per prefix. A null entry sends Dispatch on to the parameter
// table: "!pitch" has a handler because of its lock, while "?pitch" is answered like any other
// parameter. The table is built once, on first use.
const std::vector<Controller::CommandDef>& Controller::Commands() {
    using C = Controller;
    // keyword, "?keyword", "!keyword", "keyword"
    static const std::vector<CommandDef> table = {
        {"version", &C::QueryVersion, nullptr, &C::QueryVersion},
        {"ver", &C::QueryVer, nullptr, nullptr},
        {"det", &C::QueryDet, nullptr, nullptr},
        {"readsn", &C::QueryReadSn, nullptr, nullptr},
        {"err", &C::QueryErr, nullptr, nullptr},
        {"lim", nullptr, &C::SetLim, nullptr},
        {"pos", &C::QueryPos, &C::SetPos, nullptr},
        {"status", &C::QueryStatus, nullptr, nullptr},
        {"statuslimit", &C::QueryStatusLimit, nullptr, nullptr},
        {"ctrstatus", &C::QueryCtrStatus, nullptr, nullptr},
        {"corrst", &C::QueryCorrSt, nullptr, nullptr},
        {"pa", &C::QueryPa, &C::SetPa, nullptr},
        {"encerr", &C::QueryEncErr, &C::SetEncErr, nullptr},
        {"encamp", &C::QueryEncAmp, nullptr, nullptr},
        {"isvel", &C::QueryIsVel, nullptr, nullptr},
        {"ctrdiff", &C::QueryCtrDiff, nullptr, nullptr},
        {"hwcount", &C::QueryHwCount, nullptr, nullptr},
        {"encrefstatusl", &C::QueryRefStatus, nullptr, nullptr},
        {"encrefstatus", &C::QueryRefStatus, nullptr, nullptr},
        {"encnasstatus", &C::QueryNasStatus, nullptr, nullptr},
        {"mro", &C::QueryMro, nullptr, nullptr},
        {"mra", &C::QueryMra, nullptr, nullptr},
        {"mrt1", &C::QuerySamples, nullptr, &C::QuerySamples},
        {"anain", &C::QueryAnain, nullptr, nullptr},
        {"digin", &C::QueryDigin, nullptr, nullptr},
        {"edigin", &C::QueryEdigin, nullptr, nullptr},
        {"adigin", &C::QueryAdigin, nullptr, &C::BareAdigin},
        {"key", nullptr, nullptr, &C::BareKey},
        {"temp", nullptr, nullptr, &C::BareTemp},
        {"anaout", &C::QueryAnaout, &C::SetAnaout, nullptr},
        {"adigout", &C::QueryAdigout, &C::SetAdigout, nullptr},
        {"lock", &C::QueryLock, &C::SetLock, nullptr},
        {"pitch", nullptr, &C::SetPitch, nullptr},
        {"autopitch", &C::QueryAutoPitch, nullptr, nullptr},
        {"separ", &C::QuerySepar, &C::SetSepar, nullptr},
        {"gripper", nullptr, &C::SetGripper, nullptr},
        {"eject", nullptr, &C::SlideLoaderFunction, nullptr},
        {"putslide", nullptr, &C::SlideLoaderFunction, nullptr},
        {"getslide", nullptr, &C::SlideLoaderFunction, nullptr},
        {"etssesave", nullptr, &C::SaveSlideLoaderInEts, nullptr},
        {"etsseclr", nullptr, &C::ClearSlideLoader, nullptr},
        {"reset", nullptr, nullptr, &C::Reset},
        {"zwtravel", nullptr, &C::SetZwTravel, nullptr},
        {"service", &C::QueryService, nullptr, nullptr},
        {"snsc", &C::QuerySnsc, &C::SetSnsc, nullptr},
        {"snsa", nullptr, &C::SetSnsa, nullptr},
        {"snse", nullptr, &C::SetSnse, nullptr},
        {"trigger", nullptr, &C::Trigger, &C::Trigger},
        {"encpos", nullptr, &C::SetEncPos, nullptr},
        {"moa", nullptr, &C::SetMoa, nullptr},
        {"mor", nullptr, &C::SetMor, nullptr},
        {"moc", nullptr, &C::SetMoc, nullptr},
        {"speed", nullptr, &C::SetSpeed, nullptr},
        {"cal", nullptr, &C::SetCal, nullptr},
        {"rm", nullptr, &C::SetRm, nullptr},
        {"callrn", nullptr, &C::SetCalLearn, nullptr},
        {"a", nullptr, &C::SetStop, nullptr},
        {"save", nullptr, &C::Save, &C::Save},
        {"baud", nullptr, &C::SetBaud, nullptr},
        {"firmwareupdate", nullptr, &C::SetFirmwareUpdate, nullptr},
    };
    return table;
}

std::vector<std::string_view> Controller::CommandKeywords() {
    std::vector<std::string_view> keywords;
    for (const CommandDef& def : Commands()) keywords.push_back(def.keyword);
    return keywords;
}

// The axes a command names and the index of its first value: "x 1.5" names X;
// values alone ("1 2 3") go to X, Y, Z in order.
unsigned Controller::MaskOf(const CommandLine& cmd, std::size_t* first_value) {
    // The mask may name an axis the controller does not have. The motion methods leave such axes
    // out, and SetPos checks for them itself.
    if (!cmd.args.empty() && AxisFromLetter(cmd.args[0]) >= 0) {
        *first_value = 1;
        return 1u << AxisFromLetter(cmd.args[0]);
    }
    *first_value = 0;
    // Two values select x and y, and more than four count as four. No arguments select all four
    // axes, so handlers that need a value per axis then fail on the first missing one.
    return cmd.args.empty() ? 0xfu : (1u << std::min<std::size_t>(cmd.args.size(), 4)) - 1;
}

// ---- Identification -------------------------------------------------------

void Controller::QueryVersion(const CommandLine&) {
    // With no model name the controller behaves as if it did not know this command.
    if (config_.model.empty()) return Fail(error::kUnknownKeyword);
    std::string text = config_.model + ", Version " + FormatVersion(config_.firmware);
    if (!config_.version_extra.empty()) text += ", " + config_.version_extra;
    Reply(text);
}

void Controller::QueryVer(const CommandLine&) { Reply("Version " + FormatVersion(config_.firmware)); }

void Controller::QueryDet(const CommandLine&) {
    // The encoder kind sits in bits 0 to 3, the axis count from bit 4 upward, and the feature bits
    // are merged in: kind 1 with three axes and no features gives 49.
    Reply(std::to_string((config_.encoder_kind & 0xf) | (config_.axis_count << 4) | config_.features));
}

void Controller::QueryReadSn(const CommandLine&) {
    // Without a configured number the default depends on the model family: a Mini answers
    // "261240042".
    Reply(config_.serial_number.empty() ? std::string("2612") + SerialDigit(FamilyOf(config_.model)) + "0042"
                                        : config_.serial_number);
}

// While the ETS bus saves or erases, the controller does not answer; while a slide
// loader function runs, the answer comes when it has ended.
void Controller::QueryErr(const CommandLine&) {
    const std::int64_t now = win32::NowMicros();
    if (ets_.Busy(now)) return;
    if (now < slide_busy_until_) {
        // The code is read and cleared now although it is sent later, so an error raised in
        // between waits for the next query.
        Delay(slide_busy_until_, std::to_string(error_));
        error_ = 0;
        return;
    }
    Reply(std::to_string(error_));
    error_ = 0;
}

// "!lim x low high": a lower limit above the upper one is out of range.
void Controller::SetLim(const CommandLine& cmd) {
    double low = 0, high = 0;
    // Only the full form with two numbers is compared here; every other form goes to SetParameter
    // as it is. The order matters because MoveLocked hands both limits to std::clamp, which
    // requires the lower one not to exceed the upper.
    if (cmd.args.size() == 3 && ToNumber(cmd.args[1], low) && ToNumber(cmd.args[2], high) && low > high)
        return Fail(error::kOutOfRange);
    SetParameter(*params_.Find("lim"), cmd);
}

void Controller::SetBaud(const CommandLine& cmd) {
    double baud = 0;
    if (cmd.args.size() != 1 || !ToNumber(cmd.args[0], baud)) return Fail(error::kWrongArgumentCount);
    // The comparison is exact, so 9600.5 is out of range. The new rate counts for Answers at once,
    // but it outlasts a restart only after a save.
    for (int rate : {9600, 19200, 38400, 57600, 115200})
        if (baud == rate) {
            params_.SetNumber("baud", 0, rate);
            return;
        }
    Fail(error::kOutOfRange);
}

// Serves both "save" and "!save". In the alternate command set ExecuteOrvis does the saving
// itself, without this "OK".
void Controller::Save(const CommandLine&) {
    params_.Save();
    Reply("OK");
}

void Controller::SetFirmwareUpdate(const CommandLine& cmd) {
    // Only the exact argument "-1" asks for the user data to be reset. RestartIntoFirmware acts on
    // the flag once a download is complete.
    reset_user_data_ = !cmd.args.empty() && cmd.args[0] == "-1";
    StopLocked(win32::NowMicros());
    // Replies still waiting are dropped. Once the loader exists, later calls of Receive pass their
    // bytes to it and not to the command parser.
    replies_.Clear();
    StartBootLoader();
}

// ---- Positions and status ---------------------------------------------------

void Controller::QueryPos(const CommandLine& cmd) {
    const std::int64_t now = win32::NowMicros();
    // With no argument, or one that is not an axis letter, the answer covers all axes the
    // controller has.
    const int axis = cmd.args.empty() ? -1 : AxisFromLetter(cmd.args[0]);
    if (axis >= 0) return Reply(FormatReal(axes_[axis].Position(now)));
    std::vector<std::string> parts;
    for (int a = 0; a < config_.axis_count; ++a) parts.push_back(FormatReal(axes_[a].Position(now)));
    Reply(Join(parts));
}

void Controller::SetPos(const CommandLine& cmd) {
    std::size_t first = 0;
    const unsigned mask = MaskOf(cmd, &first);
    const std::int64_t now = win32::NowMicros();
    // next advances only for selected axes, so "y 5" gives its one value to Y. Values take effect
    // one after the other: "1 foo" has already set X when it fails on Y.
    std::size_t next = first;
    for (int a = 0; a < 4; ++a) {
        if (!(mask >> a & 1u)) continue;
        double value = 0;
        if (next >= cmd.args.size() || !ToNumber(cmd.args[next++], value)) return Fail(error::kNotANumber);
        // A value for an axis the controller lacks must still be a number, but it is then ignored.
        if (a < config_.axis_count) axes_[a].SetPosition(now, value);
    }
}

void Controller::QueryStatus(const CommandLine&) {
    const std::int64_t now = win32::NowMicros();
    std::string text;
    // Three axes with only Y in motion give "@M@".
    for (int a = 0; a < config_.axis_count; ++a) text += axes_[a].Moving(now) ? 'M' : '@';
    Reply(text);
}

void Controller::QueryStatusLimit(const CommandLine&) { Reply(StatusLimitLocked(win32::NowMicros())); }

void Controller::QueryCtrStatus(const CommandLine&) {
    std::vector<std::string> parts;
    for (int a = 0; a < config_.axis_count; ++a)
        parts.push_back(std::to_string(static_cast<int>(params_.Number("ctr", a))));
    Reply(Join(parts));
}

void Controller::QueryCorrSt(const CommandLine&) {
    // A constant answer, one "0" for each axis.
    std::vector<std::string> parts(config_.axis_count, "0");
    Reply(Join(parts));
}

void Controller::QueryPa(const CommandLine&) { Reply(amplifiers_ ? "1" : "0"); }

void Controller::SetPa(const CommandLine& cmd) {
    if (cmd.args.size() != 1 || (cmd.args[0] != "0" && cmd.args[0] != "1")) return Fail(error::kOutOfRange);
    amplifiers_ = cmd.args[0] == "1";
    // SetAmplifiers has the same effect but cannot be called from here, because it would lock the
    // mutex a second time.
    if (!amplifiers_) StopLocked(win32::NowMicros());
}

// ---- Encoder signals ----------------------------------------------------------

void Controller::QueryEncErr(const CommandLine&) {
    std::vector<std::string> parts;
    for (bool e : encoder_error_) parts.push_back(e ? "1" : "0");
    Reply(Join(parts));
}

void Controller::SetEncErr(const CommandLine& cmd) {
    // Without an axis letter the flags of all channels are cleared, otherwise only that of the
    // named axis. SetEncoderError is the way to raise them.
    const int axis = cmd.args.empty() ? -1 : AxisFromLetter(cmd.args[0]);
    if (axis < 0)
        encoder_error_ = {};
    else
        encoder_error_[axis] = false;
}

// The amplitude in percent of full scale: of all channels, or of one axis's ("x",
// also "x1").
void Controller::QueryEncAmp(const CommandLine& cmd) {
    const auto percent = [&](int channel) {
        // With the noise, an amplitude of 0.8 reads 78 to 82. The fourth axis has no channel and
        // reads as 0 plus noise, which can be slightly negative.
        const double amplitude = channel < kEncoderChannels ? encoder_signals_[channel].amplitude : 0.0;
        return std::to_string(static_cast<int>(std::lround(100 * amplitude)) + Noise());
    };
    // Only the first character counts, which is what makes "x1" the same as "x". An unknown letter
    // falls back to X.
    if (!cmd.args.empty()) return Reply(percent(std::max(0, AxisFromLetter(cmd.args[0].substr(0, 1)))));
    std::vector<std::string> parts;
    for (int c = 0; c < kEncoderChannels; ++c) parts.push_back(percent(c));
    Reply(Join(parts));
}

void Controller::QueryIsVel(const CommandLine& cmd) {
    const std::int64_t now = win32::NowMicros();
    const int axis = cmd.args.empty() ? -1 : AxisFromLetter(cmd.args[0]);
    if (axis >= 0) return Reply(FormatReal(axes_[axis].Velocity(now), 3));
    std::vector<std::string> parts;
    for (int a = 0; a < config_.axis_count; ++a) parts.push_back(FormatReal(axes_[a].Velocity(now), 3));
    Reply(Join(parts));
}

void Controller::QueryCtrDiff(const CommandLine& cmd) {
    // Answers for a single axis in each case; a missing or unknown letter means X.
    const int axis = cmd.args.empty() ? 0 : std::max(0, AxisFromLetter(cmd.args[0]));
    // The difference grows with speed and carries a little noise: a velocity of 20 gives 0.0198 to
    // 0.0202, and an axis at rest stays within 0.0002 of zero.
    Reply(FormatReal(0.001 * axes_[axis].Velocity(win32::NowMicros()) + 0.0001 * Noise(), 4));
}

// Quadrature counts of each channel's encoder: four per signal period.
void Controller::QueryHwCount(const CommandLine&) {
    const std::int64_t now = win32::NowMicros();
    std::vector<std::string> parts;
    // A count is a quarter of a period: with period 0.02, position 0.051 is 2.55 periods and gives
    // 10. Rounding down keeps the steps equally wide across zero, where cutting off the fraction
    // would make count 0 twice as wide.
    for (int c = 0; c < kEncoderChannels; ++c)
        parts.push_back(
            std::to_string(static_cast<long long>(std::floor(EncoderPhase(c, now) / (std::numbers::pi / 2)))));
    Reply(Join(parts));
}

void Controller::QueryRefStatus(const CommandLine&) {
    std::vector<std::string> parts;
    // The answer is the calibration flag of the axis with the same number, so it returns to 0 at a
    // restart. Both status keywords in the table lead here.
    for (int c = 0; c < kEncoderChannels; ++c) parts.push_back(calibrated_[c] ? "1" : "0");
    Reply(Join(parts));
}

void Controller::QueryNasStatus(const CommandLine&) {
    std::vector<std::string> parts;
    for (bool nas : encoder_nas_) parts.push_back(nas ? "1" : "0");
    Reply(Join(parts));
}

void Controller::QueryMro(const CommandLine&) {
    std::vector<std::string> parts;
    // Sine comes before cosine for each channel, the same order as in QuerySamples, so a client
    // can match offsets to samples by position.
    for (const EncoderSignal& signal : encoder_signals_) {
        parts.push_back(std::to_string(signal.sine_offset));
        parts.push_back(std::to_string(signal.cosine_offset));
    }
    Reply(Join(parts));
}

void Controller::QueryMra(const CommandLine&) {
    std::vector<std::string> parts;
    for (const EncoderSignal& signal : encoder_signals_) parts.push_back(FormatReal(signal.cosine_gain, 3));
    Reply(Join(parts));
}

// The phase in radians, with one full turn for each "encperiod" of travel. The encoder offset is
// added because the signals follow the encoder's position, not that of the axis alone. The period
// must not be 0.
double Controller::EncoderPhase(int channel, std::int64_t now) const {
    const double position = axes_[channel].Position(now) + encoder_offset_[channel];
    return 2 * std::numbers::pi * position / params_.Number("encperiod", channel);
}

// The digitised sine and cosine of the three channels, in that order.
void Controller::QuerySamples(const CommandLine&) {
    // One time serves all channels, so sine and cosine belong to the same position even while an
    // axis moves.
    const std::int64_t now = win32::NowMicros();
    std::vector<std::string> parts;
    for (int c = 0; c < kEncoderChannels; ++c) {
        const EncoderSignal& signal = encoder_signals_[c];
        const double phase = EncoderPhase(c, now);
        const double amplitude = signal.amplitude * kEncoderFullScale;
        // A gain of 0 or less counts as 1, which keeps the division below valid. The cosine is
        // made smaller by the gain: an amplitude of 1000 with gain 1.25 gives a cosine of 800, and
        // multiplying it by the gain that QueryMra reports makes both signals equal again.
        const double gain = signal.cosine_gain > 0 ? signal.cosine_gain : 1.0;
        const long sine = std::lround(amplitude * std::sin(phase)) + signal.sine_offset + Noise();
        const long cosine = std::lround(amplitude / gain * std::cos(phase)) + signal.cosine_offset + Noise();
        parts.push_back(std::to_string(sine));
        parts.push_back(std::to_string(cosine));
    }
    Reply(Join(parts));
}

// ---- Analog and digital I/O, keys ---------------------------------------------

// "?anain c11" and "?anain c 11" (also "v"): one channel's raw value; with the
// blank, the wheel channels 32-37 answer a pair.
void Controller::QueryAnain(const CommandLine& cmd) {
    if (cmd.args.empty() || cmd.args[0].empty()) return Fail(error::kWrongArgumentCount);
    const char kind = cmd.args[0][0];
    const bool blank = cmd.args.size() > 1;
    // Without the blank the number starts at the second character of the first argument. Text that
    // is no number counts as channel 0.
    const int channel = std::atoi(blank ? cmd.args[1].c_str() : cmd.args[0].c_str() + 1);
    if (kind != 'c' && kind != 'v') return Fail(error::kOutOfRange);
    // A reply set through SetAnalogInput wins over all levels below, for "c" and "v" alike and
    // with or without the blank. The kind is checked first, so other letters still fail.
    if (const auto set = analog_inputs_.find(channel); set != analog_inputs_.end()) return Reply(set->second);
    if (blank && channel >= 32 && channel <= 37)
        return Reply(std::to_string(512 + Noise()) + " " + std::to_string(512 + Noise()));
    if (kind == 'v' && channel == 51) return Reply("24.10");
    // Levels for a controller at rest. Channels that get no value below read 0, and those with
    // noise vary by up to 2 either way: a joystick channel reads 510 to 514.
    int value = 0;
    if (channel <= 3)
        value = 512 + Noise();  // joystick deflections at rest
    else if (channel == 4)
        value = 800;  // key level
    else if (channel == 9)
        value = 300;  // hand input device identification level
    else if (channel == 10)
        value = 420;  // the analog input
    else if (channel == 11)
        value = 1024;  // reference
    else if (channel == 14)
        value = 120;  // temperature
    else if (channel == 15 || channel == 16)
        value = 512;  // 5 V
    else if (channel >= 32 && channel <= 39)
        value = 2048 + Noise();
    Reply(std::to_string(value));
}

void Controller::QueryDigin(const CommandLine&) {
    const std::int64_t now = win32::NowMicros();
    std::string text;
    // One digit per input with no blanks between them, input 0 first.
    for (const auto& input : digin_) text += LevelAt(input, now) ? '1' : '0';
    Reply(text);
}

void Controller::QueryEdigin(const CommandLine&) {
    const std::int64_t now = win32::NowMicros();
    std::string text;
    for (const auto& input : edigin_) text += LevelAt(input, now) ? '1' : '0';
    Reply(text);
}

void Controller::QueryAdigin(const CommandLine&) {
    const std::int64_t now = win32::NowMicros();
    std::string text;
    for (const auto& input : aux_in_) text += LevelAt(input, now) ? '1' : '0';
    Reply(text);
}

void Controller::BareAdigin(const CommandLine& cmd) {
    const int n = cmd.args.empty() ? 0 : std::atoi(cmd.args[0].c_str());
    // Without a number from 1 to 4 the answer covers all inputs, as for "?adigin".
    if (n < 1 || n > 4) return QueryAdigin(cmd);
    Reply(LevelAt(aux_in_[n - 1], win32::NowMicros()) ? "1" : "0");
}

void Controller::BareKey(const CommandLine& cmd) {
    const std::int64_t now = win32::NowMicros();
    const int n = cmd.args.empty() ? 0 : std::atoi(cmd.args[0].c_str());
    // Keys count from 1. The answer for all keys separates them by blanks, unlike the answers for
    // the digital inputs.
    if (n >= 1 && n <= 4) return Reply(LevelAt(keys_[n - 1], now) ? "1" : "0");
    std::vector<std::string> parts;
    for (const auto& key : keys_) parts.push_back(LevelAt(key, now) ? "1" : "0");
    Reply(Join(parts));
}

void Controller::BareTemp(const CommandLine&) { Reply(temperature_); }

void Controller::QueryAnaout(const CommandLine& cmd) {
    // "p" with a number reads one preset. Other forms are answered with the two current outputs
    // and a constant third value.
    if (cmd.args.size() == 2 && cmd.args[0] == "p") {
        const int n = std::atoi(cmd.args[1].c_str());
        if (n < 0 || n > 1) return Fail(error::kOutOfRange);
        return Reply(FormatReal(analog_preset_[n], 2));
    }
    Reply(FormatReal(analog_out_[0], 2) + " " + FormatReal(analog_out_[1], 2) + " 0.00");
}

// "!anaout c 0 2.5" sets output 0 now; "p" sets its preset.
void Controller::SetAnaout(const CommandLine& cmd) {
    double value = 0;
    // ToNumber admits finite values only. That matters for the range check below, because neither
    // of its comparisons would catch a NaN.
    if (cmd.args.size() != 3 || !ToNumber(cmd.args[2], value)) return Fail(error::kWrongArgumentCount);
    const int n = std::atoi(cmd.args[1].c_str());
    if (n < 0 || n > 1 || value < 0 || value > 100) return Fail(error::kOutOfRange);  // percent
    if (cmd.args[0] == "c")
        analog_out_[n] = value;
    else if (cmd.args[0] == "p")
        analog_preset_[n] = value;
    else
        Fail(error::kOutOfRange);
}

void Controller::QueryAdigout(const CommandLine&) {
    std::string text;
    for (int out : aux_out_) text += out ? '1' : '0';
    Reply(text);
}

// "!adigout 2 1" sets one output (0-3); "!adigout 0101" all four.
void Controller::SetAdigout(const CommandLine& cmd) {
    // The number of arguments tells the two forms apart, so the single-argument form must be
    // exactly four characters long.
    if (cmd.args.size() == 2) {
        const int n = std::atoi(cmd.args[0].c_str());
        if (n < 0 || n > 3 || (cmd.args[1] != "0" && cmd.args[1] != "1")) return Fail(error::kOutOfRange);
        aux_out_[n] = cmd.args[1] == "1";
        return;
    }
    if (cmd.args.size() != 1 || cmd.args[0].size() != 4) return Fail(error::kWrongArgumentCount);
    // A character other than '1' switches its output off. "0101" turns outputs 1 and 3 on and the
    // other two off.
    for (int i = 0; i < 4; ++i) aux_out_[i] = cmd.args[0][i] == '1';
}

// ---- Indexed values -----------------------------------------------------------

void Controller::QueryLock(const CommandLine& cmd) {
    // With no argument, lock 0 is answered.
    const int n = cmd.args.empty() ? 0 : std::atoi(cmd.args[0].c_str());
    if (n < 0 || n >= static_cast<int>(locks_.size())) return Fail(error::kOutOfRange);
    Reply(std::to_string(locks_[n]));
}

void Controller::SetLock(const CommandLine& cmd) {
    if (cmd.args.size() != 2) return Fail(error::kWrongArgumentCount);
    const int n = std::atoi(cmd.args[0].c_str());
    if (n < 0 || n >= static_cast<int>(locks_.size())) return Fail(error::kOutOfRange);
    // The lock is released by "0" and set by any other text.
    locks_[n] = cmd.args[1] != "0";
}

// Lock 0 guards the spindle pitches.
void Controller::SetPitch(const CommandLine& cmd) {
    // The lock stops only the setting. "?pitch" has no handler in the table and is still answered
    // from the parameters.
    if (locks_[0]) return Fail(error::kWriteProtected);
    SetParameter(*params_.Find("pitch"), cmd);
}

// Without the function the controller answers with a text, not the flags.
void Controller::QueryAutoPitch(const CommandLine& cmd) {
    if (!config_.autopitch) return Reply("autopitch: n.a.");
    QueryParameter(*params_.Find("autopitch"), cmd);
}

// The slide loader's 21 parameters: 15-18 are counts, the others lengths in mm.
void Controller::QuerySepar(const CommandLine& cmd) {
    // A missing number becomes -1 and so falls out of range. A number that is in range but not
    // supported is answered with "0" here, while SetSepar refuses it.
    const int n = cmd.args.size() == 1 ? std::atoi(cmd.args[0].c_str()) : -1;
    if (n < 0 || n >= static_cast<int>(separ_.size())) return Fail(error::kOutOfRange);
    if (!SeparSupported(n)) return Reply("0");  // older firmware knows only 0 to 18
    const bool count = n >= 15 && n <= 18;
    // SetSepar takes only whole numbers for the counts, so the cast drops no fraction from a value
    // set there.
    Reply(count ? std::to_string(static_cast<long long>(separ_[n])) : FormatReal(separ_[n], 4));
}

void Controller::SetSepar(const CommandLine& cmd) {
    double value = 0;
    if (cmd.args.size() != 2 || !ToNumber(cmd.args[1], value)) return Fail(error::kWrongArgumentCount);
    const int n = std::atoi(cmd.args[0].c_str());
    if (n < 0 || n >= static_cast<int>(separ_.size()) || !SeparSupported(n)) return Fail(error::kOutOfRange);
    // Counts must be whole: 2.5 is refused for parameter 16 but accepted for parameter 3.
    if (n >= 15 && n <= 18 && value != std::floor(value)) return Fail(error::kNotANumber);
    separ_[n] = value;
}

// "!zwtravel k v": travel k (1-3) of the Z wheel; "?zwtravel" answers all three.
void Controller::SetZwTravel(const CommandLine& cmd) {
    double value = 0;
    if (cmd.args.size() != 2 || !ToNumber(cmd.args[1], value)) return Fail(error::kWrongArgumentCount);
    const int k = std::atoi(cmd.args[0].c_str());
    if (k < 1 || k > 3) return Fail(error::kOutOfRange);
    // Travels 1 to 3 are stored at indexes 0 to 2.
    if (const int code = params_.SetNumber("zwtravel", 0, value, k - 1)) Fail(code);
}

void Controller::QueryService(const CommandLine&) {
    // Each Reply is a line of its own, so a client has to read four times to get the whole answer.
    Reply("Service information");
    Reply("Model " + (config_.model.empty() ? std::string("-") : config_.model));
    Reply("Firmware " + FormatVersion(config_.firmware));
    Reply("Axes " + std::to_string(config_.axis_count));
}

// ---- Snapshot and trigger -------------------------------------------------------

void Controller::QuerySnsc(const CommandLine&) { Reply(std::to_string(snapshots_.size())); }

void Controller::SetSnsc(const CommandLine& cmd) {
    // A missing argument becomes -1 and is refused, so a bare "!snsc" does not change the array.
    const int n = cmd.args.size() == 1 ? std::atoi(cmd.args[0].c_str()) : -1;
    if (n < 0 || n > 10000) return Fail(error::kOutOfRange);
    // A smaller size drops rows from the end; a larger one adds rows of zeros.
    snapshots_.resize(n);
}

// "!snse n" forces snapshot event n (1..4): the positions now join the array.
void Controller::SetSnse(const CommandLine& cmd) {
    const int event = cmd.args.size() == 1 ? std::atoi(cmd.args[0].c_str()) : 0;
    if (event < 1 || event > 4) return Fail(error::kOutOfRange);
    const std::int64_t now = win32::NowMicros();
    // Axes the controller lacks stay 0 in the row. The event number is checked but not stored with
    // it.
    std::array<double, 4> positions{};
    for (int a = 0; a < config_.axis_count && a < 4; ++a) positions[a] = axes_[a].Position(now);
    snapshots_.push_back(positions);
}

// "!snsa 0" empties the array; "!snsa r x y ..." writes row r (from 1).
void Controller::SetSnsa(const CommandLine& cmd) {
    // A missing row number becomes -1 and is refused, so a bare "!snsa" does not empty the array.
    const int row = cmd.args.empty() ? -1 : std::atoi(cmd.args[0].c_str());
    if (row < 0 || row > 10000) return Fail(error::kOutOfRange);
    if (row == 0) {
        snapshots_.clear();
        return;
    }
    // All values are read before the array changes, so a bad number leaves it as it was. Values
    // left out are stored as 0, and those after the fourth are ignored.
    std::array<double, 4> values{};
    for (std::size_t i = 1; i < cmd.args.size() && i <= 4; ++i)
        if (!ToNumber(cmd.args[i], values[i - 1])) return Fail(error::kNotANumber);
    // Writing row 5 of an array with two rows first adds rows 3 to 5 as zeros, then fills the last
    // one.
    if (static_cast<int>(snapshots_.size()) < row) snapshots_.resize(row);
    snapshots_[row - 1] = values;
}

void Controller::Trigger(const CommandLine&) {
    // Each trigger is recorded twice: as a count that a client can read as a parameter, and with
    // its time for TriggerLog.
    params_.SetNumber("trigcount", 0, params_.Number("trigcount") + 1);
    trigger_log_.push_back(win32::NowMicros());
}

// "!encpos f" sets the flag of every axis (the older firmware's one flag);
// "!encpos x f" one axis; "!encpos f f f f" the axes in order.
void Controller::SetEncPos(const CommandLine& cmd) {
    const ParameterDef& def = *params_.Find("encpos");
    if (cmd.args.size() != 1) {
        const int axis = cmd.args.empty() ? -1 : AxisFromLetter(cmd.args[0]);
        // The span leaves out the axis letter if there is one: "x 1" hands over only "1" with axis
        // 0.
        const std::span<const std::string> values = std::span(cmd.args).subspan(axis >= 0 ? 1 : 0);
        if (const int code = params_.Apply(def, axis, values, config_.axis_count)) Fail(code);
        return;
    }
    // The one argument is applied to each axis in turn. An error ends the loop and leaves the axes
    // before it with the new flag.
    for (int a = 0; a < config_.axis_count; ++a)
        if (const int code = params_.Apply(def, a, cmd.args, config_.axis_count)) return Fail(code);
}

// ---- Moves ------------------------------------------------------------------

void Controller::SetMoa(const CommandLine& cmd) {
    std::size_t first = 0;
    const unsigned mask = MaskOf(cmd, &first);
    // All values are read before MoveLocked is called, so one bad number means that no axis moves.
    // For "y 5" the mask is 2 and values[1] becomes 5.
    std::array<double, 4> values{};
    std::size_t next = first;
    for (int a = 0; a < 4; ++a)
        if (mask >> a & 1u)
            if (next >= cmd.args.size() || !ToNumber(cmd.args[next++], values[a])) return Fail(error::kNotANumber);
    // SetMor comes through here too, so the keyword decides between relative and absolute. If the
    // move is accepted, "autostatus" decides whether Update sends "@@@@@" once all axes stand. A
    // refused move leaves its code in error_ and the pending report as it was.
    if (MoveLocked(win32::NowMicros(), mask, values, cmd.keyword == "mor" ? MoveMode::Relative : MoveMode::Absolute) ==
        0)
        end_report_pending_ = params_.Number("autostatus") != 0;
}

void Controller::SetMor(const CommandLine& cmd) { SetMoa(cmd); }

// "!moc x": to the middle of the axis's limits.
void Controller::SetMoc(const CommandLine& cmd) {
    unsigned mask = 0xf;
    if (!cmd.args.empty()) {
        const int axis = AxisFromLetter(cmd.args[0]);
        if (axis < 0) return Fail(error::kNoValidAxis);
        mask = 1u << axis;
    }
    std::array<double, 4> values{};
    // Limits of 10 and 30 give 20. The middle is worked out for all four axes, but only those in
    // mask move. The limits are used here even for an axis whose "limctr" is 0.
    for (int a = 0; a < 4; ++a) values[a] = (params_.Number("lim", a, 0) + params_.Number("lim", a, 1)) / 2;
    if (MoveLocked(win32::NowMicros(), mask, values, MoveMode::Absolute) == 0)
        end_report_pending_ = params_.Number("autostatus") != 0;
}

// "!speed x 1.5" or "!speed 1.5 0 -2": runs until speed 0, a stop or a switch.
void Controller::SetSpeed(const CommandLine& cmd) {
    // A bare "!speed" selects all four axes and then fails on the first missing value, so it
    // starts nothing.
    std::size_t first = 0;
    const unsigned mask = MaskOf(cmd, &first);
    std::array<double, 4> speeds{};
    std::size_t next = first;
    for (int a = 0; a < 4; ++a)
        if (mask >> a & 1u)
            if (next >= cmd.args.size() || !ToNumber(cmd.args[next++], speeds[a])) return Fail(error::kNotANumber);
    // Unlike the moves, this asks for no end report. If the run is refused, the code is left in
    // error_ for the next error query.
    RunLocked(win32::NowMicros(), mask, speeds);
}

void Controller::SetCal(const CommandLine& cmd) {
    // If the slide loader takes the command, the axes are not calibrated.
    if (RunSlideLoaderFunction("cal")) return;
    std::size_t first = 0;
    StartRun(win32::NowMicros(), RunKind::Calibrate, cmd.args.empty() ? 0xfu : MaskOf(cmd, &first));
}

void Controller::SetRm(const CommandLine& cmd) {
    // Only the mask is needed here; first exists because MaskOf writes the index of the first
    // value to it.
    std::size_t first = 0;
    StartRun(win32::NowMicros(), RunKind::RangeMeasure, cmd.args.empty() ? 0xfu : MaskOf(cmd, &first));
}

// "!callrn x": calibrates and learns the switch position; answers when done.
void Controller::SetCalLearn(const CommandLine& cmd) {
    const int axis = cmd.args.empty() ? -1 : AxisFromLetter(cmd.args[0]);
    // StartRun would cut an axis the controller lacks out of the mask and return 0, and no answer
    // would follow. Such an axis is therefore refused beforehand.
    if (axis < 0 || axis >= config_.axis_count) return Fail(error::kNoValidAxis);
    // After a successful start FinishRun sends the "OK" later. If the run does not start, nothing
    // else would answer the waiting client, so the error goes out at once.
    if (StartRun(win32::NowMicros(), RunKind::CalLearn, 1u << axis) != 0) Reply(error::ReplyOf(error_));
}

// Lock has already run Update by the time a command gets here, so a run that was over has been
// finished and raises no stop error. A run broken off by this command is finished by a later
// Update.
void Controller::SetStop(const CommandLine&) { CommandedStop(win32::NowMicros()); }

}  // namespace fenlo::sim
