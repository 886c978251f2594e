/*
 * Implements rectangle geometry on 16-bit edges, along with conversion from and to platform RECTs
 * and between client and screen coordinates. Every result that can leave the 16-bit range passes
 * through Low16, which keeps the low 16 bits and so wraps rather than clamps: values from a RECT,
 * offsets, sizes and window conversions.
 */
#include "foundation/VZCRect.h"

#include "platform/user.h"

#include <algorithm>

namespace {

// Example: 70000 is 0x11170, whose low 16 bits give 4464, while -1 stays -1.
int16_t Low16(int64_t value) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(value))); }

} // namespace

VZCRect::VZCRect(const RECT& rect)
    : m_Left(Low16(rect.left)), m_Top(Low16(rect.top)), m_Right(Low16(rect.right)), m_Bottom(Low16(rect.bottom)) {}

VZCBool VZCRect::Contains(const VZCPoint& point) const {
    return m_Left <= point.m_X && point.m_X <= m_Right && m_Top <= point.m_Y && point.m_Y <= m_Bottom;
}

VZCBool VZCRect::Intersects(const VZCRect& other) const {
    // Only a strict gap separates two rectangles, so one whose right is 10 still meets another
    // whose left is 10.
    return !(other.m_Right < m_Left || other.m_Bottom < m_Top || m_Right < other.m_Left || m_Bottom < other.m_Top);
}

void VZCRect::Intersect(const VZCRect& other) {
    if (!Intersects(other)) {
        Set(0, 0, 0, 0);
        return;
    }
    Set(std::max(m_Left, other.m_Left), std::max(m_Top, other.m_Top), std::min(m_Right, other.m_Right),
        std::min(m_Bottom, other.m_Bottom));
}

void VZCRect::UnionWith(const VZCRect& other) {
    // Only this rectangle's emptiness is tested. Example: (0,0,4,4) united with the empty
    // (8,8,8,8) grows to (0,0,8,8).
    if (IsEmpty()) {
        *this = other;
        return;
    }
    Set(std::min(m_Left, other.m_Left), std::min(m_Top, other.m_Top), std::max(m_Right, other.m_Right),
        std::max(m_Bottom, other.m_Bottom));
}

VZCBool VZCRect::IsInside(const VZCRect& other) const {
    return other.m_Left <= m_Left && m_Right <= other.m_Right && other.m_Top <= m_Top && m_Bottom <= other.m_Bottom;
}

void VZCRect::Offset(int32_t dx, int32_t dy) {
    // The sums are formed in 64 bits and then wrapped. For example, a right edge of 32767 offset
    // by 1 becomes -32768.
    Set(Low16(int64_t{m_Left} + dx), Low16(int64_t{m_Top} + dy), Low16(int64_t{m_Right} + dx),
        Low16(int64_t{m_Bottom} + dy));
}

// Width and height can pass 16 bits. Example: edges from -32768 to 32767 give a width of 65535,
// which wraps to -1.
VZCCoordPair VZCRect::Size() const { return VZCCoordPair(Low16(Width()), Low16(Height())); }

void VZCRect::ToWinRect(RECT* out) const {
    if (out == nullptr)
        return;
    out->left = m_Left;
    out->top = m_Top;
    out->right = m_Right;
    out->bottom = m_Bottom;
}

void VZCRect::ClientToScreen(HWND window) {
    // The two corners are converted independently.
    POINT a{m_Left, m_Top}, b{m_Right, m_Bottom};
    ::ClientToScreen(window, &a);
    ::ClientToScreen(window, &b);
    Set(Low16(a.x), Low16(a.y), Low16(b.x), Low16(b.y));
}

void VZCRect::ScreenToClient(HWND window) {
    POINT a{m_Left, m_Top}, b{m_Right, m_Bottom};
    ::ScreenToClient(window, &a);
    ::ScreenToClient(window, &b);
    Set(Low16(a.x), Low16(a.y), Low16(b.x), Low16(b.y));
}
