// libFuzzer target: the firmware image reader on any bytes.
// Input: a first byte; when it is even the rest is the file's text as it is,
// else the rest describes a valid HEX file (records, addresses, line ends) that
// is written first. Checks: no crash; every image line ends in CR; every line
// the reader made is a data record with a right checksum; the pair count; a
// file of valid records programs the same memory through the image; and the
// whole-file check passes a valid file (unless its addresses lie past the image)
// and passes nothing the reader refuses.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "velquin/operation/firmware/FirmwareFileCheck.h"
#include "velquin/operation/firmware/FirmwareImage.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "firmware image: %s\n", what);
        std::abort();
    }
}

// A record's fields; data points into the parsed line's bytes.
struct Record {
    int count;
    int address;
    int type;
    const std::uint8_t* data;
};

int Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A line's bytes; the longest line the image takes has fewer.
using LineBytes = std::array<std::uint8_t, 256>;

// A whole line as one upper-case record with the right checksum, else nothing.
std::optional<Record> ParseRecord(std::string_view line, LineBytes& bytes) {
    if (line.size() < 11 || line[0] != ':' || line.size() % 2 == 0 || line.size() / 2 > bytes.size())
        return std::nullopt;
    std::size_t n = 0;
    int sum = 0;
    for (std::size_t i = 1; i < line.size(); i += 2) {
        const int high = Digit(line[i]);
        const int low = Digit(line[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[n] = static_cast<std::uint8_t>(high * 16 + low);
        sum += bytes[n++];
    }
    if (n != static_cast<std::size_t>(bytes[0]) + 5 || (sum & 0xff) != 0) return std::nullopt;
    return Record{bytes[0], bytes[1] * 256 + bytes[2], bytes[3], bytes.data() + 4};
}

// Address and byte of every write, in the order the lines make them.
using Writes = std::vector<std::pair<std::uint32_t, int>>;

// Address and byte of every cell, in address order, the last write to a cell kept.
// (A map of the cells cost most of each run.)
using Memory = std::vector<std::pair<std::uint32_t, int>>;

// The writes a boot loader makes from these lines; false when one is no valid
// record. The buffers here keep their room from run to run: making them afresh
// cost most of each run.
bool Program(const std::vector<std::string_view>& lines, Writes& writes) {
    writes.clear();
    LineBytes bytes;
    std::uint32_t base = 0;
    for (const std::string_view line : lines) {
        const auto record = ParseRecord(line, bytes);
        if (!record) return false;
        const std::uint32_t value = record->count >= 2 ? record->data[0] * 256 + record->data[1] : 0;
        if (record->type == 0)
            for (int i = 0; i < record->count; ++i) writes.emplace_back(base + record->address + i, record->data[i]);
        if (record->type == 2) base = value << 4;
        if (record->type == 4) base = value << 16;
    }
    return true;
}

// The memory the writes leave.
const Memory& MemoryOf(const Writes& writes, Memory& memory) {
    // Per write: the address above the write's number, so that sorting keeps the
    // writes to a cell in order; and the byte.
    static std::vector<std::pair<std::uint64_t, int>> order;
    order.clear();
    for (const auto& [address, byte] : writes) order.emplace_back(std::uint64_t{address} << 32 | order.size(), byte);
    // Most files write upwards and are in order already.
    if (!std::is_sorted(order.begin(), order.end())) std::sort(order.begin(), order.end());
    memory.clear();
    for (const auto& [key, byte] : order) {
        const auto address = static_cast<std::uint32_t>(key >> 32);
        if (!memory.empty() && memory.back().first == address)
            memory.back().second = byte;
        else
            memory.emplace_back(address, byte);
    }
    return memory;
}

// The non-empty lines of a text split at CR LF, LF or CR.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        if (i > start) lines.push_back(text.substr(start, i - start));
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

void AppendHex(std::string& line, int byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    line += kDigits[(byte >> 4) & 0xf];
    line += kDigits[byte & 0xf];
}

void AppendRecordLine(std::string& file, int type, int address, const std::vector<int>& data) {
    int sum = static_cast<int>(data.size()) + (address >> 8) + (address & 0xff) + type;
    file += ':';
    for (const int byte : {static_cast<int>(data.size()), address >> 8, address & 0xff, type}) AppendHex(file, byte);
    for (const int byte : data) {
        AppendHex(file, byte);
        sum += byte;
    }
    AppendHex(file, -sum & 0xff);
}

// A valid HEX file described by the bytes: per record an operation byte (its
// kind and line end), an address and data.
std::string ValidFile(const std::uint8_t* data, std::size_t size) {
    static const char* const kEnds[] = {"\r\n", "\n", "\r", "\r\n\n"};
    std::string file;
    file.reserve(size * 3 + 16);
    std::vector<int> bytes;
    std::size_t at = 0;
    const auto next = [&] { return at < size ? data[at++] : 0; };
    int address = 0;
    while (at < size) {
        const int op = next();
        bytes.clear();
        int type = 0;
        if (op % 8 == 0 || op % 8 == 1) {
            type = op % 8 == 0 ? 4 : 2;
            bytes = {next(), next()};
        } else {
            if (op % 8 == 2) address = next() * 256 + next();  // else the next address
            const int count = next() % 72;
            for (int i = 0; i < count; ++i) bytes.push_back(next());
        }
        AppendRecordLine(file, type, type == 0 ? address : 0, bytes);
        file += kEnds[(op >> 3) % 4];
        if (type == 0) address = (address + static_cast<int>(bytes.size())) & 0xffff;
    }
    AppendRecordLine(file, 1, 0, {});
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string file =
        data[0] % 2 ? ValidFile(data + 1, size - 1) : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    const FirmwareImageText image = MergeHexRecords(file);
    constexpr std::uint32_t kImageBytes = 0x80000;
    const HexFileFault fault = CheckFirmwareFile(file, kImageBytes);
    Check(data[0] % 2 == 0 || fault == HexFileFault::None || fault == HexFileFault::OutsideImage,
          "the check refuses a valid file");
    Check(fault != HexFileFault::None || image.result == ImageResult::Loaded, "the check passes a refused file");
    const std::vector<std::string_view> fileLines = Lines(file);
    if (image.result != ImageResult::Loaded) {
        Check(image.text.empty() && image.pairs == 0, "a refused file leaves an image");
        Check(data[0] % 2 == 0, "a valid file is refused");
        return 0;
    }
    Check(!image.text.empty() && image.text.back() == '\r', "the image does not end in CR");
    Check(image.text.find_first_of(std::string("\n\0", 2)) == std::string::npos, "a line end or zero in the image");
    Check(image.pairs == static_cast<int>((fileLines.size() + 1) / 2), "wrong pair count");
    std::vector<std::string_view> original = fileLines;
    std::sort(original.begin(), original.end());
    const std::vector<std::string_view> imageLines = Lines(image.text);
    LineBytes bytes;
    for (const std::string_view line : imageLines) {
        if (std::binary_search(original.begin(), original.end(), line)) continue;
        const auto joined = ParseRecord(line, bytes);
        Check(joined && joined->type == 0, "a made line is no data record with a right checksum");
        Check(joined->count <= kMaxJoinedDataBytes, "a joined record is too long");
    }
    static Writes fromFile;
    static Writes fromImage;
    if (Program(fileLines, fromFile)) {
        Check(Program(imageLines, fromImage), "the image programs other bytes");
        // The same writes in the same order leave the same memory: only writes in
        // another order need the cells worked out (sorting them cost most of a run).
        static Memory fileMemory;
        static Memory imageMemory;
        if (fromImage != fromFile)
            Check(MemoryOf(fromImage, imageMemory) == MemoryOf(fromFile, fileMemory), "the image programs other bytes");
    }
    return 0;
}
