#pragma once
// One simulated Fenlo controller on one serial port.
//
// Index
//   the serial line      Receive, TakeReply, NextEventTime, Answers
//   library functions    parameters, positions, moves, runs, status words
//   faults for tests     silence, rejections, amplifiers, stop input, HDI keys,
//                        AUX inputs, the command log, restart, the received image
//
// Time is the process clock (win32/Clock.h): every call first brings the state up
// to NowMicros() (moves progress, runs end, reports are queued), so nothing runs
// in the background. Every public method takes the controller's lock; none but SetHung
// calls WakeWaiters, so a WaitUntil condition may call them.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fenlo/Axis.h"
#include "fenlo/BootLoader.h"
#include "fenlo/CommandLine.h"
#include "fenlo/ControllerConfig.h"
#include "fenlo/EtsBus.h"
#include "fenlo/ParameterStore.h"
#include "fenlo/ReplyQueue.h"

namespace fenlo::sim {

enum class MoveMode { Absolute, Relative };

// One move the controller started, for tests: when, how, which axes and the
// values it was given (axes outside mask keep what the caller passed).
struct MoveRecord {
    std::int64_t time_us;
    MoveMode mode;
    unsigned mask;  // bit 0 X .. bit 3 A, only axes that exist and are active
    std::array<double, 4> values;
};
// Every start of motion the controller took (moves, speed runs, calibrations, range
// runs, Cal Learn) and every stop it was told (the library's StopAxes, "!a"), in
// the order they came, for tests that ask what moved after a stop.
enum class MotionKind { Move, Run, Calibrate, RangeMeasure, CalLearn, Stop };
struct MotionRecord {
    std::int64_t time_us;
    MotionKind kind;
    unsigned mask;  // the axes that started; all axes for a stop
};
enum class LinkType { Normal = 1, BootLoader = 5 };

// The analog signals of one encoder channel (X, Y, Z) as its interface digitises
// them: sine = A sin(phase) + sine_offset, cosine = A / cosine_gain cos(phase) +
// cosine_offset, with A = amplitude x kEncoderFullScale. The controller reports the
// offsets ("?mro"), the gain that corrects the cosine ("?mra") and the amplitude in
// percent ("?encamp").
struct EncoderSignal {
    double amplitude = 0.7;  // of full scale
    int sine_offset = 0;     // raw counts
    int cosine_offset = 0;
    double cosine_gain = 1.0;
};
inline constexpr int kEncoderFullScale = 31500;  // raw counts of a full-scale signal

// What is wrong with the serial line (besides silence): replies with bytes
// changed, replies cut in half, or the port gone (every library call fails with a
// communication error until it comes back).
enum class LineFault { None, Garbled, Cut, Unplugged };

class Controller {
public:
    explicit Controller(ControllerConfig config);
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // ---- The serial line --------------------------------------------------
    // Whether a connection of this type at this rate finds the controller: the
    // normal link needs the application firmware at its rate; the boot-loader
    // link opens the line without a greeting.
    bool Answers(LinkType type, int baud);
    void Receive(std::string_view bytes);
    std::optional<std::string> TakeReply();
    bool HasReply();
    void FlushReplies();
    // When the controller may next send a line of its own (a move's end report, a
    // run's reply); win32::kForever when nothing is pending.
    std::int64_t NextEventTime();
    // When a reply already on its way reaches the line (the boot loader answers
    // after programming); win32::kForever when none is.
    std::int64_t ReplyDueTime();

    // ---- Library functions ------------------------------------------------
    // Runs one command for the library itself: its reply (the last line it gave)
    // does not enter the reply queue. Empty when it gave none.
    std::string Ask(std::string_view command);
    int AxisCount() const { return config_.axis_count; }
    ControllerConfig Config();
    double Number(std::string_view keyword, int axis = 0, int index = 0);
    int SetNumber(std::string_view keyword, int axis, double value, int index = 0);  // 0 or error code
    double Position(int axis, bool encoder = false);
    // The position VXX_GetPos reports: the encoder's where "!encpos" set the
    // axis's flag, else the motor's.
    double ReportedPosition(int axis);
    void SetPosition(int axis, double value);
    // Starts moves of the axes in mask; returns 0 or the controller's error code.
    int Move(unsigned mask, const std::array<double, 4>& values, MoveMode mode);
    int Run(unsigned mask, const std::array<double, 4>& speeds);  // rev/s, signed
    int Calibrate(unsigned mask);
    int RangeMeasure(unsigned mask);
    void StopAll();
    bool Idle(unsigned mask);
    std::int64_t EndTime(unsigned mask);  // when the axes of mask stop, as things stand
    int TakeError();                      // the last error code, cleared
    std::string StatusText();
    std::string StatusLimitText();
    int Switches();  // bits 0-3 lower, 8-11 upper switch of X-A
    int EncoderMask();
    bool Amplifiers();
    void SetAmplifiers(bool on);
    std::array<int, 4> Joystick();  // on, mode, and the two values it was switched on with
    void SetJoystick(bool on, int a, int b);
    std::vector<std::array<double, 4>> SnapshotPositions();

