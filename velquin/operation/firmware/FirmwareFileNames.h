#pragma once
// Which firmware files fit a controller type: the chooser's filter, the name
// match against it, the questions about a sibling model's firmware, the
// extension rule and the application memory a file may fill. Plain functions over names; the Firmware Update page asks
// the questions and shows the refusals.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The open-file filter for a controller type: one entry, a description and a
// ';'-separated pattern list ended by "||".
const char* FirmwareFilter(int controllerType);

// 1 when the file name matches one of the filter's patterns, else 0. Case does
// not count. A pattern's '*'-separated pieces must occur in order, each found
// leftmost after the end of the one before; the name need not begin or end with
// a piece. An empty name gives 0, an empty filter 1.
int MatchFirmwarePattern(std::string_view fileName, std::string_view filter);

// The question to ask before taking a file whose path may hold firmware for a
// sibling model (the PCI Express line against Palvex2009, the compact line
// against the mini); nullopt when there is none. Folder names count.
std::optional<std::string> SiblingFirmwareQuestion(std::string_view path, int controllerType);

// The bytes of application memory, from address 0, that a controller type's boot
// loader programs; the largest of them for a type without a model line of its own.
std::uint32_t FirmwareImageBytes(int controllerType);

// What the chosen file's extension asks for.
enum class FirmwareExtension {
    Hex,      // exactly "hex"
    Missing,  // none: ".hex" goes on the path
    Wrong,    // anything else, "HEX" included: refused
};
FirmwareExtension CheckFirmwareExtension(std::string_view fileName);

inline constexpr const char* kWrongExtensionText =
    "Selected File does not have the correct extension (.hex)!\n\nProgramming aborted.";
inline constexpr const char* kWrongTypeText =
    "Selected Firmware does not match the controller type!\n\nProgramming aborted.";
