/*
 * Converts a point to the platform POINT and ignores a null output.
 */
#include "foundation/VZCPoint.h"

void VZCPoint::ToPOINT(POINT* out) const {
    if (out == nullptr)
        return;
    out->x = m_X;
    out->y = m_Y;
}
