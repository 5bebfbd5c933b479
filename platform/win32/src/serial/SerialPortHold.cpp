#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "win32/SerialPorts.h"

namespace win32 {
namespace {

// One open lock file per port held by this process; the count is its holds.
struct HeldPort {
    std::string path;
    int fd = -1;
    int count = 0;
};

// Guards g_held.
std::mutex g_heldMutex;
std::vector<HeldPort> g_held;

std::string LockPath(const std::string& folder, int number) {
    return folder + "/.COM" + std::to_string(number) + ".lock";
}

}  // namespace

std::optional<SerialPortHold> SerialPortHold::Take(int number) {
    const std::string folder = SerialPortsFolder();
    if (folder.empty()) return SerialPortHold{};
    const std::string path = LockPath(folder, number);
    std::lock_guard lock(g_heldMutex);
    for (HeldPort& held : g_held)
        if (held.path == path) {
            ++held.count;
            return SerialPortHold{path};
        }
    // flock belongs to the open file, so the kernel lets it go when the process
    // ends, however it ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return SerialPortHold{};  // a folder without room for it: nothing to guard with
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    g_held.push_back({path, fd, 1});
    return SerialPortHold{path};
}

SerialPortHold::SerialPortHold(SerialPortHold&& other) noexcept : m_path(std::exchange(other.m_path, {})) {}

SerialPortHold& SerialPortHold::operator=(SerialPortHold&& other) noexcept {
    if (this != &other) {
        Release();
        m_path = std::exchange(other.m_path, {});
    }
    return *this;
}

SerialPortHold::~SerialPortHold() { Release(); }

void SerialPortHold::Release() {
    if (m_path.empty()) return;
    std::lock_guard lock(g_heldMutex);
    for (auto held = g_held.begin(); held != g_held.end(); ++held)
        if (held->path == m_path && --held->count == 0) {
            ::close(held->fd);
            g_held.erase(held);
            break;
        }
    m_path.clear();
}

}  // namespace win32
