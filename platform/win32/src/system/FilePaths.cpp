// The file layer's paths as the environment chooses them.
#include "FilePaths.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace win32::system {

// Reads the environment at the first call and keeps the answer in a static, so later changes to
// the variable have no effect. Threads that race to that first call still run the lambda once.
FilePaths FilePathsInUse() {
    static const FilePaths paths = [] {
        const char* value = std::getenv("FENLO_WIN32_FILES");
        if (!value || !*value) return FilePaths::Fast;
        const std::string_view text(value);
        if (text == "plain") return FilePaths::Plain;
        if (text == "no-ring") return FilePaths::NoRing;
        std::fprintf(stderr, "FENLO_WIN32_FILES=%s is neither \"plain\" nor \"no-ring\": ignored\n", value);
        return FilePaths::Fast;
    }();
    return paths;
}

}  // namespace win32::system
