#pragma once
// The background sound of the install (AudioState, InstallerGlobals.h). The audio
// module lies above the helpers, so it hands in its stop routine; until then there is
// nothing to stop.

namespace installer {

using AudioStopper = void (*)();
void SetAudioStopper(AudioStopper stopper);

// Stops the background sound when AudioState is 1 (playing); errors ignored.
void StopAudioIfPlaying();

}  // namespace installer
