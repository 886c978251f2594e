/*
 * Builds, reads and animates GDI palettes and the colour tables and index maps that images use.
 * DIB helpers locate a DIB's colour table and bits and bound the table by the block that holds it.
 * Palettes are made from DIB headers, bitmap resources or raw blocks, and on a 256-colour display
 * the static ends of the palette become PC_EXPLICIT entries that name system colours. ShownColor
 * resolves those entries whenever a real colour is needed. Fades step only PC_RESERVED entries
 * from entry 10 on. Remaps map each index through a colour rule to the nearest palette index.
 */
#include "graphics/VZCPalette.h"

#include "foundation/ErrorReporter.h"
#include "foundation/PlatformHelpers.h"
#include "foundation/TitleGlobals.h"
#include "graphics/VZCImage.h"
#include "platform/win.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

// The static colours of a 256-colour display: the first and the last ten.
constexpr int32_t kStaticHalf = 10;
// Animation covers entries 10 to 245, the 236 entries between the two static runs of a 256-entry
// palette.
constexpr int32_t kAnimatedFirst = 10;
constexpr int32_t kAnimatedCount = 236;

int32_t DisplayBitsPerPixel() {
    HDC screen = GetScreenDC();
    const int32_t bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseScreenDC(screen);
    return bits;
}

// For size 256, entries 0–9 and 246–255 are static.
bool IsStaticIndex(int32_t i, int32_t size) { return i < kStaticHalf || i >= size - kStaticHalf; }

// The red byte carries the system palette index, so indices above 255 would wrap.
PALETTEENTRY ExplicitEntry(int32_t index) {
    return PALETTEENTRY{static_cast<BYTE>(index), 0, 0, PC_EXPLICIT};
}

// A LOGPALETTE of n entries, zero-filled; released with the owner.
struct LogPalette {
    std::unique_ptr<uint8_t[]> bytes;
    // The trailing () zero-fills the entries. Version and count are set only when the allocation
    // succeeded.
    explicit LogPalette(size_t n) : bytes(new (std::nothrow) uint8_t[sizeof(LOGPALETTE) + n * sizeof(PALETTEENTRY)]()) {
        if (bytes) {
            get()->palVersion = 0x300;
            get()->palNumEntries = static_cast<WORD>(n);
        }
    }
    explicit operator bool() const { return bytes != nullptr; }
    LOGPALETTE* get() { return reinterpret_cast<LOGPALETTE*>(bytes.get()); }
    PALETTEENTRY* entries() { return get()->palPalEntry; }
};

// The colour an entry shows: a PC_EXPLICIT entry names a system palette entry.
PALETTEENTRY ShownColor(const PALETTEENTRY& e) {
    if (!(e.peFlags & PC_EXPLICIT))
        return e;
    PALETTEENTRY system{};
    // The red byte of an explicit entry is the system palette index whose colour is shown.
    GetSystemPaletteEntries(nullptr, e.peRed, 1, &system);
    return system;
}

// The weights 30, 59 and 11 sum to 100, so white gives 255 and pure red (255, 0, 0) gives 76.
int32_t Luminance(int32_t r, int32_t g, int32_t b) { return (30 * r + 59 * g + 11 * b) / 100; }

// Moves one channel a step toward its target.
bool StepChannel(BYTE& current, BYTE target, int32_t divisor) {
    const int32_t c = current, t = target;
    if (c < t)
        current = static_cast<BYTE>(std::min(c + (t - c) / divisor + 1, t));
    else if (c > t)
        current = static_cast<BYTE>(std::max(c - (c - t) / divisor - 1, t));
    // Reports whether the channel was off target before the step, so a reached target reports no
    // movement.
    return c != t;
}

} // namespace

uint16_t DibNumColors(const BITMAPINFOHEADER* header, size_t blockSize) {
    if (header == nullptr)
        return 0;
    const int32_t bits = header->biBitCount;
    // Only the low 16 bits of biClrUsed count.
    uint32_t count = header->biClrUsed & 0xFFFF;
    if (count == 0)
        count = (bits == 1 || bits == 4 || bits == 8) ? (1u << bits) : 0;
    if (bits >= 1 && bits <= 8)
        count = std::min(count, 1u << bits);
    count = std::min(count, 256u);
    // SIZE_MAX skips the room check. Otherwise the count is limited to the entries that fit after
    // the header: a 552-byte block with a 40-byte header leaves room for 128.
    if (blockSize != SIZE_MAX) {
        const size_t room = blockSize > header->biSize ? (blockSize - header->biSize) / sizeof(RGBQUAD) : 0;
        count = static_cast<uint32_t>(std::min<size_t>(count, room));
    }
    return static_cast<uint16_t>(count);
}

