/*
 * Plays the setup folder's sound file and stops it again. PlayAudio records the file and its kind
 * in AudioPlayer, and StopAudio goes by that record to choose between PlaySound and the MCI
 * command.
 */
#include "installer/ui/modAudioPlayer.h"

#include "installer/common/BackgroundAudio.h"
#include "installer/common/DisplayStates.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/settings/SetupSettings.h"
#include "win32/FileSystem.h"
#include "win32/Sound.h"

namespace installer {

AudioPlayerState AudioPlayer;

namespace {

constexpr DWORD kShortPathChars = 260;

// Windows 6.1 with data execution prevention always on or opt-out.
bool MediaPlayerSystem() {
    return OsInfo.OsMajorVersion == 6 && OsInfo.OsMinorVersion == 1 && DisplayStates.DepPolicy == 1;
}

}  // namespace

// An 8.3 name has no blanks, and a blank would end the file name in the MCI command.
std::string GetShortAudioPath(const std::string& path) {
    std::string buffer(kShortPathChars, '\0');
    if (GetShortPathName(path.c_str(), buffer.data(), kShortPathChars) == 0) return {};
    return buffer.substr(0, buffer.find('\0'));
}

void PlayAudio() {
    // Registered even when no file turns up; StopAudio then finds fileforwmp empty and does
    // nothing.
    SetAudioStopper(&StopAudio);
    AudioPlayer.fileforwmp.clear();
    AudioPlayer.WavPlaying = false;
    const std::string folder = WithoutTrailingBackslash(Globals.SetupFolder);
    const std::string mp3 = folder + "\\audio.mp3";
    const std::string wav = folder + "\\audio.wav";
    std::string file;
    if (FileExists(mp3)) file = mp3;
    // Tested second, so the WAV file wins when both exist.
    if (FileExists(wav)) file = wav;
    if (file.empty()) return;
    AudioPlayer.fileforwmp = GetShortAudioPath(file);
    if (file == wav) {
        AudioPlayer.WavPlaying = true;
        // SND_ASYNC returns at once and is required by SND_LOOP; SND_NODEFAULT keeps the system's
        // default sound from standing in.
        PlaySound(AudioPlayer.fileforwmp.c_str(), nullptr,
                  SND_FILENAME | SND_NOWAIT | SND_NODEFAULT | SND_ASYNC | (Setup.AUDIOLOOP ? SND_LOOP : 0));
        return;
    }
    if (MediaPlayerSystem()) AudioPlayer.UseMediaPlayer = true;
    const std::string command = "play " + AudioPlayer.fileforwmp + (Setup.AUDIOLOOP ? " REPEAT" : "");
    mciSendString(command.c_str(), nullptr, 0, nullptr);
}

void StopAudio() {
    if (AudioPlayer.fileforwmp.empty()) return;
    if (AudioPlayer.WavPlaying)
        PlaySound(nullptr, nullptr, SND_MEMORY | SND_NODEFAULT);
    else
        mciSendString("close all", nullptr, 0, nullptr);
}

}  // namespace installer
