#include "script/ScriptServicesForGraphics.h"

#include "script/actions/VZCPlayWaveAction.h"

#include <new>

void ScriptServicesForGraphics::PlayNavigationSound(const VZCString& name) {
    // A sound action made for the purpose: its queued copy plays the sound.
    VZCPlayWaveAction* sound = new (std::nothrow) VZCPlayWaveAction;
    if (sound == nullptr)
        return;
    sound->Setup(name, -1, -1, 1, 1, 1, nullptr);
    sound->Invoke();
    delete sound;
}
