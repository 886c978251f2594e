/*
 * Implements the media actions' shared helpers on the player cache: an action's clip pointer is
 * released and reacquired through ReleaseMediaPlayer and AcquireMediaPlayer, a copied action is
 * added as one more user, and a rewound clip makes its owner's panel render once, which is marked
 * on the clip.
 */
#include "script/actions/MediaActionSupport.h"

#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "script/VZCAction.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/VZCDisplayObjectBase.h"
#include "shell/VZCMediaClipBase.h"

VZCMediaClipBase* RebindMediaClip(VZCAction* action, VZCMediaClipBase*& clip, VZCPlayerKindId kind, const VZCString& name,
                              int32_t openArgument) {
    // Releasing first nulls the pointer, so the action never keeps the old clip, even when the new
    // acquire returns null.
    ReleaseMediaClip(action, clip);
    VZCMediaRequest request;
    request.m_Kind = kind;
    request.m_Name = name;
    request.m_OpenArgument = openArgument;
    clip = AcquireMediaPlayer(request, action);
    return clip;
}

void ReleaseMediaClip(VZCAction* action, VZCMediaClipBase*& clip) {
    if (clip != nullptr)
        ReleaseMediaPlayer(clip, action);
    clip = nullptr;
}

VZCMediaClipBase* ShareMediaClip(VZCAction* copy, VZCMediaClipBase* clip) {
    if (clip != nullptr)
        clip->AddUser(copy);
    return clip;
}

VZCBool ShowOwnerAfterRewind(VZCComponent* owner, VZCMediaClipBase* clip) {
    VZCPanel* panel = owner != nullptr ? owner->GetPanel() : nullptr;
    // The drawn mark stops a second render for the same clip; Invalidate below runs either way,
    // and the result is always 1.
    if (clip != nullptr && !clip->IsMarkedDrawn() && panel != nullptr && !panel->IsInputStopped()) {
        panel->Render(nullptr, nullptr, 1);
        clip->MarkDrawn(1);
    }
    if (auto* object = dynamic_cast<VZCDisplayObjectBase*>(owner))
        object->Invalidate();
    return 1;
}

VZCBool WaitsForSoundOrAnimation(VZCPlayerKindId runningKind) {
    return runningKind == PlayerKinds::PLAYER_WAVE || runningKind == PlayerKinds::PLAYER_PICS ? 1 : 0;
}
