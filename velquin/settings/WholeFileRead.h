#pragma once
// Reading a file the user gave whole, up to a size its kind never comes near: a
// larger one is refused after at most that much was read, so that a wrong or damaged
// file cannot hold the window.

#include <cstddef>
#include <string>

enum class WholeFileRead {
    Read,
    CannotOpen,  // missing, unreadable, or a folder
    TooLarge,    // longer than maxBytes; content holds its start
};

[[nodiscard]] WholeFileRead ReadWholeFile(const std::string& path, std::string& content, std::size_t maxBytes);

// A limit as the user reads it: "1 MB", "16 MB", "512 KB".
[[nodiscard]] std::string SizeText(std::size_t bytes);

// Why a file was refused: "larger than 1 MB, far too large for " and what it should be.
[[nodiscard]] std::string TooLargeText(std::size_t maxBytes, const char* kind);
