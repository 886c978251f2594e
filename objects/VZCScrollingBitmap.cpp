#include "objects/VZCScrollingBitmap.h"

#include "objects/VZCBitmapCache.h"
#include "pages/VZCPanel.h"

VZCBool VZCScrollingBitmap::Draw(VZCCanvas* canvas, const VZCRect* update) {
    if (!IsActive())
        return 1;
    if (!EnsurePicture())
        return 0;
    const VZCImage& image = m_Entry->m_Image;
    VZCRect area = m_Rect;
    if (m_Owner != nullptr) {
        const VZCRect panel = m_Owner->GetRect();
        area.m_Right = panel.m_Right;
        area.m_Bottom = panel.m_Bottom;
    }
    const int32_t left = m_Rect.m_Left + m_ScrollOffset.m_X;
    const int32_t top = m_Rect.m_Top + m_ScrollOffset.m_Y;
    const VZCRect picture(static_cast<int16_t>(left), static_cast<int16_t>(top),
                          static_cast<int16_t>(left + ImageWidth(image)), static_cast<int16_t>(top + ImageHeight(image)));
    area.Intersect(picture);
    if (update != nullptr)
        area.Intersect(*update);
    if (area.IsEmpty())
        return 1;
    const VZCPoint source(static_cast<int16_t>(area.m_Left - left), static_cast<int16_t>(area.m_Top - top));
    return DrawBitmap(area, source, image, canvas, 0);
}
