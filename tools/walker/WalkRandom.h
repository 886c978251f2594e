// The walk's random numbers: a SplitMix64 stream drawn from the seed and the
// segment's number alone, the same on every machine and library, so that a
// segment replays by itself.
#pragma once

#include <cstdint>

namespace walker {

class WalkRandom {
public:
    WalkRandom(uint64_t seed, uint64_t segment) : m_State(Mix(seed + kGolden) ^ Mix(~segment)) {}

    uint64_t Next() { return Mix(m_State += kGolden); }
    // 0 to n - 1; n is at least 1.
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(((Next() >> 32) * n) >> 32); }
    // lowest to highest, both included.
    int Between(int lowest, int highest) {
        return lowest + static_cast<int>(Below(static_cast<uint32_t>(highest - lowest + 1)));
    }
    bool Percent(uint32_t chance) { return Below(100) < chance; }

private:
    static constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;
    static uint64_t Mix(uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t m_State;
};

} // namespace walker
