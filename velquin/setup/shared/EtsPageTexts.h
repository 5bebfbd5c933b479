#pragma once
// What the three ETS pages share: their texts, the title line, the file chooser and
// the integers of their fields.

#include <string>

#include "mfc/Afx.h"

// EtsTexts / EtsErrorTexts / PageNames entry in the current language.
const char* EtsText(int entry);
const char* EtsErrorText(int entry);
const char* PageName(int slot);

// "ETS[0] Firmware: 3, 117.25h, ETS Mode: 4 + Service Mode": the firmware part only
// when the slot's ETS firmware was read, the hours from firmware 2 on, the last part
// in service mode.
std::string EtsTitle(int slot);

// The value without its fraction, held to the int range.
int Truncated(double value);

// The erase mask of the whole ETS: everything from firmware 1.56 on, else its parts.
int WholeEtsEraseMask();

// SelectedEts, held to 0..3.
int SelectedEtsSlot();

// A file chooser; the chosen path with extension appended when the name has none,
// or empty when the user cancelled.
std::string ChooseEtsFile(bool open, DWORD flags, const char* filter, const char* title, const char* extension,
                          CWnd* owner);
