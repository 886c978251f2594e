// The one pseudo-random source of the program: a multiplicative congruential
// generator, seed x 16807 modulo 2^32, seeded from the tick count on first use.
#pragma once

#include <cstdint>

// A number from 1 to n (1 when n < 2); the seed steps on every call.
uint32_t NextRandom(uint32_t n);
// Seeds the generator. The seed is kept odd: an even one would sink to a
// multiple of 2^24 after which every draw is 1.
void SetRandomSeed(uint32_t seed);
// Seeds from the tick count, as the first draw does when nothing seeded before.
void SeedRandomFromClock();
uint32_t GetRandomSeed();
// Unseeded again: the next draw seeds from the tick count (tests).
void ResetRandomForTesting();
