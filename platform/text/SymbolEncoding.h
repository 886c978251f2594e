// The 8-bit encoding of the symbol font: Greek letters, mathematical signs,
// arrows and bracket pieces in place of the Latin letters and the upper half.
#pragma once

#include <cstdint>

namespace platform::text {

// The Unicode code point a byte of symbol-font text stands for; 0xFFFD for
// the bytes the encoding leaves undefined (controls, 0x7F-0x9F, 0xF0, 0xFF).
char32_t SymbolToUnicode(uint8_t byte);

} // namespace platform::text
