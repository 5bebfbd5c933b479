/*
 * Reads the text line by line through HexLineReader, turns each line into numbers and returns at
 * the first rule broken. Within a line the shape is tested first, then the checksum, then the
 * meaning of the type, so the later steps can index the bytes freely. Only the current base
 * address and the two flags for records seen and end reached carry over between lines. The
 * reader's own error is asked for after the loop, because a refused line ends the loop just as the
 * end of the text does.
 */
#include "velquin/operation/firmware/FirmwareFileCheck.h"

#include <array>

#include "velquin/operation/firmware/HexLineReader.h"

namespace {

enum RecordType { kData = 0, kEnd = 1, kSegmentBase = 2, kSegmentStart = 3, kLinearBase = 4, kLinearStart = 5 };

int DigitOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The record's bytes (count, address, type, data, checksum), in place: a line is
// read for every record of a file.
struct RecordBytes {
    std::array<int, kMaxHexLineLength / 2> values{};
    std::size_t size = 0;

    int operator[](std::size_t at) const { return values[at]; }
};

// False when the line is not one record.
bool ReadRecordBytes(std::string_view line, RecordBytes& bytes) {
    constexpr std::size_t kHeaderAndChecksum = 5;
    // A ':' followed by digit pairs has an odd length, which keeps line[at + 1] inside the line
    // below; the last test keeps the writes inside values.
    if (line.empty() || line[0] != ':' || line.size() % 2 == 0 || line.size() / 2 > bytes.values.size()) return false;
    bytes.size = 0;
    for (std::size_t at = 1; at < line.size(); at += 2) {
        const int high = DigitOf(line[at]);
        const int low = DigitOf(line[at + 1]);
        if (high < 0 || low < 0) return false;
        bytes.values[bytes.size++] = high * 16 + low;
    }
    // The minimum comes first because bytes is reused, and with no bytes read bytes[0] would still
    // be the previous line's count. ":00000001FF" gives 5 bytes with count 0, so 5 == 5 + 0 holds.
    return bytes.size >= kHeaderAndChecksum && bytes.size == kHeaderAndChecksum + static_cast<std::size_t>(bytes[0]);
}

}  // namespace

HexFileFault CheckFirmwareFile(std::string_view fileText, std::uint32_t imageBytes) {
    HexLineReader reader(fileText);
    std::string_view line;
    bool records = false;
    bool ended = false;
    std::uint64_t base = 0;  // of the data records' addresses
    RecordBytes bytes;
    while (reader.ReadHexLine(line)) {
        records = true;
        if (ended) return HexFileFault::AfterEndRecord;
        if (!ReadRecordBytes(line, bytes)) return HexFileFault::NotARecord;
        int sum = 0;
        for (std::size_t at = 0; at < bytes.size; ++at) sum += bytes[at];
        if ((sum & 0xff) != 0) return HexFileFault::BadChecksum;
        const int count = bytes[0];
        const std::uint64_t address = static_cast<std::uint64_t>(bytes[1]) * 256 + static_cast<std::uint64_t>(bytes[2]);
        switch (bytes[3]) {
            case kData:
                // The sum is the first address after the data, so a record may end exactly at the
                // limit: for 0x40000, base 0x30000 with address 0xFFF0 passes with 16 bytes and
                // fails with 17.
                if (base + address + static_cast<std::uint64_t>(count) > imageBytes) return HexFileFault::OutsideImage;
                break;
            case kEnd: ended = true; break;
            case kSegmentBase:
            case kLinearBase: {
                if (count != 2) return HexFileFault::NotARecord;
                const std::uint64_t value =
                    static_cast<std::uint64_t>(bytes[4]) * 256 + static_cast<std::uint64_t>(bytes[5]);
                // A new base replaces the old one. Segment value 0x3000 and linear value 0x0003
                // both give 0x30000.
                base = bytes[3] == kSegmentBase ? value << 4 : value << 16;
                if (base >= imageBytes) return HexFileFault::OutsideImage;
                break;
            }
            case kSegmentStart:
            case kLinearStart: break;  // where the program starts: the application's own affair
            default: return HexFileFault::UnknownType;
        }
    }
    // Asked before the flags, so a refused line is reported as such and not as a missing end
    // record.
    switch (reader.Error()) {
        case ImageResult::LineTooLong: return HexFileFault::LineTooLong;
        case ImageResult::NulInLine: return HexFileFault::NulInLine;
        default: break;
    }
    if (!records) return HexFileFault::NoLines;
    return ended ? HexFileFault::None : HexFileFault::NoEndRecord;
}
