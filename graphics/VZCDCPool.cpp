/*
 * Lends memory DCs to drawing code. Create fills a fixed array of entries, holding WinG DCs only
 * when WinG is in use. Acquire hands out the first free pooled DC, or a fresh compatible DC
 * without WinG. Release marks a pooled DC free again or deletes a DC the pool doesn't hold, and
 * Destroy deletes the pooled DCs and empties the pool.
 */
#include "graphics/VZCDCPool.h"

#include "foundation/ErrorReporter.h"
#include "graphics/VZCImage.h"
#include "platform/win.h"

#include <new>

VZCBool VZCDCPool::Create(int32_t count) {
    // The count must be 1 to 64 so that it fits the 16-bit m_Count.
    if (m_Entries != nullptr || count <= 0 || count > 64)
        return 0;
    // The trailing () value-initialises every entry: a null DC that is not in use.
    m_Entries = new (std::nothrow) Entry[static_cast<size_t>(count)]();
    if (m_Entries == nullptr)
        return 0;
    m_Count = static_cast<int16_t>(count);
    const bool wing = UseWinG() != 0;
    for (int32_t i = 0; i < count; ++i)
        m_Entries[i].dc = wing ? WinGCreateDC() : nullptr;
    return 1;
}

HDC VZCDCPool::Acquire() {
    // Without WinG the entries hold null DCs, so the pool is bypassed and each caller gets its own
    // DC.
    if (!UseWinG())
        return CreateCompatibleDC(nullptr);
    for (int32_t i = 0; i < m_Count; ++i)
        if (m_Entries[i].inUse == 0 && m_Entries[i].dc != nullptr) {
            m_Entries[i].inUse = 1;
            return m_Entries[i].dc;
        }
    OhNoItsAnError(1135, static_cast<int32_t>(m_Count));
    return nullptr;
}

void VZCDCPool::Release(HDC dc) {
    if (dc == nullptr)
        return;
    // A pooled DC goes back to the pool even if the switch changed meanwhile.
    for (int32_t i = 0; i < m_Count; ++i)
        if (m_Entries[i].dc == dc) {
            // The next borrower starts without the last one's clip.
            SelectClipRgn(dc, nullptr);
            m_Entries[i].inUse = 0;
            return;
        }
    // A DC the pool doesn't hold is deleted only while WinG is off; under WinG it is left alone.
    if (!UseWinG())
        DeleteDC(dc);
}

void VZCDCPool::Destroy() {
    for (int32_t i = 0; i < m_Count; ++i)
        if (m_Entries[i].dc != nullptr)
            DeleteDC(m_Entries[i].dc);
    delete[] m_Entries;
    m_Entries = nullptr;
    m_Count = 0;
}

int32_t VZCDCPool::InUse() const {
    int32_t n = 0;
    for (int32_t i = 0; i < m_Count; ++i)
        n += m_Entries[i].inUse != 0;
    return n;
}

VZCDCPool& GetDCPool() {
    static VZCDCPool pool;
    return pool;
}
