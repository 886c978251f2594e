// The system palette of the emulated 256-colour display and colour matching.
// Internal to platform/.
#pragma once

#include "platform/gdi/Objects.h"

namespace platform::gdi {

// The 256 colours the screen shows now; entries 0-9 and 246-255 are the static colours.
const RGBQUAD* SystemColors();
void ResetSystemPalette();

inline bool SameColor(const RGBQUAD& a, const RGBQUAD& b) {
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}
inline RGBQUAD Quad(uint8_t r, uint8_t g, uint8_t b) { return RGBQUAD{b, g, r, 0}; }
inline RGBQUAD QuadOf(COLORREF c) { return Quad(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The first entry at the least squared distance.
uint8_t NearestIn(const RGBQUAD* table, int count, const RGBQUAD& colour);
// Among the 20 static colours: what a plain RGB colour draws as on the screen.
uint8_t NearestStatic(const RGBQUAD& colour);
// The colour of a logical palette entry; a PC_EXPLICIT entry shows the system colour it names.
RGBQUAD EntryColor(const Palette& palette, size_t index);
// The palette entry nearest to a colour (first at the least distance); 0 for an empty palette.
size_t NearestEntry(const Palette& palette, const RGBQUAD& colour);
// The system index a palette entry draws with: its realised mapping, else the
// nearest system colour.
uint8_t SystemIndexOf(const Palette& palette, size_t index);

// Index translation from one colour table to another: a source index keeps the
// destination index preferred[i] (i itself when null) where that shows the same
// colour, else takes the nearest colour. Answers whether every index maps to itself.
bool BuildTranslation(const RGBQUAD* from, int fromCount, const uint8_t* preferred, const RGBQUAD* to, int toCount,
                      uint8_t map[256]);

} // namespace platform::gdi
