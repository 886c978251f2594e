// STOPQTVIDEO stops a QuickTime movie of the title's clip cache (the ambient
// sound plays again); SEEKQTVIDEO, built only by the video controls, stops
// one and takes it back to a frame.
#pragma once

#include "foundation/VZCString.h"
#include "script/VZCAction.h"

#include <cstdint>

class VZCStopQTVideoAction : public VZCAction {
public:
    VZCStopQTVideoAction();
    ~VZCStopQTVideoAction() override;

    // The movie name (not pooled); the source becomes the owner and the clip
    // is acquired. Whether a clip was obtained.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // The movie stops; 0 without one.
    VZCBool Perform() override;
    VZCMediaClip* GetMediaClip() override { return m_Clip; }

    VZCBool Setup(const VZCString& name, VZCComponent* owner);
    VZCBool IsEqual(const VZCStopQTVideoAction& other) const { return m_Name == other.m_Name ? 1 : 0; }
    void CopyFrom(const VZCStopQTVideoAction& source);

    VZCString m_Name;
    VZCMediaClip* m_Clip = nullptr;
};

class VZCSeekQTVideoAction : public VZCAction {
public:
    VZCSeekQTVideoAction();
    ~VZCSeekQTVideoAction() override;

    // The movie notes its time, stops and goes back to the stored frame
    // (negative: 0); the title's video flag is cleared. 0 without a movie.
    VZCBool Perform() override;
    VZCMediaClip* GetMediaClip() override { return m_Clip; }

    VZCBool Setup(const VZCString& name, int32_t value, VZCComponent* owner);
    VZCBool IsEqual(const VZCSeekQTVideoAction& other) const {
        return m_Name == other.m_Name && m_Value == other.m_Value ? 1 : 0;
    }
    void CopyFrom(const VZCSeekQTVideoAction& source);

    VZCMediaClip* m_Clip = nullptr;
    VZCString m_Name;
    int32_t m_Value = 0;
};
