// The parts the running title owns, each reached on its own: code that needs
// only the user state, the caret, the page-template set, the deferred action
// queue, the member store, a palette remap table, the printer set-up or the
// title as the component its own handlers run on includes this header
// rather than the title's. Each answers
// null while there is no title (or the title has no such part yet).
#pragma once

#include <cstdint>

class VZCCaret;
class VZCComponent;
class VZCDataStore;
class VZCDeferredActionQueue;
class VZCTemplateSet;
class VZCUserState;
struct PRINTDLGA;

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
// The printer chosen by printer set-up and the flags of the last print dialog.
PRINTDLGA* GetTitlePrintSetup();
// The title itself as a component: its events (activation, close) fire on it.
VZCComponent* GetTitleComponent();
