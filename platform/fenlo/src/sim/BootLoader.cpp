#include "fenlo/BootLoader.h"

#include <cctype>
#include <cstdlib>

namespace fenlo::sim {
namespace {

constexpr char kEsc = 0x1b;
constexpr char kStart = 0x01;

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

BootLoader::BootLoader(ModelFamily family, BootBanner banner, bool auto_restart)
    : family_(family), banner_(banner), auto_restart_(auto_restart) {}

BootLoader::Output BootLoader::Receive(std::string_view bytes) {
    Output out;
    for (char c : bytes) Byte(c, out);
    return out;
}

void BootLoader::Byte(char c, Output& out) {
    if (!record_.empty()) {
        if (c == '\r') {
            out.replies.push_back(Record(record_));
            record_.clear();
            if (state_ == State::Done && auto_restart_) out.restart = true;
        } else if (c != '\n') {
            record_ += c;
        }
        return;
    }
    switch (c) {
        case kEsc:
            out.replies.push_back(banner_ == BootBanner::Dated ? "Bootloader [V1.0]" : ModernBanner(family_));
            break;
        case '?':
            if (banner_ == BootBanner::Dated) {
                std::string reply = "Bootloader Version 1.0 ";
                out.replies.push_back(reply.append(BuildDate(family_)));
            }
            break;
        case kStart:
            if (state_ == State::Waiting) {
                state_ = State::Receiving;
                out.replies.push_back("send");
            }
            break;
        case 'R': out.restart = true; break;
        case ':':
            if (state_ == State::Receiving) record_.push_back(c);
            break;
        default:  // blanks, line ends and noise between records
            break;
    }
}

std::string BootLoader::Record(std::string_view record) {
    image_ += std::string(record) + '\r';
    std::vector<int> bytes;
    if (record.size() < 11 || record.size() % 2 == 0) return "error";
    for (std::size_t i = 1; i + 1 < record.size(); i += 2) {
        const int hi = HexDigit(record[i]);
        const int lo = HexDigit(record[i + 1]);
        if (hi < 0 || lo < 0) return "error";
        bytes.push_back(hi * 16 + lo);
    }
    int sum = 0;
    for (int b : bytes) sum += b;
    if (bytes.size() != static_cast<std::size_t>(bytes[0]) + 5 || (sum & 0xff) != 0) return "error";
    switch (bytes[3]) {
        case 0x00:
            for (int i = 0; i < bytes[0]; ++i) data_ += static_cast<char>(bytes[4 + i]);
            return "ok";
        case 0x01: state_ = State::Done; return auto_restart_ ? "done booting" : "done";
        default:  // address records
            return "ok";
    }
}

std::optional<double> BootLoader::ImageVersion() const {
    const auto at = data_.find("ersion ");
    if (at == std::string::npos) return std::nullopt;
    const std::string rest = data_.substr(at + 7);
    char* end = nullptr;
    const double version = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str() || version <= 0) return std::nullopt;
    return version;
}

}  // namespace fenlo::sim
