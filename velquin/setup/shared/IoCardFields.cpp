/*
 * Translates settings words into button states and back, one bit per control, for pages that pass
 * in their own control ids. It also keeps the one callback that opens the label editor.
 */
#include "velquin/setup/shared/IoCardFields.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/shared/SetupFields.h"

#include <cstring>

void ShowPullRadios(CWnd& page, std::span<const PullRadios> radios, int word) {
    for (size_t k = 0; k < radios.size(); ++k) {
        const bool up = (word >> k) & 1;
        CheckItem(page, radios[k].pullUp, up);
        CheckItem(page, radios[k].pullDown, !up);
    }
}

// Starts from the old word and changes only the bits that have a pair: with two pairs, the first
// down and the second up, 13 becomes 14, bits 2 and 3 being kept.
int StorePullRadios(const CWnd& page, std::span<const PullRadios> radios, int word) {
    for (size_t k = 0; k < radios.size(); ++k) {
        const int bit = 1 << k;
        word = IsItemChecked(page, radios[k].pullUp) ? word | bit : word & ~bit;
    }
    return word;
}

void ShowBitBoxes(CWnd& page, std::span<const int> boxes, int word) {
    for (size_t k = 0; k < boxes.size(); ++k) CheckItem(page, boxes[k], (word >> k) & 1);
}

int BitBoxesWord(const CWnd& page, std::span<const int> boxes) {
    int word = 0;
    for (size_t k = 0; k < boxes.size(); ++k)
        if (IsItemChecked(page, boxes[k])) word |= 1 << k;
    return word;
}

std::string IoLabel(const char (&name)[24], int index) {
    // The search stops after 23 characters, so an entry without a terminator is not read past its
    // end.
    const size_t length = strnlen(name, sizeof name - 1);
    return length ? std::string(name, length) : std::to_string(index);
}

namespace {

std::function<void()>& LabelEditorOpener() {
    // Built on first use, so the opener can be installed at any point of start-up; until then
    // OpenLabelEditor does nothing.
    static std::function<void()> open;
    return open;
}

}  // namespace

void SetLabelEditorOpener(std::function<void()> open) { LabelEditorOpener() = std::move(open); }

void OpenLabelEditor() {
    if (const auto& open = LabelEditorOpener()) open();
}

bool IoCardEditingLocked() { return ControllerState.ControllerType == 0x500 && !ProgramSettings.ServiceMode; }
