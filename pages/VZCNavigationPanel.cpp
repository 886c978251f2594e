/*
 * The navigation panel loads its record and subscribes to page events and actions, then keeps the
 * user state's page-set history in step with what is shown. OnNotify sees each action start and
 * each first event pass: it marks page changes in progress and shifts stacked pop-ups.
 * OnNotifyLate sees each action end and each second event pass: it pushes history snapshots and
 * switches the back button. m_InChange and m_ClosingForBack are set in OnNotify and OnMouseUp and
 * cleared in OnNotifyLate, so closes during a change or a back step are never recorded. Typing the
 * code word with one window open changes the base page to the hidden page.
 */
#include "pages/VZCNavigationPanel.h"

#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCDispatchGuard.h"
#include "pages/KeywordRegistry.h"
#include "pages/PageObjectServices.h"
#include "pages/PageScriptServices.h"
#include "pages/SysViewControl.h"
#include "pages/VZCPage.h"
#include "pages/VZCPageSetHistory.h"
#include "pages/VZCTemplateSet.h"
#include "platform/win.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/TitleParts.h"
#include "shell/VZCDisplayObjectBase.h"
#include "shell/VZCKeyMessage.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleData.h"
#include "shell/VZCUserState.h"
#include "shell/VZCWindowObject.h"

#include <cstring>
#include <new>

namespace {

constexpr char kCodeWord[] = "PLUMBER QUAIL";
// sizeof counts the terminating null, so subtracting one gives the number of keys to type.
constexpr size_t kCodeWordLength = sizeof(kCodeWord) - 1;

// A CHANGEPAGE to the page without a transition, performed at once.
VZCBool DefaultBasePageChanger(int32_t pageId, VZCComponent* owner) {
    return GetPageScriptServices()->ChangePage(pageId, owner);
}

// Null selects DefaultBasePageChanger, so SetBasePageChanger(nullptr) brings the default back.
VZCBasePageChanger g_BasePageChanger = nullptr;

// Saturates to the int16 range: for example, 32777 becomes 32767 and -40000 becomes -32768.
int16_t Clamp16(int32_t value) {
    return static_cast<int16_t>(value < INT16_MIN ? INT16_MIN : value > INT16_MAX ? INT16_MAX : value);
}

// Null when the title has no user state; otherwise the history stored in the user state itself,
// since its address is taken.
VZCPageSetHistory* TitleHistory() {
    VZCUserState* user = GetTitleUserState();
    return user != nullptr ? &user->GetPageSetHistory() : nullptr;
}

// The active window while the title still lists it and it shows a page.
VZCWindowObject* ActivePageWindow(VZCTitleWindows* title) {
    VZCWindowObject* active = title->GetActiveWindow();
    return active != nullptr && title->HasWindow(active) && active->GetPage() != nullptr ? active : nullptr;
}

// Nonzero as soon as any listed window shows a POPUP_PAGE page, and the active window counts too.
VZCBool AnyPopupOpen(VZCTitleWindows* title) {
    VZCWindowList& windows = title->GetWindowList();
    for (VZCWindowObject* window = windows.First(); window != nullptr; window = windows.Next(window))
        if (window->GetPage() != nullptr && window->GetPage()->GetTypeId() == PageTypeIds::POPUP_PAGE)
            return 1;
    return 0;
}

} // namespace

void SetBasePageChanger(VZCBasePageChanger changer) { g_BasePageChanger = changer; }

VZCBool ChangeBasePage(int32_t pageId, VZCComponent* owner) {
    return g_BasePageChanger != nullptr ? g_BasePageChanger(pageId, owner) : DefaultBasePageChanger(pageId, owner);
}

VZCNavHeader* GetNavHeaders() {
    // The table is shared by every navigation panel, so each load overwrites the records an
    // earlier panel wrote.
    static VZCNavHeader headers[kNavHeaderCount];
    return headers;
}

VZCNavigationPanel::~VZCNavigationPanel() {
    VZCBool closed = 0;
    CloseChildWindows(&closed, 1);
    // Null slots are skipped, since a load can fail before it subscribes, and every slot is
    // cleared afterwards.
    for (VZCSubscription*& record : m_Subscriptions) {
        if (record != nullptr)
            GetPageScriptServices()->UnsubscribeRecord(record);
        record = nullptr;
    }
    // m_Entries is null after a failed ReadEntries, and deleting null does nothing.
    delete m_Entries;
    m_Entries = nullptr;
    // Every slot goes to DeleteWaveAction, including those left null because Activate never ran or
    // NewWaveAction failed.
    for (VZCPlayWaveAction*& click : m_Clicks) {
        GetPageScriptServices()->DeleteWaveAction(click);
        click = nullptr;
    }
}

