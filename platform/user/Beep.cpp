// MessageBeep: a short tone through the wave-out layer, so that it sounds
// where the program's own sound does (and plays on the clock headless). One
// beep sounds at a time; a beep asked for while one sounds is not repeated.
#include "platform/user/Beep.h"

#include "platform/user.h"
#include "platform/winmm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::beep {
namespace {

constexpr int kRate = 22050;
constexpr int kMilliseconds = 120;
constexpr double kFrequency = 880.0;

struct State {
    HWAVEOUT device = nullptr;
    WAVEHDR header{};
    std::vector<int16_t> tone;
    int count = 0;
};

State& S() {
    static State state;
    return state;
}

// A sine with a short rise and fall, so that it does not click.
const std::vector<int16_t>& Tone() {
    State& s = S();
    if (s.tone.empty()) {
        const int frames = kRate * kMilliseconds / 1000;
        const int edge = kRate / 200;
        s.tone.resize(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            const double envelope = std::min({1.0, double(i) / edge, double(frames - 1 - i) / edge});
            s.tone[static_cast<size_t>(i)] =
                static_cast<int16_t>(8000.0 * envelope * std::sin(2.0 * M_PI * kFrequency * i / kRate));
        }
    }
    return s.tone;
}

bool Open() {
    State& s = S();
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = kRate * 2;
    s.device = nullptr;
    if (waveOutOpen(&s.device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
        return false;
    const std::vector<int16_t>& tone = Tone();
    s.header = WAVEHDR{};
    s.header.lpData = reinterpret_cast<LPSTR>(const_cast<int16_t*>(tone.data()));
    s.header.dwBufferLength = static_cast<DWORD>(tone.size() * sizeof(int16_t));
    return waveOutPrepareHeader(s.device, &s.header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
}

} // namespace

int CountForTesting() { return S().count; }

void ResetForTesting() {
    // The wave layer's reset closes the device; the next beep opens another.
    S().device = nullptr;
    S().header = WAVEHDR{};
    S().count = 0;
}

} // namespace platform::beep

BOOL MessageBeep(UINT) {
    using namespace platform::beep;
    State& s = S();
    ++s.count;
    if (s.device != nullptr) {
        const MMRESULT written = waveOutWrite(s.device, &s.header, sizeof(WAVEHDR));
        // WAVERR_STILLPLAYING: the beep before still sounds, and this one is heard in it.
        if (written == MMSYSERR_NOERROR || written == WAVERR_STILLPLAYING)
            return TRUE;
    }
    // No device yet, or the one opened before is gone.
    if (!Open())
        return FALSE;
    return waveOutWrite(s.device, &s.header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR ? TRUE : FALSE;
}