    // Held by a library link for one whole exchange (command and reply), so that
    // two links to this controller never mix their replies. The controller never
    // takes it itself.
    std::mutex& ExchangeMutex() { return exchange_; }

    // ---- Faults and inspection for tests -----------------------------------
    void SetSilent(bool silent);  // reads then time out
    bool Silent();
    // The library's GetError fails with code itself (its own exchange broken): it
    // answers code, no controller code, and keeps the failure it would have
    // reported. 0 lifts it.
    void FailGetError(int code);
    int GetErrorFailure();
    void SetLineFault(LineFault fault);
    LineFault Fault();
    // While hung, every library call to this controller blocks, deaf to the abort
    // flag, as a library stuck in a driver call would; STOP still reaches the axes.
    // Lifting it wakes the waiters (the one method that does).
    void SetHung(bool hung);
    bool Hung();
    // A library call begins: past the config's hang_after_calls the controller hangs
    // for good, as SetHung(true) would.
    void NoteLibraryCall();
    // The move after the next `accepted` ones is refused with code (once).
    void RefuseMove(int accepted, int code);
    // command "!vel": rejected with code; "!lim y": only with that first argument
    // (an axis letter, say); code 0 lifts it.
    void RejectCommand(std::string command, int code);
    // The line (e.g. "?axis x") is answered with reply instead; nullopt lifts it.
    void OverrideReply(std::string line, std::optional<std::string> reply);
    void SetStopInput(bool active);
    // The replies to line (e.g. "?pos x") reach the line delay_ms after it was
    // received; 0 lifts it.
    void DelayReply(std::string line, int delay_ms);
    // The pitch that a calibration with autopitch on measures for axis.
    void SetMeasuredPitch(int axis, double pitch);
    // The encoder of axis reads offset units beyond the motor position (0: none).
    void SetEncoderOffset(int axis, double offset);
    // A read-only value the controller owns (e.g. "hdi" "5 80", "zwheel" "1",
    // "pci" "0") answers value from now on, until a restart.
    void SetValue(std::string_view keyword, std::string_view value);
    // "?anain c n" (also "v", with or without the blank) answers reply; nullopt
    // gives the channel its built-in value again.
    void SetAnalogInput(int channel, std::optional<std::string> reply);
    void SetTemperature(std::string reply);                           // "temp"; "35" at the start
    void SetEncoderSignal(int channel, const EncoderSignal& signal);  // channel 0..2
    // The encoder error of channel (0..3) is raised; "!encerr" clears it.
    void SetEncoderError(int channel, bool error);
    void SetEncoderNas(int channel, bool nas);  // "?encnasstatus"
    // Keys 1-4 of the hand input device and the AUX inputs 1-4 over time.
    void SetKey(int key, bool down, std::int64_t from_us, std::int64_t until_us = INT64_MAX);
    void SetAuxInput(int input, bool high, std::int64_t from_us, std::int64_t until_us = INT64_MAX);
    // Digital input 0-23 of the I/O 1 card, or 0-11 of the multi-I/O card, over time.
    void SetDigitalInput(bool multi_io, int input, bool high, std::int64_t from_us, std::int64_t until_us = INT64_MAX);
    // The keywords of the commands with behaviour (the command table's rows).
    static std::vector<std::string_view> CommandKeywords();
    std::vector<std::string> CommandLog();  // every line received, oldest first
    void ClearCommandLog();
    std::vector<MoveRecord> MoveLog();       // every move started, oldest first
    std::vector<std::int64_t> TriggerLog();  // when "trigger"/"!trigger" fired
    std::vector<MotionRecord> MotionLog();   // every start and stop, oldest first
    void ClearMoveLog();                     // the three logs above
    void Restart();                          // power cycle: the saved values return
    std::string ReceivedImage();             // the last image the boot loader took
    // The application's memory: the maker's image (the model and version as text)
    // until a download erases it; the running download's, else the last one's.
    FirmwareMemory ProgrammedMemory();
    bool InBootLoader();
    // Faults of the firmware update from now on, the running download's included.
    void SetBootLoaderFaults(const BootLoaderFaults& faults);
    // Sets up or inspects the ETS bus (stage memories) with the controller held.
    void WithEts(const std::function<void(EtsBus&)>& f);
    // The slide loader's functions ("cal" after "!gripper" for the INIT sequence,
    // "eject", "putslide", "getslide") take duration_ms and then end with the error
    // code (0: success); by default 2 s and success.
    void SetSlideLoaderFunction(const std::string& keyword, int duration_ms, int error_code);
    // "reset": the controller is silent for restart_ms, then starts afresh.
    void SetRestartTime(int restart_ms);
    // The slide loader's parameter n as the controller holds it.
    double SlideLoaderParameter(int n);

private:
    using Handler = void (Controller::*)(const CommandLine&);
    struct CommandDef {
        std::string_view keyword;
        Handler query;    // "?keyword"
        Handler setting;  // "!keyword"
        Handler bare;     // "keyword"
    };
    static const std::vector<CommandDef>& Commands();

