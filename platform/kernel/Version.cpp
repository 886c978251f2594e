// The system's version, as the engine asks for it, and MulDiv.
#include "platform/kernel.h"

#include <cstring>

// Reports NT 4.0 build 1381, no service pack, and only to a caller whose size field matches this
// structure.
BOOL GetVersionExA(LPOSVERSIONINFOA info) {
    if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->dwMajorVersion = 4;
    info->dwMinorVersion = 0;
    info->dwBuildNumber = 1381;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
    return TRUE;
}

DWORD GetVersion() { return 4; } // 4.0 of the NT family: high bit clear

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    const int64_t product = int64_t(a) * b;
    const bool negative = (product < 0) != (c < 0);
    // Magnitudes are taken in unsigned form, so the most negative values negate without overflow.
    const uint64_t p = product < 0 ? uint64_t(-(product + 1)) + 1 : uint64_t(product);
    const uint64_t d = c < 0 ? uint64_t(-(int64_t(c) + 1)) + 1 : uint64_t(c);
    // Rounds half away from zero: MulDiv(3, 5, 2) gives (15 + 1) / 2 = 8, and MulDiv(-3, 5, 2)
    // gives -8.
    const uint64_t q = (p + d / 2) / d;
    // A negative result may reach INT32_MIN; anything beyond the int range gives -1, as does a
    // zero divisor.
    if (q > (negative ? uint64_t(INT32_MAX) + 1 : uint64_t(INT32_MAX)))
        return -1;
    return negative ? static_cast<int>(-static_cast<int64_t>(q)) : static_cast<int>(q);
}
