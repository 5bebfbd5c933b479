#pragma once
// The settings cipher's key word and constants. They are one settings group, not
// literals inside the cipher, so that whatever enciphers setup definitions (the
// project's own enciphering tool) and the installer provably use the same values.
// The cipher only obscures the definition; it protects nothing.

#include <cstdint>
#include <string>

namespace installer {

struct CipherSettings {
    std::string KeyWord = "plinvarotsumek";      // the installer's fixed key word
    std::uint8_t SeedPasses = 3;                 // key-schedule passes over the key word
    std::uint8_t DataPasses = 2;                 // passes over the data
    std::uint32_t AccumulatorMask = 0x00FFFFFF;  // clears the accumulator's top bits
    double ExponentScale = 0.25;                 // powers stay at or below 255^1.25
    std::int32_t MixingScale = 65535;            // a draw times this is OR-ed into the accumulator
    double ByteScale = 255.0;                    // a draw times this, rounded, is a key byte
    // First line of an enciphered definition: 30 characters, some outside Base64.
    std::string EncipheredFileMarker = "~~ QORM SETUP ENCIPHERED V1 ~~";
};

// The values the installer and the enciphering tool use.
inline const CipherSettings& DefaultCipherSettings() {
    static const CipherSettings settings;
    return settings;
}

}  // namespace installer
