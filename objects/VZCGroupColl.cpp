/*
 * Builds a group object that ties a list box, an edit box, a scroll bar, member buttons and a
 * linked view on one panel into a single search list. LoadFromDefinition only stores their ids.
 * AcquireResources resolves the ids on the panel and registers the group as each object's
 * listener, and Unlink undoes that. From then on the linked objects report changes and their own
 * ending through Notify, which updates the others; each ending code nulls the matching pointer.
 * Mouse events go to the objects under the point, and keys go through CommandOf and Navigate.
 */
#include "objects/VZCGroupColl.h"

#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCLanguage.h"
#include "objects/ObjectsMediaServices.h"
#include "objects/VZCCollage.h"
#include "objects/VZCEditBox.h"
#include "objects/VZCListData.h"
#include "objects/VZCListStyle.h"
#include "objects/VZCScrollbar.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "platform/win.h"
#include "shell/VZCKeyMessage.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCWindowObject.h"

#include <algorithm>

namespace {

// The keys of the list: commands of the group.
enum Command : int32_t { kNone = 0, kEnter = 1, kUp, kDown, kPageUp, kPageDown, kFirst, kLast };

// A WM_CHAR gives a command only for code 13 (Enter). Movement keys count only as key-down
// messages, plain or system. Everything else is kNone, which OnKey reports as a key not taken.
Command CommandOf(const VZCKeyMessage& key) {
    if (key.m_Message == WM_CHAR)
        return key.m_Code == 13 ? kEnter : kNone;
    // Only key presses: an input method's interim character carries a
    // character, not a key.
    if (key.m_Message != WM_KEYDOWN && key.m_Message != WM_SYSKEYDOWN)
        return kNone;
    switch (key.m_Code) {
    case VK_UP: return kUp;
    case VK_DOWN: return kDown;
    case VK_PRIOR: return kPageUp;
    case VK_NEXT: return kPageDown;
    case VK_HOME: return kFirst;
    case VK_END: return kLast;
    default: return kNone;
    }
}

constexpr uint16_t kKoreanLanguage = 1042;

} // namespace

// ---- VZCLinkedView ----

VZCLinkedView::~VZCLinkedView() {
    // The listener is cleared before it is told, so any call it makes back on this view during
    // kViewGoing finds no listener to notify.
    if (VZCDisplayObject* listener = m_Listener) {
        m_Listener = nullptr;
        listener->Notify(VZCGroupColl::kViewGoing, "", 0, 0);
    }
}

VZCDisplayObject* VZCLinkedView::SetListener(VZCDisplayObject* listener) {
    VZCDisplayObject* previous = m_Listener;
    m_Listener = listener;
    return previous;
}

// ---- VZCGroupColl: record and links ----

VZCGroupColl::~VZCGroupColl() { Unlink(); }

// Reads the three optional ids, the member ids and the optional linked view id in record order. A
// failed common record, a failed count or a failed stream at the end answers 0.
VZCBool VZCGroupColl::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    // A flag, and the id when the flag is set.
    const auto optionalId = [&stream](int32_t& id) {
        int32_t flag = 0;
        ReadInt16AsInt(stream, flag);
        // Reset first, so an absent id (flag 0) leaves 0, which links nothing.
        id = 0;
        if (flag != 0)
            ReadInt16AsInt(stream, id);
    };
    optionalId(m_CollageId);
    optionalId(m_EditBoxId);
    optionalId(m_ScrollbarId);
    int32_t count = 0;
    // A stream that already failed while reading the optional ids stops the load before the member
    // count is read.
    if (!stream || !ReadFittingCount(stream, 2, count))
        return 0;
    // Cleared first, so loading again replaces the ids instead of adding to them.
    m_MemberIds.clear();
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        ReadInt16AsInt(stream, id);
        m_MemberIds.push_back(id);
    }
    optionalId(m_LinkedViewId);
    return stream ? 1 : 0;
}

template <class Kind>
Kind* VZCGroupColl::FindKind(int32_t id, VZCObjectTypeId type) {
    // Id 0 means none. The object found must not be the group itself and must carry the expected
    // type id before the cast is tried.
    if (id == 0 || m_Owner == nullptr)
        return nullptr;
    VZCDisplayObjectBase* object = m_Owner->FindObject(id);
    if (object == nullptr || object == this || object->GetTypeId() != type)
        return nullptr;
    return dynamic_cast<Kind*>(object);
}

