// Code page 1253 (Greek), the engine's text encoding, and its conversion to
// and from Unicode at the layer's edges.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Unicode code point of a byte; 0xFFFD for the bytes the code page leaves undefined.
char32_t Cp1253ToUnicode(uint8_t byte);
// The byte for a code point, or -1 when the code page has none.
int UnicodeToCp1253(char32_t codePoint);

std::string Cp1253ToUtf8(std::string_view text);
// Characters without a byte become the replacement; malformed UTF-8 too.
std::string Utf8ToCp1253(std::string_view text, char replacement = '?');

} // namespace platform
