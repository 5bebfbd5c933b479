#pragma once
// Crash tests stop a program right after the Nth change it makes to the machine, as a
// power cut or a shutdown would: the environment value FENLO_WIN32_STOP_AFTER_CHANGE,
// "<N> <kill|term|count> <program's Windows path>", handed to the programs a test
// starts, counts in the process of that program only. "kill" ends it with SIGKILL right
// after the Nth change, "term" sends it SIGTERM then and lets it go on, "count" keeps
// the number of changes so far in the layer's own "system/tests/change-count". Changes: a file or folder
// made, written, renamed, given attributes or removed; a registry key made or
// deleted, a value set or deleted.

namespace win32::system {

// A change was made.
void CountChange();

// While it lives, the thread's changes are the layer's own (the machine's standard
// folders and keys made on first use) and not counted.
class UncountedChanges {
public:
    UncountedChanges();
    ~UncountedChanges();
    UncountedChanges(const UncountedChanges&) = delete;
    UncountedChanges& operator=(const UncountedChanges&) = delete;
};

// done, counted as a change when true.
inline bool Changed(bool done) {
    if (done) CountChange();
    return done;
}

}  // namespace win32::system