VZCBool VZCGroupColl::AcquireResources() {
    // Earlier links are dropped first, so calling this again never leaves an old object still
    // pointing at the group.
    Unlink();
    m_Collage = FindKind<VZCCollage>(m_CollageId, ObjectTypeIds::Collage);
    m_EditBox = FindKind<VZCEditBox>(m_EditBoxId, ObjectTypeIds::EditBox);
    m_Scrollbar = FindKind<VZCScrollbar>(m_ScrollbarId, ObjectTypeIds::Scrollbar);
    m_Members.clear();
    for (int32_t id : m_MemberIds) {
        VZCDisplayObjectBase* object = m_Owner != nullptr && id != 0 ? m_Owner->FindObject(id) : nullptr;
        // One slot per id, null for an id that finds nothing, finds the group or finds a
        // non-button, so m_Members keeps the length of m_MemberIds.
        m_Members.push_back(object != this ? dynamic_cast<VZCCollButton*>(object) : nullptr);
    }
    if (m_LinkedViewId != 0 && m_Owner != nullptr)
        m_LinkedView = dynamic_cast<VZCLinkedView*>(m_Owner->FindObject(m_LinkedViewId));
    // An object hears one listener, which it tells when it goes: one that
    // another group holds already is not linked (this group would not hear
    // of its end), nor a bar without a list to follow.
    if (m_Collage != nullptr && m_Collage->m_Listener != nullptr)
        m_Collage = nullptr;
    if (m_EditBox != nullptr && m_EditBox->m_KeyListener != nullptr)
        m_EditBox = nullptr;
    if (m_Scrollbar != nullptr && (m_Collage == nullptr || m_Scrollbar->GetListener() != nullptr))
        m_Scrollbar = nullptr;
    if (m_LinkedView != nullptr && m_LinkedView->GetListener() != nullptr)
        m_LinkedView = nullptr;
    for (VZCCollButton*& member : m_Members)
        if (member != nullptr && member->m_CollageLink != nullptr)
            member = nullptr;
    // Links are made only after every check, so a rejected object is never told about the group.
    if (m_Collage != nullptr)
        m_Collage->SetListener(this);
    if (m_EditBox != nullptr)
        m_EditBox->SetKeyListener(this);
    if (m_Scrollbar != nullptr) {
        m_Scrollbar->SetListener(this);
        // m_Collage is non-null here because a bar without a list was dropped above. Example: 25
        // items in 10 visible rows give a range of 0 to 15 and a page of 9. With 1 row the page
        // would be 0 and becomes 1. 8 items in 10 rows give a range of -2 and a disabled bar.
        const int32_t rows = m_Collage->GetVisibleRows();
        const int32_t range = m_Collage->ItemCount() - rows;
        m_Scrollbar->SetRange(0, range);
        const int32_t page = static_cast<int32_t>(int64_t{rows} * 9 / 10);
        m_Scrollbar->SetPageStep(page != 0 ? page : 1);
        if (range < 1)
            m_Scrollbar->Disable();
    }
    for (VZCCollButton* member : m_Members)
        if (member != nullptr)
            member->SetCollageLink(this);
    if (m_LinkedView != nullptr)
        m_LinkedView->SetListener(this);
    return 1;
}

// Tells each linked object that the group no longer listens, then forgets it; both
// AcquireResources and the destructor rely on this.
void VZCGroupColl::Unlink() {
    if (m_Collage != nullptr)
        m_Collage->SetListener(nullptr);
    if (m_EditBox != nullptr)
        m_EditBox->SetKeyListener(nullptr);
    if (m_Scrollbar != nullptr)
        m_Scrollbar->SetListener(nullptr);
    DropMembers();
    if (m_LinkedView != nullptr)
        m_LinkedView->SetListener(nullptr);
    m_Collage = nullptr;
    m_EditBox = nullptr;
    m_Scrollbar = nullptr;
    m_LinkedView = nullptr;
}

// Only members still linked to this group are released, so a button that another group has claimed
// keeps its link.
void VZCGroupColl::DropMembers() {
    for (VZCCollButton* member : m_Members)
        if (member != nullptr && member->m_CollageLink == this)
            member->SetCollageLink(nullptr);
    m_Members.clear();
}

