// A set of screen pixels kept as disjoint rectangles: what shows of a window,
// what a change uncovered. Internal to platform/.
#pragma once

#include "platform/types.h"

#include <vector>

namespace platform {

bool IsEmpty(const RECT& r);
RECT Intersection(const RECT& a, const RECT& b); // empty rectangles come back as {0, 0, 0, 0}
RECT BoundingBox(const RECT& a, const RECT& b);  // an empty side is left out
bool Contains(const RECT& r, POINT p);
RECT Offset(RECT r, int dx, int dy);

class RectList {
public:
    RectList() = default;
    explicit RectList(const RECT& r) { Add(r); }

    void Add(const RECT& r);
    void Add(const RectList& other);
    void Subtract(const RECT& r);
    void Subtract(const RectList& other);
    void Intersect(const RECT& r);
    void Intersect(const RectList& other);
    void Offset(int dx, int dy);

    bool IsEmpty() const { return m_Rects.empty(); }
    RECT Bounds() const;
    bool Contains(POINT p) const;
    const std::vector<RECT>& Rects() const { return m_Rects; }

private:
    std::vector<RECT> m_Rects; // disjoint and never empty
};

} // namespace platform
