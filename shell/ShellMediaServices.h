// What the shell needs of the media: the memory reserve, the wave-device
// probe at start-up, the ambient sound that the main window and the toggles
// switch and that plays as an idle client of the title, and the movie
// runtime's life from the title's start to its shut-down. The media install
// them before the program starts. Beside them, the list of shared players
// that the title keeps.
#pragma once

#include "foundation/VZCTypes.h"

class VZCEntity;
class VZCMediaClipBase;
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
    virtual VZCMediaClipBase* FirstPlayer() = 0;
    virtual VZCMediaClipBase* NextPlayer(VZCMediaClipBase* player) = 0;
    // Appends the player to the shared ones; 0 when it cannot.
    virtual VZCBool AppendPlayer(VZCMediaClipBase* player) = 0;
    // Whether the list holds the player.
    virtual VZCBool HoldsPlayer(VZCMediaClipBase* player) = 0;
    virtual VZCBool HasNoPlayers() = 0;
    // Takes the player out of the list, which deletes it.
    virtual void RemovePlayer(VZCMediaClipBase* player) = 0;
    // Deletes every shared player.
    virtual void RemoveAllPlayers() = 0;

    // A new movie runtime (the caller deletes it), or null when it cannot be
    // made.
    virtual VZCEntity* NewQtRuntime() = 0;
};

// The media's services, or null before they are installed.
ShellMediaServices* GetShellMediaServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetShellMediaServices(ShellMediaServices* services);
