/*
 * Opens, closes and removes one System Restore point through SRSetRestorePoint and
 * SRRemoveRestorePoint. RestorePointSequence ties the begin to its end, while MadeRestorePoint
 * outlives the end so that a finished point can still be removed.
 */
#include "installer/common/RestorePoint.h"

#include <algorithm>
#include <cstring>

#include "win32/SystemInfo.h"

namespace installer {

std::uint32_t RestorePointSequence = 0;
std::uint32_t MadeRestorePoint = 0;

namespace {

bool SetPoint(DWORD event, int type, const std::string& description, STATEMGRSTATUS& status) {
    RESTOREPOINTINFO info{};
    info.dwEventType = event;
    info.dwRestorePtType = static_cast<DWORD>(type);
    // Still 0 at a begin, since BeginRestorePoint refuses to run otherwise; the end passes the
    // number that the begin got back in status.
    info.llSequenceNumber = RestorePointSequence;
    std::memset(info.szDescription, ' ', sizeof info.szDescription);
    // Cut so that one byte is left for the terminator.
    std::memcpy(info.szDescription, description.data(), std::min(description.size(), sizeof info.szDescription - 1));
    info.szDescription[std::min(description.size(), sizeof info.szDescription - 1)] = '\0';
    return SRSetRestorePoint(&info, &status) != FALSE;
}

}  // namespace

bool BeginRestorePoint(const std::string& description, int type) {
    if (RestorePointSequence != 0) return false;
    STATEMGRSTATUS status{};
    if (!SetPoint(BEGIN_SYSTEM_CHANGE, type, description, status)) return false;
    RestorePointSequence = static_cast<std::uint32_t>(status.llSequenceNumber);
    MadeRestorePoint = RestorePointSequence;
    return true;
}

bool EndRestorePoint() {
    STATEMGRSTATUS status{};
    const bool done = SetPoint(END_SYSTEM_CHANGE, APPLICATION_INSTALL, "", status);
    RestorePointSequence = 0;
    return done;
}

void CancelRestorePoint() {
    if (MadeRestorePoint != 0) SRRemoveRestorePoint(MadeRestorePoint);
    MadeRestorePoint = 0;
    RestorePointSequence = 0;
}

}  // namespace installer
