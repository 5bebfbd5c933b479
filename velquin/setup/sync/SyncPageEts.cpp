// CSyncPage: the ETS transfer as the page's operations.
#include "velquin/settings/EtsTransfer.h"
#include "velquin/setup/sync/SyncPage.h"

// The leading :: is needed in each of these methods. Without it the name would be looked up in the
// class first, and the method would call itself without end.
int CSyncPage::ReadEtsData(int slot) { return ::ReadEtsData(slot); }
int CSyncPage::ReadEtsOptionData(int slot, int axis) { return ::ReadEtsOptionData(slot, axis); }
int CSyncPage::WriteEtsData(int slot) { return ::WriteEtsData(slot); }
// errors goes on by reference, so what the global function writes to it reaches the caller's
// variable.
int CSyncPage::WriteEtsOptionData(CErrorProtocol* list, int& errors, int slot, int axis) {
    return ::WriteEtsOptionData(list, errors, slot, axis);
}
int CSyncPage::WriteEtsUserData(int slot) { return ::WriteEtsUserData(slot); }
int CSyncPage::SaveEtsData(int slot, int mask) { return ::SaveEtsData(slot, mask); }
int CSyncPage::ClearEtsData(int slot, char axisLetter, int mask) { return ::ClearEtsData(slot, axisLetter, mask); }
int CSyncPage::ScanEtsBus(int readEts, int readSettings) { return ::ScanEtsBus(readEts, readSettings); }
int CSyncPage::TransferEtsToController(int slot) { return ::TransferEtsToController(slot); }