uint8_t* DibBits(BITMAPINFOHEADER* header) {
    if (header == nullptr)
        return nullptr;
    // With a 40-byte header and 256 colours, the bits start 1064 bytes into the block.
    return reinterpret_cast<uint8_t*>(header) + header->biSize + sizeof(RGBQUAD) * DibNumColors(header);
}

int16_t DibWidth(const BITMAPINFOHEADER* header) {
    return header ? static_cast<int16_t>(header->biWidth) : int16_t{0};
}

int32_t DibHeight(const BITMAPINFOHEADER* header) {
    if (header == nullptr)
        return 0;
    // Widened to 64 bits so negating the most negative height does not overflow before the cap.
    const int64_t h = header->biHeight;
    return static_cast<int32_t>(std::min<int64_t>(h < 0 ? -h : h, INT32_MAX));
}

HPALETTE CreateDibPalette(const BITMAPINFOHEADER* header) {
    const int32_t n = DibNumColors(header);
    if (n == 0)
        return nullptr;
    LogPalette log(static_cast<size_t>(n));
    if (!log) {
        OhNoItsAnError(1002);
        return nullptr;
    }
    const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(header) + header->biSize);
    // Static entries are kept only for a full 256-entry table on an 8-bit display.
    const bool keepStatics = n == 256 && DisplayBitsPerPixel() == 8;
    for (int32_t i = 0; i < n; ++i) {
        PALETTEENTRY& e = log.entries()[i];
        if (keepStatics && IsStaticIndex(i, 256)) {
            e = ExplicitEntry(i);
            continue;
        }
        // PC_NOCOLLAPSE is set only for full 256-entry tables, so those colours each get their own
        // system entry.
        e = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue,
                         static_cast<BYTE>(n == 256 ? PC_NOCOLLAPSE : 0)};
    }
    return CreatePalette(log.get());
}

HPALETTE LoadResourcePalette(uint16_t id) {
    HMODULE module = GetResourceModule();
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), RT_BITMAP);
    if (resource == nullptr)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, resource);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(loaded));
    // The colour table must lie inside the resource.
    const size_t size = SizeofResource(module, resource);
    HPALETTE palette = nullptr;
    // The table fits the resource exactly when the count bounded by the resource size equals the
    // unbounded count.
    if (header != nullptr && size >= sizeof(BITMAPINFOHEADER) && header->biSize >= sizeof(BITMAPINFOHEADER) &&
        header->biSize <= size && DibNumColors(header, size) == DibNumColors(header))
        palette = CreateDibPalette(header);
    // The resource is released once the palette exists, since CreatePalette copies the entries.
    FreeResource(loaded);
    return palette;
}

HPALETTE CreateBlockPalette(const void* block, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(block);
    if (bytes == nullptr || size < 4)
        return nullptr;
    // The block holds a little-endian version word, a little-endian count word, then count 4-byte
    // entries.
    const size_t count = static_cast<size_t>(bytes[2] | bytes[3] << 8);
    // Sixteen entries need 64 bytes after the 4-byte head. Counts of 0 or above 256 are refused.
    if (count == 0 || count > 256 || size - 4 < count * sizeof(PALETTEENTRY))
        return nullptr;
    // Copied, since the block need not be aligned for the header's words.
    LogPalette log(count);
    if (!log) {
        OhNoItsAnError(1002);
        return nullptr;
    }
    log.get()->palVersion = static_cast<WORD>(bytes[0] | bytes[1] << 8);
    std::memcpy(log.entries(), bytes + 4, count * sizeof(PALETTEENTRY));
    return CreatePalette(log.get());
}

uint16_t PaletteEntryCount(HPALETTE palette) {
    WORD count = 0;
    // GetObjectA on a palette writes its entry count as one WORD.
    if (palette == nullptr || GetObjectA(palette, sizeof count, &count) == 0)
        return 0;
    return count;
}

void PaletteColorTable(HPALETTE palette, RGBQUAD out[256]) {
    PALETTEENTRY entries[256] = {};
    const UINT read = palette ? GetPaletteEntries(palette, 0, 256, entries) : 0;
    for (UINT i = 0; i < 256; ++i) {
        // Slots the palette did not fill stay black, and explicit entries are turned into the
        // system colours they name.
        const PALETTEENTRY c = i < read ? ShownColor(entries[i]) : PALETTEENTRY{};
        out[i] = RGBQUAD{c.peBlue, c.peGreen, c.peRed, 0};
    }
}

