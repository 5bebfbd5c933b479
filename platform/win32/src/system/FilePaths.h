#pragma once
// Which of the file layer's fast paths this process takes. The setting FENLO_WIN32_FILES
// forces a fallback, so that the tests run the layer both ways:
//   "plain"    no kept folders: every lookup walks its path, every listing reads its folder
//   "no-ring"  kept folders, their change queue read at every call (a kernel without io_uring)
// Unset or empty: every fast path the kernel offers.

namespace win32::system {

enum class FilePaths { Fast, NoRing, Plain };

// Read once; an unknown value is named on standard error and taken as unset.
FilePaths FilePathsInUse();

}  // namespace win32::system
