#pragma once
// CIoCardSetupPage: what the I/O1 and multi-I/O card set-up pages share. Each
// edits three settings words: pull-up radios (bit k = radio pair k; only those
// bits change), input inversion boxes and output preset boxes (each replaces its
// whole word). A click stores its word at once. Read, Write, Write and Store,
// Clear to Zero (the three words := 0), Edit Labels (the Label Editor, which
// edits the names of the card whose page is shown) and the controller menu.

#include "velquin/setup/shared/IoCardFields.h"
#include "velquin/setup/shared/SetupPage.h"

#include <span>

// The card's controls, bit k = control k.
struct IoCardControls {
    std::span<const PullRadios> radios;
    std::span<const int> inversionBoxes;
    std::span<const int> presetBoxes;
};

// The card's settings words.
struct IoCardWords {
    int* pullUp;
    int* inversion;
    int* preset;
};

class CIoCardSetupPage : public CSetupPage {
public:
    CIoCardSetupPage(UINT templateId, IoCardControls controls, IoCardWords words);

    // The names, the action boxes' enabling and the three words.
    void ApplyLanguage() override;
    // The radios, the inversions and the presets into their words.
    void StoreControls() override;

protected:
    // The user's names of the inputs and outputs, and their enabling.
    virtual void ShowNames() = 0;
    // After the radios were shown or stored.
    virtual void OnRadiosShown() {}

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClearToZero();
    void OnEditLabels();

    DECLARE_MESSAGE_MAP()

private:
    void StoreRadios();

    IoCardControls m_controls;
    IoCardWords m_words;
};