HPALETTE CreateIdentityPalette(HDC dc, HPALETTE palette, int32_t first, int32_t count) {
    const int32_t caps = GetDeviceCaps(dc, RASTERCAPS);
    const bool paletteDevice = (caps & RC_PALETTE) != 0;
    // Without a palette and on a device without a hardware palette there is nothing to copy from.
    if (palette == nullptr && !paletteDevice)
        return nullptr;
    const int32_t size = palette ? PaletteEntryCount(palette) : GetDeviceCaps(dc, SIZEPALETTE);
    if (size <= 0)
        return nullptr;
    LogPalette log(static_cast<size_t>(size));
    if (!log)
        return nullptr;
    PALETTEENTRY* e = log.entries();
    if (palette)
        GetPaletteEntries(palette, 0, static_cast<UINT>(size), e);
    else
        GetSystemPaletteEntries(dc, 0, static_cast<UINT>(size), e);
    // The reserved run never reaches past the palette.
    const int64_t end = std::min<int64_t>(int64_t{first} + std::max(count, 0), size);
    if (paletteDevice) {
        // On a palette device the reserved run starts at entry 10, whatever first says.
        for (int32_t i = kAnimatedFirst; i < end; ++i)
            e[i].peFlags = PC_RESERVED;
        // The static ends are rewritten as explicit entries after reserving, so they never stay
        // reserved.
        for (int32_t i = 0; i < size; ++i)
            if (IsStaticIndex(i, size))
                e[i] = ExplicitEntry(i);
    } else {
        // Elsewhere the run starts at first, clamped at 0.
        for (int64_t i = std::max(first, 0); i < end; ++i)
            e[i].peFlags = PC_RESERVED;
    }
    return CreatePalette(log.get());
}

VZCBool PaletteFadeStep(HPALETTE palette, HPALETTE target, COLORREF colour, int32_t steps, int32_t mode) {
    // A 256-entry palette gives 246, which is capped at 236.
    const int32_t n = std::min<int32_t>(PaletteEntryCount(palette) - kAnimatedFirst, kAnimatedCount);
    if (palette == nullptr || n <= 0)
        return 0;
    PALETTEENTRY work[kAnimatedCount] = {};
    PALETTEENTRY goal[kAnimatedCount] = {};
    const UINT read = GetPaletteEntries(palette, kAnimatedFirst, static_cast<UINT>(n), work);
    UINT targets = 0;
    // In kFadeToPalette mode the goal is the target palette's entries; with no target, nothing
    // matches and the step reports no change.
    if (mode == kFadeToPalette) {
        if (target != nullptr)
            targets = GetPaletteEntries(target, kAnimatedFirst, static_cast<UINT>(n), goal);
    } else {
        targets = static_cast<UINT>(n);
        std::fill(goal, goal + n, PALETTEENTRY{GetRValue(colour), GetGValue(colour), GetBValue(colour), 0});
    }
    // For 8 steps the divisor is 255 / 8 + 1 = 32, so each step moves a channel by at least 1 +
    // distance / 32.
    const int32_t divisor = 255 / std::max(steps, 1) + 1;
    bool changed = false;
    for (UINT i = 0; i < std::min(read, targets); ++i) {
        // Only reserved entries can be animated; stepping the others would
        // report movement for ever.
        if (!(work[i].peFlags & PC_RESERVED))
            continue;
        changed |= StepChannel(work[i].peRed, goal[i].peRed, divisor);
        changed |= StepChannel(work[i].peGreen, goal[i].peGreen, divisor);
        changed |= StepChannel(work[i].peBlue, goal[i].peBlue, divisor);
    }
    if (changed)
        AnimatePalette(palette, kAnimatedFirst, read, work);
    return changed ? 1 : 0;
}

UINT CopyPaletteToImage(HDC dc, HPALETTE palette, UINT first, UINT count) {
    if (dc == nullptr || palette == nullptr || first >= 256)
        return 0;
    // With first 250 and count 20, only 6 entries are read.
    count = std::min<UINT>(count, 256 - first);
    PALETTEENTRY entries[256] = {};
    RGBQUAD quads[256] = {};
    const UINT read = GetPaletteEntries(palette, first, count, entries);
    for (UINT i = 0; i < read; ++i) {
        const PALETTEENTRY c = ShownColor(entries[i]);
        quads[i] = RGBQUAD{c.peBlue, c.peGreen, c.peRed, 0};
    }
    // Only the entries actually read are written, starting at first.
    return read ? SetImageColorTable(dc, first, read, quads) : 0;
}

