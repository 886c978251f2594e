// The menu controller of a menu page: it lays the page's menu items out in a
// column or a row, draws a marker beside each item that opens a submenu, and
// through the list of open controllers lets a menu close the others.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "graphics/VZCImage.h"
#include "objects/VZCDisplayObject.h"

#include <cstdint>
#include <vector>

class VZCMenuItem;

class VZCMenuController : public VZCDisplayObject {
public:
    static constexpr int16_t kColumn = 1;
    static constexpr int16_t kRow = 2;

    // Joins the list of open controllers.
    VZCMenuController();
    // Leaves the list; its items forget it.
    ~VZCMenuController() override;

    // The common record, then the orientation, the spacing and the marker
    // offset (16-bit each) and the marker picture's name (a 16-bit length
    // and the bytes). The rectangle keeps its top-left only: the items make
    // its size.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // The next item goes to the top-left; a named marker picture is loaded
    // (0 when it does not load); then on_load. Items acquired after the
    // controller join it.
    VZCBool AcquireResources() override;
    VZCBool ReleaseResources() override;
    // The marker at each marked item, unless hidden.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;

    // Moves the item to the next place and appends it; an item with a submenu
    // gets a marker; the next place moves on by the item's width (row) or
    // height (column) and the spacing.
    void AddItem(VZCMenuItem* item);
    // An item goes: it leaves the layout list (its place stays taken).
    void ForgetItem(VZCMenuItem* item);
    // Closes the page of every other open controller's window.
    void CloseOtherMenus();
    // Closes the page of the controller opened first, whatever the argument. Answers 1.
    static VZCBool CloseFirstMenu(int32_t unused = 0);
    // The page id of the first open controller's window; 0 when there is none.
    static int32_t FirstMenuPageId();

    int16_t m_Orientation = kColumn;
    VZCList m_Items;
    VZCPoint m_NextPos;
    int16_t m_Spacing = 0;
    int16_t m_MarkerOffset = 0;
    std::vector<VZCRect> m_MarkerRects;
    VZCString m_MarkerName;
    VZCImage m_Marker;
};
