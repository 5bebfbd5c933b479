#pragma once
// The machine's sound output behind PlaySound and the command strings: two voices, the
// effect (PlaySound's one sound) and the music (a command string's file). Opened when a
// voice starts and closed when both are silent again, so the driver settings of the
// environment (SDL_AUDIODRIVER ...) are read at each opening. Without an output a voice
// plays nothing. Safe from any thread.

#include <string>

namespace win32::sound {

enum class Voice { Effect, Music };

// Starts hostFile on the voice (the voice's old sound stops); false when the file
// cannot be read, or with an output, cannot be decoded.
bool Start(Voice voice, const std::string& hostFile, bool loop);
void Stop(Voice voice);

}  // namespace win32::sound