VZCBool RemapImagePixels(const VZCImage& image, const uint16_t* table) {
    if (IsEmptyHandle(image) || table == nullptr)
        return 0;
    BITMAPINFO info{};
    auto* bits = static_cast<uint8_t*>(GetImageBits(image, &info));
    const BITMAPINFOHEADER& h = info.bmiHeader;
    if (bits == nullptr || h.biBitCount != 8)
        return 0;
    // The whole pixel buffer is walked, including row padding, so every stored byte goes through
    // the table.
    const int64_t bytes = ImageStride(h.biWidth, 8) * DibHeight(&h);
    for (int64_t i = 0; i < bytes; ++i)
        bits[i] = static_cast<uint8_t>(table[bits[i]]);
    return 0;
}

HGLOBAL CopyScreenToDib(HDC dc, const VZCRect* rect, HPALETTE palette, uint16_t bitCount, uint32_t compression,
                        UINT usage) {
    if (rect == nullptr || dc == nullptr || (bitCount != 1 && bitCount != 8 && bitCount != 24))
        return nullptr;
    const int32_t width = rect->Width(), height = rect->Height();
    // The size check also keeps the block size below within 64-bit range and the row cap.
    if (!IsImageSizeAllowed(width, height, bitCount))
        return nullptr;
    const int64_t stride = ImageStride(width, bitCount);
    // Room is kept for a full 256-entry table behind the header, plus 8 bytes.
    constexpr size_t kHeaderAndTable = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + 8;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(stride * height) + kHeaderAndTable);
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    if (header == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    bool ok = memory != nullptr && bitmap != nullptr;
    if (ok) {
        // The palette is selected into both DCs so the blit and GetDIBits use the same colours.
        HPALETTE oldMemory = palette ? SelectPalette(memory, palette, FALSE) : nullptr;
        HPALETTE oldDc = palette ? SelectPalette(dc, palette, FALSE) : nullptr;
        HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, dc, rect->m_Left, rect->m_Top, SRCCOPY);
        header->biSize = sizeof(BITMAPINFOHEADER);
        header->biWidth = width;
        header->biHeight = height;
        header->biPlanes = 1;
        header->biBitCount = bitCount;
        header->biCompression = compression;
        header->biClrUsed = 256;
        header->biClrImportant = 256;
        // DibBits leaves space for the 256 table entries that biClrUsed declares, and GetDIBits
        // writes the pixels there.
        ok = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), DibBits(header), reinterpret_cast<BITMAPINFO*>(header),
                       usage) != 0;
        // GetDIBits may leave biSizeImage at 0 for uncompressed data, so the computed size fills
        // it in.
        if (header->biSizeImage == 0)
            header->biSizeImage = static_cast<DWORD>(stride * height);
        SelectObject(memory, oldBitmap);
        if (oldMemory)
            SelectPalette(memory, oldMemory, FALSE);
        if (oldDc)
            SelectPalette(dc, oldDc, FALSE);
    }
    if (memory)
        DeleteDC(memory);
    if (bitmap)
        DeleteObject(bitmap);
    GlobalUnlock(block);
    // On failure the block is freed and the caller gets null.
    if (!ok) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

