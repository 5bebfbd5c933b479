/*
 * Builds Intel HEX text of a requested size from a computed byte pattern, so equal sizes give
 * equal text. HexText walks the addresses in steps of 16 and has AppendRecord format each record
 * and its checksum onto the one growing string.
 */
#include "HexText.h"

#include <cstdio>

namespace {

void AppendRecord(std::string& text, int type, int address, const unsigned char* data, int count) {
    char field[16];
    std::snprintf(field, sizeof field, ":%02X%04X%02X", count, address, type);
    text += field;
    int sum = count + (address >> 8) + (address & 0xff) + type;
    for (int i = 0; i < count; ++i) {
        std::snprintf(field, sizeof field, "%02X", data[i]);
        text += field;
        sum += data[i];
    }
    // The checksum is the two's complement of the byte sum, so all bytes of a record add up to 0
    // modulo 256. The end record sums to 1 and gets FF.
    std::snprintf(field, sizeof field, "%02X\r\n", -sum & 0xff);
    text += field;
}

}  // namespace

std::string HexText(std::size_t size) {
    std::string text;
    text.reserve(size + 64);
    unsigned char data[16];
    // The size is tested before each data record, so the text ends on a whole record and may run
    // past the request.
    for (unsigned address = 0; text.size() < size; address += sizeof data) {
        if (address % 0x10000 == 0) {
            const unsigned char segment[2] = {static_cast<unsigned char>(address >> 24),
                                              static_cast<unsigned char>(address >> 16)};
            AppendRecord(text, 4, 0, segment, 2);
        }
        for (unsigned i = 0; i < sizeof data; ++i) data[i] = static_cast<unsigned char>(address * 7 + i);
        AppendRecord(text, 0, address & 0xffff, data, sizeof data);
    }
    AppendRecord(text, 1, 0, nullptr, 0);
    return text;
}
