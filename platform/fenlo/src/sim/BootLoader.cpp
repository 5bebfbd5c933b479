/*
 * Plays the loader that receives new firmware over the serial line. Receive feeds Byte, which
 * obeys single-character commands while no line is open and otherwise gathers a record up to the
 * carriage return. Line then counts the record and applies the configured faults, and Record
 * checks it and stores its data in memory_. Records are gathered only after kStart, which erases
 * the memory, and no longer once the end record has been accepted.
 */
#include "fenlo/BootLoader.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace fenlo::sim {
namespace {

std::string ModernBanner(ModelFamily family) {
    switch (family) {
        case ModelFamily::Pci: return "PCI Loader [V1.3]";
        case ModelFamily::Compact:
        case ModelFamily::Mini: return "Palvex Loader [V1.3]";
        case ModelFamily::Dramel: return "QDX Loader [V1.3]";
        case ModelFamily::Ostrel: return "FENLO-I Loader [V1.3]";
        default: return "PCIe Loader [V1.3]";
    }
}

// The build dates that tell the older loaders apart.
std::string BuildDate(ModelFamily family) {
    switch (family) {
        case ModelFamily::Pci: return "May  7 2007 11:24";
        case ModelFamily::PciExpress:
        case ModelFamily::Palvex2009: return "Jun 24 2009 15:27";
        case ModelFamily::Compact:
        case ModelFamily::Mini: return "Feb  7 2008 14:59";
        default: return "Jan 12 2010 10:00";
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::uint32_t ApplicationBytes(ModelFamily family) {
    switch (family) {
        case ModelFamily::PciExpress:
        case ModelFamily::Palvex2009:
        case ModelFamily::Dramel:
        case ModelFamily::Ostrel: return 0x80000;
        default: return 0x40000;
    }
}

BootLoader::BootLoader(ModelFamily family, BootBanner banner, bool auto_restart, const BootLoaderFaults& faults,
                       FirmwareMemory application)
    : family_(family), banner_(banner), auto_restart_(auto_restart), faults_(faults), memory_(std::move(application)) {}

BootLoader::Output BootLoader::Receive(std::string_view bytes) {
    Output out;
    for (char c : bytes) Byte(c, out);
    return out;
}

void BootLoader::Byte(char c, Output& out) {
    if (c == '\r') return Line(out);
    if (c == '\n') return;
    // Once a line is open every character belongs to it, even one that would be a command on its
    // own.
    if (!line_.empty()) {
        line_ += c;
        return;
    }
    switch (c) {
        case kEsc:
            out.replies.push_back(banner_ == BootBanner::Dated ? "Bootloader [V1.0]" : ModernBanner(family_));
            return;
        case kStart:
            state_ = State::Receiving;
            records_ = 0;
            base_ = 0;
            memory_.clear();  // the application's memory is erased before programming
            erased_ = true;
            if (!faults_.no_send) out.replies.push_back("send");
            return;
        default: break;
    }
    if (state_ == State::Receiving) {
        line_ += c;
    } else if (c == '?' && banner_ == BootBanner::Dated) {
        std::string reply = "Bootloader Version 1.0 ";
        out.replies.push_back(reply.append(BuildDate(family_)));
    } else if (c == 'R') {
        out.restart = true;
    }
}

void BootLoader::Line(Output& out) {
    if (line_.empty()) return;
    const std::string line = std::move(line_);
    // A moved-from string has no guaranteed content, so it must be cleared before the next record.
    line_.clear();
    if (line[0] != ':') {
        out.replies.push_back("error: not a record");
        return;
    }
    ++records_;
    image_ += line + '\r';
    // Records count from 1: with 3, two are answered, and from the third on nothing is answered or
    // programmed.
    if (faults_.silent_from_record > 0 && records_ >= faults_.silent_from_record) return;
    out.delay_us += kRecordProgramUs;
    // The failing record never reaches Record, so its data is not stored; the following ones are
    // handled normally again.
    out.replies.push_back(records_ == faults_.error_at_record ? "error: flash write" : Record(line));
    if (state_ == State::Done && auto_restart_) out.restart = true;
}

std::string BootLoader::Record(std::string_view record) {
    std::vector<int> bytes;
    // A colon and whole digit pairs make an odd length, and the shortest record has five bytes:
    // ":00000001FF" is 11 characters, and its bytes sum to 256, which passes the checksum.
    if (record.size() < 11 || record.size() % 2 == 0) return "error: record length";
    for (std::size_t i = 1; i + 1 < record.size(); i += 2) {
        const int hi = HexDigit(record[i]);
        const int lo = HexDigit(record[i + 1]);
        if (hi < 0 || lo < 0) return "error: not hexadecimal";
        bytes.push_back(hi * 16 + lo);
    }
    int sum = 0;
    for (int b : bytes) sum += b;
    // Must come before the reads of bytes[4] and bytes[5] below, which rely on the announced
    // length being there.
    if (bytes.size() != static_cast<std::size_t>(bytes[0]) + 5) return "error: record length";
    if ((sum & 0xff) != 0) return "error: checksum";
    const std::uint32_t address = static_cast<std::uint32_t>(bytes[1] * 256 + bytes[2]);
    const std::uint32_t value = bytes[0] >= 2 ? static_cast<std::uint32_t>(bytes[4] * 256 + bytes[5]) : 0;
    const std::uint32_t flash = ApplicationBytes(family_);
    switch (bytes[3]) {
        case 0x00:
            // The end may equal the size: with 0x40000, two bytes at 0x3FFFE fit and three do not.
            if (base_ + address + static_cast<std::uint32_t>(bytes[0]) > flash) return "error: address";
            for (int i = 0; i < bytes[0]; ++i) memory_[base_ + address + i] = static_cast<std::uint8_t>(bytes[4 + i]);
            return "ok";
        case 0x01:
            // The state stays Receiving here, so no restart follows.
            if (faults_.ok_for_end_record) return "ok";
            state_ = State::Done;
            return auto_restart_ ? "done booting" : "done";
        case 0x02:
        case 0x04: {
            // Both forms set the upper address: 0x1000 in type 02 and 0x0001 in type 04 each give
            // 0x10000. A refused base leaves the previous one in force.
            const std::uint32_t base = bytes[3] == 0x02 ? value << 4 : value << 16;
            if (base >= flash) return "error: address";
            base_ = base;
            return "ok";
        }
        case 0x03:
        case 0x05: return "ok";  // the start address: the application's own affair
        default: return "error: record type";
    }
}

std::optional<double> BootLoader::ImageVersion() const {
    std::string bytes;
    for (const auto& [address, byte] : memory_) bytes += static_cast<char>(byte);
    // Leaving out the first letter matches "Version" and "version" alike; the 7 below skips these
    // seven characters, so "Version 2.5" gives 2.5.
    const auto at = bytes.find("ersion ");
    if (at == std::string::npos) return std::nullopt;
    const std::string rest = bytes.substr(at + 7);
    char* end = nullptr;
    const double version = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str() || version <= 0) return std::nullopt;
    return version;
}

}  // namespace fenlo::sim
