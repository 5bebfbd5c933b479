/*
 * Serves PlaySound and the command strings "play" and "close all" by passing host paths to the two
 * voices of the sound output. Starting a sound stops its voice and clears its record, checks the
 * file, starts it and only then records it, so a failure on the way leaves the record empty.
 * PlayingSounds reports these records, which say what was started and not yet stopped, not whether
 * it is still heard.
 */
#include "win32/Sound.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>

#include "sound/SoundOutput.h"
#include "win32/FileSystem.h"
#include "win32/WindowsPaths.h"

namespace {

using win32::sound::Voice;

std::mutex g_mutex;  // guards the records below
std::optional<win32::PlayingSound> g_effect;
std::optional<win32::PlayingSound> g_music;

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool FileThere(const std::string& windowsPath) {
    const DWORD attributes = GetFileAttributes(windowsPath.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The lock covers only the assignment, so a slow start in the sound output does not block
// PlayingSounds.
void Record(std::optional<win32::PlayingSound>& slot, std::optional<win32::PlayingSound> sound) {
    std::lock_guard lock(g_mutex);
    slot = std::move(sound);
}

BOOL StopEffect() {
    win32::sound::Stop(Voice::Effect);
    Record(g_effect, std::nullopt);
    return TRUE;
}

// "play <file> [repeat]": the file is all between, blanks included.
MCIERROR Play(std::string rest) {
    bool loop = false;
    rest = Trimmed(rest);
    const std::string upper = Upper(rest);
    // The word needs a blank before it, so "my_repeat" stays a file name. "a b.mp3 repeat" loses
    // its last 6 characters and then the blank, leaving "a b.mp3".
    if (upper == "REPEAT" || (upper.size() > 7 && upper.compare(upper.size() - 7, 7, " REPEAT") == 0)) {
        loop = true;
        rest = Trimmed(rest.substr(0, rest.size() - 6));
    }
    // Quotes come off after the repeat word, which stands outside them. The size check keeps a
    // lone quote from counting as both ends.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    if (rest.empty()) return MCIERR_MISSING_PARAMETER;
    // The old music stops before the new file is checked, so a missing file also ends it.
    win32::sound::Stop(Voice::Music);
    Record(g_music, std::nullopt);
    if (!FileThere(rest)) return MCIERR_FILE_NOT_FOUND;
    if (!win32::sound::Start(Voice::Music, win32::HostPath(rest), loop)) return MCIERR_INVALID_FILE;
    Record(g_music, win32::PlayingSound{rest, loop, true});
    return 0;
}

}  // namespace

BOOL PlaySound(LPCSTR sound, HMODULE, DWORD flags) {
    if (!sound) return StopEffect();
    // A sound image in memory or a system alias is no sound this layer has.
    if (!(flags & SND_ASYNC) || (flags & (SND_MEMORY | SND_ALIAS))) return FALSE;
    StopEffect();
    if (!FileThere(sound)) return FALSE;
    const bool loop = (flags & SND_LOOP) != 0;
    if (!win32::sound::Start(Voice::Effect, win32::HostPath(sound), loop)) return FALSE;
    Record(g_effect, win32::PlayingSound{sound, loop, false});
    return TRUE;
}

MCIERROR mciSendString(LPCSTR command, LPSTR, UINT, HWND) {
    // A null command becomes empty text and ends as an unrecognized command.
    const std::string text = Trimmed(command ? command : "");
    const std::size_t blank = text.find(' ');
    const std::string verb = Upper(text.substr(0, blank));
    // A bare "play" has no blank and passes an empty rest, which Play answers with a missing
    // parameter.
    const std::string rest = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    if (verb == "PLAY") return Play(rest);
    if (verb == "CLOSE" && Upper(Trimmed(rest)) == "ALL") {
        win32::sound::Stop(Voice::Music);
        Record(g_music, std::nullopt);
        return 0;
    }
    return MCIERR_UNRECOGNIZED_COMMAND;
}

namespace win32 {

std::vector<PlayingSound> PlayingSounds() {
    std::lock_guard lock(g_mutex);
    std::vector<PlayingSound> playing;
    for (const auto* slot : {&g_effect, &g_music})
        if (*slot) playing.push_back(**slot);
    return playing;
}

}  // namespace win32
