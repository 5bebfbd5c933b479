#pragma once
// Crash tests stop a program right after the Nth change it makes to the machine, as a
// power cut or a shutdown would: the environment value FENLO_WIN32_STOP_AFTER_CHANGE,
// "<N> <kill|term|count> <program's Windows path>[|<text>]", handed to the programs a
// test starts, counts in the process of that program only, and with a text only the
// changes whose item holds it (case-blind): a registry key's path ("HKLM\SOFTWARE\..."),
// a file's path on the host (both of a rename's), a move's for the restart as given.
// "kill" ends it with SIGKILL right after the Nth change, "term" sends it SIGTERM then
// and lets it go on, "count" keeps the number of changes so far in the layer's own
// "system/tests/change-count". "hold" lets a test act right there, as a second process
// would: the thread that made the change writes a line into the pipe
// "system/tests/change-held" and reads the test's answer from the pipe
// "system/tests/change-go" (both made by the test), which is the limit from there on,
// "<N> <kill|term|hold>[|<text>]", or nothing; the other threads wait at their next
// change meanwhile. Changes: a file or folder made, written, renamed, given attributes
// or removed; a registry key made or deleted, a value set or deleted.

#include <string>
#include <string_view>
#include <vector>

namespace win32::system {

// A change was made to item.
void CountChange(std::string_view item);

// A change was made to the registry key ({"HKLM", "SOFTWARE", ...}).
void CountChange(const std::vector<std::string>& key);

// While it lives, the thread's changes are the layer's own (the machine's standard
// folders and keys made on first use) and not counted.
class UncountedChanges {
public:
    UncountedChanges();
    ~UncountedChanges();
    UncountedChanges(const UncountedChanges&) = delete;
    UncountedChanges& operator=(const UncountedChanges&) = delete;
};

// done, counted as a change to item when true.
template <typename Item>
bool Changed(bool done, const Item& item) {
    if (done) CountChange(item);
    return done;
}

}  // namespace win32::system
