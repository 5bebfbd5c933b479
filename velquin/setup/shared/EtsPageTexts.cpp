/*
 * Supplies the ETS pages with texts, a window title, a file dialog and a few values derived from
 * the controller state. Slot numbers are brought into range before they index a table, and doubles
 * are limited before they become integers.
 */
#include "velquin/setup/shared/EtsPageTexts.h"

#include <algorithm>
#include <limits>

#include "velquin/controller/ControllerState.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/texts/TextTables.h"

namespace {

constexpr int kModeText = 1;
constexpr int kServiceModeText = 2;

}  // namespace

const char* EtsText(int entry) { return UiText(EtsTexts, kEtsTextsCount, entry); }
const char* EtsErrorText(int entry) { return UiText(EtsErrorTexts, kEtsErrorTextsCount, entry); }
const char* PageName(int slot) { return UiText(PageNames, kPageNamesCount, slot); }

int Truncated(double value) {
    if (!(value > std::numeric_limits<int>::min())) return value != value ? 0 : std::numeric_limits<int>::min();
    if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int WholeEtsEraseMask() {
    // The thresholds are tested from the newest down: 1.56 gives all bits, 1.50 gives 31 (five
    // bits) and 1.46 gives 15 (four bits).
    const double firmware = ControllerState.FirmwareVersion;
    return firmware >= 1.56 ? -1 : firmware >= 1.464 ? 31 : 15;
}

int SelectedEtsSlot() {
    const int slot = ControllerState.SelectedEts;
    // A selection out of range becomes slot 0, whereas EtsTitle takes the nearest valid slot.
    return slot >= 0 && slot < kEtsSlotCount ? slot : 0;
}

std::string EtsTitle(int slot) {
    slot = std::clamp(slot, 0, kEtsSlotCount - 1);
    const EtsSlotInfo& info = EtsSettings.SlotInfo[slot];
    std::string title;
    // Firmware 0 leaves only the mode in the title, 1 adds the slot's name and firmware, and 2 or
    // more also the operating hours.
    if (info.EtsFirmware >= 1) {
        title = Format("%s Firmware: %d", PageName(kFirstEtsSlot + slot), info.EtsFirmware);
        if (info.EtsFirmware >= 2) title += Format(", %.2lfh", info.OpHours);
        title += ", ";
    }
    title += Format("%s: %d", EtsText(kModeText), EtsSettings.Mode);
    if (ProgramSettings.ServiceMode) title += Format(" + %s", EtsText(kServiceModeText));
    return title;
}

std::string ChooseEtsFile(bool open, DWORD flags, const char* filter, const char* title, const char* extension,
                          CWnd* owner) {
    CFileDialog dialog(open ? TRUE : FALSE, nullptr, nullptr, flags, filter, owner);
    dialog.m_ofn.lpstrTitle = title;
    // Cancel gives an empty path, which callers must take as no file chosen.
    if (dialog.DoModal() != IDOK) return {};
    std::string path = static_cast<const char*>(dialog.GetPathName());
    // The extension is appended as it is, so it has to bring its own dot.
    if (dialog.GetFileExt().IsEmpty()) path += extension;
    return path;
}
