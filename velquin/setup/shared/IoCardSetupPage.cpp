/*
 * Keeps three settings words and the page's rows of controls in step. ApplyLanguage carries the
 * words to the controls, while OnCommand carries each click back to its word and StoreControls
 * carries all three. The page holds pointers to the words and spans of the control ids, not
 * copies, so both must outlive it.
 */
#include "velquin/setup/shared/IoCardSetupPage.h"

#include "velquin/controller/ControllerState.h"

#include <algorithm>

namespace {

bool Holds(std::span<const int> ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool HoldsRadio(std::span<const PullRadios> radios, int id) {
    return std::any_of(radios.begin(), radios.end(),
                       [id](const PullRadios& pair) { return pair.pullUp == id || pair.pullDown == id; });
}

}  // namespace

BEGIN_MESSAGE_MAP(CIoCardSetupPage, CSetupPage)
ON_BN_CLICKED(IDC_IOCARD_READ, &CIoCardSetupPage::OnReadBox)
ON_BN_CLICKED(IDC_IOCARD_WRITE, &CIoCardSetupPage::OnWriteBox)
ON_BN_CLICKED(IDC_IOCARD_STORE, &CIoCardSetupPage::OnStoreBox)
ON_BN_CLICKED(IDC_IOCARD_CLEAR, &CIoCardSetupPage::OnClearToZero)
ON_BN_CLICKED(IDC_IOCARD_EDIT_LABELS, &CIoCardSetupPage::OnEditLabels)
END_MESSAGE_MAP()

CIoCardSetupPage::CIoCardSetupPage(UINT templateId, IoCardControls controls, IoCardWords words)
    : CSetupPage(templateId, {IDC_IOCARD_READ, IDC_IOCARD_WRITE, IDC_IOCARD_STORE}, RightClick::ControllerMenu),
      m_controls(controls),
      m_words(words) {}

// Overwrites the check marks from the words, so a change that is not yet in its word is lost here.
// OnRadiosShown runs after the radios are set, which lets a derived page read their new state.
void CIoCardSetupPage::ApplyLanguage() {
    ShowNames();
    EnableActionBoxes(ControllerState.Connected != 0);
    ShowPullRadios(*this, m_controls.radios, *m_words.pullUp);
    OnRadiosShown();
    ShowBitBoxes(*this, m_controls.inversionBoxes, *m_words.inversion);
    ShowBitBoxes(*this, m_controls.presetBoxes, *m_words.preset);
}

void CIoCardSetupPage::StoreControls() {
    // Without a window there are no check marks to read, and the words keep their values.
    if (!m_hWnd) return;
    StoreRadios();
    *m_words.inversion = BitBoxesWord(*this, m_controls.inversionBoxes);
    *m_words.preset = BitBoxesWord(*this, m_controls.presetBoxes);
}

void CIoCardSetupPage::StoreRadios() {
    *m_words.pullUp = StorePullRadios(*this, m_controls.radios, *m_words.pullUp);
    OnRadiosShown();
}

BOOL CIoCardSetupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        if (HoldsRadio(m_controls.radios, id))
            StoreRadios();
        else if (Holds(m_controls.inversionBoxes, id))
            *m_words.inversion = BitBoxesWord(*this, m_controls.inversionBoxes);
        else if (Holds(m_controls.presetBoxes, id))
            *m_words.preset = BitBoxesWord(*this, m_controls.presetBoxes);
    }
    // Passed on in every case, after the word is stored, so the handlers in the message map still
    // run and find the new value.
    return CSetupPage::OnCommand(wParam, lParam);
}

// Clears the whole pull-up word, including bits above the last pair that StoreRadios would keep.
// The handler itself sends nothing to the controller.
void CIoCardSetupPage::OnClearToZero() {
    *m_words.pullUp = *m_words.inversion = *m_words.preset = 0;
    ApplyLanguage();
}

void CIoCardSetupPage::OnEditLabels() {
    // Stored first, so that a call of ApplyLanguage while the editor is open shows the same check
    // marks again.
    StoreControls();
    OpenLabelEditor();
}
