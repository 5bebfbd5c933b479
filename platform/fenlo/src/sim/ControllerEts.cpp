// The controller's side of the ETS bus: commands, the late scan reply and the
// copy of stage data into the axes' parameters.

#include <cstdlib>

#include "fenlo/Controller.h"
#include "win32/Clock.h"

namespace fenlo::sim {
namespace {

constexpr std::int64_t kScanTimeUs = 400'000;  // the bus answers a scan this much later

// The ETS modes in which the stage's settings become the axes' (2 factory, 3 and 4
// the stage's, 6 as initial values); 0 (off), 1 (detect only) and 5 (no settings)
// leave the axes as the user set them.
bool ModeTakesStageSettings(int mode) { return mode == 2 || mode == 3 || mode == 4 || mode == 6; }

}  // namespace

void Controller::DispatchEts(const CommandLine& cmd) {
    const std::int64_t now = win32::NowMicros();
    std::string reply;
    if (const int code = ets_.Execute(cmd, now, reply)) return Fail(code);
    if (cmd.keyword == "etsread" && ModeTakesStageSettings(static_cast<int>(params_.Number("etsmode"))))
        for (const EtsBus::Copy& copy : ets_.StageCopies(std::atoi(cmd.args[0].c_str())))
            params_.SetNumber(copy.keyword, copy.axis, copy.value, copy.index);
    if (reply.empty()) return;
    if (cmd.keyword == "etsscan") return Delay(now + kScanTimeUs, std::move(reply));
    Reply(std::move(reply));
}

void Controller::WithEts(const std::function<void(EtsBus&)>& f) {
    auto lock = Lock();
    f(ets_);
}

}  // namespace fenlo::sim
