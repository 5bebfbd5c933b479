#pragma once
// The ETS parameter set file (".ets"): one ETS slot's stage data of the four axes,
// its option data of the axes X to Z that use it, the Use flags and the "Also
// write User Data" choice, as text in the program's INI line format.
//
// Reading fills only what the file names (nothing is reset first); a file that
// holds no "[ETS]" or "[ETS_OPTION1]" section changes nothing. UI-free.

#include <string>
#include <string_view>

#include "velquin/settings/EtsSettings.h"
#include "velquin/setup/ets/EtsFileLines.h"

// What the file carries of one slot.
struct EtsSlotRecords {
    EtsStageData* stage;    // kAxisCount records
    EtsOptionData* option;  // kAxisCount records
    int* use;               // UseX, UseY, UseZ, UseA
    int* writeUserData;
};

// The slot's records in the ETS tables (slot 0..3).
EtsSlotRecords EtsSlotRecordsOf(int slot);

// The file's text. With extendedAssign (firmware above 1.402) a set bit 15 of an
// axis' content word moves to bit 16, in the record itself.
std::string EtsFileText(EtsSlotRecords slot, bool extendedAssign);

// Reads the text into the slot; the number of section lines read (0: nothing changed).
int ReadEtsText(std::string_view content, EtsSlotRecords slot);

// Larger files are no parameter set and are refused unread.
inline constexpr std::size_t kMaxEtsFileBytes = 1 << 20;

enum class EtsFileResult { Done, CannotOpen, TooLarge, NoSection };

// The file written through a temporary file: a failed write keeps the old file.
FileWriteResult WriteEtsFile(const std::string& path, EtsSlotRecords slot, bool extendedAssign);

EtsFileResult ReadEtsFile(const std::string& path, EtsSlotRecords slot);