// Both the title windows and the user state must exist. dynamic_cast gives null when the panel
// found under m_NavigationIds[1] is of another kind.
VZCNavigationPanel* VZCNavigationPanel::Find() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCUserState* user = GetTitleUserState();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    if (user == nullptr || first == nullptr)
        return nullptr;
    return dynamic_cast<VZCNavigationPanel*>(first->FindPanel(user->m_NavigationIds[1]));
}

// With no template set, the path is just the backslash.
VZCString VZCNavigationPanel::GetDataPath() {
    VZCTemplateSet* set = GetTitleTemplateSet();
    VZCString path = set != nullptr ? set->DataRoot() : VZCString();
    path.Append("\\");
    return path;
}

VZCBool VZCNavigationPanel::Activate() {
    static const char* const kClicks[kClickCount] = {"navb", "navc", "navd"};
    for (int32_t i = 0; i < kClickCount; ++i) {
        m_ClickNames[i] = "nav\\";
        m_ClickNames[i].Append(kClicks[i]);
        PageScriptServices* scripts = GetPageScriptServices();
        // Each wave action is made once and kept across activations, but every activation sets it
        // up again under the rebuilt name, for example "nav\navb".
        if (m_Clicks[i] == nullptr)
            m_Clicks[i] = scripts->NewWaveAction();
        // A failed NewWaveAction leaves the slot null and skips its setup.
        if (m_Clicks[i] != nullptr)
            scripts->Setup(m_Clicks[i], m_ClickNames[i], -1, -1, 1, 1, 1, this);
    }
    // The back button starts disabled; OnNotifyLate enables it once the history holds two
    // snapshots.
    DisableBackButton(0);
    return VZCGenericPanel::Activate();
}

// ---- loading ----

VZCBool VZCNavigationPanel::LoadFromStream(VZCBinaryStream& stream, VZCPage* page) {
    // If the base record fails, nothing is subscribed.
    if (!VZCGenericPanel::LoadFromStream(stream, page))
        return 0;
    if (!ReadInt16AsInt(stream, m_HomeTemplateId))
        return 0;
    // The on_open and on_preopen records pass the POPUP_PAGE id as their filter, and the others
    // pass 0.
    const int32_t popup = PageTypeIds::POPUP_PAGE.Value();
    PageScriptServices* scripts = GetPageScriptServices();
    // The slot order does not matter for routing, since both notify handlers tell records apart by
    // SubscribedId and IsEventRecord alone.
    m_Subscriptions[0] = scripts->SubscribeToEvent2(this, EventIds::on_open, popup, nullptr);
    m_Subscriptions[1] = scripts->SubscribeToActionEnd(this, ActionIds::CHANGEPAGE, 0, nullptr);
    m_Subscriptions[2] = scripts->SubscribeToActionEnd(this, ActionIds::CHANGESCROLLPAGE, 0, nullptr);
    m_Subscriptions[3] = scripts->SubscribeToEvent2(this, EventIds::on_close, 0, nullptr);
    m_Subscriptions[4] = scripts->SubscribeToActionStart(this, ActionIds::OPENPAGE, 0, nullptr);
    m_Subscriptions[5] = scripts->SubscribeToActionStart(this, ActionIds::CHANGEPAGE, 0, nullptr);
    m_Subscriptions[6] = scripts->SubscribeToEvent1(this, EventIds::on_open, popup, nullptr);
    m_Subscriptions[7] = scripts->SubscribeToEvent1(this, EventIds::on_close, 0, nullptr);
    m_Subscriptions[8] = scripts->SubscribeToActionStart(this, ActionIds::CHANGESCROLLPAGE, 0, nullptr);
    m_Subscriptions[9] = scripts->SubscribeToEvent1(this, EventIds::on_preopen, popup, nullptr);
    // The three values are read without a check of their own; the single stream test that follows
    // covers them. A failure from here on leaves the subscriptions for the destructor to remove.
    ReadInt16AsInt(stream, m_Value1);
    ReadInt16AsInt(stream, m_Value2);
    ReadInt16AsInt(stream, m_Value3);
    if (!stream)
        return 0;
    // A fresh load starts outside any page change.
    m_InChange = 0;
    if (!ReadEntries(stream) || !ReadHeaders(stream))
        return 0;
    // The hidden page id is the last field and is the page the code word opens.
    return ReadInt32BE(stream, m_HiddenPageId) ? 1 : 0;
}

