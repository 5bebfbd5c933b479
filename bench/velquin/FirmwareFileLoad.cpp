// Loading a firmware file as the Firmware Update page does, as a whole process, to be
// timed from outside against a peer that reads the same file (srec_cat):
//   firmware_file_load --write /tmp/full.hex   a full large image (512 KiB of data)
//   firmware_file_load /tmp/full.hex           reads, checks and merges it; 0 when loaded

#include <cstdio>
#include <cstring>
#include <string>

#include "HexText.h"
#include "velquin/controller/ControllerTypes.h"
#include "velquin/operation/firmware/FirmwareFileCheck.h"
#include "velquin/operation/firmware/FirmwareFileNames.h"
#include "velquin/operation/firmware/FirmwareImage.h"
#include "win32/HostFiles.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        // 44 characters carry a record's 16 bytes: just under the large image.
        const std::string text = HexText(1'400'000);
        std::FILE* out = std::fopen(argv[2], "wb");
        const bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
        return out && std::fclose(out) == 0 && written ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s --write FILE | FILE\n", argv[0]);
        return 2;
    }
    const auto file = win32::ReadHostFile(argv[1]);
    if (!file || CheckFirmwareFile(*file, FirmwareImageBytes(kTypePciExpress)) != HexFileFault::None) return 1;
    return MergeHexRecords(*file).result == ImageResult::Loaded ? 0 : 1;
}
