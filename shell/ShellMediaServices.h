// What the shell needs of the media: the memory reserve, the wave-device
// probe at start-up, the ambient sound that the main window and the toggles
// switch and that plays as an idle client of the title, and the movie
// runtime's life from the title's start to its shut-down. The media install
// them before the program starts. Beside them, the list of shared players
// that the title keeps, and the operations of a media clip that the title,
// the playback controller and the modal popup call.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCAction;
class VZCEntity;
class VZCMediaClip;
class VZCMediaClipList;
struct VZCMessageRecord;

class ShellMediaServices {
public:
    virtual ~ShellMediaServices() = default;

    // Sets aside the memory reserve and installs the allocator's failure
    // handler.
    virtual void ReserveEmergencyMemory() = 0;
    // Frees the reserve when there is one and forgets it.
    virtual void FreeEmergencyMemory() = 0;
    // Probes the wave-out device and reports driver problems; nonzero when
    // start-up may go on.
    virtual VZCBool ProbeWaveDevice() = 0;

    // The ambient-sound controller, as the idle client the title runs.
    virtual VZCEntity* GetAmbientSoundController() = 0;
    // Starts or stops the ambient sound as the value allows.
    virtual void SetAmbientSoundEnabled(VZCBool enabled) = 0;
    // 1 remembers the position and stops; 0 resumes the current clip looped.
    virtual VZCBool PauseAmbientSound(VZCBool pause) = 0;
    // Nonzero when the finished wave buffer belonged to the ambient sound.
    virtual VZCBool AmbientSoundWaveDone(VZCMessageRecord* message) = 0;

    // The shared players; the list owns them.
    virtual VZCMediaClipList& GetMediaPlayerList() = 0;
    // The first shared player and the one after the given one, or null.
    virtual VZCMediaClip* FirstPlayer() = 0;
    virtual VZCMediaClip* NextPlayer(VZCMediaClip* player) = 0;
    // Appends the player to the shared ones; 0 when it cannot.
    virtual VZCBool AppendPlayer(VZCMediaClip* player) = 0;
    // Whether the list holds the player.
    virtual VZCBool HoldsPlayer(VZCMediaClip* player) = 0;
    virtual VZCBool HasNoPlayers() = 0;
    // Takes the player out of the list, which deletes it.
    virtual void RemovePlayer(VZCMediaClip* player) = 0;
    // Deletes every shared player.
    virtual void RemoveAllPlayers() = 0;

    // The clip's operations, as the clip's class answers them.
    virtual void DeleteClip(VZCMediaClip* clip) = 0;
    virtual VZCString GetName(VZCMediaClip* clip) = 0;
    virtual VZCPlayerKindId GetKind(VZCMediaClip* clip) = 0;
    virtual VZCBool Init(VZCMediaClip* clip, const VZCString& name, int32_t ownerValue) = 0;
    virtual VZCBool Load(VZCMediaClip* clip, VZCAction* user) = 0;
    virtual VZCBool IsLoaded(VZCMediaClip* clip) = 0;
    virtual VZCBool AddUser(VZCMediaClip* clip, VZCAction* user) = 0;
    virtual void RemoveUser(VZCMediaClip* clip, VZCAction* user) = 0;
    virtual VZCBool HasUsers(VZCMediaClip* clip) = 0;
    virtual VZCBool Stop(VZCMediaClip* clip) = 0;
    virtual VZCBool Rewind(VZCMediaClip* clip, int16_t flag) = 0;
    virtual VZCBool IsAtStart(VZCMediaClip* clip) = 0;
    virtual VZCBool Play(VZCMediaClip* clip, VZCAction* user) = 0;
    virtual VZCBool OnWaveDone(VZCMediaClip* clip, VZCMessageRecord* message, VZCAction* user) = 0;
    virtual VZCBool SetWaveListener(VZCMediaClip* clip, VZCEntity* listener) = 0;
    virtual VZCBool ClearWaveListener(VZCMediaClip* clip, VZCEntity* listener) = 0;
    // Milliseconds.
    virtual int32_t GetLength(VZCMediaClip* clip) = 0;
    virtual VZCBool IsPlaying(VZCMediaClip* clip) = 0;
    virtual VZCBool IsAtEnd(VZCMediaClip* clip) = 0;
    virtual void SetCurrentUser(VZCMediaClip* clip, VZCAction* user) = 0;
    // Tells the current user, or else every user, that the clip ended.
    virtual VZCBool NotifyUsersProgress(VZCMediaClip* clip) = 0;

    // A new movie runtime (the caller deletes it), or null when it cannot be
    // made.
    virtual VZCEntity* NewQtRuntime() = 0;
};

// The media's services, or null before they are installed.
ShellMediaServices* GetShellMediaServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetShellMediaServices(ShellMediaServices* services);
