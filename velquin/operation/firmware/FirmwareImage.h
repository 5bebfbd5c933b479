#pragma once
// The firmware image: an Intel HEX file's records as the boot loader takes them.
// One record a line, each line ended by CR; two data records whose bytes follow
// each other are joined into one longer record, which halves the exchanges of a
// download. Lines pair in file order; after every pair the image holds one more
// CR (an empty line, which the download skips).
//
// Only upper-case, well-formed records with right checksums are joined; every
// other line (other record types, lower case, noise) passes unchanged, and the
// boot loader judges it. No window here: the Firmware Update page reads the file
// and shows the outcome.
//
// Index
//   ParseHexDigits     a 2- or 4-digit upper-case hexadecimal field
//   ParseHexRecord     the header of a line: count, address, type
//   IsWellFormedRecord the whole line: digits, length, checksum
//   JoinHexRecords     two data records as one
//   MergeHexRecords    a file's text into the image

#include <cstddef>
#include <string>
#include <string_view>

#include "velquin/operation/firmware/HexLineReader.h"

// The most data bytes a joined record holds (a line of 255 characters).
inline constexpr int kMaxJoinedDataBytes = 122;

// One record line as ParseHexRecord reads its header; -1 in every field when the
// line does not parse.
struct HexRecord {
    int start = -1;                              // AAAA
    int end = -1;                                // start + count - 1
    int count = -1;                              // LL, data bytes
    int type = -1;                               // TT
    std::size_t colon = std::string_view::npos;  // where the line's first ':' stands

    bool operator==(const HexRecord&) const = default;
};

// The value of `digits` (2 or 4) hexadecimal digits at the start of text, where
// only '0'-'9' and 'A'-'F' count; -1 when text is shorter or holds another character.
int ParseHexDigits(std::string_view text, int digits);

// Reads LL, AAAA and TT after the line's first ':' into record; the record type,
// or -1 (record all -1) when one of them is missing or not upper-case hexadecimal.
int ParseHexRecord(std::string_view line, HexRecord& record);

// Whether a parsed line is one complete record: exactly 10 + 2 x LL upper-case
// hexadecimal digits after its ':' whose bytes add up to 0 (modulo 256).
bool IsWellFormedRecord(std::string_view line, const HexRecord& record);

// Appends the data records a and b as one record, ":%02X%04X%02X", a's data, b's
// data and a fresh checksum, when they join: both well-formed type-00 records,
// b starting right after a's last byte, together at most kMaxJoinedDataBytes.
// Returns false and appends nothing otherwise.
bool JoinHexRecords(std::string& out, std::string_view a, const HexRecord& ra, std::string_view b, const HexRecord& rb);

struct FirmwareImageText {
    ImageResult result = ImageResult::NoLines;
    std::string text;  // the image; empty unless Loaded
    int pairs = 0;     // line pairs read: the progress range of the load
};

// The image of a HEX file's text. Lines end at CR LF, LF or CR; a last line
// without an end counts; empty lines are skipped. The text is refused as a whole
// when a line is too long or holds a zero byte, so no half record is ever sent.
FirmwareImageText MergeHexRecords(std::string_view fileText);