// Each member rereads its text from the group (ItemText) and is redrawn.
void VZCGroupColl::RefreshMembers() {
    for (VZCCollButton* member : m_Members)
        if (member != nullptr) {
            member->TakeItemText();
            member->Invalidate();
        }
}

void VZCGroupColl::FitScrollbar(int32_t pageStep) {
    const int32_t rows = m_Collage->GetVisibleRows();
    const int32_t range = m_Collage->ItemCount() - rows;
    if (range < 1)
        m_Scrollbar->Disable();
    else
        m_Scrollbar->Enable();
    m_Scrollbar->SetRange(0, range);
    // Example: 30 items in 10 rows give a range of 20. If the list shrinks to 12 items with the
    // top at 15, the range becomes 2 and the top moves back to 2. A negative range clamps last to
    // 0.
    const int32_t last = std::max(range, 0);
    if (last < m_Collage->GetTopIndex())
        m_Collage->SetTopIndex(last, 1);
    m_Scrollbar->SetValue(m_Collage->GetTopIndex());
    m_Scrollbar->SetPageStep(pageStep);
}

// ---- notifications ----

VZCBool VZCGroupColl::Notify(int32_t code, const char*, int32_t value1, int32_t value2) {
    // Every case answers 0. The Going codes only null their pointer, so later notifications and
    // Unlink no longer reach an object that is ending.
    switch (code) {
    case kEditChanged:
        if (m_EditBox != nullptr) {
            // An interim character keeps the caret before it.
            if (value2 == 0)
                m_EditBox->PlaceCaret();
            m_EditBox->Invalidate();
        }
        // Typing chooses whatever entry FindItem gives for the edit box's whole text. It uses
        // kReasonTyped, so the kListChosen that follows does not write back into the box.
        if (m_Collage != nullptr && m_Collage->GetListData() != nullptr && m_EditBox != nullptr)
            m_Collage->SelectItem(m_Collage->GetListData()->FindItem(m_EditBox->GetText()), kReasonTyped,
                                  VZCCollage::kScrollIntoView);
        if (m_Scrollbar != nullptr && m_Collage != nullptr)
            m_Scrollbar->SetValue(m_Collage->GetTopIndex());
        RefreshMembers();
        break;
    case kEditGoing: m_EditBox = nullptr; break;
    case kListChosen:
        // The group's own choices come from the typed text, which stays.
        if (value1 == kReasonTyped)
            break;
        if (m_EditBox != nullptr && m_Collage != nullptr) {
            const char* text = m_Collage->GetListData() != nullptr
                                   ? m_Collage->GetListData()->ItemText(m_Collage->GetCurrent())
                                   : nullptr;
            // The chosen entry's text replaces the box's text, or an empty text when there is no
            // data or no text. The caret then goes to the end with an empty selection.
            m_EditBox->SetText(text != nullptr ? text : "", 1);
            m_EditBox->TakeFocus();
            m_EditBox->SetSelection(m_EditBox->Buffer().GetCharCount(), 0, 0);
        }
        RefreshMembers();
        break;
    case kListScrolled:
        if (m_Scrollbar != nullptr && m_Collage != nullptr)
            m_Scrollbar->SetValue(m_Collage->GetTopIndex());
        break;
    case kListChanged:
        if (m_Scrollbar != nullptr && m_Collage != nullptr)
            FitScrollbar(m_Collage->GetVisibleRows());
        break;
    case kListGoing: m_Collage = nullptr; break;
    case kBarMoved:
        if (m_Scrollbar != nullptr) {
            // The bar's value is the first visible row; it goes to the list and to the linked
            // view. Focus then returns to the edit box so typing can continue.
            if (m_Collage != nullptr)
                m_Collage->SetTopIndex(m_Scrollbar->GetValue(), 1);
            if (m_LinkedView != nullptr)
                m_LinkedView->SetPosition(m_Scrollbar->GetValue());
        }
        if (m_EditBox != nullptr)
            m_EditBox->TakeFocus();
        break;
    case kBarGoing: m_Scrollbar = nullptr; break;
    case kDropMembers:
        // The ids are cleared too, so a later AcquireResources links no members.
        DropMembers();
        m_MemberIds.clear();
        break;
    case kRefreshMembers:
        if (m_Collage != nullptr)
            RefreshMembers();
        break;
    case kViewMoved:
        if (m_LinkedView != nullptr) {
            // The view's position becomes both the list's first visible row and the bar's value.
            const int32_t position = m_LinkedView->GetPosition();
            if (m_Collage != nullptr)
                m_Collage->SetTopIndex(position, 1);
            if (m_Scrollbar != nullptr)
                m_Scrollbar->SetValue(position);
        }
        break;
    case kViewGoing: m_LinkedView = nullptr; break;
    default: break;
    }
    return 0;
}