VZCBool VZCNavigationPanel::ReadEntries(VZCBinaryStream& stream) {
    // Any earlier list is deleted first, so a reload starts from an empty list.
    delete m_Entries;
    m_Entries = new (std::nothrow) VZCObjectList;
    if (m_Entries == nullptr)
        return 0;
    int32_t count = 0;
    // Each entry: page id, value, label index and second value (12 bytes).
    VZCBool ok = ReadFittingCount(stream, 12, count) ? 1 : 0;
    for (int32_t i = 0; ok && i < count; ++i) {
        auto* entry = new (std::nothrow) VZCNavEntry;
        if (entry == nullptr) {
            ok = 0;
            break;
        }
        ReadInt32BE(stream, entry->m_PageId);
        ReadInt16AsInt(stream, entry->m_Value);
        ReadPooledString(stream, entry->m_Label);
        ReadInt32BE(stream, entry->m_SecondValue);
        // Nothing on the stream sets m_Count, so it stays 0.
        entry->m_Count = 0;
        // A short read or a refused Append frees this entry and ends the loop, and then the whole
        // list is deleted and m_Entries is left null.
        if (!stream || !m_Entries->Append(entry)) {
            delete entry;
            ok = 0;
        }
    }
    if (!ok) {
        delete m_Entries;
        m_Entries = nullptr;
    }
    return ok;
}

VZCBool VZCNavigationPanel::ReadHeaders(VZCBinaryStream& stream) {
    int32_t count = 0;
    // Each header: label index, two values, a 32-bit value and a value (12 bytes).
    if (!ReadFittingCount(stream, 12, count))
        return 0;
    // Records are written straight into the shared table, so the most recently loaded panel's
    // headers win.
    VZCNavHeader* table = GetNavHeaders();
    for (int32_t i = 0; i < count; ++i) {
        // The table holds 16; the rest are read past so that the hidden page
        // id that follows is read in place.
        VZCNavHeader spare;
        // spare is a fresh record on every pass: with a count of 20, records 16 to 19 land in it
        // and are dropped.
        VZCNavHeader& header = i < kNavHeaderCount ? table[i] : spare;
        ReadPooledString(stream, header.m_Label);
        ReadInt16AsInt(stream, header.m_Value1);
        ReadInt16AsInt(stream, header.m_Value2);
        ReadInt32BE(stream, header.m_Value3);
        ReadInt16AsInt(stream, header.m_Value4);
        // A short read stops at once, and the records already written stay in the table.
        if (!stream)
            return 0;
    }
    return 1;
}

// ---- routing ----

void VZCNavigationPanel::OnNotify(VZCSubscription* record, intptr_t) {
    // Without title windows or a record, the notice is ignored.
    VZCTitleWindows* title = GetTitleWindows();
    if (title == nullptr || record == nullptr)
        return;
    const int16_t id = GetPageScriptServices()->SubscribedId(record);
    if (GetPageScriptServices()->IsEventRecord(record)) {
        // Each on_preopen seen while the title counts pending page sets turns PLAYWAVE off and
        // lowers the count by one; every other event record is ignored here.
        if (id == EventIds::on_preopen.Value() && title->GetPageSetCount() != 0) {
            DisableActionType(ActionIds::PLAYWAVE);
            title->DecrementPageSetCount();
        }
        return;
    }
    VZCWindowObject* active = ActivePageWindow(title);
    if (id == ActionIds::CHANGEPAGE.Value()) {
        // Before a CHANGEPAGE, the title is given the active window's page position.
        if (active != nullptr)
            title->SetPagePosition(active->GetPagePosition());
        // m_InChange stays set until OnNotifyLate sees the change end, so the closes it causes are
        // not pushed as snapshots.
        m_InChange = 1;
    } else if (id == ActionIds::CHANGESCROLLPAGE.Value()) {
        m_InChange = 1;
    } else if (id == ActionIds::OPENPAGE.Value()) {
        // Pop-ups over pop-ups step down and right so that each stays visible.
        if (active != nullptr && AnyPopupOpen(title)) {
            const VZCPoint at = active->GetPagePosition();
            // For example, an active pop-up at (100, 50) places the next one at (110, 60).
            title->SetPagePosition(VZCPoint(Clamp16(at.m_X + 10), Clamp16(at.m_Y + 10)));
        }
    }
}

