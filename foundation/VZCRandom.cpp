#include "foundation/VZCRandom.h"

#include "platform/win.h"

namespace {

constexpr uint32_t kMultiplier = 16807;

bool g_Seeded = false;
uint32_t g_Seed = 1;

void EnsureSeeded() {
    // Seeded on first use rather than before WinMain: the clock is the platform's.
    if (!g_Seeded)
        SeedRandomFromClock();
}

} // namespace

void SeedRandomFromClock() { SetRandomSeed(GetTickCount() * kMultiplier); }

void SetRandomSeed(uint32_t seed) {
    g_Seed = seed | 1u;
    g_Seeded = true;
}

uint32_t GetRandomSeed() {
    EnsureSeeded();
    return g_Seed;
}

uint32_t NextRandom(uint32_t n) {
    EnsureSeeded();
    g_Seed *= kMultiplier;
    if (n < 2)
        return 1;
    const uint32_t r = (g_Seed >> 8) & 0xFFFF;
    // In 64 bits, so that n above 65536 still gives 1 to n.
    return static_cast<uint32_t>((static_cast<uint64_t>(n) * r) >> 16) + 1;
}

void ResetRandomForTesting() {
    g_Seeded = false;
    g_Seed = 1;
}
