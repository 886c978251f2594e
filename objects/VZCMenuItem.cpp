/*
 * A picture button of a menu. Loading reads the controller id, four picture names and the submenu
 * id. AcquireResources loads the pictures, sizes the item at the origin, decides whether it is
 * enabled through IsCurrent, joins its controller, which moves it into place, and prepares the
 * OPENMENU action. Mouse and highlight handlers set the pressed and rolled-over flags and redraw.
 * Highlighting a submenu item starts a title timer whose OnTimer opens the submenu, and a release
 * either opens the submenu or closes the menu opened first. An item is current when an on_click
 * action of its event handlers names the page being compared against.
 */
#include "objects/VZCMenuItem.h"

#include "foundation/VZCBinaryStream.h"
#include "objects/VZCMenuController.h"
#include "objects/VZCScrollingDude.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "script/VZCActionList.h"
#include "script/VZCEventHandler.h"
#include "script/actions/VZCChangePageAction.h"
#include "script/actions/VZCChangeSysViewAction.h"
#include "script/actions/VZCOpenPageAction.h"
#include "script/actions/VZCSendScopeMessageAction.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCTitleWindows.h"

namespace {
// The rest before a submenu item that the pointer stays on opens its submenu.
constexpr int32_t kRestMilliseconds = 1000;

// The page an action of the item's click leads to, or nothing (false): a
// CHANGEPAGE's or an OPENPAGE's page, and a ChangeSysView's page.
bool PageOf(VZCAction* action, int32_t& pageId) {
    // The type id is checked before each cast; a failed cast falls through to the later checks and
    // finally to false, leaving pageId untouched.
    const VZCActionTypeId id = action->GetTypeId();
    if (id == ActionIds::CHANGEPAGE)
        if (auto* change = dynamic_cast<VZCChangePageAction*>(action)) {
            pageId = change->GetPageId();
            return true;
        }
    if (id == ActionIds::OPENPAGE)
        if (auto* open = dynamic_cast<VZCOpenPageAction*>(action)) {
            pageId = open->m_PageId;
            return true;
        }
    if (id == ActionIds::ChangeSysView)
        if (auto* show = dynamic_cast<VZCChangeSysViewAction*>(action)) {
            pageId = show->m_PageId;
            return true;
        }
    // FIXME: a SendScopeMessage whose message is the one for the current
    // mode of the title's current scrolling view counts too; no object keeps
    // such a view (its four message numbers and two mode flags), so none does.
    return false;
}
} // namespace

VZCMenuItem::~VZCMenuItem() {
    // The timer is stopped first, so no OnTimer reaches an item that is being destroyed.
    StopWaiting();
    if (m_Controller != nullptr)
        m_Controller->ForgetItem(this);
    DeleteImage(m_NormalImage);
    DeleteImage(m_PressedImage);
    DeleteImage(m_RolloverImage);
    DeleteImage(m_DisabledImage);
}

VZCBool VZCMenuItem::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    // The two ids go to locals and are stored only if the stream is still good after every read;
    // the names are read straight into the members.
    int32_t controller = 0, submenu = 0;
    ReadInt16BEToLong(stream, controller);
    ReadString(stream, m_NormalName);
    ReadString(stream, m_PressedName);
    ReadString(stream, m_RolloverName);
    ReadString(stream, m_DisabledName);
    ReadInt32BE(stream, submenu);
    if (!stream)
        return 0;
    m_ControllerId = controller;
    m_SubmenuId = submenu;
    return 1;
}

