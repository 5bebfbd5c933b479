#pragma once
// Included by exactly one file of a fuzz target: AddressSanitizer's defaults for it.
// ASan holds freed blocks back (256 MB by default) so that a late use of one is
// caught; a run of the installer's readers frees about 200 KB in some 1,500 blocks,
// so the default keeps cycling more memory than the cache holds and most of a run
// went to fresh pages. 16 MB still holds the blocks of many whole runs. Options set
// in ASAN_OPTIONS take precedence.

extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
