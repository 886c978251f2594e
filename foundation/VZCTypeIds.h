// The 16-bit ids of the page language's keywords, one type per keyword list.
// What the values mean is the keyword registry's; here they are plain values.
#pragma once

#include <cstdint>

template <class Derived>
class VZCTypeId {
public:
    constexpr VZCTypeId() = default;
    constexpr explicit VZCTypeId(int16_t value) : m_Value(value) {}

    // The value, sign-extended.
    constexpr int32_t Value() const { return m_Value; }
    // Stores the value unchanged and answers the id.
    Derived& Set(int16_t value) {
        m_Value = value;
        return static_cast<Derived&>(*this);
    }
    constexpr bool operator==(const VZCTypeId& other) const { return m_Value == other.m_Value; }

private:
    int16_t m_Value = 0;
};

class VZCActionTypeId : public VZCTypeId<VZCActionTypeId> {
public:
    using VZCTypeId::VZCTypeId;
};
class VZCEventId : public VZCTypeId<VZCEventId> {
public:
    using VZCTypeId::VZCTypeId;
};
class VZCObjectTypeId : public VZCTypeId<VZCObjectTypeId> {
public:
    using VZCTypeId::VZCTypeId;
};
class VZCPanelTypeId : public VZCTypeId<VZCPanelTypeId> {
public:
    using VZCTypeId::VZCTypeId;
};
class VZCPageTypeId : public VZCTypeId<VZCPageTypeId> {
public:
    using VZCTypeId::VZCTypeId;
};
class VZCTransitionTypeId : public VZCTypeId<VZCTransitionTypeId> {
public:
    using VZCTypeId::VZCTypeId;
};
class VZCPlayerKindId : public VZCTypeId<VZCPlayerKindId> {
public:
    using VZCTypeId::VZCTypeId;
};