VZCBool VZCMenuItem::AcquireResources() {
    if (!VZCDisplayObject::AcquireResources())
        return 0;
    ReleaseResources();
    m_NormalImage = LoadNamedImage(m_NormalName.Text());
    if (IsEmptyHandle(m_NormalImage))
        return 0;
    // The three optional pictures share one loop through references; an empty name leaves its
    // handle unloaded.
    const struct {
        const VZCString& name;
        VZCImage& image;
    } others[] = {{m_PressedName, m_PressedImage}, {m_RolloverName, m_RolloverImage}, {m_DisabledName, m_DisabledImage}};
    for (const auto& other : others)
        if (!other.name.IsEmpty()) {
            other.image = LoadNamedImage(other.name.Text());
            if (IsEmptyHandle(other.image))
                return 0;
        }
    // An item that leads to the page of the first open menu is disabled from the start.
    m_Enabled = IsCurrent() ? 0 : 1;
    m_HasSubmenu = m_SubmenuId != kNoSubmenu ? 1 : 0;
    // The item is sized by its normal picture at the origin; AddItem of the controller then moves
    // it.
    m_Rect = VZCRect(0, 0, ImageWidth(m_NormalImage), ImageHeight(m_NormalImage));
    // Leaving any former controller first keeps a reacquired item from being listed twice.
    if (m_Controller != nullptr)
        m_Controller->ForgetItem(this);
    // When the id names no controller of the owner panel, the item stays at (0, 0) with no
    // controller.
    m_Controller = m_Owner != nullptr ? dynamic_cast<VZCMenuController*>(m_Owner->FindObject(m_ControllerId)) : nullptr;
    if (m_Controller != nullptr)
        m_Controller->AddItem(this);
    if (m_HasSubmenu) {
        m_OpenMenu.SetTypeId(ActionIds::OPENMENU);
        // A failure to set up the submenu action fails the whole acquisition.
        if (!m_OpenMenu.Set(this, m_SubmenuId))
            return 0;
    }
    return 1;
}

VZCBool VZCMenuItem::ReleaseResources() {
    DeleteImage(m_NormalImage);
    DeleteImage(m_PressedImage);
    DeleteImage(m_RolloverImage);
    DeleteImage(m_DisabledImage);
    return VZCDisplayObject::ReleaseResources();
}

VZCBool VZCMenuItem::Draw(VZCCanvas* canvas, const VZCRect* update) {
    if (!IsActive())
        return 1;
    // Pressed wins over rolled over, and either falls back to the normal picture when its own
    // picture did not load.
    const VZCImage* image = &m_DisabledImage;
    if (m_Enabled) {
        image = &m_NormalImage;
        if (m_Pressed && !IsEmptyHandle(m_PressedImage))
            image = &m_PressedImage;
        else if (m_RolledOver && !IsEmptyHandle(m_RolloverImage))
            image = &m_RolloverImage;
    }
    DrawImage(canvas, update, *image, m_Transparent);
    return 1;
}

VZCBool VZCMenuItem::OnMouseDown(const VZCPoint&) {
    if (IsActive() && m_Enabled) {
        m_Pressed = 1;
        Invalidate();
    }
    return 1;
}

VZCBool VZCMenuItem::OnMouseUp(const VZCPoint& point, VZCBool keepMedia) {
    if (!IsActive() || !m_Enabled)
        return 1;
    VZCDisplayObject::OnMouseUp(point, keepMedia);
    // An item without a roll-over picture stops after the base handling: no submenu, no closing
    // and no on_click here.
    if (m_RolloverName.IsEmpty())
        return 1;
    m_Pressed = 0;
    Invalidate();
    if (m_HasSubmenu)
        OpenSubmenu();
    else
        VZCMenuController::CloseFirstMenu();
    // The menu closed above goes once this click is over: the item is still
    // there to raise its event.
    FireEvent(EventIds::on_click, ObjectTypeIds::MenuItem.Value());
    return 1;
}

VZCBool VZCMenuItem::OnMouseMove(const VZCPoint& point) {
    if (IsActive() && m_Enabled)
        return VZCDisplayObject::OnMouseMove(point);
    return 1;
}

VZCBool VZCMenuItem::Highlight() {
    // A disabled item, or one whose base highlight fails, does nothing but answer 1.
    if (!m_Enabled || !VZCDisplayObject::Highlight())
        return 1;
    m_RolledOver = 1;
    Invalidate();
    if (m_HasSubmenu)
        if (VZCTitleTimers* title = GetTitleTimers()) {
            // Any pending wait is stopped before the new one, so moving back onto the item waits a
            // full second again.
            StopWaiting();
            title->StartTimer(this, nullptr, kRestMilliseconds);
        }
    // Rolling onto any enabled item, with a submenu or not, closes the pages of the other open
    // controllers.
    if (m_Controller != nullptr)
        m_Controller->CloseOtherMenus();
    return 1;
}

