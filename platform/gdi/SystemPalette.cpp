// Logical palettes and the system palette: realisation, animation and colour matching.
//
// A foreground realisation gives the palette the free system entries (10 to
// 245) in order: PC_EXPLICIT entries name a system index, PC_RESERVED and
// PC_NOCOLLAPSE entries always take an entry of their own (PC_RESERVED ones may
// then be animated), other entries first look for the same colour among the
// static colours and the entries this palette took already. When the free
// entries run out the rest map to the nearest. A background realisation changes
// nothing and maps every entry to the nearest system colour.
#include "platform/gdi/SystemPalette.h"

#include "platform/Screen.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/user/Window.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {
namespace {

enum class Use : uint8_t { Static, Free, Taken, Reserved };

struct SystemState {
    RGBQUAD colors[256];
    Use use[256];
    HGDIOBJ foreground = nullptr; // the palette whose realisation took the free entries
    bool announcing = false;
    // Counts the changes to the entries' colours and uses other than the
    // foreground palette's own animation.
    uint64_t state = 1;
    SystemState() { Reset(); }
    void Reset() {
        ++state;
        const uint8_t* rgb = screen::SystemPalette();
        for (int i = 0; i < 256; ++i) {
            colors[i] = Quad(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
            use[i] = (i < 10 || i >= 246) ? Use::Static : Use::Free;
        }
        foreground = nullptr;
        announcing = false;
    }
};

SystemState& Sys() {
    // Never destroyed, like the object table: see Objects.cpp.
    static SystemState& state = *new SystemState;
    return state;
}

// The screen shows the new colours at once.
void Publish() {
    uint8_t* rgb = screen::SystemPalette();
    for (int i = 0; i < 256; ++i) {
        rgb[i * 3] = Sys().colors[i].rgbRed;
        rgb[i * 3 + 1] = Sys().colors[i].rgbGreen;
        rgb[i * 3 + 2] = Sys().colors[i].rgbBlue;
    }
    screen::MarkDirty();
    screen::PresentIfDirty();
}

int Distance(const RGBQUAD& a, const RGBQUAD& b) {
    const int dr = a.rgbRed - b.rgbRed, dg = a.rgbGreen - b.rgbGreen, db = a.rgbBlue - b.rgbBlue;
    return dr * dr + dg * dg + db * db;
}

uint8_t ExplicitIndex(const PALETTEENTRY& e) {
    const unsigned index = e.peRed | (e.peGreen << 8);
    return index < 256 ? static_cast<uint8_t>(index) : 0;
}

// The nearest system entry that is not animated by a palette.
uint8_t NearestSystem(const RGBQUAD& colour) {
    const SystemState& s = Sys();
    int best = -1, bestDistance = 0;
    for (int i = 0; i < 256; ++i) {
        if (s.use[i] == Use::Reserved)
            continue;
        const int d = Distance(s.colors[i], colour);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return static_cast<uint8_t>(best < 0 ? 0 : best);
}

bool SameEntries(const std::vector<PALETTEENTRY>& a, const std::vector<PALETTEENTRY>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

// Realises a palette in the foreground: hands the free system entries 10 to 245 out afresh, in
// entry order, and returns how many of the 256 system colours now differ. Example: two plain
// entries of the same colour: the first takes entry 10, and the second finds it Taken and maps to
// 10 as well. With PC_NOCOLLAPSE on the second, it takes entry 11 instead.
UINT RealizeForeground(Palette& pal) {
    SystemState& s = Sys();
    // The palette realised last, unchanged since and with the system palette
    // as it left it, maps as it did: nothing would change.
    if (s.foreground == pal.handle && pal.realizedState == s.state && pal.map.size() == pal.entries.size() &&
        SameEntries(pal.realized, pal.entries))
        return 0;
    // The old colours are kept so that the return value counts only the entries whose colour
    // really changed, not every entry that was handed out again.
    RGBQUAD before[256];
    std::memcpy(before, s.colors, sizeof before);
    // Every free entry is released first, Reserved ones included, so that the search below finds
    // only the static colours and what this palette takes now.
    for (int i = 10; i < 246; ++i)
        s.use[i] = Use::Free;
    int next = 10;
    pal.map.assign(pal.entries.size(), 0);
    for (size_t j = 0; j < pal.entries.size(); ++j) {
        const PALETTEENTRY& e = pal.entries[j];
        if (e.peFlags & PC_EXPLICIT) {
            pal.map[j] = ExplicitIndex(e);
            continue;
        }
        const RGBQUAD colour = Quad(e.peRed, e.peGreen, e.peBlue);
        if (!(e.peFlags & (PC_RESERVED | PC_NOCOLLAPSE))) {
            int found = -1;
            for (int i = 0; i < 256 && found < 0; ++i)
                if ((s.use[i] == Use::Static || s.use[i] == Use::Taken) && SameColor(s.colors[i], colour))
                    found = i;
            if (found >= 0) {
                pal.map[j] = static_cast<uint8_t>(found);
                continue;
            }
        }
        if (next < 246) {
            s.colors[next] = colour;
            s.use[next] = (e.peFlags & PC_RESERVED) ? Use::Reserved : Use::Taken;
            pal.map[j] = static_cast<uint8_t>(next++);
        } else {
            pal.map[j] = NearestSystem(colour);
        }
    }
    // Bumping state makes realizedState match only until some other realisation or reset changes
    // the system palette.
    s.foreground = pal.handle;
    pal.realized = pal.entries;
    pal.realizedState = ++s.state;
    UINT changed = 0;
    for (int i = 0; i < 256; ++i)
        if (!SameColor(before[i], s.colors[i]))
            ++changed;
    if (changed)
        Publish();
    return changed;
}

// Changes no system entry and only rebuilds the map. The foreground palette keeps the map its own
// realisation gave it.
void RealizeBackground(Palette& pal) {
    if (pal.handle == Sys().foreground && pal.map.size() == pal.entries.size())
        return; // it holds its system entries already
    pal.map.assign(pal.entries.size(), 0);
    for (size_t j = 0; j < pal.entries.size(); ++j) {
        const PALETTEENTRY& e = pal.entries[j];
        pal.map[j] = (e.peFlags & PC_EXPLICIT) ? ExplicitIndex(e) : NearestSystem(Quad(e.peRed, e.peGreen, e.peBlue));
    }
}

// Every top-level window learns that the system palette changed.
void AnnouncePaletteChange(HWND changer) {
    // The flag stops a window that realises a palette while handling WM_PALETTECHANGED from
    // starting a second round of messages.
    SystemState& s = Sys();
    if (s.announcing)
        return;
    s.announcing = true;
    // The list is copied first, and each handle is checked again, because a window handled earlier
    // may destroy others.
    const std::vector<HWND> windows = platform::windows::TopLevel();
    for (HWND h : windows)
        if (IsWindow(h))
            SendMessageA(h, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(changer), 0);
    s.announcing = false;
}

} // namespace

// Points into the live table, so a later realisation or animation changes what the caller sees.
const RGBQUAD* SystemColors() { return Sys().colors; }

// Does not publish: the screen keeps its colours until the next Publish.
void ResetSystemPalette() { Sys().Reset(); }

namespace {

// On a little-endian machine, the mask drops the byte that holds rgbReserved, so entries that
// differ only there still compare equal.
uint32_t RgbWord(const RGBQUAD& q) {
    uint32_t word;
    std::memcpy(&word, &q, sizeof word);
    return word & 0x00FFFFFFu;
}

// The first entry of exactly the colour, or -1; blocks of entries are looked
// at whole, which the compiler does in vectors.
int FirstExact(const RGBQUAD* table, int count, const RGBQUAD& colour) {
    // Example: count 40 and a match at index 20. Block 0 to 15 has none, block 16 to 31 has one,
    // so the loop stops with i at 16 and the plain scan below finds 20. With no match in any full
    // block, i ends at 32 and only the tail 32 to 39 is scanned.
    constexpr int kBlock = 16;
    const uint32_t key = RgbWord(colour);
    int i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        bool any = false;
        for (int j = 0; j < kBlock; ++j)
            any |= RgbWord(table[i + j]) == key;
        if (any)
            break;
    }
    for (; i < count; ++i)
        if (RgbWord(table[i]) == key)
            return i;
    return -1;
}

} // namespace

// With count 0, answers 0.
uint8_t NearestIn(const RGBQUAD* table, int count, const RGBQUAD& colour) {
    // Most colours asked for are in the table.
    if (const int exact = FirstExact(table, count, colour); exact >= 0)
        return static_cast<uint8_t>(exact);
    int best = 0, bestDistance = -1;
    for (int i = 0; i < count; ++i) {
        const int d = Distance(table[i], colour);
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
            if (d == 0)
                break;
        }
    }
    return static_cast<uint8_t>(best);
}

// k 0 to 9 reads entries 0 to 9, and k 10 to 19 reads 236 + k, that is entries 246 to 255.
uint8_t NearestStatic(const RGBQUAD& colour) {
    const RGBQUAD* sys = SystemColors();
    int best = 0, bestDistance = -1;
    for (int k = 0; k < 20; ++k) {
        const int i = k < 10 ? k : 236 + k;
        const int d = Distance(sys[i], colour);
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return static_cast<uint8_t>(best);
}

// An index past the end shows black.
RGBQUAD EntryColor(const Palette& palette, size_t index) {
    if (index >= palette.entries.size())
        return Quad(0, 0, 0);
    const PALETTEENTRY& e = palette.entries[index];
    if (e.peFlags & PC_EXPLICIT)
        return SystemColors()[ExplicitIndex(e)];
    return Quad(e.peRed, e.peGreen, e.peBlue);
}

size_t NearestEntry(const Palette& palette, const RGBQUAD& colour) {
    size_t best = 0;
    int bestDistance = -1;
    for (size_t i = 0; i < palette.entries.size(); ++i) {
        const int d = Distance(EntryColor(palette, i), colour);
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// A palette that was never realised has an empty map, so every entry falls back to the nearest
// non-animated system colour.
uint8_t SystemIndexOf(const Palette& palette, size_t index) {
    if (index < palette.map.size())
        return palette.map[index];
    return NearestSystem(EntryColor(palette, index));
}

bool BuildTranslation(const RGBQUAD* from, int fromCount, const uint8_t* preferred, const RGBQUAD* to, int toCount,
                      uint8_t map[256]) {
    bool identity = true;
    // Source indices at or past fromCount count as black. A preferred index past the destination
    // table is not used.
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD colour = i < fromCount ? from[i] : Quad(0, 0, 0);
        const int keep = preferred ? preferred[i] : i;
        if (keep < toCount && SameColor(to[keep], colour))
            map[i] = static_cast<uint8_t>(keep);
        else
            map[i] = NearestIn(to, toCount, colour);
        identity = identity && map[i] == i;
    }
    return identity;
}

} // namespace platform::gdi

namespace gdi = platform::gdi;

// Needs version 0x300 and 1 to 1024 entries. The new palette has no map until it is realised.
HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (palette == nullptr || palette->palVersion != 0x300 || palette->palNumEntries == 0 ||
        palette->palNumEntries > 1024)
        return nullptr;
    auto p = std::make_shared<gdi::Palette>();
    p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return static_cast<HPALETTE>(gdi::Register(p));
}

// A null buffer asks for the number of entries. A count that runs past the end is cut to the
// entries there are.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries) {
    auto p = gdi::FindAs<gdi::Palette>(palette, gdi::Kind::Palette);
    if (p == nullptr)
        return 0;
    const size_t size = p->entries.size();
    if (entries == nullptr)
        return static_cast<UINT>(size);
    if (start >= size)
        return 0;
    const size_t n = std::min<size_t>(count, size - start);
    std::memcpy(entries, p->entries.data() + start, n * sizeof(PALETTEENTRY));
    return static_cast<UINT>(n);
}

