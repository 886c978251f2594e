// Points and coordinate pairs: signed 16-bit values, as the page data stores them.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

class VZCPoint : public VZCObject {
public:
    VZCPoint() = default;
    VZCPoint(int16_t x, int16_t y) : m_X(x), m_Y(y) {}
    VZCPoint(const VZCPoint& other) : VZCObject(), m_X(other.m_X), m_Y(other.m_Y) {}
    VZCPoint& operator=(const VZCPoint& other) {
        m_X = other.m_X;
        m_Y = other.m_Y;
        return *this;
    }
    ~VZCPoint() override = default;

    bool operator==(const VZCPoint& other) const { return m_X == other.m_X && m_Y == other.m_Y; }
    bool operator!=(const VZCPoint& other) const { return !(*this == other); }

    // x and y sign-extended, as a POINT.
    void ToPOINT(POINT* out) const;
    // The point of wider values, each held to what 16 bits hold.
    static VZCPoint Clamped(int64_t x, int64_t y) {
        const auto clamp = [](int64_t v) {
            return static_cast<int16_t>(v < INT16_MIN ? INT16_MIN : (v > INT16_MAX ? INT16_MAX : v));
        };
        return VZCPoint(clamp(x), clamp(y));
    }

    int16_t m_X = 0;
    int16_t m_Y = 0;
};

// Extents, sizes, origins and scroll positions: the shape of a point, a class of its own.
class VZCCoordPair : public VZCObject {
public:
    VZCCoordPair() = default;
    VZCCoordPair(int16_t first, int16_t second) : m_First(first), m_Second(second) {}
    explicit VZCCoordPair(const VZCPoint& point) : m_First(point.m_X), m_Second(point.m_Y) {}
    VZCCoordPair(const VZCCoordPair& other) : VZCObject(), m_First(other.m_First), m_Second(other.m_Second) {}
    VZCCoordPair& operator=(const VZCCoordPair& other) {
        m_First = other.m_First;
        m_Second = other.m_Second;
        return *this;
    }
    ~VZCCoordPair() override = default;

    bool operator==(const VZCCoordPair& other) const {
        return m_First == other.m_First && m_Second == other.m_Second;
    }
    bool operator!=(const VZCCoordPair& other) const { return !(*this == other); }

    int16_t m_First = 0;
    int16_t m_Second = 0;
};
