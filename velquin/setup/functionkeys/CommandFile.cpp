/*
 * Reads a command file whole, within the size limit, and cuts its text into commands of limited
 * length. The commands stay empty unless the read succeeded, so the status must be checked to tell
 * a failure from an empty file.
 */
#include "velquin/setup/functionkeys/CommandFile.h"

#include <algorithm>

std::vector<std::string> SplitCommandLines(std::string_view text) {
    std::vector<std::string> commands;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        // A line of 300 characters gives pieces of 127, 127 and 46; an empty line never enters the
        // loop.
        while (!line.empty()) {
            commands.emplace_back(line.substr(0, kCommandFileLineLength));
            line.remove_prefix(std::min(line.size(), kCommandFileLineLength));
        }
        // The last line needs no line end.
        if (end == std::string_view::npos) break;
        // CR LF is one line end; every other CR or LF ends a line of its own.
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return commands;
}

CommandFileRead ReadCommandFile(const std::filesystem::path& path) {
    std::string text;
    CommandFileRead read{ReadWholeFile(path.string(), text, kMaxCommandFileBytes), {}};
    if (read.status == WholeFileRead::Read) read.commands = SplitCommandLines(text);
    return read;
}
