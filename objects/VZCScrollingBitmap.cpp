#include "objects/VZCScrollingBitmap.h"

#include "objects/VZCBitmapCache.h"
#include "pages/VZCPanel.h"
#include "platform/win.h"

namespace {

// Where the picture shows: from the object's top-left to the panel's right
// and bottom edges, inside the picture placed at the scroll offset. The
// picture's top-left goes into left and top.
VZCRect ShownArea(const VZCRect& rect, const VZCPanel* owner, const VZCPoint& offset, const VZCImage& image,
                  int32_t& left, int32_t& top) {
    VZCRect area = rect;
    if (owner != nullptr) {
        const VZCRect panel = owner->GetRect();
        area.m_Right = panel.m_Right;
        area.m_Bottom = panel.m_Bottom;
    }
    left = rect.m_Left + offset.m_X;
    top = rect.m_Top + offset.m_Y;
    const VZCRect picture(static_cast<int16_t>(left), static_cast<int16_t>(top),
                          static_cast<int16_t>(left + ImageWidth(image)), static_cast<int16_t>(top + ImageHeight(image)));
    area.Intersect(picture);
    return area;
}

} // namespace

VZCBool VZCScrollingBitmap::Draw(VZCCanvas* canvas, const VZCRect* update) {
    if (!IsActive())
        return 1;
    if (!EnsurePicture())
        return 0;
    const VZCImage& image = m_Entry->m_Image;
    int32_t left = 0, top = 0;
    VZCRect area = ShownArea(m_Rect, m_Owner, m_ScrollOffset, image, left, top);
    if (update != nullptr)
        area.Intersect(*update);
    if (area.IsEmpty())
        return 1;
    const VZCPoint source(static_cast<int16_t>(area.m_Left - left), static_cast<int16_t>(area.m_Top - top));
    return DrawBitmap(area, source, image, canvas, 0);
}

VZCBool VZCScrollingBitmap::CoversOpaquely(const VZCRect& area) {
    if (!IsActive() || m_Entry == nullptr || IsEmptyHandle(m_Entry->m_Image) || area.IsEmpty())
        return 0;
    // Draw copies the picture without a colour key, clipped to the rectangle;
    // an 8-bit picture's indices are copied as they are, onto a slate or a
    // window alike.
    BITMAP bm{};
    if (GetObjectA(m_Entry->m_Image.GetHandle(), sizeof bm, &bm) == 0 || bm.bmBitsPixel != 8)
        return 0;
    int32_t left = 0, top = 0;
    const VZCRect shown = ShownArea(m_Rect, m_Owner, m_ScrollOffset, m_Entry->m_Image, left, top);
    return area.IsInside(shown) && area.IsInside(GetRect()) ? 1 : 0;
}
