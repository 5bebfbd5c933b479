#pragma once
// The settings cipher: a symmetric stream cipher driven by a repeatable generator,
// with plain, hexadecimal and Base64 text forms. Enciphering and deciphering are the
// same operation; only the input and output forms differ.
//
// Inputs that do not decode (Base64 whose length is not a multiple of four or with
// misplaced padding, hexadecimal of odd length, characters outside the form when
// they are not removed) fail instead of being read past their end.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "installer/settings/CipherSettings.h"

namespace installer {

// RCL2's text forms (the InputType and OutputType codes).
constexpr std::int32_t kFormPlain = 1;
constexpr std::int32_t kFormHex = 2;
constexpr std::int32_t kFormBase64 = 3;

class clsRCL {
public:
    explicit clsRCL(CipherSettings settings = DefaultCipherSettings());

    [[nodiscard]] const CipherSettings& Settings() const { return settings_; }

    // The enciphered or deciphered text in the output form; nothing when the input
    // form is unknown or the input does not decode into at least one byte. An empty
    // strValue gives an empty text. An unknown output form gives an empty text.
    [[nodiscard]] std::optional<std::string> RCL2(std::string_view strValue, std::string_view strPassword,
                                                  std::uint8_t bSeedPasses, std::uint8_t bDataPasses,
                                                  std::int32_t InputType, std::int32_t OutputType,
                                                  bool RemoveInvalidChars) const;

    // Base64 (RFC 4648, "=" padding, no line breaks).
    [[nodiscard]] std::string EnodeB(const std::vector<std::uint8_t>& StrIn) const;
    // Nothing when the text does not decode; an empty text gives an empty array.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> DeodeB(std::string_view StrToDecode,
                                                                  bool RemoveInvalidChars) const;

    // DMode 1: deciphers lines 2 to lineCount of lines (slot 0 unused) in place with
    // the key word and counts of the settings, and empties line 1 (the marker). A line
    // that does not decipher keeps its text. Any other DMode does nothing.
    void DecFullArrToArr(std::int16_t DMode, std::vector<std::string>& lines, int lineCount) const;

    // Whole-file forms for authoring: EncFullFile writes the marker and then each line
    // enciphered; DecFullFile reverses it (the marker line is dropped, not deciphered).
    // Both refuse a file that cannot be read or holds more than 8000 lines, and replace
    // the file only through a complete temporary copy. False when nothing was written.
    [[nodiscard]] bool EncFullFile(const std::filesystem::path& FileToProcess) const;
    [[nodiscard]] bool DecFullFile(const std::filesystem::path& FileToProcess) const;
    // The lines EncFullFile writes for these: the marker, then each line enciphered.
    [[nodiscard]] std::vector<std::string> EncipheredLines(const std::vector<std::string>& plain) const;

    // One line each way with the settings' key word and counts.
    [[nodiscard]] std::optional<std::string> EncipherLine(std::string_view plain) const;
    [[nodiscard]] std::optional<std::string> DecipherLine(std::string_view enciphered) const;

private:
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> HexBytes(std::string_view text,
                                                                    bool RemoveInvalidChars) const;
    // What Transform XORs the data with: it depends on the key, the counts and the
    // data's length, never on the data, so each is worked out once.
    [[nodiscard]] std::vector<std::uint8_t> KeyStream(std::string_view key, int seedPasses, int rounds,
                                                      std::size_t length) const;
    [[nodiscard]] std::vector<std::uint8_t> Transform(std::vector<std::uint8_t> data, std::string_view password,
                                                      std::uint8_t seedPasses, std::uint8_t dataPasses) const;

    CipherSettings settings_;
    std::array<char, 64> base64Alphabet_{};
    std::array<std::uint8_t, 256> base64Index_{};  // 255 outside the alphabet
    std::array<std::uint8_t, 256> hexValue_{};     // 0 outside "0"-"9", "A"-"F"
    std::array<std::string, 256> hexText_{};

    struct StreamKey {
        std::string key;
        int seedPasses = 0;
        int rounds = 0;
        std::size_t length = 0;
        auto operator<=>(const StreamKey&) const = default;
    };
    mutable std::mutex streamsMutex_;  // guards streams_ and streamBytes_
    mutable std::map<StreamKey, std::vector<std::uint8_t>> streams_;
    mutable std::size_t streamBytes_ = 0;
};

}  // namespace installer