HGLOBAL BuildColorRemap(HPALETTE palette, const uint16_t* map, int32_t mode, COLORREF colour, COLORREF colour2) {
    // The mode must be one of the kRemapModeCount modes.
    if (palette == nullptr || mode < 0 || mode >= kRemapModeCount)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kRemapBlockSize);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    if (bytes == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    auto* table = reinterpret_cast<uint16_t*>(bytes + kRemapTableOffset);
    const int32_t cr = GetRValue(colour), cg = GetGValue(colour), cb = GetBValue(colour);
    const int32_t lc = Luminance(cr, cg, cb);
    int32_t threshold = Luminance(GetRValue(colour2), GetGValue(colour2), GetBValue(colour2));
    // Capped at 254 so mode 7 never divides by zero.
    if (threshold == 255)
        threshold = 254;
    for (int32_t i = 0; i < 256; ++i) {
        PALETTEENTRY e{};
        // With map, slot i reads the palette at index map[i] instead of i.
        GetPaletteEntries(palette, map ? map[i] : static_cast<UINT>(i), 1, &e);
        e = ShownColor(e);
        const int32_t r = e.peRed, g = e.peGreen, b = e.peBlue;
        const int32_t h = Luminance(r, g, b);
        const bool white = r == 255 && g == 255 && b == 255;
        auto tint = [&](int32_t level, int32_t& nr, int32_t& ng, int32_t& nb) {
            nr = cr + level * (255 - cr) / 255;
            ng = cg + level * (255 - cg) / 255;
            nb = cb + level * (255 - cb) / 255;
        };
        int32_t nr = r, ng = g, nb = b;
        switch (mode) {
        // Modes 1 and 2 multiply each channel by the colour; mode 2 leaves white unchanged.
        case 1:
        case 2:
            if (mode == 1 || !white) {
                nr = r * cr / 255;
                ng = g * cg / 255;
                nb = b * cb / 255;
            }
            break;
        // Modes 3 and 4 blend from the colour toward white by luminance; mode 4 leaves white
        // alone. With colour (100, 0, 0) and luminance 128, red becomes 100 + 128 × 155 / 255 =
        // 177.
        case 3:
        case 4:
            if (mode == 3 || !white)
                tint(h, nr, ng, nb);
            break;
        case 5:
            if (!white) {
                nr = cr;
                ng = cg;
                nb = cb;
            }
            break;
        case 6:
            if (!white)
                nr = ng = nb = h;
            break;
        // Mode 7 rescales the luminance above the threshold to 0–255 before tinting: threshold 100
        // and luminance 200 give 100 × 255 / 155 = 164.
        case 7:
            if (!white)
                tint((std::max(h, threshold) - threshold) * 255 / (255 - threshold), nr, ng, nb);
            break;
        case 8:
            // Mode 8 is grey, never darker than the colour's own luminance.
            if (!white)
                nr = ng = nb = std::max(h, lc);
            break;
        case 9:
            nr = h * cr / 255;
            ng = h * cg / 255;
            nb = h * cb / 255;
            break;
        // Mode 10 is grey at three quarters of the luminance, capped at 170.
        case 10: nr = ng = nb = std::min(static_cast<int32_t>(h * 0.75), 170); break;
        default: break;
        }
        auto channel = [](int32_t v) { return static_cast<BYTE>(std::clamp(v, 0, 255)); };
        // Each result is stored as the nearest index in the same palette. Mode 0 keeps the colour,
        // so an entry maps to the nearest index with its colour.
        table[i] = static_cast<uint16_t>(
            GetNearestPaletteIndex(palette, PALETTERGB(channel(nr), channel(ng), channel(nb))));
    }
    GlobalUnlock(block);
    return block;
}

VZCBool BuildRemapTable(HPALETTE palette, int32_t mode, COLORREF colour, COLORREF colour2, uint16_t out[256]) {
    HGLOBAL block = BuildColorRemap(palette, nullptr, mode, colour, colour2);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    if (bytes == nullptr || out == nullptr) {
        GlobalFree(block);
        return 0;
    }
    // The table is copied out of the block, and the block is freed on both paths.
    std::memcpy(out, bytes + kRemapTableOffset, 256 * sizeof(uint16_t));
    GlobalUnlock(block);
    GlobalFree(block);
    return 1;
}

HGLOBAL MakePalIndexDib(const BITMAPINFOHEADER* header, int32_t n) {
    n = std::clamp(n, 0, 256);
    // GMEM_FIXED memory; n is clamped to 0–256 first, so the block holds the header and n 16-bit
    // indices.
    HGLOBAL block = header ? GlobalAlloc(GMEM_FIXED, sizeof(BITMAPINFOHEADER) + sizeof(uint16_t) * n) : nullptr;
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    if (bytes == nullptr) {
        if (block)
            GlobalFree(block);
        // A missing header returns null without reporting an error; only a failed allocation
        // reports one.
        if (header)
            OhNoItsAnError(1002);
        return nullptr;
    }
    std::memcpy(bytes, header, sizeof(BITMAPINFOHEADER));
    auto* indices = reinterpret_cast<uint16_t*>(bytes + sizeof(BITMAPINFOHEADER));
    // Entry i holds index i, so the table maps each pixel value to the same palette index.
    for (int32_t i = 0; i < n; ++i)
        indices[i] = static_cast<uint16_t>(i);
    GlobalUnlock(block);
    return block;
}
