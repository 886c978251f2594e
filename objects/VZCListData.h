// List data: the companion of a list box (Collage) that supplies the items,
// their texts and their drawing, finds the item a typed text leads to, and
// knows what activating an item does. Items are numbered from 0 by
// position; -1 is none. The base has no items.
#pragma once

#include "foundation/VZCComparePolicy.h"
#include "foundation/VZCObject.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;
class VZCCanvas;
class VZCCollage;

class VZCListData : public VZCObject {
public:
    VZCListData() = default;
    VZCListData(const VZCListData&) = delete;
    VZCListData& operator=(const VZCListData&) = delete;

    // The data's own fields of the list box's record; none in the base.
    virtual VZCBool Load(VZCBinaryStream& stream, VZCCollage* listBox);
    virtual VZCBool Prepare(VZCCollage* listBox);
    virtual void Hook() {}

    virtual int32_t ItemCount() { return 0; }
    // The item's text, or null.
    virtual const char* ItemText(int32_t item);
    // The item a typed text leads to, or -1.
    virtual int32_t FindItem(const char* text);
    // Draws the item into its rectangle (panel coordinates).
    virtual VZCBool DrawItem(VZCCanvas* canvas, int32_t item, const VZCRect& rect, VZCBool highlight);
    // What choosing the item does (a double-click, Enter).
    virtual VZCBool ActivateItem(int32_t item, int32_t value);
    // The cursor over the item: the title's default.
    virtual void SetItemCursor(int32_t item);
    // The position of an item along the list.
    virtual int32_t ItemIndex(int32_t item) { return item; }
    // The item to select when the list box is asked for one: the same.
    virtual int32_t ChooseItem(int32_t item) { return item; }

    // How a typed text meets the items; null for the title's language, whose
    // accents and case do not keep a text from its item (PrimaryTextOrder).
    VZCTextCompareFunction m_Compare = nullptr;
};

// Data whose items are the indices below a count.
class VZCIndexedListData : public VZCListData {
public:
    int32_t ItemCount() override { return GetItemCount(); }
    virtual int32_t GetItemCount() { return m_ItemCount; }
    virtual void SetItemCount(int32_t count) { m_ItemCount = count > 0 ? count : 0; }

    // The item after one; an index is an item only below the count.
    int32_t NextIndex(int32_t item) const { return IsItem(item + 1) ? item + 1 : -1; }
    VZCBool IsItem(int32_t item) const { return item >= 0 && item < m_ItemCount ? 1 : 0; }

protected:
    int32_t m_ItemCount = 0;
};
