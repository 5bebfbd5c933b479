#pragma once
// Whether a HEX file is a whole firmware image for the controller, checked before
// anything is sent: the boot loader erases the application when the download
// starts, so a line it refuses halfway leaves the controller without a program.
// Every line must be one Intel HEX record with its checksum, every address must
// lie inside the model's application memory, and the end record must close the
// file. Digits of either case count, as the boot loader takes both.

#include <cstdint>
#include <string_view>

enum class HexFileFault {
    None,
    LineTooLong,     // a line over kMaxHexLineLength characters
    NulInLine,       // a line holds a zero byte
    NoLines,         // no record at all
    NotARecord,      // no ':' first, a character that is no digit, a length that is not the count's
    BadChecksum,     // the record's bytes do not add up to 0
    UnknownType,     // a record type the loader does not take
    OutsideImage,    // data or an extended address past the application memory
    NoEndRecord,     // the file ends before its end record
    AfterEndRecord,  // records after the end record, which the loader would never get
};

// The first fault of the file's text for an application memory of imageBytes
// bytes from address 0; None for a file that can be sent.
HexFileFault CheckFirmwareFile(std::string_view fileText, std::uint32_t imageBytes);