void VZCNavigationPanel::OnNotifyLate(VZCSubscription* record, intptr_t) {
    VZCTitleBusy* title = GetTitleBusy();
    if (title == nullptr || record == nullptr)
        return;
    const int16_t id = GetPageScriptServices()->SubscribedId(record);
    // opened and closed come only from event records, and changed only from the ends of the two
    // page-change actions.
    const bool isEvent = GetPageScriptServices()->IsEventRecord(record) != 0;
    const bool opened = isEvent && id == EventIds::on_open.Value();
    const bool closed = isEvent && id == EventIds::on_close.Value();
    const bool changed = !isEvent && (id == ActionIds::CHANGEPAGE.Value() || id == ActionIds::CHANGESCROLLPAGE.Value());
    // When a CHANGEPAGE ends, on_open and on_preopen are let through again, and the system view,
    // if there is one, redraws both the view and its buttons.
    if (!isEvent && id == ActionIds::CHANGEPAGE.Value()) {
        UnsuppressEvent(EventIds::on_open);
        UnsuppressEvent(EventIds::on_preopen);
        if (SysViewControl* view = GetPageObjectServices()->GetSystemView())
            view->Update(1, 1);
    }
    VZCPageSetHistory* history = TitleHistory();
    VZCWindowObject* active = ActivePageWindow(title);
    // During a restore, the pending history is cleared once the active window shows m_FocusTarget.
    if (history != nullptr && active != nullptr && m_FocusTarget != -1 &&
        active->GetPage()->m_PageId == m_FocusTarget) {
        history->ClearPending();
        // The restore ends only on an on_open with no page sets left: the target is cleared, the
        // cursor is restored and the second button is enabled.
        if (opened && title->GetPageSetCount() == 0) {
            m_FocusTarget = -1;
            title->GetCursorList().RestoreCursor();
            PanelButtonSetB(1);
        }
    }
    // A close during a change, a back step or the title closing its windows pushes no snapshot.
    if (history != nullptr && active != nullptr &&
        !(closed && (m_InChange || m_ClosingForBack || title->IsClosingWindows()))) {
        // Away from the home template, every completion pushes and marks the history dirty. On the
        // home template, only the first completion after leaving pushes: A, home, home pushes at A
        // and at the first home only.
        if (active->GetPage()->m_TemplateId != m_HomeTemplateId) {
            m_HistoryDirty = 1;
            history->PushOpenPages();
        } else if (m_HistoryDirty) {
            history->PushOpenPages();
            m_HistoryDirty = 0;
        }
        // With fewer than two snapshots there is nothing to step back to.
        if (history->Count() < 2)
            DisableBackButton(1);
        else
            EnableBackButton(1);
    }
    // The flags clear only after the snapshot test above has used them; a close clears neither of
    // them.
    if (changed)
        m_InChange = 0;
    if (opened || changed)
        m_ClosingForBack = 0;
    // PLAYWAVE, which OnNotify turns off for each pending page set, comes back once an open finds
    // none left.
    if (opened && title->GetPageSetCount() == 0)
        EnableActionType(ActionIds::PLAYWAVE);
}

// ---- input ----

void VZCNavigationPanel::OnKey(const VZCKeyMessage& key) {
    VZCDispatchGuard guard;
    VZCTitleWindows* title = GetTitleWindows();
    // Only key-down messages count, and only while the title has exactly one window.
    if (title == nullptr || title->GetWindowCount() != 1 || key.m_Message != WM_KEYDOWN)
        return;
    size_t length = std::strlen(m_KeyBuffer);
    // A full buffer is reset rather than overrun: 20 bytes hold 19 keys and the null.
    if (length + 1 >= sizeof(m_KeyBuffer)) {
        m_KeyBuffer[0] = '\0';
        length = 0;
    }
    // The key code is taken as the typed character; WM_KEYDOWN gives letter keys as their
    // uppercase character codes.
    const char typed = static_cast<char>(key.m_Code);
    m_KeyBuffer[length] = typed;
    m_KeyBuffer[length + 1] = '\0';
    // A wrong key empties the buffer, so the word must be typed without a slip: a wrong third key
    // means starting again from the first.
    if (length >= kCodeWordLength || typed != kCodeWord[length]) {
        m_KeyBuffer[0] = '\0';
        return;
    }
    // The buffer holds the whole word when length + 1 equals its length, and it is emptied so that
    // a repeat needs the whole word again.
    if (length + 1 == kCodeWordLength) {
        m_KeyBuffer[0] = '\0';
        // The page change may take this panel away: nothing of it is used after.
        ChangeBasePage(m_HiddenPageId, this);
    }
}

