#pragma once
// What the two I/O card set-up pages share: settings words shown in and taken from
// rows of radio pairs and check boxes (bit k = control k), the names of the inputs
// and outputs, and the lock of the slide-loader model.

#include "mfc/Afx.h"

#include <functional>
#include <span>
#include <string>

// The buttons both pages have.
inline constexpr int IDC_IOCARD_READ = 1345;   // push-like "Read"
inline constexpr int IDC_IOCARD_WRITE = 1346;  // push-like "Write"
inline constexpr int IDC_IOCARD_STORE = 1347;  // push-like "Write and Store"
inline constexpr int IDC_IOCARD_CLEAR = 1289;  // "Clear to Zero"
inline constexpr int IDC_IOCARD_EDIT_LABELS = 1288;

// The pull-up and pull-down radios of one bit.
struct PullRadios {
    int pullUp;
    int pullDown;
};

// Bit k of word checks the pull-up radio of pair k, else its pull-down radio.
void ShowPullRadios(CWnd& page, std::span<const PullRadios> radios, int word);
// word with bit k := pull-up radio k checked; the bits above the pairs stay.
int StorePullRadios(const CWnd& page, std::span<const PullRadios> radios, int word);

// Bit k of word checks box k.
void ShowBitBoxes(CWnd& page, std::span<const int> boxes, int word);
// The check states as bits, box k bit k; nothing above.
int BitBoxesWord(const CWnd& page, std::span<const int> boxes);

// A user's name (at most 23 characters of a 24-byte entry), or the index with
// "%d" when it is empty.
std::string IoLabel(const char (&name)[24], int index);

// The Label Editor for the card whose page is shown; the main window installs it
// (the editor belongs to the I/O 1 page, which no setup page includes).
void SetLabelEditorOpener(std::function<void()> open);
void OpenLabelEditor();

// The slide-loader model without the service mode: the names and presets are not
// edited.
bool IoCardEditingLocked();
