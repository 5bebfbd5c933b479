#pragma once
// Sound: PlaySound and the multimedia command strings (mciSendString) of winmm, played
// through the machine's sound output (SDL2_mixer: WAV, MP3 and more, once or looped).
// Without a sound output (none there, or the driver fails) the calls play nothing and
// report nothing: they succeed as far as the file goes.
//
// PlaySound plays one sound at a time, asynchronously (SND_ASYNC; a call without it
// fails), from a file (SND_FILENAME) and over and over with SND_LOOP; a new sound
// replaces the old one; no sound with SND_MEMORY (or SND_PURGE) stops it. SND_NODEFAULT
// and SND_NOWAIT change nothing here: no default sound is ever played.
// The command strings this layer knows: "play <file> [repeat]" (the file may hold
// blanks and may be quoted; "repeat" loops it) and "close all" (stops and closes every
// file a "play" opened). Files are Windows paths of the emulated machine.

#include <string>
#include <vector>

#include "win32/Types.h"

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_PURGE 0x0040
#define SND_NOWAIT 0x00002000
#define SND_ALIAS 0x00010000
#define SND_FILENAME 0x00020000

using MCIERROR = DWORD;
#define MCIERR_BASE 256
#define MCIERR_UNRECOGNIZED_COMMAND (MCIERR_BASE + 5)
#define MCIERR_MISSING_PARAMETER (MCIERR_BASE + 17)
#define MCIERR_FILE_NOT_FOUND (MCIERR_BASE + 19)
#define MCIERR_INVALID_FILE (MCIERR_BASE + 48)

BOOL PlaySound(LPCSTR sound, HMODULE module, DWORD flags);
// returnString, returnLength and callback are not used by the commands above.
MCIERROR mciSendString(LPCSTR command, LPSTR returnString, UINT returnLength, HWND callback);

namespace win32 {

// What the program started and has not stopped (a sound played once counts until it
// is stopped or replaced), whether the output sounds or not.
struct PlayingSound {
    std::string file;  // the Windows path
    bool loop = false;
    bool command = false;  // started by a command string, not PlaySound
};
std::vector<PlayingSound> PlayingSounds();

}  // namespace win32
