// The two STOPPICS classes. STOPPICS of page data (id 11) stops a PICS
// animation where it is; the second class (id 21), built only by the
// animation objects, rewinds it to a position.
#pragma once

#include "foundation/VZCString.h"
#include "script/VZCAction.h"

#include <cstdint>

class VZCStopPicsAction : public VZCAction {
public:
    VZCStopPicsAction();
    ~VZCStopPicsAction() override;

    // The pooled animation name; the source becomes the owner and the clip
    // is acquired. Whether a clip was obtained.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // The animation stops where it is (the answer of that stop); 1 without one.
    VZCBool Perform() override;
    VZCMediaClip* GetMediaClip() override { return m_Clip; }

    VZCBool Setup(const VZCString& name, VZCComponent* owner);
    VZCBool IsEqual(const VZCStopPicsAction& other) const { return m_Name == other.m_Name ? 1 : 0; }
    void CopyFrom(const VZCStopPicsAction& source);

    VZCString m_Name;
    VZCMediaClip* m_Clip = nullptr;
};

class VZCStopPics2Action : public VZCAction {
public:
    VZCStopPics2Action();
    ~VZCStopPics2Action() override;

    // Rewinds the animation to the stored position; 1 without one.
    VZCBool Perform() override;
    VZCMediaClip* GetMediaClip() override { return m_Clip; }

    VZCBool Setup(const VZCString& name, int32_t value, VZCComponent* owner);
    VZCBool IsEqual(const VZCStopPics2Action& other) const {
        return m_Name == other.m_Name && m_Value == other.m_Value ? 1 : 0;
    }
    void CopyFrom(const VZCStopPics2Action& source);

    VZCMediaClip* m_Clip = nullptr;
    VZCString m_Name;
    int32_t m_Value = 0;
};
