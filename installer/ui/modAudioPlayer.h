#pragma once
// The background sound of AUDIOPLAY: "audio.wav" or "audio.mp3" of the setup folder,
// once or, with AUDIOLOOP, over and over. The WAV file plays through PlaySound, the MP3
// file through the command interface. Start-up decides when it starts (AudioState);
// the exit path and the already-installed check stop it. Every error is ignored.
//
// The media player control that MP3 files would use on Windows 6.1 with data execution
// prevention always on or opt-out is not part of this system: there the MP3 file plays
// through the command interface as everywhere else.

#include <string>

namespace installer {

struct AudioPlayerState {
    std::string fileforwmp;  // the short path of the file being played; empty: none
    bool WavPlaying = false;
    bool UseMediaPlayer = false;  // the system would have used the player (see above); stays set
};
extern AudioPlayerState AudioPlayer;

void PlayAudio();
// Nothing when no file was played.
void StopAudio();
// The short (8.3) form of a path; empty when the system cannot give it.
std::string GetShortAudioPath(const std::string& path);

}  // namespace installer
