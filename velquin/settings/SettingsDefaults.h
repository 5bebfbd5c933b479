#pragma once
// Putting the settings records' defaults in place, whole or in part, and the
// service-mode marker file.

#include <filesystem>
#include <string_view>

// Every default, for start-up: the UI language from the user's locale, the numeric
// locale "C" (a decimal point everywhere), then all records. The Meander and
// Position List StepRequest fields keep their values. Last, the slide loader's
// parameters are cleared (ClearTrayvanceParameters).
void SetDefaults();

// axis 0..3: that axis' record; negative: trigger, snapshot and all four axes;
// 4 or more: nothing. Resetting axis X also zeroes MoveDelay and MovePause.
void SetAxisDefaults(int axis);

void SetTriggerDefaults();
void SetSnapshotDefaults();

// slot 0..3: the four stage-data records of that slot; negative: all slots;
// 4 or more: nothing.
void SetEtsDataDefaults(int slot);

// Same slot rule: clears the slot's Use flags and resets its option data.
void SetEtsOptionDefaults(int slot);

// ServiceMode becomes 1 when the file at path can be opened for reading (its content
// does not matter), else 0; a folder counts as absent. Returns the new ServiceMode.
int ReadServiceFlag(const std::filesystem::path& path);

// The UI language for a locale name: Windows names holding "German" or "French",
// POSIX names "de..." and "fr..." (de_DE.UTF-8, fr_CH, de); anything else English.
int LanguageFromLocaleName(std::string_view name);
