/*
 * Keeps one process-wide X error handler installed while at least one XErrorScope exists. Scopes,
 * Destroyed and the handler share one mutex-guarded state: the first scope saves the previous
 * handler, Destroyed feeds the list of windows the handler checks, and the last scope puts the
 * saved handler back and empties the list.
 */
#include "XErrors.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include "Xlib.h"

namespace present {

namespace {

constexpr std::size_t kRememberedWindows = 256;  // enough for requests in flight

struct State {
    std::mutex mutex;  // guards every member below
    XErrorHandler previous = nullptr;
    int scopes = 0;
    // Not cleared when the last scope ends, so the single report is per process, not per scope.
    bool reported = false;
    std::deque<::Window> destroyed;  // newest last
};

State& TheState() {
    static State state;
    return state;
}

int OnXError(::Display* display, XErrorEvent* error) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    for (::Window w : s.destroyed)
        if (w == error->resourceid) return 0;
    if (s.reported) return 0;
    s.reported = true;
    char text[256] = {};
    X().GetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d.%d, resource 0x%lx); later X errors are not reported\n", text,
                 error->request_code, error->minor_code, error->resourceid);
    return 0;
}

}  // namespace

XErrorScope::XErrorScope() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Only the step from 0 to 1 saves the handler; a nested scope would otherwise save OnXError as
    // its own predecessor.
    if (s.scopes++ == 0) s.previous = X().SetErrorHandler(OnXError);
}

XErrorScope::~XErrorScope() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (--s.scopes > 0) return;
    X().SetErrorHandler(s.previous);
    s.previous = nullptr;
    s.destroyed.clear();
}

void XErrorScope::Destroyed(::Window window) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.destroyed.push_back(window);
    if (s.destroyed.size() > kRememberedWindows) s.destroyed.pop_front();
}

}  // namespace present
