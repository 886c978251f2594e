// The media clip of a WAVE sound: a file of the title's data, or, for a name
// that starts with "@", a sound resource of the program.
#pragma once

#include "media/VZCMediaClip.h"

#include <cstdint>

class VZCWavePlayback;
class WaveResource;

class VZCWaveSound : public VZCMediaClip {
public:
    VZCWaveSound() : VZCMediaClip(kKindWave) {}
    ~VZCWaveSound() override;

    // Finds and opens the sound; a sound that cannot be read is reported
    // (1001) and the clip stays without one, playing nothing. Answers 1.
    VZCBool Load(VZCAction* user) override;
    VZCBool Play(VZCAction* user) override;
    VZCBool Stop() override;
    VZCBool Rewind(int16_t flag) override;
    VZCBool OnWaveDone(VZCMessageRecord* message, VZCAction* user) override;
    VZCBool SetWaveListener(VZCEntity* listener) override;
    VZCBool ClearWaveListener(VZCEntity* listener) override;
    int32_t GetLength() override;
    int32_t GetPosition() override;
    VZCBool IsPlaying() override;
    VZCBool IsPaused() override;
    VZCBool IsAtStart() override;
    VZCBool IsAtEnd() override;

    // The two play settings of the PLAYWAVE family, handed on to the start.
    void SetPlayValues(int32_t start, int32_t second);
    VZCBool Pause();
    VZCBool Resume();
    // The loaded sound; null when none could be read.
    VZCWavePlayback* Playback() const { return m_Playback; }

private:
    VZCWavePlayback* m_Playback = nullptr;
    int16_t m_StartValue = 0;
    int16_t m_SecondValue = 0;
    WaveResource* m_Resource = nullptr;
};
