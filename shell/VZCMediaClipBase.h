// What the title, the playback, the actions and the display objects know of a
// media clip: its operations in the clip's fixed order, its name and kind,
// its users, and whether their panel was drawn since it started. The clips
// themselves (VZCMediaClip and its wave, PICS and QuickTime kinds) derive
// from this and do the work.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCAction;
class VZCEntity;
struct VZCMessageRecord;

class VZCMediaClipBase : public VZCObject {
public:
    virtual VZCBool Reinit(const VZCString& name, int32_t a, int32_t b) = 0;
    virtual VZCBool Reinit(const VZCString& name, int32_t a) = 0;
    // Keeps the name and the owner value and makes the user list; 0 when the
    // list could not be made.
    virtual VZCBool Init(const VZCString& name, int32_t ownerValue) = 0;
    virtual VZCBool Load(VZCAction* user) = 0;
    virtual VZCBool ReportsReady() = 0;
    virtual VZCBool Play(VZCAction* user) = 0;
    virtual VZCBool Stop() = 0;
    virtual VZCBool Rewind(int16_t flag) = 0;
    virtual VZCBool OnWaveDone(VZCMessageRecord* message, VZCAction* user) = 0;
    virtual VZCBool SetWaveListener(VZCEntity* listener) = 0;
    virtual VZCBool ClearWaveListener(VZCEntity* listener) = 0;
    // Milliseconds.
    virtual int32_t GetLength() = 0;
    virtual int32_t GetPosition() = 0;
    virtual VZCBool IsPlaying() = 0;
    virtual VZCBool IsPaused() = 0;
    virtual VZCBool IsAtStart() = 0;
    virtual VZCBool IsAtEnd() = 0;
    virtual VZCBool IsLoaded() = 0;
    virtual void SetOption(int32_t value) = 0;

    virtual VZCString GetName() const = 0;
    virtual VZCPlayerKindId GetKind() const = 0;
    // 1 when the user list exists and is not empty.
    virtual VZCBool HasUsers() const = 0;
    // One entry per acquisition; a user may stand in the list more than once.
    virtual VZCBool AddUser(VZCAction* user) = 0;
    // Removes one entry of the user; the current user moves to the first one left.
    virtual void RemoveUser(VZCAction* user) = 0;
    virtual void SetCurrentUser(VZCAction* user) = 0;
    // Tells the current user, or else every user, that the clip ended.
    virtual VZCBool NotifyUsersProgress() = 0;
    // Whether the users' panel was drawn again since the clip last started
    // playing for an action (a rewind draws it once).
    virtual VZCBool IsMarkedDrawn() const = 0;
    virtual void MarkDrawn(VZCBool drawn) = 0;
};
