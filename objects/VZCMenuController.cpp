/*
 * Keeps every live controller in one shared list so that any menu can find and close the pages of
 * the others, and lays out its items as they join it. Loading stores the orientation, spacing and
 * marker offset. AcquireResources resets the next place to the rectangle's top-left and loads the
 * marker picture, so items must join after it. AddItem moves each item into place, records a
 * marker rectangle for an item with a submenu and grows the rectangle. Draw paints the recorded
 * markers. Closing first collects page ids, then runs one CLOSEPAGE action per page.
 */
#include "objects/VZCMenuController.h"

#include "foundation/ObjectRegistry.h"
#include "foundation/VZCBinaryStream.h"
#include "objects/VZCMenuItem.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "script/actions/VZCClosePageAction.h"
#include "shell/VZCTitleWindows.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The page of the controller's window, while the window is open; else 0.
int32_t PageIdOf(VZCMenuController* controller) {
    // A controller counts as open only while its panel's owner window is still known to the
    // title's windows, so a closed window whose controller is not yet deleted gives 0.
    VZCTitleWindows* title = GetTitleWindows();
    VZCPanel* panel = controller != nullptr ? controller->GetPanel() : nullptr;
    VZCWindowObject* window = panel != nullptr ? panel->OwnerWindow() : nullptr;
    if (title == nullptr || window == nullptr || !title->HasWindow(window))
        return 0;
    return window->GetPageId();
}

// The list holds controllers as VZCObject pointers (the constructor appends this so cast), so the
// way back goes through VZCObject.
VZCMenuController* ControllerOf(const VZCListNode* node) {
    return static_cast<VZCMenuController*>(static_cast<VZCObject*>(node->m_Element));
}

// The page of the first controller whose window is open (a menu closed
// meanwhile waits only for its deletion); 0 when there is none.
int32_t FirstOpenMenuPage() {
    // The walk follows list order, which is construction order because the constructor appends.
    for (VZCListNode* node = MenuControllerList().Head(); node != nullptr; node = node->m_Next)
        if (const int32_t page = PageIdOf(ControllerOf(node)); page != 0)
            return page;
    return 0;
}

// Closes the pages at once, as CLOSEPAGE does.
void ClosePages(const std::vector<int32_t>& pageIds) {
    for (int32_t pageId : pageIds) {
        // Each page gets a fresh CLOSEPAGE action that unique_ptr deletes once it has been
        // performed.
        std::unique_ptr<VZCClosePageAction> close(
            dynamic_cast<VZCClosePageAction*>(NewActionById(ActionIds::CLOSEPAGE)));
        // When no action of that class comes back, this page and the remaining pages stay open.
        if (close == nullptr)
            return;
        close->SetPage(pageId);
        close->Perform();
    }
}

} // namespace

VZCMenuController::VZCMenuController() {
    // The list does not own its items; each item removes itself through ForgetItem when it is
    // destroyed.
    m_Items.SetOwnsElements(0);
    MenuControllerList().Append(static_cast<VZCObject*>(this));
}

VZCMenuController::~VZCMenuController() {
    MenuControllerList().Remove(static_cast<VZCObject*>(this));
    // Clearing each item's back-pointer stops an item from later calling ForgetItem on this
    // destroyed controller.
    for (VZCListNode* node = m_Items.Head(); node != nullptr; node = node->m_Next)
        static_cast<VZCMenuItem*>(static_cast<VZCObject*>(node->m_Element))->m_Controller = nullptr;
    DeleteImage(m_Marker);
}

VZCBool VZCMenuController::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    // The three 16-bit values go to locals and are stored only once every read, the marker name
    // included, has succeeded.
    int16_t orientation = 0, spacing = 0, offset = 0;
    if (!ReadInt16BE(stream, orientation) || !ReadInt16BE(stream, spacing) || !ReadInt16BE(stream, offset) ||
        !ReadString(stream, m_MarkerName))
        return 0;
    m_Orientation = orientation;
    m_Spacing = spacing;
    m_MarkerOffset = offset;
    // With right and bottom at 0, the std::max calls in AddItem grow the rectangle from the items
    // alone.
    m_Rect.m_Right = 0;
    m_Rect.m_Bottom = 0;
    return 1;
}

