// System Restore points, kept in this process (a program of the machine makes and
// finishes its own).
#include <cstring>
#include <mutex>

#include "SystemInternal.h"
#include "win32/SystemInfo.h"

using namespace win32::system;

namespace {

// Hands out restore point numbers and keeps the points in a map under them. A BEGIN_SYSTEM_CHANGE
// call adds an entry and returns its number in the status; the caller passes that number back with
// END_SYSTEM_CHANGE to mark the entry finished. The mutex covers the map and the counter together,
// and RestorePoints returns a copy taken under it.
std::mutex g_pointsMutex;
std::map<long long, win32::RestorePoint> g_points;
long long g_issued = 0;  // the last sequence number handed out

}  // namespace

BOOL SRSetRestorePoint(RESTOREPOINTINFO* info, STATEMGRSTATUS* status) {
    if (!info || !status) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const long long first = CurrentProfile()->nextRestorePoint;
    if (first == 0 || Failing("SRSetRestorePoint")) {
        status->nStatus = first == 0 ? ERROR_SERVICE_DISABLED : GetLastError();
        SetLastError(status->nStatus);
        return FALSE;
    }
    std::lock_guard lock(g_pointsMutex);
    if (info->dwEventType == BEGIN_SYSTEM_CHANGE) {
        // Takes the later of the next number and the profile's: with 100 in the profile the first
        // points are 100 and 101, and raising it to 200 makes the next one 200. Removing a point
        // does not free its number.
        g_issued = std::max(g_issued + 1, first);
        g_points[g_issued] = {
            std::string(info->szDescription, strnlen(info->szDescription, sizeof info->szDescription))};
        status->nStatus = ERROR_SUCCESS;
        status->llSequenceNumber = g_issued;
        return TRUE;
    }
    const auto it = g_points.find(info->llSequenceNumber);
    if (info->dwEventType != END_SYSTEM_CHANGE || it == g_points.end()) {
        status->nStatus = ERROR_INVALID_DATA;
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    it->second.finished = true;
    status->nStatus = ERROR_SUCCESS;
    status->llSequenceNumber = info->llSequenceNumber;
    return TRUE;
}

DWORD SRRemoveRestorePoint(DWORD sequenceNumber) {
    std::lock_guard lock(g_pointsMutex);
    return g_points.erase(sequenceNumber) ? ERROR_SUCCESS : ERROR_INVALID_DATA;
}

namespace win32 {

std::map<long long, RestorePoint> RestorePoints() {
    std::lock_guard lock(g_pointsMutex);
    return g_points;
}

}  // namespace win32
