/*
 * Default list-style operations and the Regular style, which lays items out as equal rows (or
 * columns when m_Vertical is false) of m_ItemExtent pixels, counted from the list box's top index.
 * Items run from 0 to m_ItemCount-1, with -1 meaning none. Next and Prev walk the items, ItemStart
 * and ItemEnd give an item's span through the data's ItemIndex, and ItemRect turns that span into
 * panel coordinates. Until Prepare stores the list box, the methods that need it return empty
 * results.
 */
#include "objects/VZCListStyle.h"

#include "objects/VZCCollage.h"
#include "objects/VZCListData.h"

#include <algorithm>
#include <climits>

namespace {

// Saturates to the int16 range instead of wrapping when cast.
int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

} // namespace

// ---- VZCListStyle: the operations a style does not give ----

VZCBool VZCListStyle::Load(VZCBinaryStream&, VZCCollage*) { return 1; }

VZCBool VZCListStyle::Prepare(VZCCollage* listBox) {
    m_ListBox = listBox;
    return 1;
}

VZCBool VZCListStyle::DrawItems(VZCCanvas*, const VZCRect&) { return 1; }
int32_t VZCListStyle::HitTest(const VZCPoint&) { return -1; }
int32_t VZCListStyle::Next(int32_t) { return -1; }
int32_t VZCListStyle::Prev(int32_t) { return -1; }
int32_t VZCListStyle::ItemStart(int32_t) { return 0; }
int32_t VZCListStyle::ItemEnd(int32_t) { return 0; }
VZCRect VZCListStyle::ItemRect(int32_t) { return VZCRect(); }
int32_t VZCListStyle::ItemAt(int32_t) { return -1; }
int32_t VZCListStyle::ItemAtEnd(int32_t) { return -1; }

void VZCListStyle::SetItemCount(int32_t count) {
    // A negative count becomes 0. With fewer items than visible rows (for example 3 items and 5
    // rows), the list box's top is reset.
    m_ItemCount = count > 0 ? count : 0;
    if (m_ListBox != nullptr && m_ItemCount < m_ListBox->GetVisibleRows())
        m_ListBox->ResetTop();
}

// ---- Regular ----

VZCBool VZCRegularListStyle::Prepare(VZCCollage* listBox) {
    VZCListStyle::Prepare(listBox);
    VZCListData* data = listBox != nullptr ? listBox->GetListData() : nullptr;
    SetItemCount(data != nullptr ? data->ItemCount() : 0);
    return 1;
}

int32_t VZCRegularListStyle::Next(int32_t item) {
    // Example with 3 items: Next(-1) is 0, Next(1) is 2, and Next(2) is -1.
    if (item == -1)
        return m_ItemCount > 0 ? 0 : -1;
    return item >= 0 && item + 1 < m_ItemCount ? item + 1 : -1;
}

int32_t VZCRegularListStyle::Prev(int32_t item) {
    // -1 starts from the last item; Prev(0) is -1.
    if (item == -1)
        return m_ItemCount > 0 ? m_ItemCount - 1 : -1;
    return item > 0 && item <= m_ItemCount ? item - 1 : -1;
}

int32_t VZCRegularListStyle::ItemStart(int32_t item) {
    VZCListData* data = m_ListBox != nullptr ? m_ListBox->GetListData() : nullptr;
    return data != nullptr ? data->ItemIndex(item) : item;
}

int32_t VZCRegularListStyle::ItemEnd(int32_t item) { return ItemStart(item) + 1; }

int32_t VZCRegularListStyle::ItemAt(int32_t position) {
    return position >= 0 && position < m_ItemCount ? position : -1;
}

// The item that ends at a position is the one that starts one position before it.
int32_t VZCRegularListStyle::ItemAtEnd(int32_t position) { return ItemAt(position - 1); }

VZCRect VZCRegularListStyle::ItemRect(int32_t item) {
    if (m_ListBox == nullptr)
        return VZCRect();
    const VZCRect box = m_ListBox->GetRect();
    const int64_t top = m_ListBox->GetTopIndex();
    // Example: extent 16, top index 2, item 5 at index 5 give 48 to 64, so with the box top at 100
    // the row spans 148 to 164.
    const int64_t from = (int64_t{ItemStart(item)} - top) * m_ItemExtent;
    const int64_t to = (int64_t{ItemEnd(item)} - top) * m_ItemExtent;
    if (m_Vertical)
        return VZCRect(box.m_Left, Clamp16(box.m_Top + from), box.m_Right, Clamp16(box.m_Top + to));
    return VZCRect(Clamp16(box.m_Left + from), box.m_Top, Clamp16(box.m_Left + to), box.m_Bottom);
}

int32_t VZCRegularListStyle::HitTest(const VZCPoint& point) {
    if (m_ListBox == nullptr || m_ItemCount <= 0)
        return -1;
    const VZCRect box = m_ListBox->GetRect();
    const int64_t along = m_Vertical ? int64_t{point.m_Y} - box.m_Top : int64_t{point.m_X} - box.m_Left;
    // Estimates the position by integer division, clamped to the items. Example: 40 px below the
    // top, extent 16 and top index 2 give position 4.
    const int64_t position =
        std::clamp<int64_t>(along / m_ItemExtent + m_ListBox->GetTopIndex(), 0, int64_t{m_ItemCount} - 1);
    // The walk goes forward from the estimate, because the data's ItemIndex can place items off
    // their plain row.
    for (int32_t item = ItemAt(static_cast<int32_t>(position)); item != -1; item = Next(item)) {
        const VZCRect rect = ItemRect(item);
        if (rect.Contains(point))
            return item;
        // Rows further on lie past the point.
        if ((m_Vertical ? rect.m_Top : rect.m_Left) > (m_Vertical ? point.m_Y : point.m_X))
            break;
    }
    return -1;
}

VZCBool VZCRegularListStyle::DrawItems(VZCCanvas* canvas, const VZCRect& area) {
    if (m_ListBox == nullptr)
        return 1;
    VZCListData* data = m_ListBox->GetListData();
    VZCBool result = 1;
    int32_t rows = m_ListBox->GetVisibleRows();
    // At most the visible rows are drawn, starting at the top item, and only those meeting the
    // area. A failed item sets the result to 0 but does not stop the others; the current item is
    // drawn highlighted.
    for (int32_t item = ItemAt(m_ListBox->GetTopIndex()); item != -1 && rows > 0; item = Next(item), --rows) {
        const VZCRect rect = ItemRect(item);
        if (data != nullptr && rect.Intersects(area) &&
            !data->DrawItem(canvas, item, rect, item == m_ListBox->GetCurrent() ? 1 : 0))
            result = 0;
    }
    return result;
}
