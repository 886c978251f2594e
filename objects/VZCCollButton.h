// A button that a collage item can own: it has a shown flag (a hidden member
// draws nothing), a value, and a link to its item, whose command it runs
// with that value when it is clicked. Its record adds the shown flag and the
// value.
#pragma once

#include "objects/VZCButtonNormal.h"

#include <cstdint>

class VZCCollButton;

// What a collage item offers the buttons linked to it. The collage owns the
// items and clears its buttons' links when an item goes.
class VZCCollageLink {
public:
    // The item's text, or null.
    virtual const char* ItemText() = 0;
    // The item's command: its owner receives the item and the value.
    virtual void RunCommand(int32_t value) = 0;
    // A linked button tells of a change; code 9: the button goes.
    virtual void NotifyLink(int32_t code, VZCCollButton* button) = 0;

protected:
    ~VZCCollageLink() = default;
};

class VZCCollButton : public VZCButtonNormal {
public:
    // Code of the notice a linked button gives its item when it goes.
    static constexpr int32_t kLinkButtonGone = 9;

    VZCCollButton() = default;
    // Tells the linked item that the button goes.
    ~VZCCollButton() override;

    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Draws as the plain button while shown; nothing while not.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    // Has the panel draw the button again; when that worked and the point is
    // inside, raises on_click and runs the item's command with the value.
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;

    // Stores the flag; the button is drawn again when it changed.
    void SetShown(VZCBool shown);
    // Links the button to another item (or none); answers the previous link.
    VZCCollageLink* SetCollageLink(VZCCollageLink* link);
    // Copies the linked item's text pointer (null without a link).
    void TakeItemText();

    VZCCollageLink* m_CollageLink = nullptr;
    const char* m_ItemText = nullptr;
    int16_t m_Shown = 1;
    int32_t m_Value = 0;

protected:
    // Has the owning panel draw the button's rectangle again; 0 without a panel.
    VZCBool RedrawRect();
};