VZCBool VZCMenuItem::Unhighlight() {
    if (!m_Enabled || !VZCDisplayObject::Unhighlight())
        return 1;
    m_RolledOver = 0;
    m_Pressed = 0;
    Invalidate();
    if (m_HasSubmenu)
        StopWaiting();
    return 1;
}

void VZCMenuItem::OnTimer(int32_t) {
    // The tick is ignored; an item without a submenu does nothing.
    if (m_HasSubmenu)
        OpenSubmenu();
}

void VZCMenuItem::StopWaiting() {
    // StopWaiting runs before each wait and before the submenu opens, so a submenu opened by a
    // click is not opened again by a pending timer.
    if (VZCTitleTimers* title = GetTitleTimers())
        title->StopTimer(this, -1);
}

void VZCMenuItem::OpenSubmenu() {
    StopWaiting();
    m_OpenMenu.Invoke();
}

void VZCMenuItem::MoveBy(int32_t dx, int32_t dy) {
    // Corners are shifted in 64 bits and clamped; example: left 10 moved by dx 30 becomes 40.
    const VZCPoint a = VZCPoint::Clamped(int64_t{m_Rect.m_Left} + dx, int64_t{m_Rect.m_Top} + dy);
    const VZCPoint b = VZCPoint::Clamped(int64_t{m_Rect.m_Right} + dx, int64_t{m_Rect.m_Bottom} + dy);
    m_Rect = VZCRect(a.m_X, a.m_Y, b.m_X, b.m_Y);
}

VZCAction* VZCMenuItem::FindClickAction(const std::function<bool(VZCAction*)>& found) {
    // The on_click entries of the item's event table are scanned in table order; an entry with no
    // action list is skipped, and the first action any entry yields wins.
    for (VZCEventHandler* entry = VZCEventTable::First(m_Children); entry != nullptr;
         entry = VZCEventTable::Next(m_Children, entry)) {
        if (entry->m_EventId != EventIds::on_click || entry->m_Actions == nullptr)
            continue;
        VZCActionList& actions = *entry->m_Actions;
        for (VZCAction* action = actions.First(); action != nullptr; action = actions.Next(action))
            if (found(action))
                return action;
    }
    return nullptr;
}

VZCBool VZCMenuItem::LeadsTo(int32_t pageId) {
    // Example: a CHANGEPAGE to page 12 tested against page 12 matches, so the answer is 1.
    return FindClickAction([&](VZCAction* action) {
               int32_t target = 0;
               return PageOf(action, target) && target == pageId;
           }) != nullptr
               ? 1
               : 0;
}

VZCBool VZCMenuItem::IsCurrent() {
    // With no open menu the page is 0 and no item counts as current.
    const int32_t page = VZCMenuController::FirstMenuPageId();
    return page != 0 && LeadsTo(page) ? 1 : 0;
}

VZCBool VZCXRayMenuItem::IsCurrent() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    // With no first window nothing is current.
    if (first == nullptr)
        return 0;
    const auto* map = dynamic_cast<const VZCXScrollingDude*>(GetCurrentMap());
    int32_t page = 0;
    // The lambda both tests and records: the search stops at the first action that names a page,
    // whether or not that page matches. A ChangeSysView is not counted here.
    const auto namesPage = [&](VZCAction* action) {
        const VZCActionTypeId id = action->GetTypeId();
        if (id == ActionIds::CHANGEPAGE || id == ActionIds::OPENPAGE)
            return PageOf(action, page);
        if (id != ActionIds::SendScopeMessage || map == nullptr)
            return false;
        auto* send = dynamic_cast<VZCSendScopeMessageAction*>(action);
        if (send == nullptr)
            return false;
        const int32_t message = send->m_Message;
        // Messages 4 and 6 of the map pick table 0, message 7 table 1 and message 5 table 3; any
        // other message names no page.
        const int32_t table = message == map->MessageId(4) || message == map->MessageId(6) ? 0
                              : message == map->MessageId(7)                              ? 1
                              : message == map->MessageId(5)                              ? 3
                                                                                          : -1;
        if (table < 0)
            return false;
        page = map->CurrentRecordPageId(table);
        return true;
    };
    if (FindClickAction(namesPage) == nullptr)
        return 0;
    // Only the page named by the first such action is compared with the first window's page.
    return page == first->GetPageId() ? 1 : 0;
}
