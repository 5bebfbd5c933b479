// libFuzzer target: the firmware image reader on any bytes.
// Input: a first byte; when it is even the rest is the file's text as it is,
// else the rest describes a valid HEX file (records, addresses, line ends) that
// is written first. Checks: no crash; every image line ends in CR; every line
// the reader made is a data record with a right checksum; the pair count; and a
// file of valid records programs the same memory through the image.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "velquin/operation/firmware/FirmwareImage.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "firmware image: %s\n", what);
        std::abort();
    }
}

struct Record {
    int count;
    int address;
    int type;
    std::vector<int> data;
};

int Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A whole line as one upper-case record with the right checksum, else nothing.
std::optional<Record> ParseRecord(std::string_view line) {
    if (line.size() < 11 || line[0] != ':' || line.size() % 2 == 0) return std::nullopt;
    std::vector<int> bytes;
    bytes.reserve(line.size() / 2);
    int sum = 0;
    for (std::size_t i = 1; i < line.size(); i += 2) {
        const int high = Digit(line[i]);
        const int low = Digit(line[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(high * 16 + low);
        sum += bytes.back();
    }
    if (bytes.size() != static_cast<std::size_t>(bytes[0]) + 5 || (sum & 0xff) != 0) return std::nullopt;
    return Record{bytes[0], bytes[1] * 256 + bytes[2], bytes[3], {bytes.begin() + 4, bytes.end() - 1}};
}

// Address and byte of every cell, in address order, the last write to a cell kept.
// (A map of the cells cost most of each run.)
using Memory = std::vector<std::pair<std::uint32_t, int>>;

// What a boot loader programs from these lines; nothing when one is no valid record.
std::optional<Memory> Program(const std::vector<std::string>& lines) {
    Memory writes;
    std::uint32_t base = 0;
    for (const std::string& line : lines) {
        const auto record = ParseRecord(line);
        if (!record) return std::nullopt;
        const std::uint32_t value = record->count >= 2 ? record->data[0] * 256 + record->data[1] : 0;
        if (record->type == 0)
            for (int i = 0; i < record->count; ++i) writes.emplace_back(base + record->address + i, record->data[i]);
        if (record->type == 2) base = value << 4;
        if (record->type == 4) base = value << 16;
    }
    std::stable_sort(writes.begin(), writes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Memory memory;
    memory.reserve(writes.size());
    for (const auto& write : writes) {
        if (!memory.empty() && memory.back().first == write.first)
            memory.back().second = write.second;
        else
            memory.push_back(write);
    }
    return memory;
}

// The non-empty lines of a text split at CR LF, LF or CR.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
            continue;
        }
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (!line.empty()) lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string RecordLine(int type, int address, const std::vector<int>& data) {
    char field[16];
    std::snprintf(field, sizeof field, ":%02X%04X%02X", static_cast<int>(data.size()), address, type);
    std::string line = field;
    int sum = static_cast<int>(data.size()) + (address >> 8) + (address & 0xff) + type;
    for (int byte : data) {
        std::snprintf(field, sizeof field, "%02X", byte);
        line += field;
        sum += byte;
    }
    std::snprintf(field, sizeof field, "%02X", -sum & 0xff);
    return line + field;
}

// A valid HEX file described by the bytes: per record an operation byte (its
// kind and line end), an address and data.
std::string ValidFile(const std::uint8_t* data, std::size_t size) {
    static const char* const kEnds[] = {"\r\n", "\n", "\r", "\r\n\n"};
    std::string file;
    std::size_t at = 0;
    const auto next = [&] { return at < size ? data[at++] : 0; };
    int address = 0;
    while (at < size) {
        const int op = next();
        std::vector<int> bytes;
        int type = 0;
        if (op % 8 == 0 || op % 8 == 1) {
            type = op % 8 == 0 ? 4 : 2;
            bytes = {next(), next()};
        } else {
            if (op % 8 == 2) address = next() * 256 + next();  // else the next address
            const int count = next() % 72;
            for (int i = 0; i < count; ++i) bytes.push_back(next());
        }
        file += RecordLine(type, type == 0 ? address : 0, bytes) + kEnds[(op >> 3) % 4];
        if (type == 0) address = (address + static_cast<int>(bytes.size())) & 0xffff;
    }
    return file + RecordLine(1, 0, {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string file =
        data[0] % 2 ? ValidFile(data + 1, size - 1) : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    const FirmwareImageText image = MergeHexRecords(file);
    const std::vector<std::string> fileLines = Lines(file);
    if (image.result != ImageResult::Loaded) {
        Check(image.text.empty() && image.pairs == 0, "a refused file leaves an image");
        Check(data[0] % 2 == 0, "a valid file is refused");
        return 0;
    }
    Check(!image.text.empty() && image.text.back() == '\r', "the image does not end in CR");
    Check(image.text.find_first_of(std::string("\n\0", 2)) == std::string::npos, "a line end or zero in the image");
    Check(image.pairs == static_cast<int>((fileLines.size() + 1) / 2), "wrong pair count");
    const std::set<std::string> original(fileLines.begin(), fileLines.end());
    const std::vector<std::string> imageLines = Lines(image.text);
    for (const std::string& line : imageLines) {
        if (original.count(line)) continue;
        const auto joined = ParseRecord(line);
        Check(joined && joined->type == 0, "a made line is no data record with a right checksum");
        Check(joined->count <= kMaxJoinedDataBytes, "a joined record is too long");
    }
    if (const auto memory = Program(fileLines)) Check(Program(imageLines) == memory, "the image programs other bytes");
    return 0;
}
