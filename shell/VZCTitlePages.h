// The running title's page operations: opening a page, reading a page's
// panels and records, counting its visit. Code that opens or loads pages but
// does not make or configure the title includes this header and reaches them
// through GetTitlePages, without the rest of the title.
#pragma once

#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;
class VZCPageBase;
class VZCPanel;
class VZCPanelDefinition;
class PanelList;

class VZCTitlePages {
public:
    // Opens the page: with reuse, one already shown counts as opened; a
    // second page of a single-window template opens nothing. 0 on failure
    // (busy state ended), after the page is named by its id (message 1039).
    virtual VZCBool OpenPage(int32_t pageId, int32_t value, VZCBool reuse) = 0;
    // Goes to the page as its type asks, at once: a base page replaces the
    // page shown (CHANGEPAGE with the value as its transition), any other
    // opens in a window of its own (OPENPAGE with the value as its opening
    // effect). 0, with the busy state ended, when the page does not load
    // (named by its id, message 1039); else what the page action answers.
    virtual VZCBool OpenPageInPlace(int32_t pageId, int32_t value) = 0;
    // Makes and reads the panel of the definition into the list; 0 when it
    // cannot be made or read.
    virtual VZCBool LoadPanel(VZCPageBase* page, VZCPanelDefinition* definition, PanelList& panels) = 0;
    // The panel class of the type, or null (message 1048 logged).
    virtual VZCPanel* MakePanel(VZCPanelTypeId type) = 0;
    // The data-area stream of the title data file at record n, or null.
    virtual VZCBinaryStream* SeekRecord(int32_t n) = 0;
    // Counts a visit of the page of record n (the page loader calls it for
    // every page record it loaded).
    virtual void CountPageVisit(int32_t n) = 0;
    // Every panel of every open window is refreshed.
    virtual void RefreshPanels() = 0;

protected:
    ~VZCTitlePages() = default;
};

// The running title's page operations, or null while there is no title.
VZCTitlePages* GetTitlePages();
