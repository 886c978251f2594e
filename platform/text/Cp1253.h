// Code page 1253 (Greek), the engine's text encoding, and its conversion to
// and from Unicode at the layer's edges.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The Unicode code point of a byte; 0xFFFD for the bytes the code page leaves undefined.
char32_t Cp1253ToUnicode(uint8_t byte);
// The byte for a code point, or -1 when the code page has none.
int UnicodeToCp1253(char32_t codePoint);

std::string Cp1253ToUtf8(std::string_view text);
// Characters without a byte become the replacement; malformed UTF-8 too.
std::string Utf8ToCp1253(std::string_view text, char replacement = '?');
// Typed text, one entry a character: its byte, or -1 for a character that the
// code page lacks (and for malformed UTF-8), which the layer refuses. A Greek
// letter followed by a combining tonos or dialytika (as some input methods
// send what the dead keys of a Greek layout compose) is the accented letter;
// the Greek Extended letters with oxia, the Greek question mark and the ano
// teleia are the code page's own forms of them.
std::vector<int> TypedTextToCp1253(std::string_view text);

// Case of one byte. Letters map to their other case; every other byte, and the
// letters without one (final sigma in Cp1253ToUpper, the two diaeresis-accent
// vowels 0xC0 and 0xE0), answer themselves.
uint8_t Cp1253ToUpper(uint8_t byte);
uint8_t Cp1253ToLower(uint8_t byte);

// The case maps of the bytes 0x80 to 0xFF: entry k is for byte 0x80 + k and
// holds its other case, or 0 when it has none. The engine's Greek language
// tables hold the same maps.
const uint8_t* Cp1253UpperMap();
const uint8_t* Cp1253LowerMap();

} // namespace platform
