/*
 * MergeHexRecords drives the work: it takes lines two at a time, parses both headers and either
 * joins the records or copies the lines as they are. JoinHexRecords finishes its checks before it
 * appends anything, so a refused join leaves the output untouched for the copy. The digit helpers
 * report bad input as -1, which each caller tests before using the value. An error from the reader
 * discards the text built so far.
 */
#include "velquin/operation/firmware/FirmwareImage.h"

#include <array>

namespace {

// The value of each character as an upper-case hexadecimal digit, -1 for the others.
constexpr std::array<signed char, 256> kDigitValues = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<signed char>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) values[c] = static_cast<signed char>(c - 'A' + 10);
    return values;
}();

// Without the cast a char above 127 could become a negative index.
int DigitValue(char c) { return kDigitValues[static_cast<unsigned char>(c)]; }

// The byte written by the two digits at text[at]; -1 for other characters. The caller checks the length.
int ByteAt(std::string_view text, std::size_t at) {
    const int high = DigitValue(text[at]);
    const int low = DigitValue(text[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// The field of `digits` digits at `at` of text; -1 when text ends before it.
int FieldAt(std::string_view text, std::size_t at, int digits) {
    // substr throws when its start lies past the end, hence the test; a start exactly at the end
    // gives an empty text and so -1.
    return text.size() < at ? -1 : ParseHexDigits(text.substr(at), digits);
}

void AppendHexByte(std::string& out, int value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[(value >> 4) & 0xf];
    out += kDigits[value & 0xf];
}

}  // namespace

int ParseHexDigits(std::string_view text, int digits) {
    if (digits < 1 || text.size() < static_cast<std::size_t>(digits)) return -1;
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = DigitValue(text[i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

int ParseHexRecord(std::string_view line, HexRecord& record) {
    record = HexRecord{};
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return -1;
    const std::string_view header = line.substr(colon + 1);
    const int count = FieldAt(header, 0, 2);
    const int start = FieldAt(header, 2, 4);
    const int type = FieldAt(header, 6, 2);
    if (count < 0 || start < 0 || type < 0) return -1;
    // ":10010000" gives count 16, start 256, end 271 and type 0. With count 0, end is start - 1.
    record = {start, start + count - 1, count, type, colon};
    return type;
}

bool IsWellFormedRecord(std::string_view line, const HexRecord& record) {
    // npos + 1 would wrap to 0 and make the whole line pass for the body.
    if (record.colon == std::string_view::npos || record.count < 0) return false;
    const std::string_view body = line.substr(record.colon + 1);
    // The 10 digits are count, address, type and checksum, so 16 data bytes need 42. The even
    // length also lets ByteAt read a second digit each time.
    if (body.size() != 10 + 2 * static_cast<std::size_t>(record.count)) return false;
    int sum = 0;
    for (std::size_t at = 0; at < body.size(); at += 2) {
        const int byte = ByteAt(body, at);
        if (byte < 0) return false;
        sum += byte;
    }
    return (sum & 0xff) == 0;
}

bool JoinHexRecords(std::string& out, std::string_view a, const HexRecord& ra, std::string_view b,
                    const HexRecord& rb) {
    // 16 bytes at 0x0100 join with a record at 0x0110. A record ending at 0xFFFF joins with
    // nothing, since 0x10000 does not fit a four-digit start.
    if (ra.type != 0 || rb.type != 0 || rb.start != ra.start + ra.count) return false;
    const int count = ra.count + rb.count;
    if (count > kMaxJoinedDataBytes || !IsWellFormedRecord(a, ra) || !IsWellFormedRecord(b, rb)) return false;
    // The type byte is 0 and adds nothing to the sum.
    int sum = count + (ra.start >> 8) + (ra.start & 0xff);
    out += ':';
    AppendHexByte(out, count);
    AppendHexByte(out, ra.start >> 8);
    AppendHexByte(out, ra.start & 0xff);
    AppendHexByte(out, 0);
    for (const auto& [line, record] : {std::pair{a, ra}, std::pair{b, rb}}) {
        // Skips the ':' and eight header digits; the length leaves out the old checksum, which no
        // longer applies.
        const std::string_view data = line.substr(record.colon + 9, 2 * static_cast<std::size_t>(record.count));
        for (std::size_t at = 0; at < data.size(); at += 2) sum += ByteAt(data, at);
        out += data;
    }
    // The byte that brings the sum to a multiple of 256: for 0x1F2 it is 0x0E.
    AppendHexByte(out, -sum & 0xff);
    return true;
}

FirmwareImageText MergeHexRecords(std::string_view fileText) {
    FirmwareImageText image;
    std::string& out = image.text;
    out.reserve(fileText.size() + fileText.size() / 32 + 2);
    HexLineReader reader(fileText);
    std::string_view a;
    std::string_view b;
    while (reader.ReadHexLine(a)) {
        const bool pair = reader.ReadHexLine(b);
        // Tells a faulty second line from a text that simply ended; in the latter case a is still
        // handled, alone.
        if (reader.Error() != ImageResult::Loaded) break;
        HexRecord ra;
        HexRecord rb;
        // Testing pair first keeps a b left from the round before out of the join.
        const bool joined =
            pair && ParseHexRecord(a, ra) == 0 && ParseHexRecord(b, rb) == 0 && JoinHexRecords(out, a, ra, b, rb);
        if (!joined) {
            out.append(a);
            if (pair) (out += '\r').append(b);
        }
        out += "\r\r";  // the record's end, then the pair's
        // A last line without a partner counts too, so five lines make three pairs.
        ++image.pairs;
    }
    if (reader.Error() != ImageResult::Loaded) return {reader.Error(), {}, 0};
    if (image.pairs == 0) return {ImageResult::NoLines, {}, 0};
    image.result = ImageResult::Loaded;
    return image;
}