    enum class RunKind { Calibrate, RangeMeasure, CalLearn };
    struct ActiveRun {
        RunKind kind;
        unsigned mask;
    };
    struct Level {  // an input held at a level for a time
        std::int64_t from_us;
        std::int64_t until_us;
        bool high;
    };

    // All below must be called with mutex_ held.
    std::unique_lock<std::mutex> Lock();
    void Update(std::int64_t now);
    void RestartLocked();
    void ApplyIdentity();
    void Execute(std::string_view line);
    void Dispatch(const CommandLine& cmd);
    void ExecuteOrvis(const CommandLine& cmd);
    bool InOrvisSet() const;  // "ipreter" is 2
    void Reply(std::string line);
    void Delay(std::int64_t due_us, std::string line);  // the line reaches the line at due_us
    void Fail(int code) { error_ = code; }
    int CheckMotion();
    double Speed(int axis, double rev_s);
    double Accel(int axis);
    bool LevelAt(const std::vector<Level>& levels, std::int64_t now) const;
    unsigned MaskOf(const CommandLine& cmd, std::size_t* first_value);
    void QueryParameter(const ParameterDef& def, const CommandLine& cmd);
    void SetParameter(const ParameterDef& def, const CommandLine& cmd);
    int MoveLocked(std::int64_t now, unsigned mask, const std::array<double, 4>& values, MoveMode mode);
    int RunLocked(std::int64_t now, unsigned mask, const std::array<double, 4>& speeds);
    int StartRun(std::int64_t now, RunKind kind, unsigned mask);
    void FinishRun(std::int64_t now);
    void StopLocked(std::int64_t now);
    void CommandedStop(std::int64_t now);  // a stop the controller was told, logged
    void RestartIntoFirmware();
    void StartBootLoader();  // over the application's memory as it is now
    int Noise();
    double EncoderPhase(int channel, std::int64_t now) const;  // radians, from the encoder position
    std::string StatusLimitLocked(std::int64_t now) const;     // a small deterministic jitter for signals at standstill

    // Command handlers (ControllerCommands.cpp).
    void QueryVersion(const CommandLine&);
    void QueryVer(const CommandLine&);
    void QueryDet(const CommandLine&);
    void QueryReadSn(const CommandLine&);
    void QueryErr(const CommandLine&);
    void QueryPos(const CommandLine&);
    void SetPos(const CommandLine&);
    void QueryStatus(const CommandLine&);
    void QueryStatusLimit(const CommandLine&);
    void QueryCtrStatus(const CommandLine&);
    void QueryCorrSt(const CommandLine&);
    void QueryPa(const CommandLine&);
    void SetPa(const CommandLine&);
    void QueryEncErr(const CommandLine&);
    void SetEncErr(const CommandLine&);
    void SetLim(const CommandLine&);
    void QueryEncAmp(const CommandLine&);
    void QueryIsVel(const CommandLine&);
    void QueryCtrDiff(const CommandLine&);
    void QueryHwCount(const CommandLine&);
    void QueryRefStatus(const CommandLine&);
    void QueryNasStatus(const CommandLine&);
    void QueryMro(const CommandLine&);
    void QueryMra(const CommandLine&);
    void QuerySamples(const CommandLine&);
    void QueryAnain(const CommandLine&);
    void QueryDigin(const CommandLine&);
    void QueryEdigin(const CommandLine&);
    void QueryAdigin(const CommandLine&);
    void BareAdigin(const CommandLine&);
    void BareKey(const CommandLine&);
    void BareTemp(const CommandLine&);
    void QueryAnaout(const CommandLine&);
    void SetAnaout(const CommandLine&);
    void QueryAdigout(const CommandLine&);
    void SetAdigout(const CommandLine&);
    void QueryLock(const CommandLine&);
    void SetLock(const CommandLine&);
    void QuerySepar(const CommandLine&);
    void SetSepar(const CommandLine&);
    void SetZwTravel(const CommandLine&);
    void QueryService(const CommandLine&);
    void QuerySnsc(const CommandLine&);
    void SetSnsc(const CommandLine&);
    void SetSnsa(const CommandLine&);
    void SetSnse(const CommandLine&);
    void Trigger(const CommandLine&);
    void SetEncPos(const CommandLine&);
    void SetMoa(const CommandLine&);
    void SetMor(const CommandLine&);
    void SetMoc(const CommandLine&);
    void SetSpeed(const CommandLine&);
    void SetCal(const CommandLine&);
    void SetRm(const CommandLine&);
    void SetCalLearn(const CommandLine&);
    void SetStop(const CommandLine&);
    void QueryAutoPitch(const CommandLine&);
    void SetPitch(const CommandLine&);
    void Save(const CommandLine&);
    void SetBaud(const CommandLine&);
    void SetFirmwareUpdate(const CommandLine&);
    void DispatchEts(const CommandLine&);  // ControllerEts.cpp
    // The slide loader (ControllerSlideLoader.cpp).
    void SetGripper(const CommandLine&);
    void SlideLoaderFunction(const CommandLine&);
    void SaveSlideLoaderInEts(const CommandLine&);
    void ClearSlideLoader(const CommandLine&);
    void Reset(const CommandLine&);
    bool SeparSupported(int n) const;
    bool RunSlideLoaderFunction(const std::string& keyword);  // false: not the slide loader's

