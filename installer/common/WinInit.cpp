/*
 * Edits the text of WinInit.ini to add or take back pending file moves. AddWinInitRenameLine and
 * RemoveWinInitRenameSource read the file, pass its text through a function that only builds a new
 * text, and write the result back. Both text functions walk the lines with EachLine, which hands
 * over each line with its line end, so kept lines stay as they were.
 */
#include "installer/common/WinInit.h"

#include <functional>

#include "installer/common/FileHelpers.h"
#include "installer/common/VbText.h"

namespace installer {

namespace {

bool IsSectionLine(const std::string& line) { return StartsWith(Trim(line), "["); }

// Only the start is compared, so a line end or other text after the bracket does not matter.
bool IsRenameSection(const std::string& line) { return StartsWith(UCase(Trim(line)), "[RENAME]"); }

std::string WithoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

// Calls visit for each line of text with its line end and whether it lies in [Rename].
void EachLine(const std::string& text, const std::function<void(const std::string&, bool)>& visit) {
    bool inRename = false;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        if (IsSectionLine(line)) inRename = IsRenameSection(line);
        // A section header never counts as inside its section, so it cannot be taken for a rename
        // line.
        visit(line, inRename && !IsSectionLine(line));
        start = end;
    }
}

std::string WinInitPath(const std::string& windowsFolder) { return windowsFolder + "\\WinInit.ini"; }

// The file's text up to a NUL (Windows reads no further).
std::string WinInitText(const std::string& windowsFolder) {
    const std::string text = ReadWholeFile(WinInitPath(windowsFolder)).value_or("");
    return text.substr(0, text.find('\0'));
}

}  // namespace

std::string WinInitWithRenameLine(const std::string& text, const std::string& line) {
    std::string result;
    bool inRename = false;
    bool added = false;
    EachLine(text, [&](const std::string& current, bool) {
        // The header that follows [Rename] closes it, so the new line goes in just before that
        // header, and only once.
        if (inRename && !added && IsSectionLine(current)) {
            result += line + "\r\n";
            added = true;
        }
        if (IsSectionLine(current)) inRename = IsRenameSection(current);
        result += current;
    });
    // Without this, a line added after an unfinished last line would run on from it.
    if (!result.empty() && result.back() != '\n') result += "\r\n";
    // Not added yet: either [Rename] runs to the end of the text, or there is none and its header
    // comes first.
    if (!added) result += (inRename ? "" : "[Rename]\r\n") + line + "\r\n";
    return result;
}

std::string WinInitWithoutRenameSource(const std::string& text, const std::string& source) {
    std::string result;
    EachLine(text, [&](const std::string& line, bool inRename) {
        const std::string bare = WithoutLineEnd(line);
        const std::size_t equals = bare.find('=');
        // The text right of the first "=" decides, whatever the case of its ASCII letters;
        // returning here leaves the line out.
        if (inRename && equals != std::string::npos && UCase(Trim(bare.substr(equals + 1))) == UCase(source)) return;
        result += line;
    });
    return result;
}

bool AddWinInitRenameLine(const std::string& windowsFolder, const std::string& line) {
    return WriteWholeFileInPlace(WinInitPath(windowsFolder), WinInitWithRenameLine(WinInitText(windowsFolder), line));
}

void RemoveWinInitRenameSource(const std::string& windowsFolder, const std::string& source) {
    const std::string text = WinInitText(windowsFolder);
    const std::string kept = WinInitWithoutRenameSource(text, source);
    // Taking back is best effort, as for the other platforms' pending moves: the run goes on.
    if (kept != text) (void)WriteWholeFileInPlace(WinInitPath(windowsFolder), kept);
}

}  // namespace installer
