// What the media actions share: binding an action to a shared clip of the
// title's cache and letting it go, showing the owner again when its clip was
// rewound, and the rule by which a sound or an animation waits for another.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCAction;
class VZCComponent;
class VZCMediaClipBase;

// Releases the clip the action holds (when it holds one), then acquires the
// clip of the kind and name for it; the open argument is also the
// relative-to-owner flag where the caller makes it so. Null when none could
// be had.
VZCMediaClipBase* RebindMediaClip(VZCAction* action, VZCMediaClipBase*& clip, VZCPlayerKindId kind, const VZCString& name,
                              int32_t openArgument);
// The action stops using the clip; the clip goes with its last user.
void ReleaseMediaClip(VZCAction* action, VZCMediaClipBase*& clip);
// The copy becomes one more user of the source's clip.
VZCMediaClipBase* ShareMediaClip(VZCAction* copy, VZCMediaClipBase* clip);
// The owner's panel renders once for the clip (unless its input stopped),
// then the owner draws itself again.
VZCBool ShowOwnerAfterRewind(VZCComponent* owner, VZCMediaClipBase* clip);
// Whether a sound or an animation must wait in the queue while an action of
// the player kind runs: behind a running sound or animation, so that neither
// starts over the other.
VZCBool WaitsForSoundOrAnimation(VZCPlayerKindId runningKind);
