#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <cstdio>

namespace platform {

bool SdlAudio::Start(AudioSource& source) {
    if (m_Device != 0)
        return m_Source == &source;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "orvik: no sound: %s\n", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AudioSource::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024; // about 23 ms: completions stay close to the sound
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    m_Source = &source;
    // SDL converts to the host's own format and rate when they differ.
    m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (m_Device == 0) {
        std::fprintf(stderr, "orvik: no sound: %s\n", SDL_GetError());
        m_Source = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(m_Device, 0);
    return true;
}

void SdlAudio::Stop() {
    if (m_Device == 0)
        return;
    SDL_CloseAudioDevice(m_Device); // waits for a running callback
    m_Device = 0;
    m_Source = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, uint8_t* stream, int length) {
    static_cast<SdlAudio*>(self)->m_Source->Render(reinterpret_cast<int16_t*>(stream),
                                                     static_cast<size_t>(length) / 4);
}

} // namespace platform
