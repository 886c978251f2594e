/*
 * Binds a clip action to a media clip by name. ReadName or Setup stores the name and owner and
 * rebinds m_Clip through RebindMediaClip. A copy shares the source's clip, and the destructor
 * releases it.
 */
#include "script/actions/VZCNamedClipAction.h"

#include "foundation/VZCBinaryStream.h"
#include "script/actions/MediaActionSupport.h"
#include "shell/VZCTitleData.h"

VZCNamedClipAction::VZCNamedClipAction(const VZCActionTypeId& type, VZCPlayerKindId kind) {
    m_TypeId = type;
    m_PlayerKind = kind;
}

VZCNamedClipAction::~VZCNamedClipAction() { ReleaseMediaClip(this, m_Clip); }

VZCBool VZCNamedClipAction::ReadName(VZCBinaryStream& stream, VZCComponent* owner, bool pooled) {
    VZCString name;
    if (pooled)
        ReadPooledString(stream, name);
    else
        ReadString(stream, name);
    // A failed read stops before Setup, leaving the name, owner and clip as they were.
    if (!stream)
        return 0;
    return Setup(name, owner);
}

VZCBool VZCNamedClipAction::Setup(const VZCString& name, VZCComponent* owner) {
    m_Name = name;
    m_Owner = owner;
    return RebindMediaClip(this, m_Clip, m_PlayerKind, m_Name, 1) != nullptr ? 1 : 0;
}

VZCBool VZCNamedClipAction::Setup(const VZCString& name, int32_t value, VZCComponent* owner) {
    m_Value = value;
    // The position and the relative flag are set first, so they are already in place when Setup
    // rebinds the clip through this action.
    SetRelativeToOwner(1);
    return Setup(name, owner);
}

void VZCNamedClipAction::CopyFrom(const VZCNamedClipAction& source) {
    CopyHeader(source);
    m_Name = source.m_Name;
    m_Value = source.m_Value;
    m_Clip = ShareMediaClip(this, source.m_Clip);
}
