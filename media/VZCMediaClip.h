// A playable media item of the title (a wave sound, a PICS animation, a
// QuickTime movie): the common base that does the work of the operations
// shell/VZCMediaClipBase.h declares, and the list of shared clips. The wave clip is VZCWaveSound, the PICS clip
// VZCPicsPlayer, the QuickTime clip VZCQtMoviePlayer.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"
#include "shell/VZCMediaClipBase.h"

#include <cstdint>

class VZCAction;
class VZCEntity;
struct VZCMessageRecord;

class VZCMediaClip : public VZCMediaClipBase {
public:
    // Media kinds (VZCPlayerKindId values): none, wave, PICS, QuickTime.
    static constexpr int16_t kKindNone = 0;
    static constexpr int16_t kKindWave = 1;
    static constexpr int16_t kKindPics = 2;
    static constexpr int16_t kKindQuickTime = 3;

    explicit VZCMediaClip(int16_t kind) : m_Kind(kind) {}
    ~VZCMediaClip() override;

    VZCBool Reinit(const VZCString& name, int32_t a, int32_t b) override;
    VZCBool Reinit(const VZCString& name, int32_t a) override;
    VZCBool Init(const VZCString& name, int32_t ownerValue) override;
    VZCBool Load(VZCAction* user) override = 0;
    VZCBool ReportsReady() override;
    VZCBool Play(VZCAction* user) override;
    VZCBool Stop() override;
    VZCBool Rewind(int16_t flag) override;
    VZCBool OnWaveDone(VZCMessageRecord* message, VZCAction* user) override = 0;
    VZCBool SetWaveListener(VZCEntity* listener) override;
    VZCBool ClearWaveListener(VZCEntity* listener) override;
    int32_t GetLength() override;
    int32_t GetPosition() override;
    VZCBool IsPlaying() override;
    VZCBool IsPaused() override;
    VZCBool IsAtStart() override;
    VZCBool IsAtEnd() override;
    VZCBool IsLoaded() override;
    void SetOption(int32_t value) override;

    VZCString GetName() const final { return m_Name; }
    VZCPlayerKindId GetKind() const final { return m_Kind; }
    int32_t GetOwnerValue() const { return m_OwnerValue; }
    VZCBool HasUsers() const final;
    VZCBool AddUser(VZCAction* user) final;
    void RemoveUser(VZCAction* user) final;
    VZCAction* GetCurrentUser() const { return m_CurrentUser; }
    void SetCurrentUser(VZCAction* user) final { m_CurrentUser = user; }
    VZCBool NotifyUsersRewound();
    VZCBool NotifyUsersProgress() final;
    VZCBool IsMarkedDrawn() const final { return m_Drawn; }
    void MarkDrawn(VZCBool drawn) final { m_Drawn = drawn ? 1 : 0; }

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
