// What GDI handles name, found from the handle's value. Internal to platform/.
//
// Handle values are handed out in steps of 4 and never reused, so the value's
// step count is its own hash: an open table of a power-of-two size, probed
// linearly, in which live handles (mostly recent ones) seldom collide. A
// lookup is an index and a compare; removal shifts the probe chain back, so
// the table never fills with tombstones however many handles come and go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform::gdi {

template <class Value>
class HandleTable {
public:
    // The value a live handle names, or null.
    Value* Find(uintptr_t key) {
        const size_t i = Locate(key);
        return i == kNowhere ? nullptr : &m_Slots[i].value;
    }

    // key is new and not 0.
    void Insert(uintptr_t key, Value value) {
        if ((m_Count + 1) * 2 > m_Slots.size())
            Grow();
        size_t i = Home(key);
        while (m_Slots[i].key != 0)
            i = Following(i);
        m_Slots[i].key = key;
        m_Slots[i].value = std::move(value);
        ++m_Count;
    }

    // Takes the value out of the table and answers it (empty when the key is unknown),
    // so that whatever its destruction does happens with the table consistent.
    Value Remove(uintptr_t key) {
        size_t hole = Locate(key);
        if (hole == kNowhere)
            return Value{};
        Value taken = std::move(m_Slots[hole].value);
        m_Slots[hole] = Slot{};
        --m_Count;
        // Entries after the hole that would no longer be reached move back into it.
        for (size_t i = Following(hole); m_Slots[i].key != 0; i = Following(i)) {
            const size_t home = Home(m_Slots[i].key);
            const bool reachable = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
            if (reachable)
                continue;
            m_Slots[hole] = std::move(m_Slots[i]);
            m_Slots[i] = Slot{};
            hole = i;
        }
        return taken;
    }

    // Empties the table; the values die after it is empty.
    void Clear() {
        std::vector<Slot> old;
        old.swap(m_Slots);
        m_Count = 0;
    }

private:
    struct Slot {
        uintptr_t key = 0; // 0: free
        Value value{};
    };
    static constexpr size_t kNowhere = SIZE_MAX;

    size_t Locate(uintptr_t key) const {
        if (m_Count == 0 || key == 0)
            return kNowhere;
        for (size_t i = Home(key);; i = Following(i)) {
            if (m_Slots[i].key == key)
                return i;
            if (m_Slots[i].key == 0)
                return kNowhere;
        }
    }

    size_t Home(uintptr_t key) const { return static_cast<size_t>(key >> 2) & (m_Slots.size() - 1); }
    size_t Following(size_t i) const { return (i + 1) & (m_Slots.size() - 1); }

    void Grow() {
        std::vector<Slot> old;
        old.swap(m_Slots);
        m_Slots.resize(old.empty() ? 64 : old.size() * 2);
        m_Count = 0;
        for (Slot& slot : old)
            if (slot.key != 0)
                Insert(slot.key, std::move(slot.value));
    }

    std::vector<Slot> m_Slots;
    size_t m_Count = 0;
};

} // namespace platform::gdi
