// The sound output through SDL2_mixer, loaded when a sound first plays: it and its
// dozens of libraries cost every other run tens of milliseconds at start.
#define SDL_MAIN_HANDLED  // no main of ours is renamed
#include <SDL.h>
#include <SDL_mixer.h>

#include <fstream>
#include <mutex>
#include <optional>

#include "sound/SoundOutput.h"
#include "win32/LibraryOnUse.h"

namespace win32::sound {

namespace {

// The entries of SDL2_mixer and SDL (which the mixer loads) that the output calls.
struct Mixer {
    // decltype takes each signature from the headers without using the function itself, so these
    // members need no linking against the libraries.
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_RWFromFile) RWFromFile = nullptr;
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
};

// Null when the mixer cannot be loaded: the machine then has no sound output.
const Mixer* TheMixer() {
    static LibraryOnUse library("libSDL2_mixer-2.0.so.0", "no sound");
    // Bound once per process. A failed load is kept as well and not tried again at the next sound.
    static const std::optional<Mixer> mixer = library.BindAll(
        LibraryEntry{&Mixer::InitSubSystem, "SDL_InitSubSystem"},
        LibraryEntry{&Mixer::QuitSubSystem, "SDL_QuitSubSystem"}, LibraryEntry{&Mixer::RWFromFile, "SDL_RWFromFile"},
        LibraryEntry{&Mixer::Init, "Mix_Init"}, LibraryEntry{&Mixer::Quit, "Mix_Quit"},
        LibraryEntry{&Mixer::OpenAudio, "Mix_OpenAudio"}, LibraryEntry{&Mixer::CloseAudio, "Mix_CloseAudio"},
        LibraryEntry{&Mixer::AllocateChannels, "Mix_AllocateChannels"},
        LibraryEntry{&Mixer::LoadWAV_RW, "Mix_LoadWAV_RW"}, LibraryEntry{&Mixer::LoadMUS, "Mix_LoadMUS"},
        LibraryEntry{&Mixer::PlayChannelTimed, "Mix_PlayChannelTimed"},
        LibraryEntry{&Mixer::PlayMusic, "Mix_PlayMusic"}, LibraryEntry{&Mixer::HaltChannel, "Mix_HaltChannel"},
        LibraryEntry{&Mixer::HaltMusic, "Mix_HaltMusic"}, LibraryEntry{&Mixer::FreeChunk, "Mix_FreeChunk"},
        LibraryEntry{&Mixer::FreeMusic, "Mix_FreeMusic"});
    return mixer ? &*mixer : nullptr;
}

constexpr int kRate = 44100;
constexpr int kChannels = 2;
// 1024 frames at 44100 a second are about 23 ms of sound per buffer.
constexpr int kChunkFrames = 1024;
constexpr int kEffectChannel = 0;

// Holds the audio device open only while at least one voice has a sound loaded. Silent means
// nothing loaded here: a sound that has played to its end keeps its data and the device until its
// voice is stopped or started again. The public methods take the mutex and the private ones expect
// it held, since locking it twice on one thread is not allowed.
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
        // The old sound goes first, so it is gone even when the new one fails to start.
        StopLocked(voice);
        // Without an output a readable file counts as started, so a program on a machine without
        // sound sees the same answer.
        if (!Open()) return std::ifstream(file, std::ios::binary).good();
        bool started = false;
        const Mixer& mix = *TheMixer();
        if (voice == Voice::Effect) {
            // The 1 hands the opened file over to the loader, which closes it whether or not the
            // sound loads.
            effect_ = mix.LoadWAV_RW(mix.RWFromFile(file.c_str(), "rb"), 1);
            // The loop count is of repeats after the first play: 0 plays once, -1 without end. The
            // last -1 sets no time limit. The result is the channel, or -1 on failure.
            started = effect_ && mix.PlayChannelTimed(kEffectChannel, effect_, loop ? -1 : 0, -1) >= 0;
        } else {
            music_ = mix.LoadMUS(file.c_str());
            // Music counts the plays themselves, so once is 1 here, not 0, and success is 0.
            started = music_ && mix.PlayMusic(music_, loop ? -1 : 1) == 0;
        }
        if (!started) {
            // A sound may have loaded and then failed to play; this frees it, and the device
            // closes unless the other voice needs it.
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
        const Mixer* mix = TheMixer();
        // SDL counts these starts, so each success needs one QuitSubSystem, made below on failure
        // or later in CloseIfSilent.
        if (!mix || mix->InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // The result is not checked: without MP3 support other formats can still play, and an MP3
        // fails when it is loaded.
        mix->Init(MIX_INIT_MP3);
        if (mix->OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
            mix->Quit();
            mix->QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // One channel is enough for the single effect; music plays outside the mixer's channels.
        mix->AllocateChannels(1);
        open_ = true;
        return true;
    }

    // Must be called with mutex_ held.
    void StopLocked(Voice voice) {
        // Something plays only when the mixer is there.
        const Mixer* mix = TheMixer();
        if (voice == Voice::Effect && effect_) {
            // Halted before it is freed, because the mixer's audio thread reads the samples while
            // the channel plays.
            mix->HaltChannel(kEffectChannel);
            mix->FreeChunk(effect_);
            effect_ = nullptr;
        }
        if (voice == Voice::Music && music_) {
            mix->HaltMusic();
            mix->FreeMusic(music_);
            music_ = nullptr;
        }
    }

    // Must be called with mutex_ held.
    void CloseIfSilent() {
        if (!open_ || effect_ || music_) return;
        const Mixer& mix = *TheMixer();
        // Undoes Open in reverse order. The next Open starts from nothing and so reads the driver
        // settings again.
        mix.CloseAudio();
        mix.Quit();
        mix.QuitSubSystem(SDL_INIT_AUDIO);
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
