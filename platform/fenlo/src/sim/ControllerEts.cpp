// The controller's side of the ETS bus: commands, the late scan reply and the
// copy of stage data into the axes' parameters.

#include <cstdlib>

#include "fenlo/Controller.h"
#include "win32/Clock.h"

namespace fenlo::sim {
namespace {

constexpr std::int64_t kScanTimeUs = 400'000;  // the bus answers a scan this much later

}  // namespace

void Controller::DispatchEts(const CommandLine& cmd) {
    const std::int64_t now = win32::NowMicros();
    std::string reply;
    if (const int code = ets_.Execute(cmd, now, reply)) return Fail(code);
    if (cmd.keyword == "etsread")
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
