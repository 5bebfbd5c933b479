// QormsetCipher encipher|decipher <file>
// Rewrites a setup definition in place: "encipher" writes the marker line and every
// line enciphered, as the installer expects it; "decipher" restores the plain text.

#include <cstdio>
#include <string_view>

#include "installer/settings/clsRCL.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: QormsetCipher encipher|decipher <file>\n");
        return 2;
    }
    const std::string_view mode = argv[1];
    const installer::clsRCL cipher;
    bool ok = false;
    if (mode == "encipher") {
        ok = cipher.EncFullFile(argv[2]);
    } else if (mode == "decipher") {
        ok = cipher.DecFullFile(argv[2]);
    } else {
        std::fprintf(stderr, "unknown mode '%s'\n", argv[1]);
        return 2;
    }
    if (!ok) {
        std::fprintf(stderr, "%s: cannot be read, holds too many lines, or cannot be rewritten\n", argv[2]);
        return 1;
    }
    return 0;
}
