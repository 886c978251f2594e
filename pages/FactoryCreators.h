// What a subsystem that owns media players uses to add its classes to the
// page engine's factories from its installer.
// Each call names the id constant itself, which is numbered only later.
#pragma once

#include "pages/Factories.h"
#include "pages/factories/FactoryTable.h"

template <class T>
void AddMediaPlayerClass(const VZCPlayerKindId& kind) {
    AddMediaPlayerCreator(&kind, &MakeDefault<VZCMediaClip, T>);
}
template <class T>
void AddMediaPlayerClass(const VZCPlayerKindId&&) = delete;