VZCBool VZCNavigationPanel::OnMouseDown(const VZCPoint& point) {
    VZCDispatchGuard guard;
    // A panel with no objects leaves the press to the timed panel and takes no capture here.
    if (m_Objects.IsEmpty()) {
        VZCTimedPanel::OnMouseDown(point);
        return 1;
    }
    const VZCPoint at = ToPanel(point);
    VZCDisplayObjectBase* object = HitObject(at);
    if (object != nullptr)
        object->OnMouseDown(at);
    // Also none: the page window takes the mouse capture either way.
    SetCapture(object);
    return 1;
}

VZCBool VZCNavigationPanel::OnMouseUp(const VZCPoint& point) {
    VZCDispatchGuard guard;
    const VZCPoint at = ToPanel(point);
    // Unlike in the generic panel, the media stop on every release, before the capture is looked
    // at and even for an OwnCapture object.
    StopAllMedia(0);
    VZCDisplayObjectBase* object = m_Capture;
    if (object != nullptr && object->TestStyle(kStyleOwnCapture))
        return object->OnMouseUp(at, 0);
    VZCTitleWindows* title = GetTitleWindows();
    if (object == nullptr) {
        // The press took the mouse capture for the window even when it hit
        // nothing: it goes here too, or every later click would come back to
        // this panel.
        if (title != nullptr)
            title->ReleaseCaptureObject();
        VZCBool closed = 0;
        CloseChildWindows(&closed, 1);
        return 0;
    }
    if (title != nullptr)
        title->ReleaseCaptureObject();
    m_Capture = nullptr;
    // A NoCloseButton object leaves the child windows open.
    if (object->GetTypeId() != ObjectTypeIds::NoCloseButton) {
        // While a magnifier is bound to the system view its windows stay.
        const SysViewControl* view = GetPageObjectServices()->GetSystemView();
        const bool magnified = view != nullptr && view->GetMagnifier() != nullptr;
        if (!magnified && m_Window != nullptr) {
            // Closing the pop-ups is the first part of the step back that the
            // back button makes, not a page set to come back to: recorded,
            // it would be the newest snapshot and the step back would reopen
            // what the press has just closed, press after press. The pop-ups
            // go as they zoom out, so the mark lasts until the step back
            // begins (or another page opens).
            const VZCUserState* state = GetTitleUserState();
            // Only an enabled back button, the object under navigation id 0, sets the mark; any
            // other object reaching here clears it.
            m_ClosingForBack = state != nullptr && object->GetId() == state->m_NavigationIds[0] && !object->IsDisabled();
            m_Window->CloseChildren(1);
        }
    }
    // The object gets the release only inside its rectangle, but the answer is 1 either way.
    if (object->GetRect().Contains(at))
        object->OnMouseUp(at, 0);
    return 1;
}

VZCBool VZCNavigationPanel::QueryObjects() {
    // on_open is raised before the base query of the objects.
    FireEvent(EventIds::on_open, PanelTypeIds::NavigationPanel.Value());
    return VZCGenericPanel::QueryObjects();
}

// ---- history and buttons ----

void VZCNavigationPanel::RefreshHistory() {
    // m_ChangedMark is set here and nowhere else.
    m_ChangedMark = 1;
    // The step back has begun, so the mark that OnMouseUp set ends here.
    m_ClosingForBack = 0;
    VZCPageSetHistory* history = TitleHistory();
    if (history == nullptr)
        return;
    history->GoBack(1);
    // The restore may have changed the base page and with it this panel.
    if (history->Count() < 2)
        if (VZCNavigationPanel* panel = Find())
            panel->DisableBackButton(1);
}

void VZCNavigationPanel::SetButton(int32_t idIndex, VZCBool disabled, VZCBool redraw) {
    VZCUserState* user = GetTitleUserState();
    // Index 0 is the back button and index 2 the second button, as the wrappers below use them.
    VZCDisplayObjectBase* button = user != nullptr ? FindObject(user->m_NavigationIds[idIndex]) : nullptr;
    if (button == nullptr)
        return;
    if (disabled)
        button->SetState(kStateDisabled);
    else
        button->ClearState(kStateDisabled);
    if (redraw)
        button->Invalidate();
}

void VZCNavigationPanel::DisableBackButton(VZCBool redraw) { SetButton(0, 1, redraw); }
void VZCNavigationPanel::EnableBackButton(VZCBool redraw) { SetButton(0, 0, redraw); }
void VZCNavigationPanel::PanelButtonSetA(VZCBool redraw) { SetButton(2, 1, redraw); }
void VZCNavigationPanel::PanelButtonSetB(VZCBool redraw) { SetButton(2, 0, redraw); }

void VZCNavigationPanel::ApplyNavigationValue(int32_t value) {
    m_NavigationValue = value;
    // -1 means no value: it is stored, but no refresh happens.
    if (value != -1)
        Refresh();
}
