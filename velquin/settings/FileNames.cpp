/*
 * Completes typed file paths; dots in directory names do not count as extensions.
 */
#include "velquin/settings/FileNames.h"

#include <filesystem>

std::string WithDefaultExtension(const std::string& path, std::string_view extension) {
    return std::filesystem::path(path).filename().has_extension() ? path : path + std::string(extension);
}