// ---- what members see ----

const char* VZCGroupColl::ItemText() {
    if (m_Collage == nullptr || m_Collage->GetListData() == nullptr)
        return nullptr;
    return m_Collage->GetListData()->ItemText(m_Collage->GetCurrent());
}

void VZCGroupColl::RunCommand(int32_t value) {
    // Acts only when a list with data has a current entry; value is passed on to ActivateItem
    // unchanged.
    if (m_Collage != nullptr && m_Collage->GetListData() != nullptr && m_Collage->GetCurrent() != -1)
        m_Collage->GetListData()->ActivateItem(m_Collage->GetCurrent(), value);
}

// Every member notification is handled as a group notification with empty text and zero values.
void VZCGroupColl::NotifyLink(int32_t code, VZCCollButton*) { Notify(code, "", 0, 0); }

// ---- drawing, focus and state ----

VZCBool VZCGroupColl::Draw(VZCCanvas*, const VZCRect*) { return 1; }

VZCBool VZCGroupColl::TakeFocus() {
    VZCWindowObject* window = m_Owner != nullptr ? m_Owner->OwnerWindow() : nullptr;
    // Focus moves only when the window has another object focused; the group is redrawn either
    // way.
    if (window != nullptr && window->GetFocusObject() != this)
        window->SetFocusObject(this);
    Invalidate();
    return 1;
}

VZCBool VZCGroupColl::LoseFocus() {
    VZCWindowObject* window = m_Owner != nullptr ? m_Owner->OwnerWindow() : nullptr;
    if (window != nullptr && window->GetFocusObject() == this)
        window->ClearFocusObject();
    Invalidate();
    return 1;
}

void VZCGroupColl::Disable(VZCBool redraw) {
    // Only the list and the edit box follow the group; the bar and the members keep their own
    // state.
    SetState(kStateDisabled);
    if (m_Collage != nullptr)
        m_Collage->Disable(redraw);
    if (m_EditBox != nullptr)
        m_EditBox->Disable(redraw);
    if (redraw)
        Invalidate();
}

void VZCGroupColl::Enable(VZCBool redraw) {
    ClearState(kStateDisabled);
    if (m_Collage != nullptr)
        m_Collage->Enable(redraw);
    if (m_EditBox != nullptr)
        m_EditBox->Enable(redraw);
    if (redraw)
        Invalidate();
}

// ---- mouse ----

std::vector<VZCDisplayObject*> VZCGroupColl::Candidates(const VZCPoint& point) {
    std::vector<VZCDisplayObject*> found;
    if (m_Owner == nullptr)
        return found;
    VZCDisplayObjectList& objects = m_Owner->Objects();
    // Walks the panel's objects from the last backwards, so the topmost comes first. It keeps
    // objects other than the group whose type gives 0 from LookupTypeTable and that hit the point.
    for (VZCDisplayObjectBase* object = objects.Last(); object != nullptr; object = objects.Prev(object))
        if (object != this && LookupTypeTable(object->GetTypeId()) == 0 && object->HitTest(point))
            found.push_back(static_cast<VZCDisplayObject*>(object));
    return found;
}

VZCBool VZCGroupColl::OnMouseDown(const VZCPoint& point) {
    for (VZCDisplayObject* object : Candidates(point))
        object->OnMouseDown(point);
    return 1;
}

VZCBool VZCGroupColl::OnDoubleClick(const VZCPoint& point) {
    for (VZCDisplayObject* object : Candidates(point))
        object->OnDoubleClick(point);
    return 1;
}

VZCBool VZCGroupColl::OnMouseMove(const VZCPoint& point) {
    const std::vector<VZCDisplayObject*> candidates = Candidates(point);
    // Only the topmost object under the point sees a move. When there is none, the title's default
    // cursor is shown.
    if (!candidates.empty())
        return candidates.front()->OnMouseMove(point);
    if (VZCTitleBusy* title = GetTitleBusy())
        title->SelectDefaultCursor();
    return 1;
}