// Stock palettes refuse changes. Neither map nor realized is touched, so the next foreground
// realisation sees entries that differ from realized and runs in full.
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
    auto p = gdi::FindAs<gdi::Palette>(palette, gdi::Kind::Palette);
    if (p == nullptr || p->stock || entries == nullptr || start >= p->entries.size())
        return 0;
    const size_t n = std::min<size_t>(count, p->entries.size() - start);
    std::memcpy(p->entries.data() + start, entries, n * sizeof(PALETTEENTRY));
    return static_cast<UINT>(n);
}

// Only entries that already carry PC_RESERVED take the new colour. Their flags stay, and TRUE is
// returned even when no entry qualifies.
BOOL AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
    auto p = gdi::FindAs<gdi::Palette>(palette, gdi::Kind::Palette);
    if (p == nullptr || entries == nullptr || start >= p->entries.size())
        return FALSE;
    gdi::SystemState& s = gdi::Sys();
    // The system entries change only while this palette is the foreground one and its map still
    // matches its entries. Otherwise only the logical colours change.
    const bool holdsEntries = s.foreground == p->handle && p->map.size() == p->entries.size();
    bool changed = false;
    const size_t n = std::min<size_t>(count, p->entries.size() - start);
    for (size_t k = 0; k < n; ++k) {
        PALETTEENTRY& e = p->entries[start + k];
        if (!(e.peFlags & PC_RESERVED))
            continue;
        e.peRed = entries[k].peRed;
        e.peGreen = entries[k].peGreen;
        e.peBlue = entries[k].peBlue;
        const uint8_t sys = p->map.empty() ? 0 : p->map[start + k];
        // The system entry must still be Reserved: a later realisation may have handed it to a
        // plain entry.
        if (holdsEntries && s.use[sys] == gdi::Use::Reserved) {
            s.colors[sys] = gdi::Quad(e.peRed, e.peGreen, e.peBlue);
            changed = true;
            // A realisation now would give the entry the animated colour
            // where it stands: the palette still maps as it did.
            if (p->realizedState == s.state && start + k < p->realized.size())
                p->realized[start + k] = e;
        }
    }
    // State is not bumped and no change is announced, so the palette's next realisation still
    // takes the early return.
    if (changed)
        gdi::Publish();
    return TRUE;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    auto p = gdi::FindAs<gdi::Palette>(palette, gdi::Kind::Palette);
    if (d == nullptr || p == nullptr)
        return nullptr;
    // The choice is kept per DC and decides how RealizePalette realises whatever palette is
    // selected there.
    d->state.paletteBackground = forceBackground != FALSE;
    return static_cast<HPALETTE>(gdi::Replace(d->state.palette, *p));
}

