// The parts the running title owns, each reached on its own: code that needs
// only the user state, the caret, the page-template set, the deferred action
// queue, the member store or a palette remap table includes this header
// rather than the title's. Each answers
// null while there is no title (or the title has no such part yet).
#pragma once

#include <cstdint>

class VZCCaret;
class VZCDataStore;
class VZCDeferredActionQueue;
class VZCTemplateSet;
class VZCUserState;

VZCUserState* GetTitleUserState();
VZCCaret* GetTitleCaret();
// Null until the title data file is read.
VZCTemplateSet* GetTitleTemplateSet();
VZCDeferredActionQueue* GetTitleActionQueue();
// The data store that members are read from, null without one.
VZCDataStore* GetTitleStore();
// The palette remap tables: the shadow table, and the table of a hotspot's
// highlight mode; null without a palette to build them from.
const uint16_t* GetTitleShadowTable();
const uint16_t* GetTitleHighlightTable(int32_t mode);
