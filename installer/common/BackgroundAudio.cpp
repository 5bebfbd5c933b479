#include "installer/common/BackgroundAudio.h"

#include "installer/common/InstallerGlobals.h"

namespace installer {

namespace {
AudioStopper g_stopper = nullptr;
}  // namespace

// A null stopper is allowed and turns StopAudioIfPlaying into a no-op, as before the first call.
void SetAudioStopper(AudioStopper stopper) { g_stopper = stopper; }

void StopAudioIfPlaying() {
    if (Globals.AudioState == 1 && g_stopper) g_stopper();
}

}  // namespace installer
