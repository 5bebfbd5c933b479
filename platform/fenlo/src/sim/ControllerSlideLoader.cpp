// The slide loader a controller of the "?configse" kind operates: its functions
// take time and end with an error code that "?err" reports; its parameters can
// be kept in the lowest ETS stage memory; "reset" restarts the controller.

#include <algorithm>
#include <cstdlib>

#include "fenlo/Controller.h"
#include "win32/Clock.h"

namespace fenlo::sim {
namespace {

constexpr double kPriorityFirmware = 1.587;  // parameters 19 and 20

}  // namespace

bool Controller::SeparSupported(int n) const { return n < 19 || config_.firmware >= kPriorityFirmware; }

void Controller::SetGripper(const CommandLine& cmd) {
    if (!config_.slide_loader) return Fail(error::kUnknownKeyword);
    if (cmd.args.size() != 4) return Fail(error::kWrongArgumentCount);
    gripper_opened_ = true;
}

// Starts the function; false when the controller has no slide loader or, for
// "cal", when no gripper command opened the INIT sequence.
bool Controller::RunSlideLoaderFunction(const std::string& keyword) {
    if (!config_.slide_loader) return false;
    if (keyword == "cal") {
        if (!gripper_opened_) return false;
        gripper_opened_ = false;
    }
    const SlideFunction function = slide_functions_[keyword];
    slide_busy_until_ = win32::NowMicros() + std::int64_t{function.duration_ms} * 1000;
    if (keyword == "cal")  // the INIT sequence answers as a calibration of X, Y and Z does
        Delay(slide_busy_until_, function.error_code ? "E" + std::to_string(function.error_code) : "@@@");
    else
        error_ = function.error_code;
    return true;
}

// "!eject 1 0", "!putslide", "!getslide column row".
void Controller::SlideLoaderFunction(const CommandLine& cmd) {
    if (!config_.slide_loader) return Fail(error::kUnknownKeyword);
    if (cmd.keyword == "getslide") {
        if (cmd.args.size() != 2) return Fail(error::kWrongArgumentCount);
        if (std::atoi(cmd.args[0].c_str()) < 0 || std::atoi(cmd.args[1].c_str()) < 0) return Fail(error::kOutOfRange);
    }
    RunSlideLoaderFunction(std::string(cmd.keyword));
}

// The parameters go into the lowest stage memory present: its structure flag.
void Controller::SaveSlideLoaderInEts(const CommandLine&) {
    const std::string presence = ets_.Presence();
    const auto slot = presence.find('1');
    if (!config_.slide_loader || slot == std::string::npos) return Fail(kEtsError);
    ets_.SetFlag(static_cast<int>(slot), "etsparstruct", 0, true);
}

void Controller::ClearSlideLoader(const CommandLine&) {
    if (!config_.slide_loader) return Fail(kEtsError);
    separ_ = kSlideLoaderDefaults;
    const std::string presence = ets_.Presence();
    for (std::size_t slot = 0; slot < presence.size(); ++slot)
        if (presence[slot] == '1') ets_.SetFlag(static_cast<int>(slot), "etsparstruct", 0, false);
}

// The controller is silent while it restarts, then starts in its own command set.
void Controller::Reset(const CommandLine&) {
    RestartLocked();
    booting_until_ = win32::NowMicros() + std::int64_t{restart_ms_} * 1000;
}

void Controller::SetSlideLoaderFunction(const std::string& keyword, int duration_ms, int error_code) {
    auto lock = Lock();
    slide_functions_[keyword] = {duration_ms, error_code};
}

void Controller::SetRestartTime(int restart_ms) {
    auto lock = Lock();
    restart_ms_ = restart_ms;
}

double Controller::SlideLoaderParameter(int n) {
    auto lock = Lock();
    return separ_.at(static_cast<std::size_t>(n));
}

}  // namespace fenlo::sim
