#include "pages/Dissolve.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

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

} // namespace
