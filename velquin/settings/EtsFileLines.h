#pragma once
// Reading and writing the ETS parameter set, correction data and Trayvance
// parameter files whole, and how they are cut into keys and values. All three are
// read the same way: pieces of at most 127 characters (a
// longer line goes on as the next piece), leading blanks dropped; the key is the
// text before the first '=' (the whole piece without one), its blanks kept; the
// value follows the '=' and its blanks, up to the first '['. Keys and values are
// cut to 63 characters. Pieces with an empty key are left out.

#include <functional>
#include <string>
#include <string_view>

inline constexpr std::size_t kEtsFilePieceLength = 127;
inline constexpr std::size_t kEtsFileFieldLength = 63;

struct EtsFileLine {
    std::string key;    // without CR and LF
    std::string value;  // without CR and LF; empty when the piece has no '='
};

// Visits the pieces with a key in order; one line object is reused, so a large
// file is read without a copy of it.
void ForEachEtsFileLine(std::string_view content, const std::function<void(const EtsFileLine&)>& visit);

enum class FileWriteResult { Written, WriteProtected, Failed };

// Writes text as the file through a temporary file beside it (SaveTextFile): the
// old file stays whole unless everything was written.
FileWriteResult WriteTextFile(const std::string& path, std::string_view text);
