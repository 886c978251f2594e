// List styles: the companion of a list box (Collage) that lays its items out
// along one direction, draws the items that meet an area and finds the item
// under a point. Items are the list data's, numbered from 0 by position; -1
// is none. A style's operations that a kind does not give answer -1 (0 for
// an item's position).
//
// "Regular" lays the items out one after another, each m_ItemExtent pixels
// along the list, from the list box's top row on, across its full width.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;
class VZCCanvas;
class VZCCollage;

class VZCListStyle : public VZCObject {
public:
    VZCListStyle() = default;
    VZCListStyle(const VZCListStyle&) = delete;
    VZCListStyle& operator=(const VZCListStyle&) = delete;

    // The style's own fields of the list box's record (none for Regular).
    virtual VZCBool Load(VZCBinaryStream& stream, VZCCollage* listBox);
    // Binds the style to its list box once the data is prepared.
    virtual VZCBool Prepare(VZCCollage* listBox);

    // Draws the items that meet the area (panel coordinates); 1 unless the
    // data fails to draw one.
    virtual VZCBool DrawItems(VZCCanvas* canvas, const VZCRect& area);
    virtual int32_t HitTest(const VZCPoint& point);
    // The item after or before one; before -1 is the last item.
    virtual int32_t Next(int32_t item);
    virtual int32_t Prev(int32_t item);
    // The item's position along the list, and the position after it.
    virtual int32_t ItemStart(int32_t item);
    virtual int32_t ItemEnd(int32_t item);
    virtual VZCRect ItemRect(int32_t item);
    // The item at a position, and the item that ends a range at a position.
    virtual int32_t ItemAt(int32_t position);
    virtual int32_t ItemAtEnd(int32_t position);

    // A count below the list box's visible rows scrolls the list box back
    // to its top.
    void SetItemCount(int32_t count);
    int32_t GetItemCount() const { return m_ItemCount; }
    // At least 1.
    void SetItemExtent(int32_t extent) { m_ItemExtent = extent > 1 ? extent : 1; }
    int32_t GetItemExtent() const { return m_ItemExtent; }
    VZCBool IsVertical() const { return m_Vertical; }
    VZCCollage* GetListBox() const { return m_ListBox; }

protected:
    int32_t m_ItemExtent = 1;
    int32_t m_ItemCount = 0;
    VZCBool m_Vertical = 1;
    VZCCollage* m_ListBox = nullptr;
};

class VZCRegularListStyle : public VZCListStyle {
public:
    VZCBool Prepare(VZCCollage* listBox) override;
    VZCBool DrawItems(VZCCanvas* canvas, const VZCRect& area) override;
    int32_t HitTest(const VZCPoint& point) override;
    int32_t Next(int32_t item) override;
    int32_t Prev(int32_t item) override;
    int32_t ItemStart(int32_t item) override;
    int32_t ItemEnd(int32_t item) override;
    VZCRect ItemRect(int32_t item) override;
    int32_t ItemAt(int32_t position) override;
    int32_t ItemAtEnd(int32_t position) override;

    int32_t m_Reserved = 0;
};
