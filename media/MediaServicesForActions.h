// The media's side of what the actions need of it: the title's ambient-sound
// controller and the pump of finished wave buffers.
#pragma once

#include "script/ActionMediaServices.h"

class MediaServicesForActions : public ActionMediaServices {
public:
    VZCBool HasAmbientSound() override;
    VZCBool SetAmbientSound(const VZCString& name) override;
    VZCBool ReleaseAmbientSound(const VZCString& name) override;
    void EnableAmbientSound(VZCBool enabled) override;
    void PumpWaveDoneMessages() override;
};
