#pragma once
// The simulated controllers of this process, one per port, made from the ports
// setting (win32/SerialPorts.h) when a port is first connected. A controller
// lives until Reset, so its saved values survive every reconnect.
//
// This is also the entry point for tests: reach a port's controller and set it
// up or break it (Controller.h lists the faults).

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "fenlo/Controller.h"
#include "fenlo/ControllerConfig.h"

namespace fenlo::sim {

class Bench {
public:
    static Bench& Instance();

    // The controller on port n (COMn); null when the port has none.
    std::shared_ptr<Controller> At(int port);
    // Puts a controller of this kind on port n, adding the port when it is
    // missing; returns it.
    std::shared_ptr<Controller> Put(int port, const ControllerConfig& config);
    // Forgets every controller (and what they saved).
    void Reset();

    // The version text "VXX_GetDLLVersionString" reports after "DLL Version ".
    std::string LibraryVersion();
    void SetLibraryVersion(std::string version);

private:
    std::mutex mutex_;  // guards controllers_ and library_version_
    std::map<int, std::shared_ptr<Controller>> controllers_;
    std::string library_version_ = "1.095";
};

}  // namespace fenlo::sim
