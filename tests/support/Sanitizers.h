// Whether the tests run under AddressSanitizer, whose allocator and checks
// need resources (file descriptors, huge allocations) that some tests take away.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderSanitizers = true;
#else
constexpr bool kUnderSanitizers = false;
#endif
