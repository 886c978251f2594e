// A playable media item of the title (a wave sound, a PICS animation, a
// QuickTime movie): the common base with its fixed order of operations, and
// the list of shared clips. The wave clip is VZCWaveSound, the PICS clip
// VZCPicsPlayer, the QuickTime clip VZCQtMoviePlayer.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCObject.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCAction;
class VZCEntity;
struct VZCMessageRecord;

class VZCMediaClip : public VZCObject {
public:
    // Media kinds (VZCPlayerKindId values): none, wave, PICS, QuickTime.
    static constexpr int16_t kKindNone = 0;
    static constexpr int16_t kKindWave = 1;
    static constexpr int16_t kKindPics = 2;
    static constexpr int16_t kKindQuickTime = 3;

    explicit VZCMediaClip(int16_t kind) : m_Kind(kind) {}
    ~VZCMediaClip() override;

    virtual VZCBool Reinit(const VZCString& name, int32_t a, int32_t b);
    virtual VZCBool Reinit(const VZCString& name, int32_t a);
    // Keeps the name and the owner value and makes the user list; 0 when the
    // list could not be made.
    virtual VZCBool Init(const VZCString& name, int32_t ownerValue);
    virtual VZCBool Load(VZCAction* user) = 0;
    virtual VZCBool ReportsReady();
    virtual VZCBool Play(VZCAction* user);
    virtual VZCBool Stop();
    virtual VZCBool Rewind(int16_t flag);
    virtual VZCBool OnWaveDone(VZCMessageRecord* message, VZCAction* user) = 0;
    virtual VZCBool SetWaveListener(VZCEntity* listener);
    virtual VZCBool ClearWaveListener(VZCEntity* listener);
    virtual int32_t GetLength();
    virtual int32_t GetPosition();
    virtual VZCBool IsPlaying();
    virtual VZCBool IsPaused();
    virtual VZCBool IsAtStart();
    virtual VZCBool IsAtEnd();
    virtual VZCBool IsLoaded();
    virtual void SetOption(int32_t value);

    VZCString GetName() const { return m_Name; }
    VZCPlayerKindId GetKind() const { return m_Kind; }
    int32_t GetOwnerValue() const { return m_OwnerValue; }
    // 1 when the user list exists and is not empty.
    VZCBool HasUsers() const;
    // One entry per acquisition; a user may stand in the list more than once.
    VZCBool AddUser(VZCAction* user);
    // Removes one entry of the user; the current user moves to the first one left.
    void RemoveUser(VZCAction* user);
    VZCAction* GetCurrentUser() const { return m_CurrentUser; }
    void SetCurrentUser(VZCAction* user) { m_CurrentUser = user; }
    VZCBool NotifyUsersRewound();
    VZCBool NotifyUsersProgress();
    // Whether the users' panel was drawn again since the clip last started
    // playing for an action (a rewind draws it once).
    VZCBool IsMarkedDrawn() const { return m_Drawn; }
    void MarkDrawn(VZCBool drawn) { m_Drawn = drawn ? 1 : 0; }

protected:
    // Where the clip's name leads, with the file suffix (".wav", ".ani"): a
    // name that starts with "@" names a program resource, the rest of the
    // name (resource set); "&NAME" the file NAME in the program's folder when
    // it exists, else, the "&" dropped from the clip's name, NAME as a plain
    // name; a plain name a file under the base path of the user's owner (when
    // the user resolves relative to it) or under the title's data root.
    VZCString ResolveMediaName(VZCAction* user, const char* suffix, VZCBool& resource);
    // The wave and PICS clips' listener: the title's wave-notify target.
    static VZCBool SetTitleWaveListener(VZCEntity* listener);
    static VZCBool ClearTitleWaveListener(VZCEntity* listener);

    VZCString m_Name;
    VZCPlayerKindId m_Kind;
    int32_t m_OwnerValue = 0;
    VZCListOf<VZCAction>* m_Users = nullptr; // does not own the users
    VZCAction* m_CurrentUser = nullptr;
    int32_t m_Unused = 0;
    VZCBool m_Drawn = 0;
};

// Shared clips; the list owns them.
class VZCMediaClipList : public VZCListOf<VZCMediaClip> {};