VZCBool VZCGroupColl::OnMouseUp(const VZCPoint& point, VZCBool keepMedia) {
    const std::vector<VZCDisplayObject*> candidates = Candidates(point);
    const auto hit = [&](const VZCDisplayObject* object) {
        return object != nullptr && std::find(candidates.begin(), candidates.end(), object) != candidates.end();
    };
    // Linked objects are tried in a fixed order (edit box, bar, members, list), and only the first
    // one hit gets the release. Every object under the point gets it only when none of them is
    // hit.
    if (hit(m_EditBox)) {
        m_EditBox->OnMouseUp(point, keepMedia);
        return 1;
    }
    if (hit(m_Scrollbar)) {
        m_Scrollbar->OnMouseUp(point, keepMedia);
        return 1;
    }
    for (VZCCollButton* member : m_Members)
        if (hit(member)) {
            member->OnMouseUp(point, keepMedia);
            return 1;
        }
    if (hit(m_Collage)) {
        m_Collage->OnMouseUp(point, keepMedia);
        return 1;
    }
    for (VZCDisplayObject* object : candidates)
        object->OnMouseUp(point, keepMedia);
    return 1;
}

// ---- keys ----

VZCBool VZCGroupColl::OnKey(const VZCKeyMessage& key) {
    const Command command = CommandOf(key);
    if (command == kNone)
        return 0;
    Navigate(command);
    return 1;
}

void VZCGroupColl::Navigate(int32_t command) {
    VZCListStyle* style = m_Collage != nullptr ? m_Collage->GetListStyle() : nullptr;
    VZCListData* data = m_Collage != nullptr ? m_Collage->GetListData() : nullptr;
    const int32_t current = m_Collage != nullptr ? m_Collage->GetCurrent() : -1;
    // Nothing happens without a list style or without a current entry, so a key never makes a
    // first choice from nothing.
    if (style == nullptr || current == -1)
        return;
    if (command == kEnter) {
        // The chosen entry is activated whether or not the group has member
        // buttons: a search list without them would otherwise ignore Enter.
        if (data != nullptr)
            data->ActivateItem(current, 0);
        return;
    }
    const int32_t rows = m_Collage->GetVisibleRows();
    const int32_t at = style->ItemStart(current);
    int32_t item = -1, reason = kReasonStep;
    switch (command) {
    case kUp: item = style->Prev(current); break;
    case kDown: item = style->Next(current); break;
    case kPageUp:
        reason = kReasonPage;
        // Aims at the entry at the start position one visible height earlier, clamped at 0.
        // Example: a current entry starting at 25 with 10 rows asks for the entry at 15. If none
        // is found, or it does not start before 25, the previous entry is used so the key still
        // moves.
        item = style->ItemAt(std::max<int32_t>(at - rows, 0));
        if (item == -1 || style->ItemStart(item) >= at)
            item = style->Prev(current);
        break;
    case kPageDown:
        reason = kReasonPage;
        // The 64-bit sum cannot overflow and is capped at the item count. A target that does not
        // start after the current entry falls back to the next entry.
        item = style->ItemAt(static_cast<int32_t>(std::min<int64_t>(int64_t{at} + rows, m_Collage->ItemCount())));
        if (item == -1 || style->ItemStart(item) <= at)
            item = style->Next(current);
        break;
    case kFirst:
        reason = kReasonFirstLast;
        item = style->ItemAt(0);
        break;
    case kLast:
        reason = kReasonFirstLast;
        item = style->Prev(-1);
        break;
    default: return;
    }
    // At either end of the list there is nothing further to go to: the
    // choice stays rather than being lost.
    if (item != -1)
        m_Collage->SelectItem(item, reason, VZCCollage::kScrollIntoView);
}

// ---- VZCGroupCollObject ----

VZCBool VZCGroupCollObject::Refresh() {
    ObjectsMediaServices* media = GetObjectsMediaServices();
    if (GetLanguageId() == kKoreanLanguage && m_Owner != nullptr && m_Owner->OwnerWindow() != nullptr &&
        media != nullptr)
        media->SendImeMessage(m_Owner->OwnerWindow()->GetHwnd());
    // The first entry is chosen only after the base Refresh has run.
    VZCDisplayObject::Refresh();
    if (m_Collage != nullptr)
        m_Collage->SelectItem(0, VZCCollage::kReasonProgram, VZCCollage::kScrollIntoView);
    return 1;
}
