// The factories that turn a type id from page data into a new object of the
// class that serves it. The caller owns the object and loads it; a null
// answer means that no class serves the id, and the caller reports it.
#pragma once

#include "foundation/VZCTypeIds.h"

class VZCMediaClip;
class VZCPanel;
class VZCWindowObject;

// A page window for the page type (the caller reports message 1014 on null).
VZCWindowObject* CreatePage(VZCPageTypeId type);
// A panel for the panel type (the caller reports message 1048 on null).
VZCPanel* CreatePanel(VZCPanelTypeId type);
// A wave sound, PICS animation or QuickTime movie clip for kind 1, 2 or 3
// (the caller reports message 1125 on null).
VZCMediaClip* CreateMediaPlayer(VZCPlayerKindId kind);
