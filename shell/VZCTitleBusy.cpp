/*
 * Keeps the busy state in one counter: bit 0 is the plain BeginBusy/EndBusy flag, and each
 * PushBusy adds 2 above it, so the two kinds can overlap. Going from idle to busy shows the wait
 * cursor and records the start tick. Going back records the end tick and lets the window under the
 * mouse choose the cursor again.
 */
#include "shell/VZCTitleBusy.h"

#include "platform/win.h"

void VZCTitleBusy::BeginPageChange() {
    m_PageChanging = 1;
    m_Cursors.SetWaitCursor();
}

void VZCTitleBusy::BeginBusy() {
    m_Cursors.SetWaitCursor();
    if (m_BusyCount == 0)
        m_BusyStart = GetTickCount();
    // Setting the bit instead of adding keeps repeated BeginBusy calls at one: 0 becomes 1, and 2
    // (one push) becomes 3.
    m_BusyCount |= 1;
}

void VZCTitleBusy::EndBusy() {
    const int32_t before = m_BusyCount;
    m_BusyCount &= ~1;
    if (m_BusyCount != 0)
        return;
    if (before != 0)
        m_BusyEnd = GetTickCount();
    RefreshCursor();
}

int32_t VZCTitleBusy::PushBusy() {
    m_Cursors.SetWaitCursor();
    if (m_BusyCount == 0)
        m_BusyStart = GetTickCount();
    m_BusyCount += 2;
    return m_BusyCount;
}

int32_t VZCTitleBusy::PopBusy() {
    const int32_t before = m_BusyCount;
    // Takes up to 2 but stops at 0: 3 becomes 1, while 2 and 1 both become 0, so a pop can also
    // end the plain flag.
    if (m_BusyCount > 0)
        --m_BusyCount;
    if (m_BusyCount > 0)
        --m_BusyCount;
    if (m_BusyCount == 0 && before != 0) {
        m_BusyEnd = GetTickCount();
        RefreshCursor();
    }
    return m_BusyCount;
}

void VZCTitleBusy::SetBusyCount(int32_t count) {
    const int32_t before = m_BusyCount;
    if (before == 0 && count != 0) {
        m_Cursors.SetWaitCursor();
        m_BusyStart = GetTickCount();
    }
    m_BusyCount = count;
    if (before != 0 && count == 0) {
        m_BusyEnd = GetTickCount();
        RefreshCursor();
    }
}

void VZCTitleBusy::SetCursorByName(const VZCStringView& name) {
    if (!IsBusy())
        m_Cursors.Select(name);
}

void VZCTitleBusy::RefreshCursor() {
    if (IsBusy())
        return;
    POINT point{};
    GetCursorPos(&point);
    // A fake mouse move at the cursor's client position makes that window pick its own cursor.
    HWND under = WindowFromPoint(point);
    if (under == nullptr)
        return;
    ScreenToClient(under, &point);
    VZCWindowObject* window = FindWindowByHandle(under);
    if (window != nullptr)
        window->OnMouseMove(VZCPoint(static_cast<int16_t>(point.x), static_cast<int16_t>(point.y)));
}

TitleBusyScope::TitleBusyScope() {
    VZCTitleBusy* title = GetTitleBusy();
    if (title != nullptr && !title->IsBusy()) {
        title->BeginBusy();
        m_Began = true;
    }
}

TitleBusyScope::~TitleBusyScope() {
    VZCTitleBusy* title = GetTitleBusy();
    if (m_Began && title != nullptr)
        title->EndBusy();
}
