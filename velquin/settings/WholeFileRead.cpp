/*
 * Reads a file in 64 KiB chunks up to a limit, and words that limit for messages. When opening
 * fails, the caller's content is left untouched.
 */
#include "velquin/settings/WholeFileRead.h"

#include <cstdio>
#include <memory>

#include "win32/HostNames.h"

WholeFileRead ReadWholeFile(const std::string& path, std::string& content, std::size_t maxBytes) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(win32::NativeHostPath(path).c_str(), "rb"),
                                                               std::fclose);
    if (!file) return WholeFileRead::CannotOpen;
    content.clear();
    char buffer[65536];
    // At exactly maxBytes the loop reads once more, which tells a file that just fits from a
    // longer one. With a limit of 65536, a file of 65537 bytes gets one byte on the second pass
    // and is TooLarge.
    while (content.size() <= maxBytes) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        content.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file.get())) return WholeFileRead::CannotOpen;  // a folder opens, but does not read
    return content.size() <= maxBytes ? WholeFileRead::Read : WholeFileRead::TooLarge;
}

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024;
    constexpr std::size_t kMiB = kKiB * kKiB;
    // Only exact multiples take the larger unit: 1572864 bytes is reported as "1536 KB".
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::string TooLargeText(std::size_t maxBytes, const char* kind) {
    return "larger than " + SizeText(maxBytes) + ", far too large for " + kind;
}
