#include "velquin/settings/SafeFileWriter.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

SafeFileWriter::SafeFileWriter(std::filesystem::path target)
    : m_target(std::move(target)), m_temporary(m_target.string() + ".tmp") {
    m_file = std::fopen(m_temporary.c_str(), "wb");
}

SafeFileWriter::~SafeFileWriter() {
    if (m_file) {
        std::fclose(m_file);
        std::error_code ignored;
        std::filesystem::remove(m_temporary, ignored);
    }
}

bool SafeFileWriter::Commit() {
    if (!m_file) return false;
    const bool written = std::fflush(m_file) == 0 && !std::ferror(m_file);
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    std::error_code error;
    if (written && closed) std::filesystem::rename(m_temporary, m_target, error);
    if (!written || !closed || error) {
        std::filesystem::remove(m_temporary, error);
        return false;
    }
    return true;
}

SaveResult SaveTextFile(const std::filesystem::path& path, std::string_view text) {
    const auto refused = [] { return errno == EROFS ? SaveResult::WriteProtected : SaveResult::CannotCreate; };
    errno = 0;
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return refused();
    SafeFileWriter writer(path);
    if (!writer.File()) return refused();
    std::fwrite(text.data(), 1, text.size(), writer.File());
    return writer.Commit() ? SaveResult::Saved : SaveResult::WriteFailed;
}
