/*
 * Reads both progress bar limits through one PBM_GETRANGE message.
 */
#include "mfc/CProgressCtrl.h"

void CProgressCtrl::GetRange(int& lower, int& upper) const {
    PBRANGE range{0, 0};
    SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    lower = range.iLow;
    upper = range.iHigh;
}
