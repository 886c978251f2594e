#include "pages/Factories.h"

// FIXME: the page windows, panel kinds and media clips register here as they
// are built; until then no id has a class.
VZCWindowObject* CreatePage(VZCPageTypeId) { return nullptr; }
VZCPanel* CreatePanel(VZCPanelTypeId) { return nullptr; }
VZCMediaClip* CreateMediaPlayer(VZCPlayerKindId) { return nullptr; }
