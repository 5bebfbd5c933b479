/*
 * Enciphers and deciphers text by XOR with a byte stream derived from a password, for single
 * lines, line arrays and whole files. RCL2 is the path the text takes: the input form is decoded
 * to bytes, Transform XORs them with a stream from KeyStream, and the result is written in the
 * output form. The line methods call RCL2 with the key word and pass counts of the settings, and
 * the array and file methods work line by line through them. The streams are kept in a store
 * shared by the const methods under a mutex.
 */
#include "installer/settings/clsRCL.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include "installer/settings/CipherRandom.h"
#include "installer/common/VbText.h"
#include "installer/settings/SettingsText.h"

namespace installer {

namespace {

constexpr std::uint8_t kNotBase64 = 255;
constexpr int kMaxFileLines = 8000;
constexpr std::size_t kMaxKeptStreamBytes = std::size_t{1} << 20;

// Nearest integer, halves to even (the default floating-point rounding mode).
std::int64_t RoundEven(double value) { return static_cast<std::int64_t>(std::nearbyint(value)); }

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

bool WriteLinesReplacing(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    // The suffix is appended to the full name, "a.txt" becoming "a.txt.tmp", so the copy lies in
    // the same folder and the rename need not cross volumes.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // Binary mode keeps "\r\n" as written; Windows text mode would turn it into "\r\r\n". The
        // enclosing block closes the stream before the rename, which Windows can refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        for (const auto& line : lines) out << line << "\r\n";
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

}  // namespace

// Builds the lookup tables once, each the inverse of its partner: index 26 gives 'a' and 'a' gives
// 26; byte 74 gives "4A", and '4' and 'A' give 4 and 10.
clsRCL::clsRCL(CipherSettings settings) : settings_(std::move(settings)) {
    const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    base64Index_.fill(kNotBase64);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        base64Alphabet_[i] = alphabet[i];
        base64Index_[static_cast<std::uint8_t>(alphabet[i])] = static_cast<std::uint8_t>(i);
    }
    hexValue_.fill(0);
    const std::string_view digits = "0123456789ABCDEF";
    for (std::size_t i = 0; i < digits.size(); ++i)
        hexValue_[static_cast<std::uint8_t>(digits[i])] = static_cast<std::uint8_t>(i);
    for (int b = 0; b < 256; ++b) hexText_[b] = {digits[b >> 4], digits[b & 15]};
}

// Works in two phases: the first folds the key into the number a, the second seeds the generator
// with a and draws the stream from it. The length goes into total, which is both the first seed
// and the number of folding steps, so a short stream is not simply the start of a longer one. For
// 10 bytes, a 3-byte key and 2 seed passes, total is 10 + 3 * 2 = 16.
std::vector<std::uint8_t> clsRCL::KeyStream(std::string_view key, int seedPasses, int rounds,
                                            std::size_t length) const {
    const std::int64_t m = static_cast<std::int64_t>(key.size());
    const std::int64_t total = static_cast<std::int64_t>(length) + m * seedPasses;
    const double scale = settings_.ExponentScale;
    CipherRandom generator;
    generator.ResetAndSeed(total);
    std::int64_t a = 0;
    for (std::int64_t i = 1; i <= total; ++i) {
        const double r1 = generator.Draw();
        // The key must not be empty, as i % m would divide by zero; Transform sees to that. Since
        // i starts at 1, a 3-byte key is read in the order 1, 2, 0, 1 and so on.
        const double k = static_cast<std::uint8_t>(key[static_cast<std::size_t>(i % m)]);
        const std::int64_t p = RoundEven(std::pow(k, 1.0 + scale * r1));
        const double r2 = generator.Draw();
        a = ((a & settings_.AccumulatorMask) + p) | RoundEven(settings_.MixingScale * r2);
    }

    // Restarts the generator, so the stream depends on the folding phase only through a.
    generator.ResetAndSeed(a);
    std::vector<std::uint8_t> stream(length);
    for (int round = 0; round < rounds; ++round) {
        for (auto& byte : stream) {
            const auto b = static_cast<std::uint8_t>(a & 255);
            const auto k = static_cast<std::uint8_t>(RoundEven(settings_.ByteScale * generator.Draw()));
            // Later rounds XOR into the bytes of the earlier ones, while a and the generator run
            // on, so each round mixes in new values.
            byte = static_cast<std::uint8_t>(b ^ k ^ byte);
            // Two statements fix which draw is the base and which the exponent. Inside one
            // expression C++ would leave the order of the calls open, and the same key could give
            // another stream.
            const double r2 = generator.Draw();
            const double r3 = generator.Draw();
            a = a / 2 + RoundEven(std::pow(255.0 * r2, 1.0 + scale * r3));
        }
    }
    return stream;
}

// Applying it twice with the same password and counts gives the data back, because XOR undoes
// itself and the length stays the same.
std::vector<std::uint8_t> clsRCL::Transform(std::vector<std::uint8_t> data, std::string_view password,
                                            std::uint8_t seedPasses, std::uint8_t dataPasses) const {
    // An empty password becomes one zero byte, and a count of 0 becomes 1, so equivalent requests
    // share one stored stream.
    StreamKey entry{password.empty() ? std::string(1, '\0') : std::string(password), seedPasses == 0 ? 1 : seedPasses,
                    dataPasses <= 1 ? 1 : dataPasses, data.size()};
    // Held until the XOR is done, because stream refers into the map and another thread's clear()
    // would destroy it. Callers also wait while a new stream is worked out.
    const std::lock_guard lock(streamsMutex_);
    auto kept = streams_.find(entry);
    if (kept == streams_.end()) {
        // Any text length can come in; a full store starts again rather than grow.
        if (streamBytes_ > kMaxKeptStreamBytes) {
            streams_.clear();
            streamBytes_ = 0;
        }
        auto stream = KeyStream(entry.key, entry.seedPasses, entry.rounds, entry.length);
        streamBytes_ += stream.size();
        // The entry is moved only now, after KeyStream has used its key.
        kept = streams_.emplace(std::move(entry), std::move(stream)).first;
    }
    const std::vector<std::uint8_t>& stream = kept->second;
    for (std::size_t i = 0; i < data.size(); ++i) data[i] ^= stream[i];
    return data;
}

std::optional<std::string> clsRCL::RCL2(std::string_view strValue, std::string_view strPassword,
                                        std::uint8_t bSeedPasses, std::uint8_t bDataPasses, std::int32_t InputType,
                                        std::int32_t OutputType, bool RemoveInvalidChars) const {
    // Tested before the forms, so an empty text succeeds even with an unknown InputType.
    if (strValue.empty()) return std::string();
    std::optional<std::vector<std::uint8_t>> data;
    switch (InputType) {
        case kFormPlain: data = Bytes(strValue); break;
        case kFormHex: data = HexBytes(strValue, RemoveInvalidChars); break;
        case kFormBase64: data = DeodeB(strValue, RemoveInvalidChars); break;
        default: return std::nullopt;
    }
    // Catches input with nothing left after decoding, such as Base64 text of blanks only.
    if (!data || data->empty()) return std::nullopt;

    const std::vector<std::uint8_t> out = Transform(std::move(*data), strPassword, bSeedPasses, bDataPasses);
    switch (OutputType) {
        case kFormPlain: return std::string(out.begin(), out.end());
        case kFormHex: {
            std::string text;
            text.reserve(out.size() * 2);
            for (std::uint8_t b : out) text += hexText_[b];
            return text;
        }
        case kFormBase64: return EnodeB(out);
        default: return std::string();
    }
}

std::optional<std::vector<std::uint8_t>> clsRCL::HexBytes(std::string_view text, bool RemoveInvalidChars) const {
    std::string digits;
    for (char c : text) {
        const bool isDigit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (isDigit || !RemoveInvalidChars) digits += c;
    }
    // Counted after the removal: "4A-4B" passes as four digits when invalid characters are
    // dropped. Each pair makes one byte, "4A" being 16 * 4 + 10 = 74.
    if (digits.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(digits.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(16 * hexValue_[static_cast<std::uint8_t>(digits[2 * i])] +
                                             hexValue_[static_cast<std::uint8_t>(digits[2 * i + 1])]);
    return bytes;
}

// Takes three bytes as a 24-bit group and writes it as four 6-bit indexes. Missing bytes count as
// zero and their characters become '=': the single byte 0x41 gives the group 0x410000, indexes 16
// and 16, and so "QQ==".
std::string clsRCL::EnodeB(const std::vector<std::uint8_t>& StrIn) const {
    std::string text;
    text.reserve((StrIn.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < StrIn.size(); i += 3) {
        const std::size_t left = StrIn.size() - i;
        const std::uint32_t group =
            (StrIn[i] << 16) | (left > 1 ? StrIn[i + 1] << 8 : 0) | (left > 2 ? StrIn[i + 2] : 0);
        text += base64Alphabet_[(group >> 18) & 63];
        text += base64Alphabet_[(group >> 12) & 63];
        text += left > 1 ? base64Alphabet_[(group >> 6) & 63] : '=';
        text += left > 2 ? base64Alphabet_[group & 63] : '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> clsRCL::DeodeB(std::string_view StrToDecode, bool RemoveInvalidChars) const {
    if (StrToDecode.empty()) return std::vector<std::uint8_t>();
    const auto index = [this](char c) { return base64Index_[static_cast<std::uint8_t>(c)]; };
    std::string text = Trim(StrToDecode);
    // '=' is kept although it is outside the alphabet, since the length test and the padding count
    // need it.
    if (RemoveInvalidChars) std::erase_if(text, [&index](char c) { return c != '=' && index(c) == kNotBase64; });
    if (text.size() % 4 != 0) return std::nullopt;
    const std::size_t padding = text.size() >= 2 && text.ends_with("==") ? 2 : (text.ends_with('=') ? 1 : 0);
    // Only the final one or two '=' are replaced; one elsewhere keeps index 255 and fails the test
    // below. "QQ==" becomes "QQAA", which decodes to 0x41, 0, 0, and the last two bytes are cut
    // off again.
    std::fill(text.end() - static_cast<std::ptrdiff_t>(padding), text.end(), base64Alphabet_[0]);  // zero bits
    // Every other character must be in the alphabet: the indexes OR-ed together stay
    // below 64 only when each does, so the text is tested once, not character by character.
    std::uint8_t seen = 0;
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    for (std::size_t i = 0, o = 0; i < text.size(); i += 4, o += 3) {
        const std::uint8_t a = index(text[i]), b = index(text[i + 1]), c = index(text[i + 2]), d = index(text[i + 3]);
        seen |= a | b | c | d;
        const std::uint32_t group = (std::uint32_t{a} << 18) | (std::uint32_t{b} << 12) | (std::uint32_t{c} << 6) | d;
        bytes[o] = static_cast<std::uint8_t>(group >> 16);
        bytes[o + 1] = static_cast<std::uint8_t>(group >> 8);
        bytes[o + 2] = static_cast<std::uint8_t>(group);
    }
    if (seen >= 64) return std::nullopt;
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::optional<std::string> clsRCL::EncipherLine(std::string_view plain) const {
    return RCL2(plain, settings_.KeyWord, settings_.SeedPasses, settings_.DataPasses, kFormPlain, kFormBase64, true);
}

std::optional<std::string> clsRCL::DecipherLine(std::string_view enciphered) const {
    return RCL2(enciphered, settings_.KeyWord, settings_.SeedPasses, settings_.DataPasses, kFormBase64, kFormPlain,
                true);
}

void clsRCL::DecFullArrToArr(std::int16_t DMode, std::vector<std::string>& lines, int lineCount) const {
    if (DMode != 1) return;
    const int last = std::min(lineCount, static_cast<int>(lines.size()) - 1);
    for (int i = 2; i <= last; ++i) {
        if (auto plain = DecipherLine(lines[i])) lines[i] = std::move(*plain);
    }
    if (last >= 1) lines[1].clear();
}

bool clsRCL::EncFullFile(const std::filesystem::path& FileToProcess) const {
    // The marker takes one of the loader's 8000 lines, so the output always loads.
    const auto lines = ReadTextLines(FileToProcess, kMaxFileLines - 1);
    if (!lines) return false;
    return WriteLinesReplacing(FileToProcess, EncipheredLines(*lines));
}

std::vector<std::string> clsRCL::EncipheredLines(const std::vector<std::string>& plain) const {
    std::vector<std::string> out{settings_.EncipheredFileMarker};
    // An empty line stays empty, so each plain line keeps its place, one below its old one because
    // of the marker.
    for (const auto& line : plain) out.push_back(EncipherLine(line).value_or(std::string()));
    return out;
}

bool clsRCL::DecFullFile(const std::filesystem::path& FileToProcess) const {
    // One more than the 8000 lines, to leave room for the marker.
    const auto lines = ReadTextLines(FileToProcess, kMaxFileLines + 1);
    if (!lines) return false;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        // Only the first line can be the marker; the same text further down is handled as an
        // ordinary line.
        if (i == 0 && line == settings_.EncipheredFileMarker) continue;
        out.push_back(DecipherLine(line).value_or(line));
    }
    return WriteLinesReplacing(FileToProcess, out);
}

}  // namespace installer
