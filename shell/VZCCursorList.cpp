/*
 * Loads and switches the title's named cursors. A fixed table of system and resource cursors is
 * loaded into the list, and selecting a name shows that cursor both through SetCursor and as the
 * main window's class cursor. The wait cursor keeps the entry it replaced so that RestoreCursor
 * can go back to it.
 */
#include "shell/VZCCursorList.h"

#include "foundation/TitleGlobals.h"
#include "platform/win.h"
#include "shell/VZCTitleBusy.h"

#include <new>

namespace {

// Setting the class cursor as well keeps the choice through the window's default WM_SETCURSOR
// handling; without a main window only SetCursor applies.
void Show(HCURSOR cursor) {
    SetCursor(cursor);
    if (GetMainWindow() != nullptr)
        SetClassLongA(GetMainWindow(), GCL_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
}

struct CursorSource {
    const char* name;
    bool system; // a system cursor, else one of the program's resources
    uint16_t id;
};

// IDC_ARROW, IDC_WAIT and IDC_IBEAM by number.
constexpr uint16_t kArrow = 32512, kIBeam = 32513, kWait = 32514;

constexpr CursorSource kFirst[] = {
    {"Arrow", true, kArrow}, {"Normal", true, kArrow},     {"Wait", true, kWait},
    {"Hand", false, 107},    {"Magnifier", false, 144},    {"IBeam", true, kIBeam},
    {"Watch", true, kWait},
};
constexpr CursorSource kLast[] = {
    {"Left", false, 3003}, {"Right", false, 3004}, {"Up", false, 3005},
    {"Down", false, 3006}, {"Cross", false, 3008}, {"Lump", false, 3007},
};

void AddEntry(VZCCursorList& list, const CursorSource& source) {
    // System cursors load with a null module and the others from the resource module. A failed
    // load still adds an entry, with a null cursor.
    HCURSOR cursor = LoadCursorA(source.system ? nullptr : GetResourceModule(), MAKEINTRESOURCEA(source.id));
    auto* entry = new (std::nothrow) VZCCursorEntry(source.name, cursor);
    // The list takes ownership only of entries it accepted, so a refused entry is deleted here.
    if (entry != nullptr && !list.Append(entry))
        delete entry;
}

} // namespace

VZCCursorEntry* VZCCursorList::Find(const VZCStringView& name) {
    for (VZCCursorEntry* entry = First(); entry != nullptr; entry = Next(entry))
        if (StringsEqual(entry->m_Name, name))
            return entry;
    return nullptr;
}

VZCBool VZCCursorList::Select(const VZCStringView& name) {
    if (name.IsEmpty())
        return 0;
    if (VZCCursorEntry* entry = Find(name)) {
        m_Current = entry;
        Show(entry->m_Cursor);
        return 1;
    }
    // This fallback shows the wait cursor but leaves m_Current unchanged, so GetCurrent and a
    // later SetWaitCursor still see the earlier entry.
    if (StringsEqual(name, VZCStringView("Watch"))) {
        Show(LoadCursorA(nullptr, IDC_WAIT));
        return 1;
    }
    return 0;
}

void VZCCursorList::SetWaitCursor() {
    // A wait cursor asked for while one shows keeps the cursor from before
    // the first, so that restoring never brings back the wait cursor.
    if (m_Current == nullptr || !StringsEqual(m_Current->m_Name, VZCStringView("Watch")))
        m_Previous = m_Current;
    Select("Watch");
}

void VZCCursorList::RestoreCursor() {
    // m_Previous stays set after restoring, so a second call selects the same entry again.
    if (m_Previous != nullptr)
        Select(m_Previous->m_Name);
}

void LoadCursorTable(VZCCursorList& list) {
    for (const CursorSource& source : kFirst)
        AddEntry(list, source);
    VZCTitleBusy* title = GetTitleBusy();
    // "Arrow" goes through the title when the list is the title's own list; otherwise the list
    // selects it directly.
    if (title != nullptr && &title->GetCursorList() == &list)
        title->SetCursorByName("Arrow");
    else
        list.Select("Arrow");
    // These are added after "Arrow" is selected. Find returns the first equal name, so an entry
    // from the first group wins a name clash.
    for (const CursorSource& source : kLast)
        AddEntry(list, source);
}
