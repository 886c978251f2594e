// The feedback registers of the dissolve transition.
#pragma once

#include <cstdint>

// Significant bits of the value (32 minus the leading zero bits); 0 gives 0
// and a negative value 32.
int32_t BitLength(int32_t value);

// The feedback mask of a maximal-length shift register of the given width
// (2 to 32): stepped as state = state >> 1, XOR the mask when the bit shifted
// out was 1, a register started at 1 visits every nonzero value below 2^width
// before it comes back to 1. Widths 0, 1 and above 32 give 0.
uint32_t DissolveMask(int32_t bits);
