#pragma once
// A file system stamps changes with a clock of a few milliseconds' grain: a change in
// the same tick as the last one leaves a folder's modification time as it was. A
// listing kept against that time is sound only if the folder's last change lay well in
// the past when it was read; any later change then gives it a new time.

#include <sys/stat.h>

#include <ctime>

namespace win32::system {

inline bool ChangedLongAgo(const struct timespec& modified) {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long ms = (static_cast<long long>(now.tv_sec) - modified.tv_sec) * 1000 +
                         (static_cast<long long>(now.tv_nsec) - modified.tv_nsec) / 1000000;
    return ms > 500;
}

}  // namespace win32::system
