// Logical palettes for the 256-colour display: palettes built from the colour
// tables of packed DIBs so that the display's static colours survive, palettes
// reserved for animation and faded step by step, palette colours written into
// images, pixels remapped through index tables, colour-effect tables, and a
// rectangle of a device context captured as a packed DIB.
#pragma once

#include "foundation/VZCRect.h"
#include "foundation/VZCTypes.h"
#include "platform/gdi.h"

#include <cstdint>

class VZCImage;

// Packed DIBs: a BITMAPINFOHEADER, its colour table, then the rows.
// Entries in the colour table: biClrUsed when nonzero, else 2, 16 or 256 for
// 1, 4 or 8 bits and 0 for other depths; never more than 2^bits, 256, or (with
// blockSize, the bytes from the header's start) what the block holds after
// the header.
uint16_t DibNumColors(const BITMAPINFOHEADER* header, size_t blockSize = SIZE_MAX);
// The first row: after the header and its colour table.
uint8_t* DibBits(BITMAPINFOHEADER* header);
int16_t DibWidth(const BITMAPINFOHEADER* header);
// The number of rows, whatever their order.
int32_t DibHeight(const BITMAPINFOHEADER* header);

// A logical palette of the DIB's colours. With 256 colours every entry is
// PC_NOCOLLAPSE, and on an 8-bit display the 20 static colours are kept as
// PC_EXPLICIT entries; shorter tables give plain entries. Null for a DIB
// without colours, and (reported, 1002) when memory runs out.
HPALETTE CreateDibPalette(const BITMAPINFOHEADER* header);
// The palette of the colour table of bitmap resource id; null when missing.
HPALETTE LoadResourcePalette(uint16_t id);
// The palette a LOGPALETTE block of the size holds (version, a count of 1 to
// 256 entries, the entries, little-endian as a resource keeps it), its
// entries as they are; null when the block is shorter than its count says.
HPALETTE CreateBlockPalette(const void* block, size_t size);
// The number of entries; 0 for a null palette.
uint16_t PaletteEntryCount(HPALETTE palette);
// The colours of the palette's first 256 entries as a colour table; a
// PC_EXPLICIT entry shows the system colour it names. Entries past the
// palette's end are black.
void PaletteColorTable(HPALETTE palette, RGBQUAD out[256]);
// A palette whose entries first to first + count - 1 are reserved for
// AnimatePalette, taken from the palette or, without one, from the system
// palette; on a palette display the static colours stay PC_EXPLICIT.
HPALETTE CreateIdentityPalette(HDC dc, HPALETTE palette, int32_t first, int32_t count);

// How PaletteFadeStep moves: toward a target palette, or toward one colour.
constexpr int32_t kFadeToColor = 0;
constexpr int32_t kFadeToPalette = 1;
// One step of a fade of the animated entries (10 to 245) toward the target
// palette's entries (mode 1) or a colour (any other mode). Each differing
// channel moves by 1 plus its distance divided by (255 / steps + 1), so
// larger step values move faster; 0 or fewer steps act as 1. Only entries
// reserved for animation move. Answers 1 when an entry moved, so callers
// repeat until 0.
VZCBool PaletteFadeStep(HPALETTE palette, HPALETTE target, COLORREF colour, int32_t steps, int32_t mode);

// Writes palette entries first to first + count - 1 into the colour table of
// the DIB section selected into the DC; the entries written, 0 on failure.
UINT CopyPaletteToImage(HDC dc, HPALETTE palette, UINT first, UINT count);
// Each pixel of the 8-bit image becomes the low byte of table[pixel]. Answers 0.
VZCBool RemapImagePixels(const VZCImage& image, const uint16_t* table);
// The rectangle of the DC as a new packed DIB in an unlocked moveable block
// (header, 256 colour-table entries, bottom-up rows); null on failure.
HGLOBAL CopyScreenToDib(HDC dc, const VZCRect* rect, HPALETTE palette, uint16_t bitCount, uint32_t compression,
                        UINT usage);

// Colour effects: each index of the palette is mapped to the index nearest
// to a changed colour (luminance L = (30 r + 59 g + 11 b) / 100):
//  0 unchanged; 1 multiplied by the colour; 2 as 1, white kept; 3 tinted
//  toward white from the colour; 4 as 3, white kept; 5 all but white become
//  the colour; 6 all but white become grey; 7 as 3 on the luminance above the
//  second colour's, white kept; 8 all but white become grey no darker than
//  the colour; 9 the colour scaled by the luminance; 10 dimmed grey (at most 170).
constexpr int32_t kRemapModeCount = 11;
// The table of 256 16-bit indices starts this far into BuildColorRemap's block.
constexpr size_t kRemapTableOffset = 40;
constexpr size_t kRemapBlockSize = kRemapTableOffset + 256 * sizeof(uint16_t) + 4;
// The remap table of an effect in a new moveable block; map (256 entries,
// may be null) names the palette entry to read for each index. Null for a
// null palette, an unknown mode or no memory.
HGLOBAL BuildColorRemap(HPALETTE palette, const uint16_t* map, int32_t mode, COLORREF colour, COLORREF colour2);
// The same table copied out; 0 when none could be built.
VZCBool BuildRemapTable(HPALETTE palette, int32_t mode, COLORREF colour, COLORREF colour2, uint16_t out[256]);

// A fixed block with the 40-byte header followed by the indices 0 to n - 1
// (a colour table of palette indices); null (reported, 1002) without memory.
HGLOBAL MakePalIndexDib(const BITMAPINFOHEADER* header, int32_t n);
