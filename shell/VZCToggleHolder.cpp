/*
 * Makes the holder's snapshot image with it and deletes it with it.
 */
#include "shell/VZCToggleHolder.h"

#include "shell/ShellGraphicsServices.h"

VZCToggleHolder::VZCToggleHolder() : m_Snapshot(GetShellGraphicsServices()->NewImage()) {}

VZCToggleHolder::~VZCToggleHolder() { GetShellGraphicsServices()->DeleteImage(m_Snapshot); }