// A stock palette and a background realisation both report 0 changed entries. Only a foreground
// realisation that changed colours tells the top-level windows, naming the window when the DC
// belongs to one.
UINT RealizePalette(HDC dc) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr)
        return GDI_ERROR;
    auto p = d->state.palette;
    if (p == nullptr || p->stock)
        return 0;
    if (d->state.paletteBackground) {
        gdi::RealizeBackground(*p);
        return 0;
    }
    const UINT changed = gdi::RealizeForeground(*p);
    if (changed)
        gdi::AnnouncePaletteChange(d->kind == gdi::DcKind::Window ? d->hwnd : nullptr);
    return changed;
}

// The DC is not looked at. A null buffer asks for the size, 256.
UINT GetSystemPaletteEntries(HDC, UINT start, UINT count, LPPALETTEENTRY entries) {
    if (entries == nullptr)
        return 256;
    if (start >= 256)
        return 0;
    const UINT n = std::min<UINT>(count, 256 - start);
    const RGBQUAD* sys = gdi::SystemColors();
    for (UINT i = 0; i < n; ++i)
        entries[i] = PALETTEENTRY{sys[start + i].rgbRed, sys[start + i].rgbGreen, sys[start + i].rgbBlue, 0};
    return n;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour) {
    auto p = gdi::FindAs<gdi::Palette>(palette, gdi::Kind::Palette);
    if (p == nullptr || p->entries.empty())
        return CLR_INVALID;
    // A colour whose top byte is 1 is the PALETTEINDEX form: the index is in the low 16 bits, and
    // one past the end answers 0.
    if ((colour >> 24) == 1) {
        const UINT index = colour & 0xFFFF;
        return index < p->entries.size() ? index : 0;
    }
    return static_cast<UINT>(gdi::NearestEntry(*p, gdi::QuadOf(colour)));
}

// The colour goes through the DC's own conversion to a pixel value and back, so it shows what a
// pixel of that colour would draw as.
COLORREF GetNearestColor(HDC dc, COLORREF colour) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    gdi::Target t;
    if (d == nullptr || !gdi::ResolveTarget(*d, t))
        return CLR_INVALID;
    return gdi::ColorOfPixel(t, gdi::PixelFor(*d, t, colour));
}
