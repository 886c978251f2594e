// The running title's busy state and named cursors: the wait cursor shown
// while the title is busy or a page changes, and the cursor the window under
// the mouse chooses otherwise. Code that only needs them includes this header
// and reaches them through GetTitleBusy, without the rest of the title.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "shell/VZCCursorList.h"
#include "shell/VZCTitleWindows.h"

#include <cstdint>

// The cursor follows the window under it, so the busy state sits on the windows.
class VZCTitleBusy : public VZCTitleWindows {
public:
    VZCTitleBusy() = default;

    // Shows the wait cursor and sets the simple busy state.
    void BeginBusy();
    // Ends the simple busy state.
    void EndBusy();
    VZCBool IsBusy() const { return m_BusyCount != 0; }
    int32_t PushBusy();
    int32_t PopBusy();
    void SetBusyCount(int32_t count);
    int32_t GetBusyCount() const { return m_BusyCount; }
    uint32_t GetBusyStartTick() const { return m_BusyStart; }
    uint32_t GetBusyEndTick() const { return m_BusyEnd; }
    void SetBusyStartTick(uint32_t tick) { m_BusyStart = tick; }
    void SetBusyEndTick(uint32_t tick) { m_BusyEnd = tick; }
    // Sets the page-change flag and shows the wait cursor.
    void BeginPageChange();
    // Lets the window under the cursor choose the cursor (not while busy).
    void RefreshCursor();
    // Selects the named cursor, unless busy.
    void SetCursorByName(const VZCStringView& name);
    // Selects the title's default named cursor ("Arrow").
    void SelectDefaultCursor() { SetCursorByName("Arrow"); }
    VZCCursorList& GetCursorList() { return m_Cursors; }

protected:
    ~VZCTitleBusy() = default;

    VZCCursorList m_Cursors;
    uint32_t m_BusyEnd = 0;
    uint32_t m_BusyStart = 0;
    int32_t m_BusyCount = 0;
};

// The running title's busy state and cursors, or null while there is no title.
VZCTitleBusy* GetTitleBusy();

// Keeps the running title busy for the life of the scope: the busy state
// begins only when the title was not busy yet, and then ends on every way out.
class TitleBusyScope {
public:
    TitleBusyScope();
    ~TitleBusyScope();
    TitleBusyScope(const TitleBusyScope&) = delete;
    TitleBusyScope& operator=(const TitleBusyScope&) = delete;

private:
    bool m_Began = false;
};
