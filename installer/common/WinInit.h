#pragma once
// Windows 9x has no delayed move: a file is replaced or deleted at the next restart by a
// line of "WinInit.ini"'s [Rename] section in the Windows folder ("target=source", or
// "NUL=source" to delete), which Windows carries out as it starts.

#include <string>

namespace installer {

// The text with line added at the end of the [Rename] section (the section made at the
// end when there is none); every other line is kept.
std::string WinInitWithRenameLine(const std::string& text, const std::string& line);
// The text without the [Rename] lines whose source (right of "=") is source.
std::string WinInitWithoutRenameSource(const std::string& text, const std::string& source);

// The file changed as above, replaced whole; false when it could not be written.
[[nodiscard]] bool AddWinInitRenameLine(const std::string& windowsFolder, const std::string& line);
void RemoveWinInitRenameSource(const std::string& windowsFolder, const std::string& source);

}  // namespace installer
