// A menu item: a picture button of a menu page with four pictures (normal,
// pressed, rolled over, disabled) that its controller lays out. An item that
// leads to the page already shown is drawn disabled and ignores the mouse.
// An item with a submenu opens it through the OPENMENU action it carries,
// once the pointer rests on it for a second or on a click; any other item's
// click closes the menu and runs its on_click actions. Rolling onto an item
// closes the other open menus.
#pragma once

#include "foundation/VZCString.h"
#include "graphics/VZCImage.h"
#include "objects/VZCDisplayObject.h"
#include "script/actions/VZCOpenMenuAction.h"

#include <cstdint>
#include <functional>

class VZCMenuController;

class VZCMenuItem : public VZCDisplayObject {
public:
    // The submenu id of an item without a submenu.
    static constexpr int32_t kNoSubmenu = 0;

    VZCMenuItem() = default;
    // Stops its timer and leaves its controller.
    ~VZCMenuItem() override;

    // The common record, then the controller's object id (16-bit), the four
    // picture names (a 16-bit length and the bytes each; all but the normal
    // one may be empty) and the submenu's page id (32-bit).
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Loads the pictures (0 when the normal one, or a named other, does not
    // load), takes the normal picture's size at (0, 0) and joins the
    // controller of its panel, which moves it into place. With a submenu its
    // OPENMENU action is set up.
    VZCBool AcquireResources() override;
    VZCBool ReleaseResources() override;
    // Enabled: pressed, rolled over or normal; disabled: the disabled picture.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    VZCBool OnMouseDown(const VZCPoint& point) override;
    // An item with a roll-over picture comes up and opens its submenu, or
    // closes the menu opened first; then on_click.
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    VZCBool OnMouseMove(const VZCPoint& point) override;
    // Rolled over: with a submenu the one-second wait starts; the other open
    // menus close.
    VZCBool Highlight() override;
    VZCBool Unhighlight() override;
    // The second of rest is over: the submenu opens.
    void OnTimer(int32_t tick) override;

    // ---- the item's own operations ----
    virtual void MoveBy(int32_t dx, int32_t dy);
    // Whether the item leads to the page of the menu opened first.
    virtual VZCBool IsCurrent();

    VZCBool HasSubmenu() const { return m_HasSubmenu; }
    VZCBool IsEnabled() const { return m_Enabled; }
    VZCBool IsPressed() const { return m_Pressed; }
    VZCBool IsRolledOver() const { return m_RolledOver; }

    int32_t m_ControllerId = -1;
    VZCString m_NormalName;
    VZCString m_PressedName;
    VZCString m_RolloverName;
    VZCString m_DisabledName;
    VZCImage m_NormalImage;
    VZCImage m_PressedImage;
    VZCImage m_RolloverImage;
    VZCImage m_DisabledImage;
    int16_t m_RolledOver = 0;
    int16_t m_Pressed = 0;
    int16_t m_Enabled = 1;
    // Not owned; cleared by the controller when it goes.
    VZCMenuController* m_Controller = nullptr;
    int16_t m_HasSubmenu = 0;
    int32_t m_SubmenuId = kNoSubmenu;
    VZCOpenMenuAction m_OpenMenu;

protected:
    // The first on_click action whose page is the page given: the page
    // changes and openings that lead to it.
    VZCBool LeadsTo(int32_t pageId);
    // The first action of the on_click lists for which found answers true,
    // or null.
    VZCAction* FindClickAction(const std::function<bool(VZCAction*)>& found);

private:
    void StopWaiting();
    void OpenSubmenu();
};

// A menu item of the x-ray view, current by the overview map's record: its
// first click action that names a page (a page change or opening, or a
// message that picks one of the x-ray map's tables, which names the page of
// that table's current record) names the page shown in the first window.
class VZCXRayMenuItem : public VZCMenuItem {
public:
    VZCBool IsCurrent() override;
};
