/*
 * Checks the bit-width helper and the per-width feedback masks of a register that shifts right and
 * XORs in the mask whenever a 1 bit drops out. BitLength and DissolveMask are checked against
 * fixed tables. The two period tests then use each mask to show the register visits every nonzero
 * state: by stepping it directly up to 22 bits, and beyond that by raising the step's bit matrix
 * to powers.
 */
#include "pages/Dissolve.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace {

// -1 and INT_MIN both need 32 bits, so a negative value is measured by its full two's-complement
// pattern.
TEST(DissolveTest, BitLength) {
    const struct {
        int32_t value;
        int32_t bits;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {255, 8}, {256, 9}, {641, 10}, {INT_MAX, 31}, {-1, 32}, {INT_MIN, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(BitLength(c.value), c.bits) << c.value;
}

TEST(DissolveTest, MasksOfEveryWidth) {
    const uint32_t masks[33] = {
        0,         0,         0x3,       0x6,       0xC,        0x14,       0x30,       0x60,      0xB8,
        0x110,     0x240,     0x500,     0xCA0,     0x1B00,     0x3500,     0x6000,     0xB400,    0x12000,
        0x20400,   0x72000,   0x90000,   0x140000,  0x300000,   0x420000,   0xD80000,   0x1200000, 0x3880000,
        0x7200000, 0x9000000, 0x14000000, 0x32800000, 0x48000000, 0xA3000000,
    };
    for (int32_t bits = 0; bits <= 32; ++bits)
        EXPECT_EQ(DissolveMask(bits), masks[bits]) << bits;
    // Any width outside 0 to 32, including both int extremes, yields a mask of 0.
    for (int32_t bits : {-1, 33, INT_MAX, INT_MIN})
        EXPECT_EQ(DissolveMask(bits), 0u) << bits;
}

// Every nonzero value of the register comes up once before it returns to 1.
TEST(DissolveTest, RegistersRunTheirFullPeriod) {
    for (int32_t bits = 2; bits <= 22; ++bits) {
        const uint32_t mask = DissolveMask(bits);
        const uint64_t period = (uint64_t{1} << bits) - 1;
        uint32_t state = 1;
        uint64_t steps = 0;
        do {
            const bool out = (state & 1) != 0;
            state >>= 1;
            if (out)
                state ^= mask;
            ++steps;
        } while (state != 1 && steps <= period);
        EXPECT_EQ(steps, period) << bits;
    }
}

// The widths too long to step through: the register's step is a linear map, so
// its powers come from squaring; the value 1 returns after 2^n - 1 steps and
// after no proper divisor of it.
TEST(DissolveTest, LongRegistersHaveTheFullPeriod) {
    using Map = std::array<uint32_t, 32>; // the images of the single bits
    for (int32_t bits = 2; bits <= 32; ++bits) {
        const uint32_t mask = DissolveMask(bits);
        Map step{};
        for (int32_t i = 0; i < bits; ++i) {
            const uint32_t state = 1u << i;
            // Bit i maps to bit i-1, and bit 0 maps to the mask itself.
            step[i] = (state >> 1) ^ ((state & 1) != 0 ? mask : 0);
        }
        const auto apply = [bits](const Map& map, uint32_t value) {
            uint32_t out = 0;
            for (int32_t i = 0; i < bits; ++i)
                if ((value >> i) & 1)
                    out ^= map[i];
            return out;
        };
        // result starts as the identity and takes in base for each set bit of count while base is
        // squared, so power(n) is the step applied n times to the state 1.
        const auto power = [&](uint64_t count) {
            Map result{}, base = step;
            for (int32_t i = 0; i < bits; ++i)
                result[i] = 1u << i;
            for (; count != 0; count >>= 1) {
                if (count & 1)
                    for (int32_t i = 0; i < bits; ++i)
                        result[i] = apply(base, result[i]);
                Map squared{};
                for (int32_t i = 0; i < bits; ++i)
                    squared[i] = apply(base, base[i]);
                base = squared;
            }
            return apply(result, 1);
        };
        const uint64_t period = (uint64_t{1} << bits) - 1;
        EXPECT_EQ(power(period), 1u) << bits;
        uint64_t rest = period;
        // Trial division strips each prime factor once; with 4 bits, 15 is divided by 3 (checking
        // power(5)) and leaves 5, and since 4*4 > 5 the remainder 5 itself is taken (checking
        // power(3)).
        for (uint64_t factor = 2; factor * factor <= rest || rest > 1; ++factor) {
            if (factor * factor > rest)
                factor = rest; // what is left is prime
            if (rest % factor != 0)
                continue;
            EXPECT_NE(power(period / factor), 1u) << bits << " divides by " << factor;
            while (rest % factor == 0)
                rest /= factor;
        }
    }
}

} // namespace
