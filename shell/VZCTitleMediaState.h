// The running title's media flags: a clip playing through its playback
// controller, a movie playing, the zoom that keeps sounds quiet, and the
// suppression of screen effects. Code that only needs them includes this
// header and reaches them through GetTitleMediaState, without the rest of
// the title.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCTitleMediaState {
public:
    VZCTitleMediaState() = default;
    VZCTitleMediaState(const VZCTitleMediaState&) = delete;
    VZCTitleMediaState& operator=(const VZCTitleMediaState&) = delete;

    // Raised while an action's media clip plays through its playback controller.
    void RaiseMediaBusy() { ++m_MediaBusy; }
    void ClearMediaBusy() { m_MediaBusy = 0; }
    int32_t GetMediaBusy() const { return m_MediaBusy; }
    // Set while a movie clip plays.
    VZCBool IsVideoPlaying() const { return m_VideoFlag; }
    void SetVideoFlag() { m_VideoFlag = 1; }
    void ClearVideoFlag() { m_VideoFlag = 0; }
    // The zoom flag, which also keeps sounds that honour it quiet.
    VZCBool IsZoomed() const { return m_Zoomed; }
    void SetSoundOff() { m_Zoomed = 1; }
    void ClearSoundOff() { m_Zoomed = 0; }
    // Screen effects are suppressed while set (TransitionRunning answers it).
    VZCBool AreEffectsSuppressed() const { return m_EffectsOff; }
    void SuppressEffects() { m_EffectsOff = 1; }
    void AllowEffects() { m_EffectsOff = 0; }

protected:
    ~VZCTitleMediaState() = default;

    VZCBool m_Zoomed = 0;
    VZCBool m_EffectsOff = 0;
    VZCBool m_VideoFlag = 0;
    int32_t m_MediaBusy = 0;
};

// The running title's media flags, or null while there is no title.
VZCTitleMediaState* GetTitleMediaState();

// 1 while the title suppresses screen effects.
VZCBool TransitionRunning(const VZCTitleMediaState* title);
