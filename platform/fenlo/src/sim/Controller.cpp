/*
 * Simulates a multi-axis motion controller on a serial line whose state is also open to direct
 * calls. Receive gathers bytes into lines, Execute logs them and applies delays, and Dispatch
 * picks a command handler or a parameter. Nothing runs in the background: Lock takes the mutex and
 * brings runs, end reports and delayed replies up to the current time, so state advances when
 * somebody asks. Helpers that do not lock work under the caller's lock. While a boot loader exists
 * it gets the bytes instead, and a restart copies its memory back.
 */
#include "fenlo/Controller.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "win32/Clock.h"

namespace fenlo::sim {
namespace {

constexpr std::size_t kMaxLine = 255;

bool InMask(unsigned mask, int axis) { return (mask >> axis) & 1u; }

// "ipreter" values.
constexpr int kNativeSet = 0;
constexpr int kOrvisSet = 2;

}  // namespace

Controller::Controller(ControllerConfig config)
    : config_(std::move(config)),
      axes_{Axis(config_.travel_mm), Axis(config_.travel_mm), Axis(config_.travel_mm), Axis(config_.travel_mm)} {
    // Byte i of this text goes to address i, so ProgrammedMemory has contents before any download
    // took place.
    const std::string maker_image = config_.model + " Version " + std::to_string(config_.firmware);
    for (std::size_t at = 0; at < maker_image.size(); ++at)
        programmed_[static_cast<std::uint32_t>(at)] = static_cast<std::uint8_t>(maker_image[at]);
    params_.SetNumber("baud", 0, config_.baud);
    // RestartLocked below restores the saved parameters, so the baud rate and the command set have
    // to be saved before it or they would be lost.
    if (config_.orvis_active) params_.SetNumber("ipreter", 0, kOrvisSet);
    params_.Save();
    for (int slot : config_.ets_slots) {
        ets_.Insert(slot);
        // The stored text ends in the slot number: slot 2 holds "12345672".
        ets_.Store(slot, "configstagesn", 0, "1234567" + std::to_string(slot));
    }
    RestartLocked();
}

// std::mutex is not recursive, so code that already holds this lock must use the Locked variants
// and not a public method that locks again. Update runs before the caller reads anything, so a run
// that ended or a reply that fell due since the last call is settled first.
std::unique_lock<std::mutex> Controller::Lock() {
    std::unique_lock lock(mutex_);
    Update(win32::NowMicros());
    return lock;
}

// ---- Time -----------------------------------------------------------------

void Controller::Update(std::int64_t now) {
    const auto moving = [&](unsigned mask) {
        for (int a = 0; a < 4; ++a)
            if (InMask(mask, a) && axes_[a].Moving(now)) return true;
        return false;
    };
    // The order of the three steps fixes the order of replies that fall due in the same call:
    // first the "OK" of a learning run, then the end report, then the delayed lines.
    if (run_ && !moving(run_->mask)) FinishRun(now);
    if (end_report_pending_ && !moving(0xf)) {
        end_report_pending_ = false;
        Reply("@@@@@");
    }
    // The queue is sorted by due time, so the loop can stop at the first line that is still in the
    // future.
    while (!delayed_.empty() && delayed_.front().first <= now) {
        Reply(std::move(delayed_.front().second));
        delayed_.pop_front();
    }
}

// Gives the time at which Update next has something to do, or kForever when nothing is pending. A
// run or an end report is due when the last of its axes stops, hence the maximum over the axes and
// the minimum over the events.
std::int64_t Controller::NextEventTime() {
    auto lock = Lock();
    const auto end_of = [&](unsigned mask) {
        std::int64_t t = 0;
        for (int a = 0; a < 4; ++a)
            if (InMask(mask, a)) t = std::max(t, axes_[a].EndTime());
        return t;
    };
    std::int64_t next = win32::kForever;
    if (run_) next = end_of(run_->mask);
    if (end_report_pending_) next = std::min(next, end_of(0xf));
    if (!delayed_.empty()) next = std::min(next, delayed_.front().first);
    return next;
}

// Looks at delayed lines only; a reply that depends on an axis coming to rest is not counted.
std::int64_t Controller::ReplyDueTime() {
    auto lock = Lock();
    return delayed_.empty() ? win32::kForever : delayed_.front().first;
}

// ---- The serial line --------------------------------------------------------

bool Controller::Answers(LinkType type, int baud) {
    auto lock = Lock();
    // The boot loader link gets an answer in every state. The other links need running firmware, a
    // finished boot and the rate held in the "baud" parameter: with 57600 set, a link at 9600 gets
    // none.
    if (type == LinkType::BootLoader) return true;
    return !boot_ && win32::NowMicros() >= booting_until_ && baud == static_cast<int>(params_.Number("baud"));
}

void Controller::Receive(std::string_view bytes) {
    auto lock = Lock();
    if (boot_) {
        BootLoader::Output out = boot_->Receive(bytes);
        log_.emplace_back(bytes);
        if (out.restart) RestartIntoFirmware();  // what the loader said is on the line already
        // The replies are queued after the restart because RestartLocked empties the queue and
        // destroys the loader. out is a separate object, so its texts outlive both.
        const std::int64_t at = win32::NowMicros() + out.delay_us;
        for (std::string& reply : out.replies) {
            if (out.delay_us > 0)
                Delay(at, std::move(reply));
            else
                Reply(std::move(reply));
        }
        return;
    }
    if (win32::NowMicros() < booting_until_) {
        log_.emplace_back(bytes);  // nobody listens yet
        return;
    }
    // A carriage return ends a command and line feeds are ignored, so either line ending works.
    // Past 255 characters the rest of a line is dropped, yet the carriage return still runs the
    // part that was kept.
    for (char c : bytes) {
        if (c == '\r') {
            const std::string line = std::move(line_);
            // A moved-from string has no specified content, so it is emptied explicitly, and
            // before the command runs.
            line_.clear();
            Execute(line);
        } else if (c == kEsc || c == kStart) {
            line_.clear();  // the application drops a half line
        } else if (c != '\n' && line_.size() < kMaxLine) {
            line_ += c;
        }
    }
}

// A line fault is applied as a reply leaves the queue, so it also hits replies that were waiting
// when it was set. Ask takes its lines from replies_ directly and is not affected. An empty
// optional means that no reply waits.
std::optional<std::string> Controller::TakeReply() {
    auto lock = Lock();
    std::optional<std::string> reply = replies_.Pop();
    if (!reply || reply->empty()) return reply;
    // Half the length, rounded down: nine characters become four.
    if (line_fault_ == LineFault::Cut) reply->resize(reply->size() / 2);
    // Noise gives -2 to 2, so every third character, beginning with the first, is replaced by one
    // from '!' to '%'.
    if (line_fault_ == LineFault::Garbled)
        for (std::size_t i = 0; i < reply->size(); i += 3) (*reply)[i] = static_cast<char>('#' + Noise() % 60);
    return reply;
}

bool Controller::HasReply() {
    auto lock = Lock();
    return !replies_.Empty();
}

void Controller::FlushReplies() {
    auto lock = Lock();
    replies_.Clear();
}

// Keeps delayed_ in the order the lines reach the line.
void Controller::Delay(std::int64_t due_us, std::string line) {
    // The new line goes in front of the first one due strictly later, so lines with equal due
    // times keep the order in which they were added: a second 200 joining 100, 200, 300 lands just
    // before 300.
    const auto later = std::find_if(delayed_.begin(), delayed_.end(), [&](const auto& d) { return d.first > due_us; });
    delayed_.emplace(later, due_us, std::move(line));
}

// Delayed lines pass through here as well when they fall due, so those due during silence are lost
// and not sent later.
void Controller::Reply(std::string line) {
    if (!silent_) replies_.Push(std::move(line));
}

// Runs one command and holds back its replies if a delay is set for its exact text. A blank line
// is ignored. A silent controller logs the command but does not carry it out.
void Controller::Execute(std::string_view line) {
    const CommandLine cmd = CommandLine::Parse(line);
    if (cmd.text.empty()) return;
    log_.push_back(cmd.text);
    if (silent_) return;
    const auto delay = delays_.find(cmd.text);
    if (delay == delays_.end()) return Dispatch(cmd);
    // Replies to earlier commands may still be queued. With the old size, TakeFrom pulls out just
    // the lines this command added.
    const std::size_t before = replies_.Size();
    Dispatch(cmd);
    // Milliseconds become microseconds in 64 bits; 3000000 ms would already overflow a 32-bit
    // product.
    const std::int64_t due = win32::NowMicros() + std::int64_t{delay->second} * 1000;
    for (std::string& reply : replies_.TakeFrom(before)) Delay(due, std::move(reply));
}

// The order of the checks is the order of precedence: alternate command set, overridden replies,
// forced errors, ETS keywords, command table, parameter table. An override or a rejection ends the
// command before it has any effect.
void Controller::Dispatch(const CommandLine& cmd) {
    if (InOrvisSet()) {
        ExecuteOrvis(cmd);
        return;
    }
    if (const auto it = overrides_.find(cmd.text); it != overrides_.end()) {
        Reply(it->second);
        return;
    }
    // Rejections are looked up by lower-case name, first the keyword alone and then with its first
    // argument: "!MOA X 5" tries "!moa" and then "!moa x".
    const std::string name = (cmd.prefix ? std::string(1, cmd.prefix) : std::string()) + cmd.keyword;
    auto rejection = rejections_.find(name);
    if (rejection == rejections_.end() && !cmd.args.empty()) {
        std::string argument = cmd.args.front();
        for (char& c : argument) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        rejection = rejections_.find(name + ' ' + argument);
    }
    if (rejection != rejections_.end()) {
        Fail(rejection->second);
        return;
    }
    if (cmd.prefix && ets_.Knows(cmd.keyword)) {
        DispatchEts(cmd);
        return;
    }
    // An entry with no handler for the given prefix does not end the command. "?lim" finds only a
    // setting handler here and so goes on to the parameter table.
    for (const CommandDef& def : Commands()) {
        if (def.keyword != cmd.keyword) continue;
        const Handler handler = cmd.prefix == '?' ? def.query : cmd.prefix == '!' ? def.setting : def.bare;
        if (handler) {
            (this->*handler)(cmd);
            return;
        }
    }
    // A parameter can be asked or set only with a prefix, so a bare word that found no handler
    // fails as kNoPrefix whether or not a parameter has that name.
    const ParameterDef* def = cmd.prefix ? params_.Find(cmd.keyword) : nullptr;
    if (!def) {
        Fail(cmd.prefix ? error::kUnknownKeyword : error::kNoPrefix);
        return;
    }
    if (cmd.prefix == '?')
        QueryParameter(*def, cmd);
    else
        SetParameter(*def, cmd);
}

bool Controller::InOrvisSet() const { return params_.Number("ipreter") == kOrvisSet; }

// The alternate command set knows only what switching back needs. Switching to
// the native set lasts until a restart unless a "save" follows.
void Controller::ExecuteOrvis(const CommandLine& cmd) {
    if (cmd.keyword == "getipreter") {
        Reply("2");
    } else if (cmd.text.ends_with("setipreter")) {
        // The value stands before the command in this set, so "1 setipreter" parses with "1" as
        // its keyword. Other values leave the set as it is and raise no error.
        if (cmd.keyword == "1") params_.SetNumber("ipreter", 0, kNativeSet);
    } else if (cmd.keyword == "ge") {
        Reply(std::to_string(error_));
        error_ = 0;
    } else if (cmd.keyword == "save") {
        params_.Save();
    } else {
        Fail(error::kUnknownKeyword);
    }
}

// An axis letter narrows the answer to one axis, and a second argument then sets the decimals,
// clamped to 0 to 17. In both variables -1 means that nothing was given.
void Controller::QueryParameter(const ParameterDef& def, const CommandLine& cmd) {
    int axis = -1;
    int decimals = -1;
    if (def.scope == Scope::Axis && !cmd.args.empty() && AxisFromLetter(cmd.args[0]) >= 0) {
        axis = AxisFromLetter(cmd.args[0]);
        if (axis >= config_.axis_count) return Fail(error::kNoValidAxis);
        if (cmd.args.size() > 1) decimals = std::clamp(std::atoi(cmd.args[1].c_str()), 0, 17);
    }
    Reply(params_.Answer(def, axis, decimals));
}

void Controller::SetParameter(const ParameterDef& def, const CommandLine& cmd) {
    int axis = -1;
    std::span<const std::string> values = cmd.args;
    if (def.scope == Scope::Axis && !values.empty() && AxisFromLetter(values[0]) >= 0) {
        axis = AxisFromLetter(values[0]);
        // The span views cmd.args without copying it. For a parameter with axes, "x 12" becomes
        // axis 0 and the single value "12".
        values = values.subspan(1);
    }
    if (const int code = params_.Apply(def, axis, values, config_.axis_count)) Fail(code);
}

// ---- Motion ---------------------------------------------------------------

int Controller::CheckMotion() {
    // The stop input outranks the amplifiers, the same order as in TakeError and StatusText.
    if (stop_input_) return error::kStopInput;
    if (!amplifiers_) return error::kAmplifiersOff;
    return 0;
}

// Turns revolutions per second into travel per second: 10 rev/s with pitch 4 and gear 2 gives 20.
// The gear value must not be 0.
double Controller::Speed(int axis, double rev_s) {
    return rev_s * params_.Number("pitch", axis) / params_.Number("gear", axis);
}

double Controller::Accel(int axis) { return params_.Number("accel", axis) * 1000.0; }

// Starts a positioning move and returns 0 or an error code, which also stays in error_. Axes whose
// "axis" parameter is not 1 are skipped; if none is left, the call still succeeds but logs
// nothing.
int Controller::MoveLocked(std::int64_t now, unsigned mask, const std::array<double, 4>& values, MoveMode mode) {
    if (const int code = CheckMotion()) return error_ = code;
    // Counts down to a single refusal. Starting at 2, two moves pass, the third is refused, and
    // the counter ends at -1, which switches the check off. Moves that CheckMotion turned down are
    // not counted.
    if (moves_before_refusal_ >= 0 && moves_before_refusal_-- == 0) return error_ = refusal_code_;
    // The log keeps the values as commanded, before a relative offset is added or a limit cuts
    // them.
    MoveRecord record{now, mode, 0, values};
    for (int a = 0; a < config_.axis_count; ++a) {
        if (!InMask(mask, a) || params_.Number("axis", a) != 1) continue;
        record.mask |= 1u << a;
        // A relative move starts from the position at this moment, even if the axis is still on
        // its way to an earlier target.
        double target = mode == MoveMode::Relative ? axes_[a].Position(now) + values[a] : values[a];
        if (params_.Number("limctr", a) != 0)
            target = std::clamp(target, params_.Number("lim", a, 0), params_.Number("lim", a, 1));
        axes_[a].MoveTo(now, target, Speed(a, params_.Number("vel", a)), Accel(a));
    }
    if (record.mask) {
        move_log_.push_back(record);
        motion_log_.push_back({now, MotionKind::Move, record.mask});
    }
    return 0;
}

int Controller::RunLocked(std::int64_t now, unsigned mask, const std::array<double, 4>& speeds) {
    // If all speeds are 0 the check is skipped, so axes can be told to slow down to rest even with
    // the stop input active or the amplifiers off.
    const bool starts = std::any_of(speeds.begin(), speeds.end(), [](double v) { return v != 0; });
    if (const int code = starts ? CheckMotion() : 0) return error_ = code;
    unsigned started = 0;
    for (int a = 0; a < config_.axis_count; ++a) {
        if (!InMask(mask, a) || params_.Number("axis", a) != 1) continue;
        axes_[a].Run(now, Speed(a, speeds[a]), Accel(a));
        // Only axes given a speed other than 0 appear in the motion log.
        if (speeds[a] != 0) started |= 1u << a;
    }
    if (started) motion_log_.push_back({now, MotionKind::Run, started});
    return 0;
}

// Sends axes toward a limit switch: range measuring runs in the positive direction, both kinds of
// calibration in the negative one. run_ holds one run, so starting another replaces it.
int Controller::StartRun(std::int64_t now, RunKind kind, unsigned mask) {
    if (const int code = CheckMotion()) return error_ = code;
    // With three axes the mask is cut to the low three bits. A request for the fourth axis alone
    // then becomes empty and returns 0 without any motion.
    mask &= (1u << config_.axis_count) - 1;
    if (!mask) return 0;
    for (int a = 0; a < 4; ++a) {
        if (!InMask(mask, a)) continue;
        const double speed = Speed(a, params_.Number("vel", a));
        axes_[a].Run(now, kind == RunKind::RangeMeasure ? speed : -speed, Accel(a));
    }
    run_ = ActiveRun{kind, mask};
    // Indexed by the value of RunKind, so the order here must match the order of that enum.
    constexpr MotionKind kLogged[] = {MotionKind::Calibrate, MotionKind::RangeMeasure, MotionKind::CalLearn};
    motion_log_.push_back({now, kLogged[static_cast<int>(kind)], mask});
    return 0;
}

// A run ends when its axes stand; only those at their switch count as found.
void Controller::FinishRun(std::int64_t now) {
    const ActiveRun run = *run_;
    run_.reset();
    const bool set_limits = params_.Number("autolimit") != 0;
    for (int a = 0; a < 4; ++a) {
        if (!InMask(run.mask, a)) continue;
        if (run.kind == RunKind::RangeMeasure) {
            if (!axes_[a].AtUpperSwitch(now)) continue;
            ranged_[a] = true;
            if (set_limits) params_.SetNumber("lim", a, axes_[a].Position(now), 1);
        } else {
            if (!axes_[a].AtLowerSwitch(now)) continue;
            // The switch position has to be stored before the axis is set to 0, or calpos would
            // hold the new zero instead.
            params_.SetNumber("calpos", a, axes_[a].Position(now));
            axes_[a].SetPosition(now, 0.0);
            calibrated_[a] = true;
            if (set_limits) params_.SetNumber("lim", a, 0.0, 0);
            // A fixed value per axis: 250 for x, 260 for y, 270 for z and 280 for the fourth.
            if (run.kind == RunKind::CalLearn) params_.SetNumber("callrnpos", a, 250 + 10 * a);
            // The pitch is replaced only if the function is on for this axis and a positive value
            // was given through SetMeasuredPitch.
            if (params_.Number("autopitch", a) != 0 && measured_pitch_[a] > 0)
                params_.SetNumber("pitch", a, measured_pitch_[a]);
        }
    }
    // Sent whether or not the axis came to stand on its switch.
    if (run.kind == RunKind::CalLearn) Reply("OK");
}

void Controller::StopLocked(std::int64_t now) {
    for (Axis& axis : axes_) axis.Stop(now);
}

void Controller::CommandedStop(std::int64_t now) {
    const auto moving = [&] {
        for (const Axis& axis : axes_)
            if (axis.Moving(now)) return true;
        return false;
    };
    // The stop error needs both an active run and an axis in motion; stopping a plain move does
    // not raise it. This has to be decided before StopLocked changes the motion.
    if (config_.stop_error != 0 && run_ && moving()) error_ = config_.stop_error;
    // run_ stays set. A later Update finishes it once its axes stand, and axes that are off their
    // switch are then passed over.
    StopLocked(now);
    motion_log_.push_back({now, MotionKind::Stop, (1u << config_.axis_count) - 1});
}

// ---- Restart and firmware ---------------------------------------------------

void Controller::ApplyIdentity() {
    const ModelFamily family = FamilyOf(config_.model);
    params_.Force("configzonly", config_.z_only ? "1" : "0");
    params_.Force("configencoder", config_.encoder_kind ? "1" : "0");
    params_.Force("configse", config_.slide_loader ? "1" : "0");
    params_.Force("pci", family == ModelFamily::Pci || family == ModelFamily::PciExpress ? "1" : "0");
}

// Puts positions, calibration, queues, error and parameters back to their state after a start.
// Logs, snapshots, overrides and reply delays are kept.
void Controller::RestartLocked() {
    const std::int64_t now = win32::NowMicros();
    for (Axis& axis : axes_) axis.SetPosition(now, 0.0);
    calibrated_ = {};
    ranged_ = {};
    encoder_error_ = {};
    run_.reset();
    end_report_pending_ = false;
    if (boot_) {
        // Image and memory have to be copied out before boot_.reset() destroys the loader that
        // holds them.
        received_image_ = boot_->Image();
        programmed_ = boot_->Memory();
        // An erased program is whole again only once a download reached its end record.
        if (boot_->Complete() || boot_->Erased()) has_application_ = boot_->Complete();
    }
    boot_.reset();
    replies_.Clear();
    delayed_.clear();
    line_.clear();
    error_ = 0;
    amplifiers_ = true;
    // Parameter changes that were never saved are dropped here. ApplyIdentity follows so that
    // restored values cannot replace what the configuration says about the hardware.
    params_.Restore();
    ets_.Restart();
    ApplyIdentity();
    // After an erase without a complete download there is no program to run, so the controller
    // comes back up in the boot loader.
    if (!has_application_) StartBootLoader();
}

void Controller::StartBootLoader() {
    // The loader is built from programmed_, so a second attempt begins with the memory the last
    // one left behind.
    boot_.emplace(FamilyOf(config_.model), config_.boot_banner, config_.boot_auto_restart, boot_faults_, programmed_);
}

void Controller::RestartIntoFirmware() {
    booting_until_ = win32::NowMicros() + boot_faults_.boot_time_us;
    // The new version and the user data reset apply only after a complete download. Both are
    // handled before RestartLocked, which destroys the loader and restores the saved parameters.
    if (boot_->Complete()) {
        config_.firmware = boot_->ImageVersion().value_or(config_.firmware);
        if (reset_user_data_) {
            params_.ResetToDefaults();
            // The configured baud rate is put back over the default and saved, so that the restore
            // in RestartLocked finds it.
            params_.SetNumber("baud", 0, config_.baud);
            params_.Save();
        }
    }
    RestartLocked();
}

// ---- Library functions ------------------------------------------------------

std::string Controller::Ask(std::string_view command) {
    auto lock = Lock();
    // Replies that already waited for the serial side stay in the queue. Of this command's lines
    // all are removed but only the last is returned, so "?service" yields its line about the axes.
    // A delayed reply or a silent controller gives an empty string.
    const std::size_t before = replies_.Size();
    Execute(command);
    const auto lines = replies_.TakeFrom(before);
    return lines.empty() ? std::string() : lines.back();
}

ControllerConfig Controller::Config() {
    auto lock = Lock();
    return config_;
}

double Controller::Number(std::string_view keyword, int axis, int index) {
    auto lock = Lock();
    return params_.Number(keyword, axis, index);
}

int Controller::SetNumber(std::string_view keyword, int axis, double value, int index) {
    auto lock = Lock();
    // A failure is returned and also kept in error_ for TakeError. Success does not clear an
    // earlier error.
    if (axis >= config_.axis_count) return error_ = error::kNoValidAxis;
    if (const int code = params_.SetNumber(keyword, axis, value, index)) return error_ = code;
    return 0;
}

// The encoder position is the axis position plus a fixed offset. axis must be 0 to 3, since it is
// used as an index unchecked.
double Controller::Position(int axis, bool encoder) {
    auto lock = Lock();
    return axes_[axis].Position(win32::NowMicros()) + (encoder ? encoder_offset_[axis] : 0.0);
}

double Controller::ReportedPosition(int axis) {
    auto lock = Lock();
    // Here the axis's own "encpos" parameter, not the caller, decides whether the encoder offset
    // counts.
    const bool encoder = params_.Number("encpos", axis) != 0;
    return axes_[axis].Position(win32::NowMicros()) + (encoder ? encoder_offset_[axis] : 0.0);
}

void Controller::SetEncoderOffset(int axis, double offset) {
    auto lock = Lock();
    encoder_offset_[axis] = offset;
}

void Controller::SetValue(std::string_view keyword, std::string_view value) {
    auto lock = Lock();
    params_.Force(keyword, value);
}

// Without a reply the channel returns to the levels built into QueryAnain.
void Controller::SetAnalogInput(int channel, std::optional<std::string> reply) {
    auto lock = Lock();
    if (reply)
        analog_inputs_[channel] = std::move(*reply);
    else
        analog_inputs_.erase(channel);
}

void Controller::SetTemperature(std::string reply) {
    auto lock = Lock();
    temperature_ = std::move(reply);
}

void Controller::SetEncoderSignal(int channel, const EncoderSignal& signal) {
    auto lock = Lock();
    // The checked access throws std::out_of_range for a bad channel. A negative number becomes a
    // huge index in the cast and is caught the same way.
    encoder_signals_.at(static_cast<std::size_t>(channel)) = signal;
}

void Controller::SetEncoderError(int channel, bool error) {
    auto lock = Lock();
    encoder_error_.at(static_cast<std::size_t>(channel)) = error;
}

void Controller::SetEncoderNas(int channel, bool nas) {
    auto lock = Lock();
    encoder_nas_.at(static_cast<std::size_t>(channel)) = nas;
}

void Controller::SetPosition(int axis, double value) {
    auto lock = Lock();
    axes_[axis].SetPosition(win32::NowMicros(), value);
}

int Controller::Move(unsigned mask, const std::array<double, 4>& values, MoveMode mode) {
    auto lock = Lock();
    return MoveLocked(win32::NowMicros(), mask, values, mode);
}

int Controller::Run(unsigned mask, const std::array<double, 4>& speeds) {
    auto lock = Lock();
    return RunLocked(win32::NowMicros(), mask, speeds);
}

int Controller::Calibrate(unsigned mask) {
    auto lock = Lock();
    return StartRun(win32::NowMicros(), RunKind::Calibrate, mask);
}

int Controller::RangeMeasure(unsigned mask) {
    auto lock = Lock();
    return StartRun(win32::NowMicros(), RunKind::RangeMeasure, mask);
}

void Controller::StopAll() {
    // Takes the mutex without Lock, so that CommandedStop sees run_ before Update has had a chance
    // to finish it. Update comes afterwards to settle what the stop ended.
    std::lock_guard lock(mutex_);
    const std::int64_t now = win32::NowMicros();
    CommandedStop(now);
    Update(now);
}

bool Controller::Idle(unsigned mask) {
    auto lock = Lock();
    const std::int64_t now = win32::NowMicros();
    for (int a = 0; a < 4; ++a)
        if (InMask(mask, a) && axes_[a].Moving(now)) return false;
    // An axis at rest still counts as busy while a run it belongs to goes on: in a run of x and y,
    // x becomes idle only after y has stopped and FinishRun has been through.
    return !run_ || !(run_->mask & mask);
}

// The latest end among the axes in mask, or 0 when mask selects none.
std::int64_t Controller::EndTime(unsigned mask) {
    auto lock = Lock();
    std::int64_t t = 0;
    for (int a = 0; a < 4; ++a)
        if (InMask(mask, a)) t = std::max(t, axes_[a].EndTime());
    return t;
}

// A stop input or switched-off amplifiers are reported for as long as they last.
int Controller::TakeError() {
    auto lock = Lock();
    // The stored code is cleared even if a lasting condition is returned in its place, so it does
    // not turn up later.
    const int code = std::exchange(error_, 0);
    if (stop_input_) return error::kStopInput;
    if (!amplifiers_) return error::kAmplifiersOff;
    return code;
}

// Leaves error_ alone, unlike TakeError, so asking again gives the same error.
std::string Controller::StatusText() {
    auto lock = Lock();
    if (stop_input_) return error::ReplyOf(error::kStopInput);
    if (!amplifiers_) return error::ReplyOf(error::kAmplifiersOff);
    if (error_) return error::ReplyOf(error_);
    const std::int64_t now = win32::NowMicros();
    for (const Axis& axis : axes_)
        if (axis.Moving(now)) return "Busy";
    return "OK";
}

// Letters 1-4: calibrated ('A'); 5-8: range measured ('D'); 9-12: the switch an
// axis stands on ('L' lower, 'U' upper).
std::string Controller::StatusLimitText() {
    auto lock = Lock();
    return StatusLimitLocked(win32::NowMicros());
}

// Does not lock, so QueryStatusLimit can use it in the middle of a command. With only x calibrated
// and standing on its lower switch, and no other axis on a switch or range measured, the text is
// "A-------L---".
std::string Controller::StatusLimitLocked(std::int64_t now) const {
    std::string text;
    for (int a = 0; a < 4; ++a) text += calibrated_[a] ? 'A' : '-';
    for (int a = 0; a < 4; ++a) text += ranged_[a] ? 'D' : '-';
    for (const Axis& axis : axes_) text += axis.AtLowerSwitch(now) ? 'L' : axis.AtUpperSwitch(now) ? 'U' : '-';
    return text;
}

int Controller::Switches() {
    auto lock = Lock();
    const std::int64_t now = win32::NowMicros();
    // Lower switches fill bits 0 to 3 and upper ones bits 8 to 11: y on its upper switch gives
    // 0x200.
    int word = 0;
    for (int a = 0; a < config_.axis_count; ++a) {
        if (axes_[a].AtLowerSwitch(now)) word |= 1 << a;
        if (axes_[a].AtUpperSwitch(now)) word |= 0x100 << a;
    }
    return word;
}

int Controller::EncoderMask() {
    auto lock = Lock();
    // Any encoder kind other than 0 marks all axes as having one: 7 for three axes.
    return config_.encoder_kind ? (1 << config_.axis_count) - 1 : 0;
}

bool Controller::Amplifiers() {
    auto lock = Lock();
    return amplifiers_;
}

void Controller::SetAmplifiers(bool on) {
    auto lock = Lock();
    amplifiers_ = on;
    // StopLocked, not CommandedStop: the axes stop without an entry in the motion log and without
    // the stop error.
    if (!on) StopLocked(win32::NowMicros());
}

std::array<int, 4> Controller::Joystick() {
    auto lock = Lock();
    const int joy = static_cast<int>(params_.Number("joy"));
    // The first value is a plain 0 or 1, the second the parameter as it stands.
    return {joy != 0 ? 1 : 0, joy, joystick_args_[0], joystick_args_[1]};
}

void Controller::SetJoystick(bool on, int a, int b) {
    auto lock = Lock();
    params_.SetNumber("joy", 0, on ? 1 : 0);
    // Switching off keeps the last pair of arguments.
    if (on) joystick_args_ = {a, b};
}

std::vector<std::array<double, 4>> Controller::SnapshotPositions() {
    auto lock = Lock();
    return snapshots_;
}

// ---- Faults and inspection ----------------------------------------------------

void Controller::SetSilent(bool silent) {
    auto lock = Lock();
    silent_ = silent;
}

bool Controller::Silent() {
    auto lock = Lock();
    return silent_;
}

void Controller::FailGetError(int code) {
    auto lock = Lock();
    get_error_failure_ = code;
}

int Controller::GetErrorFailure() {
    auto lock = Lock();
    return get_error_failure_;
}

void Controller::SetLineFault(LineFault fault) {
    auto lock = Lock();
    line_fault_ = fault;
}

LineFault Controller::Fault() {
    auto lock = Lock();
    return line_fault_;
}

void Controller::SetHung(bool hung) {
    {
        auto lock = Lock();
        hung_ = hung;
    }
    // The mutex is released before the wake-up, so a woken thread that calls Hung does not have to
    // wait for this one.
    win32::WakeWaiters();
}

bool Controller::Hung() {
    auto lock = Lock();
    return hung_;
}

void Controller::NoteLibraryCall() {
    auto lock = Lock();
    if (config_.hang_after_calls < 0) return;
    // With a limit of 2, two calls are counted and the third one sets hung_. A negative limit
    // switches this off.
    if (library_calls_ >= config_.hang_after_calls)
        hung_ = true;
    else
        ++library_calls_;
}

// MoveLocked lets this many moves pass and then returns the code once. A negative number means no
// refusal.
void Controller::RefuseMove(int accepted, int code) {
    auto lock = Lock();
    moves_before_refusal_ = accepted;
    refusal_code_ = code;
}

// The key must match the name Dispatch builds: prefix, lower-case keyword and, if wanted, one
// blank and the lower-case first argument. Code 0 removes the entry.
void Controller::RejectCommand(std::string command, int code) {
    auto lock = Lock();
    if (code == 0)
        rejections_.erase(command);
    else
        rejections_[std::move(command)] = code;
}

// The key is compared with the whole command after trimming, case included, so a key with blanks
// at its ends would not match. DelayReply uses the same kind of key.
void Controller::OverrideReply(std::string line, std::optional<std::string> reply) {
    auto lock = Lock();
    if (reply)
        overrides_[std::move(line)] = std::move(*reply);
    else
        overrides_.erase(line);
}

void Controller::DelayReply(std::string line, int delay_ms) {
    auto lock = Lock();
    if (delay_ms <= 0)
        delays_.erase(line);
    else
        delays_[std::move(line)] = delay_ms;
}

void Controller::SetMeasuredPitch(int axis, double pitch) {
    auto lock = Lock();
    if (axis >= 0 && axis < 4) measured_pitch_[axis] = pitch;
}

void Controller::SetStopInput(bool active) {
    auto lock = Lock();
    stop_input_ = active;
    if (active) StopLocked(win32::NowMicros());
}

void Controller::SetKey(int key, bool down, std::int64_t from_us, std::int64_t until_us) {
    auto lock = Lock();
    // Keys count from 1 outside and from 0 in keys_; other numbers are ignored. Each call adds a
    // time window and leaves the earlier ones in place.
    if (key >= 1 && key <= 4) keys_[key - 1].push_back({from_us, until_us, down});
}

void Controller::SetAuxInput(int input, bool high, std::int64_t from_us, std::int64_t until_us) {
    auto lock = Lock();
    if (input >= 1 && input <= 4) aux_in_[input - 1].push_back({from_us, until_us, high});
}

// Both groups of inputs count from 0, unlike the keys and the auxiliary inputs.
void Controller::SetDigitalInput(bool multi_io, int input, bool high, std::int64_t from_us, std::int64_t until_us) {
    auto lock = Lock();
    if (multi_io && input >= 0 && input < static_cast<int>(edigin_.size()))
        edigin_[input].push_back({from_us, until_us, high});
    if (!multi_io && input >= 0 && input < static_cast<int>(digin_.size()))
        digin_[input].push_back({from_us, until_us, high});
}

// A window includes its start and excludes its end, and the last match wins. High from 0 to 1000
// followed by low from 500 to 600 reads low at 550 and high again at 600. Outside all windows the
// level is low.
bool Controller::LevelAt(const std::vector<Level>& levels, std::int64_t now) const {
    bool high = false;
    for (const Level& level : levels)
        if (now >= level.from_us && now < level.until_us) high = level.high;
    return high;
}

std::vector<std::string> Controller::CommandLog() {
    auto lock = Lock();
    return log_;
}

void Controller::ClearCommandLog() {
    auto lock = Lock();
    log_.clear();
}

std::vector<MoveRecord> Controller::MoveLog() {
    auto lock = Lock();
    return move_log_;
}

std::vector<std::int64_t> Controller::TriggerLog() {
    auto lock = Lock();
    return trigger_log_;
}

std::vector<MotionRecord> Controller::MotionLog() {
    auto lock = Lock();
    return motion_log_;
}

void Controller::ClearMoveLog() {
    auto lock = Lock();
    move_log_.clear();
    trigger_log_.clear();
    motion_log_.clear();
}

void Controller::Restart() {
    auto lock = Lock();
    RestartLocked();
}

std::string Controller::ReceivedImage() {
    auto lock = Lock();
    return received_image_;
}

FirmwareMemory Controller::ProgrammedMemory() {
    auto lock = Lock();
    // During a download the loader has the current memory; programmed_ catches up at the restart.
    return boot_ ? boot_->Memory() : programmed_;
}

bool Controller::InBootLoader() {
    auto lock = Lock();
    return boot_.has_value();
}

void Controller::SetBootLoaderFaults(const BootLoaderFaults& faults) {
    auto lock = Lock();
    // Kept for the next loader and for the boot time, and handed on to a loader that is already
    // running.
    boot_faults_ = faults;
    if (boot_) boot_->SetFaults(faults);
}

// A linear congruential generator: the same starting state gives the same sequence, so runs can be
// repeated. The remainder of 0 to 4 less 2 gives -2 to 2.
int Controller::Noise() {
    noise_state_ = noise_state_ * 1103515245u + 12345u;
    return static_cast<int>((noise_state_ >> 16) % 5) - 2;
}

}  // namespace fenlo::sim
