#include "pages/Dissolve.h"

#include <bit>

namespace {

// Tap codes by register width; a code read from its top bit on gives the mask.
constexpr uint8_t kTapCodes[33] = {0, 0,  3,   3,  3,  5,  3,  3,  23, 17, 9,   5,  101, 27, 53, 3, 45,
                                   9, 129, 57, 9, 5, 3, 33, 27, 9, 113, 57, 9, 5,  101, 9,  163};

} // namespace

int32_t BitLength(int32_t value) { return 32 - std::countl_zero(static_cast<uint32_t>(value)); }

uint32_t DissolveMask(int32_t bits) {
    if (bits < 0 || bits > 32)
        return 0;
    uint32_t code = kTapCodes[bits];
    if (code == 0)
        return 0;
    constexpr uint32_t kTop = 1u << 27;
    while ((code & kTop) == 0)
        code <<= 1;
    // The mask takes the code's bits from bit 27 down, one per bit of the width.
    uint32_t mask = 0;
    for (int32_t i = 0; i < bits; ++i) {
        mask = (mask << 1) | ((code & kTop) != 0 ? 1u : 0u);
        code <<= 1;
    }
    return mask;
}
