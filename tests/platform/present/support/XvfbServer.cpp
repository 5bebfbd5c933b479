#include "XvfbServer.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace present_test {

namespace {
constexpr const char* kXvfb = "/usr/bin/Xvfb";
}  // namespace

XvfbServer::XvfbServer() {
    int ready[2];
    if (access(kXvfb, X_OK) != 0 || pipe(ready) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
        close(ready[0]);
        // A program that aborts (a watchdog, a sanitizer) takes its server along:
        // a server left behind holds the program's output open.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // -displayfd: the server picks a free number and writes it when it accepts
        // clients; -noreset keeps it up between the tests' connections.
        const std::string fd = std::to_string(ready[1]);
        execl(kXvfb, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    if (m_pid < 0) {
        close(ready[0]);
        return;
    }
    // The number ends with a line end; end of file first means the server died.
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (c == '\n' && !number.empty()) m_name = ":" + number;
}

XvfbServer::~XvfbServer() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

}  // namespace present_test
