#pragma once
// A folder on a small disk of its own that is full: a tmpfs mounted on it (the test
// needs the right to mount) and filled by one file, which MakeRoom removes. Where no
// disk can be mounted, the writers' own disk-full setting stands in for it. Files
// written before Fill stay on the disk.

#include <sys/mount.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "velquin/settings/SafeFileWriter.h"

class FullDisk {
public:
    explicit FullDisk(std::filesystem::path folder) : m_folder(std::move(folder)) {
        std::filesystem::create_directories(m_folder);
        m_mounted = mount("tmpfs", m_folder.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~FullDisk() {
        InjectDiskFault(DiskFault::None);
        if (m_mounted) umount2(m_folder.c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }
    bool Mounted() const { return m_mounted; }

    void Fill() {
        if (!m_mounted) {
            InjectDiskFault(DiskFault::DiskFull, 0);
            return;
        }
        std::FILE* filler = std::fopen(Filler().c_str(), "wb");
        const std::vector<char> block(4096, 'f');
        while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
        }
        if (filler) std::fclose(filler);
    }
    void MakeRoom() {
        InjectDiskFault(DiskFault::None);
        std::filesystem::remove(Filler());
    }

private:
    std::filesystem::path Filler() const { return m_folder / ".filler"; }

    std::filesystem::path m_folder;
    bool m_mounted = false;
};
