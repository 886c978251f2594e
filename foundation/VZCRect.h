// Rectangles of signed 16-bit edges. The right and bottom edges belong to the
// rectangle: containment and overlap include both edges, and the width is
// right - left (a rectangle from 10 to 20 is 10 wide and holds 11 columns).
// A rectangle is empty when left >= right or top >= bottom.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

class VZCRect : public VZCObject {
public:
    VZCRect() = default;
    VZCRect(int16_t left, int16_t top, int16_t right, int16_t bottom)
        : m_Left(left), m_Top(top), m_Right(right), m_Bottom(bottom) {}
    VZCRect(const VZCRect& other) : VZCObject() { *this = other; }
    // Each edge keeps its low 16 bits.
    explicit VZCRect(const RECT& rect);
    VZCRect& operator=(const VZCRect& other) {
        Set(other.m_Left, other.m_Top, other.m_Right, other.m_Bottom);
        return *this;
    }
    ~VZCRect() override = default;

    void Set(int16_t left, int16_t top, int16_t right, int16_t bottom) {
        m_Left = left;
        m_Top = top;
        m_Right = right;
        m_Bottom = bottom;
    }
    void SetCorners(const VZCPoint& topLeft, const VZCPoint& bottomRight) {
        Set(topLeft.m_X, topLeft.m_Y, bottomRight.m_X, bottomRight.m_Y);
    }

    virtual VZCBool Contains(const VZCPoint& point) const;
    // Rectangles that only share an edge intersect.
    VZCBool Intersects(const VZCRect& other) const;
    // The overlap; all edges 0 when there is none.
    void Intersect(const VZCRect& other);
    // Grows to enclose the other; an empty rectangle becomes the other. An
    // empty other still counts with its corners.
    void UnionWith(const VZCRect& other);
    VZCBool IsEmpty() const { return m_Left >= m_Right || m_Top >= m_Bottom; }
    // This rectangle lies within the other, edges included.
    VZCBool IsInside(const VZCRect& other) const;

    // Moves the edges, wrapping around at 16 bits.
    void Offset(int32_t dx, int32_t dy);
    void OffsetBy(const VZCPoint& point) { Offset(point.m_X, point.m_Y); }

    int32_t Width() const { return m_Right - m_Left; }
    int32_t Height() const { return m_Bottom - m_Top; }
    VZCCoordPair Size() const;
    VZCPoint TopLeft() const { return VZCPoint(m_Left, m_Top); }
    VZCPoint GetTopLeft() const { return TopLeft(); }
    VZCPoint BottomRight() const { return VZCPoint(m_Right, m_Bottom); }

    // The edges sign-extended, as a RECT.
    void ToWinRect(RECT* out) const;

    // Each corner converted through the window, stored back as 16-bit values.
    void ClientToScreen(HWND window);
    void ScreenToClient(HWND window);

    bool operator==(const VZCRect& other) const {
        return m_Left == other.m_Left && m_Top == other.m_Top && m_Right == other.m_Right && m_Bottom == other.m_Bottom;
    }
    bool operator!=(const VZCRect& other) const { return !(*this == other); }

    int16_t m_Left = 0;
    int16_t m_Top = 0;
    int16_t m_Right = 0;
    int16_t m_Bottom = 0;
};
