// The kernel's arithmetic helper.
#include "platform/kernel.h"

#include <cstdint>

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    int64_t n = int64_t{number} * numerator, d = denominator;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Rounds the magnitude half up, then puts the sign back: 7·1/2 gives (7+1)/2 = 4, and −7·1/2
    // gives −4.
    const int64_t magnitude = ((n < 0 ? -n : n) + d / 2) / d;
    const int64_t result = n < 0 ? -magnitude : magnitude;
    if (result > INT32_MAX || result < INT32_MIN)
        return -1;
    return static_cast<int>(result);
}
