// An RGB colour of three bytes.
#pragma once

#include "foundation/VZCObject.h"

#include <cstdint>

class VZCColor : public VZCObject {
public:
    VZCColor() = default;
    VZCColor(uint8_t red, uint8_t green, uint8_t blue) : m_Red(red), m_Green(green), m_Blue(blue) {}
    // The base is default-constructed, not copied, so a copy carries over only the three channels.
    VZCColor(const VZCColor& other) : VZCObject(), m_Red(other.m_Red), m_Green(other.m_Green), m_Blue(other.m_Blue) {}
    // Assigns the channels alone; whatever the VZCObject base holds stays as it was.
    VZCColor& operator=(const VZCColor& other) {
        m_Red = other.m_Red;
        m_Green = other.m_Green;
        m_Blue = other.m_Blue;
        return *this;
    }
    ~VZCColor() override = default;

    // One of the eight preset colours (0 black ... 7 white); black outside 0 to 7.
    static VZCColor FromPreset(int32_t index);

    // Equal when all three channels match; the base takes no part in the comparison.
    bool operator==(const VZCColor& other) const {
        return m_Red == other.m_Red && m_Green == other.m_Green && m_Blue == other.m_Blue;
    }
    bool operator!=(const VZCColor& other) const { return !(*this == other); }

    uint8_t m_Red = 0;
    uint8_t m_Green = 0;
    uint8_t m_Blue = 0;
};
