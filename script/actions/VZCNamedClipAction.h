// What the stop and seek actions share: a clip of the title's cache, bound
// by its name, and for the actions the media objects build, the position
// to go back to. A copy shares the source's clip; the last user lets it go.
#pragma once

#include "foundation/VZCString.h"
#include "script/VZCAction.h"

#include <cstdint>

class VZCNamedClipAction : public VZCAction {
public:
    ~VZCNamedClipAction() override;

    VZCMediaClipBase* GetMediaClip() override { return m_Clip; }

    // The name and the owner; the clip of the action's kind is acquired.
    // Whether a clip was obtained.
    VZCBool Setup(const VZCString& name, VZCComponent* owner);
    // The name, the position and the owner; the clip is acquired relative
    // to the owner.
    VZCBool Setup(const VZCString& name, int32_t value, VZCComponent* owner);
    VZCBool IsEqual(const VZCNamedClipAction& other) const {
        return m_Name == other.m_Name && m_Value == other.m_Value ? 1 : 0;
    }
    void CopyFrom(const VZCNamedClipAction& source);

    VZCString m_Name;
    VZCMediaClipBase* m_Clip = nullptr;
    int32_t m_Value = 0;

protected:
    VZCNamedClipAction(const VZCActionTypeId& type, VZCPlayerKindId kind);
    // Page data's parameters: the name (a pool index when pooled, else the
    // string itself); the source becomes the owner.
    VZCBool ReadName(VZCBinaryStream& stream, VZCComponent* owner, bool pooled);
};
