// SDL's audio output: one device that pulls the layer's mixed sound on SDL's
// audio thread. The SDL backend plays through it, and so does a scripted run
// that records its sound (SDL's driver chosen by SDL_AUDIODRIVER).
#pragma once

#include "platform/backend.h"

#include <cstdint>

namespace platform {

class SdlAudio {
public:
    ~SdlAudio() { Stop(); }

    // Opens the host's output and starts pulling the source; false when the
    // host has none.
    bool Start(AudioSource& source);
    // Once it returns, the source is neither pulled nor called again.
    void Stop();

private:
    static void Callback(void* self, uint8_t* stream, int length);
    uint32_t m_Device = 0; // 0: closed
    AudioSource* m_Source = nullptr;
};

} // namespace platform
