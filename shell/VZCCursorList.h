// The title's named cursors: display objects and page windows ask for a
// cursor by a short name ("Hand", "Magnifier", "Watch"), and selecting one
// also makes it the main window's class cursor so that it stays shown.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

class VZCCursorEntry : public VZCObject {
public:
    VZCCursorEntry(const char* name, HCURSOR cursor) : m_Name(name), m_Cursor(cursor) {}

    VZCStringView m_Name; // a constant text
    HCURSOR m_Cursor = nullptr;
};

// Owns its entries.
class VZCCursorList : public VZCListOf<VZCCursorEntry> {
public:
    VZCCursorList() = default;

    // The first entry whose name equals the name (ignoring case) becomes
    // current: SetCursor and the main window's class cursor. Without such an
    // entry "Watch" still shows the system wait cursor. 0 when nothing was
    // selected.
    VZCBool Select(const VZCStringView& name);
    // Remembers the current entry and selects "Watch".
    void SetWaitCursor();
    // Selects the entry that was current before the last wait cursor, when one is remembered.
    void RestoreCursor();

    VZCCursorEntry* GetCurrent() const { return m_Current; }
    VZCCursorEntry* GetPrevious() const { return m_Previous; }
    // The entry with the name (ignoring case), or null.
    VZCCursorEntry* Find(const VZCStringView& name);

private:
    VZCCursorEntry* m_Current = nullptr;
    VZCCursorEntry* m_Previous = nullptr;
};

// Builds the title's cursor table into the list, in its fixed order, and
// selects "Arrow" through the title on the way.
void LoadCursorTable(VZCCursorList& list);
