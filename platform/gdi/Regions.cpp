// Rectangular regions.
#include "platform/gdi/DeviceContext.h"

#include <algorithm>

namespace platform::gdi {
namespace {

// The coordinates are swapped into order before they are narrowed to LONG. A rectangle that is
// still empty afterwards becomes all zeros. For example, (10, 0, 0, 4) gives {0, 0, 10, 4}, and
// (5, 5, 5, 9) gives {0, 0, 0, 0}.
RECT Normalised(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    RECT r{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right), static_cast<LONG>(bottom)};
    return IsEmptyRect(r) ? RECT{0, 0, 0, 0} : r;
}

int TypeOf(const RECT& r) { return IsEmptyRect(r) ? NULLREGION : SIMPLEREGION; }

} // namespace
} // namespace platform::gdi

namespace gdi = platform::gdi;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    // The region may be a recycled one from the pool; its box is overwritten here either way.
    auto r = gdi::NewRegion();
    r->box = gdi::Normalised(left, top, right, bottom);
    return static_cast<HRGN>(gdi::Register(r));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (rect == nullptr)
        return nullptr;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    auto r = gdi::FindAs<gdi::Region>(region, gdi::Kind::Region);
    if (r == nullptr)
        return FALSE;
    r->box = gdi::Normalised(left, top, right, bottom);
    return TRUE;
}

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
    auto d = gdi::FindAs<gdi::Region>(dst, gdi::Kind::Region);
    auto a = gdi::FindAs<gdi::Region>(src1, gdi::Kind::Region);
    // The second source is looked up only for RGN_AND, so RGN_COPY accepts any value for it.
    if (d == nullptr || a == nullptr)
        return ERROR;
    switch (mode) {
    case RGN_COPY: d->box = a->box; break;
    case RGN_AND: {
        auto b = gdi::FindAs<gdi::Region>(src2, gdi::Kind::Region);
        if (b == nullptr)
            return ERROR;
        d->box = gdi::IntersectRect(a->box, b->box);
        break;
    }
    default: return ERROR; // unions and differences are not rectangles
    }
    // Answers NULLREGION or SIMPLEREGION for the result, judged by whether its box is empty.
    return gdi::TypeOf(d->box);
}

int GetRgnBox(HRGN region, LPRECT rect) {
    auto r = gdi::FindAs<gdi::Region>(region, gdi::Kind::Region);
    if (r == nullptr || rect == nullptr)
        return ERROR;
    *rect = r->box;
    return gdi::TypeOf(r->box);
}