    std::mutex exchange_;  // see ExchangeMutex

    // Guards everything below.
    std::mutex mutex_;
    ControllerConfig config_;
    ParameterStore params_;
    std::array<Axis, 4> axes_;
    ReplyQueue replies_;
    std::string line_;  // received since the last CR
    int error_ = 0;
    bool amplifiers_ = true;
    std::array<bool, 4> calibrated_{};
    std::array<bool, 4> ranged_{};
    std::array<bool, 4> encoder_error_{};
    std::array<double, 4> encoder_offset_{};
    std::array<EncoderSignal, 3> encoder_signals_{};
    std::array<bool, 3> encoder_nas_{};
    std::map<int, std::string> analog_inputs_;  // channel -> reply set by a test
    std::string temperature_ = "35";
    std::array<int, 2> joystick_args_{};
    std::optional<ActiveRun> run_;
    bool end_report_pending_ = false;  // "@" when the text-command move ends
    std::optional<BootLoader> boot_;   // set while the boot loader runs
    bool reset_user_data_ = false;     // asked for with the firmware update
    std::string received_image_;
    FirmwareMemory programmed_;    // the application's memory; the maker's image at first
    bool has_application_ = true;  // false: erased and never completed, only the loader starts
    BootLoaderFaults boot_faults_;
    std::int64_t booting_until_ = 0;  // the new firmware is silent until then
    // Replies that reach the line later (the boot loader programs first), oldest first.
    std::deque<std::pair<std::int64_t, std::string>> delayed_;
    std::vector<std::array<double, 4>> snapshots_;
    std::array<double, 2> analog_out_{};
    std::array<double, 2> analog_preset_{};
    std::array<int, 4> aux_out_{};
    std::array<int, 8> locks_{};
    EtsBus ets_;
    // The slide loader's parameters as a fresh (or cleared) device holds them.
    static constexpr std::array<double, 21> kSlideLoaderDefaults{
        62.5, 38.0, 5.0, 120.0, 75.0, 20.0, 3.5, 10.0, 30.0, 50.0, 70.0, 2.5, 12.0, 1.5, 0.8, 10, 4, 1, 250, 0.0, 0.0};
    std::array<double, 21> separ_ = kSlideLoaderDefaults;
    struct SlideFunction {
        int duration_ms = 2000;
        int error_code = 0;
    };
    std::map<std::string, SlideFunction> slide_functions_;
    bool gripper_opened_ = false;        // "!gripper": the next "!cal" is the INIT sequence
    std::int64_t slide_busy_until_ = 0;  // "?err" answers once the function has ended
    int restart_ms_ = 1500;
    // Faults.
    bool silent_ = false;
    int get_error_failure_ = 0;
    LineFault line_fault_ = LineFault::None;
    bool hung_ = false;
    int library_calls_ = 0;          // NoteLibraryCall, up to config_.hang_after_calls
    int moves_before_refusal_ = -1;  // -1: no refusal waiting
    int refusal_code_ = 0;
    bool stop_input_ = false;
    std::map<std::string, int> rejections_;
    std::map<std::string, std::string> overrides_;  // whole line -> reply
    std::map<std::string, int> delays_;             // whole line -> ms its replies come late
    std::array<double, 4> measured_pitch_{};        // what autopitch finds; 0: the pitch as it is
    std::array<std::vector<Level>, 4> keys_;
    std::array<std::vector<Level>, 4> aux_in_;
    std::array<std::vector<Level>, 24> digin_;
    std::array<std::vector<Level>, 12> edigin_;
    std::vector<std::string> log_;
    std::vector<MoveRecord> move_log_;
    std::vector<std::int64_t> trigger_log_;
    std::vector<MotionRecord> motion_log_;
    std::uint32_t noise_state_ = 12345;
};

}  // namespace fenlo::sim
