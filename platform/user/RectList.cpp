/*
 * Keeps a set of pixels as a list of non-overlapping rectangles, with the single-rectangle helpers
 * it builds on and the rectangle calls of the user API. Add cuts each new rectangle against every
 * stored one with Cut and stores only the uncovered pieces. Subtract runs Cut the other way round
 * on each stored rectangle. Intersect keeps pairwise overlaps, which stay disjoint because both
 * inputs are. Rectangles are half-open: right and bottom lie outside, so a rectangle whose right
 * equals its left holds no pixel.
 */
#include "platform/user/RectList.h"

#include "platform/user.h"

#include <algorithm>

namespace platform {

// A width or height of zero or less counts as empty, so an inverted rectangle such as {5, 0, 3,
// 10} is empty too.
bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersection(const RECT& a, const RECT& b) {
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    // Every empty overlap comes back as all zeros, so callers see one empty value. Example:
    // {0,0,10,10} and {20,0,30,10} give left 20 and right 10, hence {0,0,0,0}.
    return IsEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

RECT BoundingBox(const RECT& a, const RECT& b) {
    // Empty inputs are skipped rather than stretched over, so the box of {0,0,0,0} and {5,5,8,8}
    // is {5,5,8,8}, not {0,0,8,8}; Bounds relies on this to start from a zero box.
    if (IsEmpty(a))
        return IsEmpty(b) ? RECT{0, 0, 0, 0} : b;
    if (IsEmpty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

RECT Offset(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

namespace {

// The parts of a that b does not cover: at most four bands.
void Cut(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    const RECT hit = Intersection(a, b);
    if (IsEmpty(hit)) {
        out.push_back(a);
        return;
    }
    // The top and bottom bands take a's full width, while the left and right bands span only hit's
    // height, so the four never overlap. Example: a {0,0,10,10} and b {3,3,6,6} give {0,0,10,3},
    // {0,6,10,10}, {0,3,3,6} and {6,3,10,6}.
    if (a.top < hit.top)
        out.push_back(RECT{a.left, a.top, a.right, hit.top});
    if (hit.bottom < a.bottom)
        out.push_back(RECT{a.left, hit.bottom, a.right, a.bottom});
    if (a.left < hit.left)
        out.push_back(RECT{a.left, hit.top, hit.left, hit.bottom});
    if (hit.right < a.right)
        out.push_back(RECT{hit.right, hit.top, a.right, hit.bottom});
}

} // namespace

void RectList::Add(const RECT& r) {
    if (platform::IsEmpty(r))
        return;
    // pieces starts as r and is cut by each stored rectangle in turn; what survives every cut
    // overlaps none of them, which keeps m_Rects disjoint.
    std::vector<RECT> pieces{r};
    for (const RECT& have : m_Rects) {
        std::vector<RECT> next;
        for (const RECT& p : pieces)
            Cut(p, have, next);
        pieces.swap(next);
        // r is already wholly covered by stored rectangles, so nothing is added and the remaining
        // ones need not be checked.
        if (pieces.empty())
            return;
    }
    m_Rects.insert(m_Rects.end(), pieces.begin(), pieces.end());
}

void RectList::Add(const RectList& other) {
    for (const RECT& r : other.m_Rects)
        Add(r);
}

void RectList::Subtract(const RECT& r) {
    if (platform::IsEmpty(r))
        return;
    // Each stored rectangle is replaced by its parts outside r; the results stay disjoint because
    // each lies inside one of the disjoint originals.
    std::vector<RECT> next;
    for (const RECT& have : m_Rects)
        Cut(have, r, next);
    m_Rects.swap(next);
}

void RectList::Subtract(const RectList& other) {
    for (const RECT& r : other.m_Rects)
        Subtract(r);
}

void RectList::Intersect(const RECT& r) {
    std::vector<RECT> next;
    for (const RECT& have : m_Rects) {
        const RECT hit = Intersection(have, r);
        if (!platform::IsEmpty(hit))
            next.push_back(hit);
    }
    m_Rects.swap(next);
}

void RectList::Intersect(const RectList& other) {
    // Overlaps taken pairwise from two disjoint lists are themselves disjoint, so no further
    // cutting is needed; the work grows with the product of the two counts.
    std::vector<RECT> next;
    for (const RECT& a : m_Rects)
        for (const RECT& b : other.m_Rects) {
            const RECT hit = Intersection(a, b);
            if (!platform::IsEmpty(hit))
                next.push_back(hit);
        }
    m_Rects.swap(next);
}

// Moving every rectangle by the same amount keeps them disjoint and non-empty.
void RectList::Offset(int dx, int dy) {
    for (RECT& r : m_Rects)
        r = platform::Offset(r, dx, dy);
}

RECT RectList::Bounds() const {
    // Starting from the zero box is harmless because BoundingBox leaves empty sides out; an empty
    // list returns {0,0,0,0}.
    RECT b{0, 0, 0, 0};
    for (const RECT& r : m_Rects)
        b = BoundingBox(b, r);
    return b;
}

bool RectList::Contains(POINT p) const {
    return std::any_of(m_Rects.begin(), m_Rects.end(), [&](const RECT& r) { return platform::Contains(r, p); });
}

} // namespace platform

using platform::Intersection;

// Returns FALSE only for a null pointer; the rectangle is stored as given, even when inverted.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (rect == nullptr)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT to, const RECT* from) {
    if (to == nullptr || from == nullptr)
        return FALSE;
    *to = *from;
    return TRUE;
}

// A null pointer counts as empty.
BOOL IsRectEmpty(const RECT* rect) { return rect == nullptr || platform::IsEmpty(*rect); }

BOOL EqualRect(const RECT* a, const RECT* b) {
    return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}

BOOL PtInRect(const RECT* rect, POINT point) { return rect != nullptr && platform::Contains(*rect, point); }

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
    if (rect == nullptr)
        return FALSE;
    *rect = platform::Offset(*rect, dx, dy);
    return TRUE;
}

// A negative dx or dy shrinks the rectangle; nothing keeps the result from being inverted.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
    if (rect == nullptr)
        return FALSE;
    *rect = RECT{rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

BOOL IntersectRect(LPRECT out, const RECT* a, const RECT* b) {
    if (out == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    *out = Intersection(*a, *b);
    // out is written even when the rectangles miss, as all zeros, and FALSE reports that case.
    return platform::IsEmpty(*out) ? FALSE : TRUE;
}

BOOL UnionRect(LPRECT out, const RECT* a, const RECT* b) {
    if (out == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    *out = platform::BoundingBox(*a, *b);
    // FALSE only when both inputs are empty, in which case out is all zeros.
    return platform::IsEmpty(*out) ? FALSE : TRUE;
}
