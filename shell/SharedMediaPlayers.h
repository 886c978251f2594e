// The shared media players kept beside the title: players of the same kind
// and name are made once and shared by the actions that use them.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCAction;
class VZCMediaClipBase;
class VZCMediaClipList;

struct VZCMediaRequest {
    VZCPlayerKindId m_Kind;
    VZCString m_Name;
    int32_t m_OpenArgument = 0;
};
// The shared players; the list owns them.
VZCMediaClipList& GetMediaPlayerList();
// The shared player of the kind and name (case-insensitive), loaded for the
// owner, which becomes one more of its users; a new one is made, set up and
// loaded when none is shared yet. Null when it cannot be made or loaded.
VZCMediaClipBase* AcquireMediaPlayer(const VZCMediaRequest& request, VZCAction* owner);
// The owner stops using the player. 1 when that was its last user: the
// player then leaves the list, which deletes it. The caller never deletes.
VZCBool ReleaseMediaPlayer(VZCMediaClipBase* player, VZCAction* owner);
// Stops (and, forced, rewinds) the shared media; nonzero when something stopped.
VZCBool StopAllMedia(VZCBool force);
VZCBool StopPlayingMedia();
VZCBool IsAnyMediaPlaying();
// Every shared player is deleted (shut-down).
void DeleteMediaPlayers();
