#pragma once
// Intel HEX records for tests, written here independently of the program's reader.

#include <cstdio>
#include <string>

namespace firmware_test {

// The record of type `type` at address with the data given as hexadecimal digits
// (upper case), its checksum computed.
inline std::string Record(int address, const std::string& hexData, int type = 0) {
    const int count = static_cast<int>(hexData.size() / 2);
    int sum = count + (address >> 8) + (address & 0xff) + type;
    for (std::size_t i = 0; i + 1 < hexData.size(); i += 2) sum += std::stoi(hexData.substr(i, 2), nullptr, 16);
    char header[16];
    std::snprintf(header, sizeof header, ":%02X%04X%02X", count, address & 0xffff, type);
    char checksum[4];
    std::snprintf(checksum, sizeof checksum, "%02X", -sum & 0xff);
    return header + hexData + checksum;
}

}  // namespace firmware_test
