#pragma once
// The programs name files in their ANSI code page, Windows-1252; the host's file system
// names them in UTF-8, as every Linux program expects. Every host path formed from a
// program's name passes through here, and every host name a program reads back.
//
// A host name that is not valid UTF-8 (made in another encoding) reads as its bytes
// taken as Windows-1252, and a program's name leads back to it where no UTF-8 name of
// that spelling exists: such a file still opens, and a name written anew is UTF-8. A
// host name holding letters that 1252 lacks reads with '?' for them, as Windows' ANSI
// functions give it, and cannot be opened by that name.

#include <string>
#include <string_view>

namespace win32 {

// One name: its UTF-8 form (a host name that is not UTF-8: see above, NativeHostPath).
std::string HostName(std::string_view ansiName);
// One host name (or a host path: '/' is the same byte in both) as a program reads it.
std::string AnsiName(std::string_view hostName);
// A program's native path ("/home/ann/Prüfung.fpl") as the host names it: each name in
// UTF-8, but one that exists on the host only as its own bytes, not valid UTF-8.
std::string NativeHostPath(std::string_view ansiPath);

}  // namespace win32
