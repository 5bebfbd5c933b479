// The sound output through SDL2_mixer.
#define SDL_MAIN_HANDLED  // no main of ours is renamed
#include <SDL.h>
#include <SDL_mixer.h>

#include <fstream>
#include <mutex>

#include "sound/SoundOutput.h"

namespace win32::sound {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr int kEffectChannel = 0;

class Output {
public:
    ~Output() {
        std::lock_guard lock(mutex_);
        StopLocked(Voice::Effect);
        StopLocked(Voice::Music);
        CloseIfSilent();
    }

    bool Start(Voice voice, const std::string& file, bool loop) {
        std::lock_guard lock(mutex_);
        StopLocked(voice);
        if (!Open()) return std::ifstream(file, std::ios::binary).good();
        bool started = false;
        if (voice == Voice::Effect) {
            effect_ = Mix_LoadWAV(file.c_str());
            started = effect_ && Mix_PlayChannel(kEffectChannel, effect_, loop ? -1 : 0) >= 0;
        } else {
            music_ = Mix_LoadMUS(file.c_str());
            started = music_ && Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
        }
        if (!started) {
            StopLocked(voice);
            CloseIfSilent();
        }
        return started;
    }

    void Stop(Voice voice) {
        std::lock_guard lock(mutex_);
        StopLocked(voice);
        CloseIfSilent();
    }

private:
    // Must be called with mutex_ held.
    bool Open() {
        if (open_) return true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(1);
        open_ = true;
        return true;
    }

    // Must be called with mutex_ held.
    void StopLocked(Voice voice) {
        if (voice == Voice::Effect && effect_) {
            Mix_HaltChannel(kEffectChannel);
            Mix_FreeChunk(effect_);
            effect_ = nullptr;
        }
        if (voice == Voice::Music && music_) {
            Mix_HaltMusic();
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
    }

    // Must be called with mutex_ held.
    void CloseIfSilent() {
        if (!open_ || effect_ || music_) return;
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }

    std::mutex mutex_;  // guards everything below
    bool open_ = false;
    Mix_Chunk* effect_ = nullptr;  // owned
    Mix_Music* music_ = nullptr;   // owned
};

Output& TheOutput() {
    static Output output;
    return output;
}

}  // namespace

bool Start(Voice voice, const std::string& hostFile, bool loop) { return TheOutput().Start(voice, hostFile, loop); }
void Stop(Voice voice) { TheOutput().Stop(voice); }

}  // namespace win32::sound
