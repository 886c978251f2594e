// OPENPAGE: opens a page in a window of its own, on top of the pages already
// open. OpenNonTilePage and OpenBigVideoPage are the same action under their
// own keywords; each queues its own kind.
#pragma once

#include "script/VZCAction.h"

class VZCOpenPageAction : public VZCAction {
public:
    VZCOpenPageAction() = default;

    // The page id (32-bit), then the opening-effect index (16-bit, sign-extended).
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // The title opens the page unless a window shows it already; a page that
    // cannot be opened empties the error list and still counts as done, so
    // that the queue goes on.
    VZCBool Perform() override;
    // Queues a new action of this one's type with its parameters and listeners.
    VZCBool Invoke() override;
    // "m_PageName, " and the opening-effect name.
    VZCBool DescribeParams(VZCString& text) override;
    int32_t SetParamsFromText(const char*) override { return 5; }

    VZCBool SetPage(int32_t pageId, int32_t zoom);
    // The header and both parameters.
    void CopyFrom(const VZCOpenPageAction& source);

    // The opening-effect name of an index: "none", "zoom" or "mutt"; an
    // index outside them names "none".
    static const char* ZoomName(int32_t zoom);

    int32_t m_PageId = 0;
    int32_t m_Zoom = 0;
};

// Opens its page at the main window's client origin: the title's position
// for new pages becomes (0, 0) whenever one is made.
class VZCOpenNonTilePageAction : public VZCOpenPageAction {
public:
    VZCOpenNonTilePageAction();
};
// Opens its page over the first window's caption: the title's position for
// new pages becomes (0, minus the caption height) whenever one is made.
class VZCOpenBigVideoPageAction : public VZCOpenPageAction {
public:
    VZCOpenBigVideoPageAction();
};