VZCBool VZCMenuController::AcquireResources() {
    if (!VZCDisplayObject::AcquireResources())
        return 0;
    // Each acquisition restarts the layout at the rectangle's top-left.
    m_NextPos = VZCPoint(m_Rect.m_Left, m_Rect.m_Top);
    if (!m_MarkerName.IsEmpty()) {
        // Any earlier marker is deleted first, so a second acquisition does not hold two pictures.
        DeleteImage(m_Marker);
        m_Marker = LoadNamedImage(m_MarkerName.Text());
        // An empty handle means the named picture did not load; acquisition fails before on_load
        // fires.
        if (IsEmptyHandle(m_Marker))
            return 0;
    }
    FireEvent(EventIds::on_load, m_TypeId.Value());
    return 1;
}

VZCBool VZCMenuController::ReleaseResources() {
    DeleteImage(m_Marker);
    return VZCDisplayObject::ReleaseResources();
}

VZCBool VZCMenuController::Draw(VZCCanvas* canvas, const VZCRect* update) {
    if (!IsActive())
        return 1;
    // Only each marker rectangle's top-left is used for drawing; its right and bottom served to
    // grow the controller.
    for (const VZCRect& marker : m_MarkerRects)
        DrawImageAt(canvas, update, m_Marker, m_Transparent, VZCPoint(marker.m_Left, marker.m_Top));
    return 1;
}

void VZCMenuController::AddItem(VZCMenuItem* item) {
    if (item == nullptr)
        return;
    // The item arrives at (0, 0) from its own AcquireResources, so this puts its top-left at the
    // next place.
    item->MoveBy(m_NextPos.m_X, m_NextPos.m_Y);
    m_Items.Append(static_cast<VZCObject*>(item));
    const VZCRect r = item->GetRect();
    const bool row = m_Orientation == kRow;
    if (item->HasSubmenu()) {
        const int32_t w = ImageWidth(m_Marker), h = ImageHeight(m_Marker);
        // A row centres the marker across the item and puts it m_MarkerOffset below the
        // controller's top; a column centres it along the item, m_MarkerOffset right of the
        // controller's left. Example: a column item from top 40 to bottom 60 with a 10-pixel
        // marker gives top (40 + 60 - 10) / 2 = 45, so the marker spans 45 to 55.
        const int32_t left = row ? (r.m_Left + r.m_Right - w) / 2 : int32_t{m_Rect.m_Left} + m_MarkerOffset;
        const int32_t top = row ? int32_t{m_Rect.m_Top} + m_MarkerOffset : (r.m_Top + r.m_Bottom - h) / 2;
        // The sums are done in 64 bits and clamped, so a large offset cannot overflow int32.
        const VZCPoint a = VZCPoint::Clamped(left, top), b = VZCPoint::Clamped(int64_t{left} + w, int64_t{top} + h);
        m_MarkerRects.emplace_back(a.m_X, a.m_Y, b.m_X, b.m_Y);
        // A row grows down to its markers, a column right to them.
        if (row)
            m_Rect.m_Bottom = std::max(m_Rect.m_Bottom, b.m_Y);
        else
            m_Rect.m_Right = std::max(m_Rect.m_Right, b.m_X);
    }
    if (row) {
        m_Rect.m_Right = std::max(m_Rect.m_Right, r.m_Right);
        // Example: a row with next x 10, an item 80 wide and spacing 5 puts the next item at x 95.
        m_NextPos = VZCPoint::Clamped(int64_t{m_NextPos.m_X} + r.Width() + m_Spacing, m_NextPos.m_Y);
    } else {
        m_Rect.m_Bottom = std::max(m_Rect.m_Bottom, r.m_Bottom);
        m_NextPos = VZCPoint::Clamped(m_NextPos.m_X, int64_t{m_NextPos.m_Y} + r.Height() + m_Spacing);
    }
}

// Only the list entry goes; m_NextPos and the rectangle keep the space, so later items do not
// close the gap.
void VZCMenuController::ForgetItem(VZCMenuItem* item) { m_Items.Remove(static_cast<VZCObject*>(item)); }

void VZCMenuController::CloseOtherMenus() {
    // The pages first: closing one takes its controllers out of the list.
    std::vector<int32_t> pages;
    VZCList& open = MenuControllerList();
    for (VZCListNode* node = open.Head(); node != nullptr; node = node->m_Next) {
        VZCMenuController* other = ControllerOf(node);
        // The caller's own controller is skipped, so the menu being rolled in stays open.
        if (other != this)
            if (const int32_t page = PageIdOf(other); page != 0)
                pages.push_back(page);
    }
    ClosePages(pages);
}

VZCBool VZCMenuController::CloseFirstMenu(int32_t) {
    if (const int32_t page = FirstOpenMenuPage(); page != 0)
        ClosePages({page});
    return 1;
}

int32_t VZCMenuController::FirstMenuPageId() { return FirstOpenMenuPage(); }
