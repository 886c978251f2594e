// Hotspots: invisible clickable areas of a panel, usually laid over a
// picture. A click runs the hotspot's on_click actions and, with a highlight
// mode, keeps the part of the panel's picture under it highlighted until
// those actions have finished. The Hotspot kind adds the roll-over events;
// the menus' roll-over (VZCMenuRoll) builds on the base too.
#pragma once

#include "objects/VZCDisplayObject.h"

#include <cstdint>

class VZCHotspot : public VZCDisplayObject {
public:
    VZCHotspot() = default;
    // Stops the hotspot's timers.
    ~VZCHotspot() override;

    // Style and state cleared, the cursor "hand", ResetResources set, no highlight.
    VZCBool ResetFlags() override;
    // The common record, then the highlight mode and a second value (16-bit each).
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    VZCBool OnMouseDown(const VZCPoint& point) override;
    // With ResetResources the playing media stop first; a click that stopped
    // them ends there unless the hotspot is AlwaysActive, and so does one
    // that ends outside. Otherwise the click (below).
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    // Any script message clicks the hotspot. Answers 1.
    VZCBool ReceiveMessage(const VZCScriptMessage* message) override;
    // Once the on_click actions have all stopped, the timer stops and the
    // highlight goes.
    void OnTimer(int32_t tick) override;
    // Property 5, "Highlight": the mode, 0 to 4 (others give 2 and change nothing).
    int32_t GetIntProperty(int32_t id, int32_t* out) override;
    int32_t SetIntProperty(int32_t id, int32_t value) override;
    // Adds "OnClick()" (25), an operation.
    int32_t DescribeProperty(int32_t id, int32_t* nameId) override;

    // With a highlight mode: the part of the panel's first Bitmap under the
    // hotspot is drawn on the panel, remapped through the mode's table when
    // on, as it is when off. Nothing without a Bitmap, a canvas or a table.
    VZCBool HighlightPicture(VZCCanvas* canvas, VZCBool on);
    // The title's remap table of the mode (1 to 4), or null.
    virtual const uint16_t* HighlightTable(int32_t mode);

    int32_t m_HighlightMode = 0;
    int32_t m_ExtraValue = 0;
    // The title timer that watches the on_click actions, -1 while none runs.
    int32_t m_TimerId = -1;

protected:
    // on_click, and with a highlight mode the timer that watches the actions.
    void Click();
};

// The Hotspot kind: the pointer entering raises on_rollover, leaving on_rolloff.
class VZCHotspotObject : public VZCHotspot {
public:
    VZCBool Highlight() override;
    VZCBool Unhighlight() override;
};
