// A snapshot of the pages open at one moment: the base page of the title's
// first window and the pop-up pages over it, with the navigation panel's
// value. Restoring one closes and opens pages until the set is shown again.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;
class VZCPageSetHistory;

class VZCPageSetBase : public VZCObject {
public:
    virtual VZCBool Read(VZCBinaryStream& stream) = 0;
    virtual VZCBool Restore() = 0;
    virtual int32_t Reserved() { return 0; }
};

class VZCPageSet : public VZCPageSetBase {
public:
    static constexpr int32_t kMaxPages = 5;

    // The open pages: the first window's page, then up to five pages of the
    // window list that are neither the base page nor child pages, then the
    // navigation panel's value. 0 (and invalid) without a navigation panel.
    VZCBool Capture();
    // Both valid, the same base page and the same other pages in order.
    VZCBool Equals(const VZCPageSet& other) const;
    // The record: a 16-bit valid flag; when set, the base page id (32-bit),
    // a 16-bit value, a 16-bit count and that many page ids (32-bit). Every
    // counted id is read and the first five are kept. 0 when the record is
    // cut short or its count does not fit in the stream.
    VZCBool Read(VZCBinaryStream& stream) override;
    // Takes a snapshot of the open pages and restores this set from it.
    VZCBool Restore() override;

    // Shows the target set over the current one. With a history, the target
    // becomes its pending snapshot while the pages open. 0 when the restore
    // stopped: the pages opened so far stay open, and the pending snapshot,
    // cursor, back button, PLAYWAVE, page-set count and busy state are put
    // back.
    static VZCBool RestoreFrom(const VZCPageSet& current, const VZCPageSet& target, VZCPageSetHistory* history);

    // Appends another page; 0 when five are held already.
    VZCBool AddPage(int32_t pageId);
    // The last other page, or the base page when there is none.
    int32_t LastPage() const { return m_Count > 0 ? m_PageIds[m_Count - 1] : m_BasePageId; }

    VZCBool m_Valid = 0;
    int32_t m_BasePageId = 0;
    int32_t m_NavigationValue = -1;
    // Filled by the read form only.
    int32_t m_ReadValue = 0;
    int32_t m_Count = 0;
    int32_t m_PageIds[kMaxPages] = {};
};
