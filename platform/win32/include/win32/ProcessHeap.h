#pragma once
// The process heap in pages of 2 MiB where the kernel hands them out on request
// (transparent huge pages in "madvise" or "always" mode). A program that grows its heap
// by megabytes, as the installer does over a tree of thousands of files, otherwise
// takes one page fault per 4 KiB, and on a virtual machine each costs 8 to 17
// microseconds (measured), where a 2 MiB page costs about its zeroing. Elsewhere it
// changes nothing but where large blocks come from.

namespace win32 {

// Call first in main, before the heap has grown: blocks up to 32 MiB then come from
// the heap, which grows 32 MiB ahead at once and gives room back only past 64 MiB.
void BackHeapWithLargePages();

}  // namespace win32
