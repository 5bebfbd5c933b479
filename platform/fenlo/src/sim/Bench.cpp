/*
 * Keeps one shared controller per port number, so everyone who asks for a port meets the same
 * state. At builds it on first use from the port's description, while Put lists the port and
 * installs a fresh one. Reset only empties the table: a controller still held elsewhere lives on.
 */
#include "fenlo/Bench.h"

#include <algorithm>

#include "win32/SerialPorts.h"

namespace fenlo::sim {

Bench& Bench::Instance() {
    static Bench bench;
    return bench;
}

std::shared_ptr<Controller> Bench::At(int port) {
    // Held through the creation, so two first callers cannot each build a controller.
    std::lock_guard lock(mutex_);
    if (const auto it = controllers_.find(port); it != controllers_.end()) return it->second;
    const auto spec = win32::FindSerialPort(port);
    if (!spec || !spec->controller) return nullptr;
    auto controller = std::make_shared<Controller>(ConfigFromSpec(*spec->controller));
    controllers_[port] = controller;
    return controller;
}

std::shared_ptr<Controller> Bench::Put(int port, const ControllerConfig& config) {
    std::vector<win32::SerialPortSpec> ports = win32::SerialPorts();
    // The old entry goes first, so the number is listed once.
    std::erase_if(ports, [&](const win32::SerialPortSpec& p) { return p.number == port; });
    ports.push_back({port, win32::SimulatedControllerSpec{config.model, config.firmware, config.axis_count}});
    win32::SetSerialPorts(std::move(ports));
    auto controller = std::make_shared<Controller>(config);
    std::lock_guard lock(mutex_);
    controllers_[port] = controller;
    return controller;
}

void Bench::Reset() {
    std::lock_guard lock(mutex_);
    controllers_.clear();
}

std::string Bench::LibraryVersion() {
    std::lock_guard lock(mutex_);
    return library_version_;
}

void Bench::SetLibraryVersion(std::string version) {
    std::lock_guard lock(mutex_);
    library_version_ = std::move(version);
}

}  // namespace fenlo::sim
