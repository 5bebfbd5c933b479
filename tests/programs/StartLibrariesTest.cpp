// The shared libraries each program loads when it starts, as the dynamic loader lists
// them: the ones that only some runs need (sound, picture formats, the display, fonts,
// PNG files, ciphers) are loaded on first use, so a silent install, the uninstaller,
// the launcher and a Velquin without a display do without them. The installer and the
// launcher carry the window layer inside themselves; Velquin shares it with the
// controller library, and the uninstaller, which copies itself at every start, stays small.

#include <gtest/gtest.h>

#include <string>

#include "CommandOutput.h"

namespace {

// The loader's list for the program, which it prints instead of running it (as ldd does).
std::string LoadedAtStart(const std::string& program) {
    return fenlo_test::CommandOutput("LD_TRACE_LOADED_OBJECTS=1 '" + program + "' 2>&1");
}

TEST(StartLibrariesTest, NoProgramLoadsALibraryOnlySomeRunsNeedAtStart) {
    const struct {
        const char* program;
        bool sharesTheLayer;
    } programs[] = {
        {VELQUIN_PROGRAM, true},
        {BRIMTAL2_PROGRAM, false},
        {QORM_UNINSTALLER_PROGRAM, true},
        {AMBREL_PROGRAM, false},
    };
    const char* const onUse[] = {"libSDL2", "libjpeg", "libgif", "libX11", "libfreetype", "libpng", "libcrypto"};
    for (const auto& [program, sharesTheLayer] : programs) {
        SCOPED_TRACE(program);
        const std::string listed = LoadedAtStart(program);
        ASSERT_NE(listed.find("libc.so"), std::string::npos) << listed;  // the list is the loader's
        EXPECT_EQ(listed.find("libwin32.so") != std::string::npos, sharesTheLayer) << listed;
        for (const char* library : onUse) EXPECT_EQ(listed.find(library), std::string::npos) << library;
    }
}

}  // namespace
