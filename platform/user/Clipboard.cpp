// The program's clipboard: the formats put on it, kept until it is emptied.
// Text and pictures reach the host through the backend when it closes.
#include "platform/backend.h"
#include "platform/gdi/Dib.h"
#include "platform/kernel.h"
#include "platform/text/Cp1253.h"
#include "platform/user.h"
#include "platform/user/Clipboard.h"

#include <cstring>
#include <map>

namespace {

// The map owns its handles: they are freed when replaced, emptied or reset. changed, set by Empty
// and Set, decides at close whether the host is told.
struct State {
    bool open = false;
    bool changed = false;
    HWND owner = nullptr;
    std::map<UINT, HANDLE> data;
};

State& S() {
    static State state;
    return state;
}

// Bitmaps and palettes are GDI objects. Every other accepted format is a global memory block.
void Release(UINT format, HANDLE data) {
    if (data == nullptr)
        return;
    if (format == CF_BITMAP || format == CF_PALETTE)
        DeleteObject(data);
    else
        GlobalFree(data);
}

void ReleaseAll() {
    for (const auto& [format, data] : S().data)
        Release(format, data);
    S().data.clear();
}

std::string TextOf(HANDLE block) {
    const size_t size = GlobalSize(block);
    const auto* text = static_cast<const char*>(GlobalLock(block));
    if (text == nullptr)
        return {};
    // strnlen bounds the text by the block size, so a block without a terminator is not read past
    // its end.
    const std::string result(text, strnlen(text, size));
    GlobalUnlock(block);
    return result;
}

// The packed DIB as rows of red, green and blue; empty for a block that is
// not a DIB the layer reads, or too short for what its header says.
platform::ClipboardImage PictureOf(HANDLE block) {
    namespace gdi = platform::gdi;
    platform::ClipboardImage image;
    const size_t size = GlobalSize(block);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    if (bytes == nullptr)
        return image;
    BITMAPINFOHEADER header{};
    gdi::DibFormat f;
    if (size >= sizeof header) {
        std::memcpy(&header, bytes, sizeof header);
        // Colour table length: none above 8 bpp, otherwise biClrUsed or 2^bpp. For example, 8 bpp
        // with biClrUsed 0 gives 256 entries, so the pixels start at 40 + 1024 = 1064.
        const uint64_t entries = header.biBitCount > 8 ? 0 : header.biClrUsed ? header.biClrUsed : 1u << header.biBitCount;
        const uint64_t table = header.biSize + std::min<uint64_t>(entries, 256) * sizeof(RGBQUAD);
        // The header size must lie between the basic header and the 124-byte V5 header, and both
        // the table and stride × height rows must fit in the block.
        if (header.biSize >= sizeof header && header.biSize <= 124 && table <= size &&
            gdi::ReadDib(reinterpret_cast<const BITMAPINFO*>(bytes), DIB_RGB_COLORS, nullptr, f) &&
            table + static_cast<uint64_t>(f.stride) * static_cast<uint64_t>(f.height) <= size) {
            const gdi::Surface s = gdi::DibBand(f, bytes + table, f.height);
            image.width = f.width;
            image.height = f.height;
            image.rgb.resize(static_cast<size_t>(f.width) * static_cast<size_t>(f.height) * 3);
            uint8_t* out = image.rgb.data();
            for (int y = 0; y < f.height; ++y) {
                const uint8_t* row = s.Row(y);
                for (int x = 0; x < f.width; ++x, out += 3) {
                    if (f.bpp == 24) {
                        // 24-bit rows are stored blue, green, red, and are swapped here.
                        out[0] = row[3 * x + 2];
                        out[1] = row[3 * x + 1];
                        out[2] = row[3 * x];
                        continue;
                    }
                    // One-bit rows put the leftmost pixel in the high bit. For example, x = 10
                    // reads byte 1, bit 5.
                    const int index = f.bpp == 8 ? row[x] : (row[x / 8] >> (7 - x % 8)) & 1;
                    const RGBQUAD& q = f.colors[index];
                    out[0] = q.rgbRed;
                    out[1] = q.rgbGreen;
                    out[2] = q.rgbBlue;
                }
            }
        }
    }
    GlobalUnlock(block);
    return image;
}

// What the host is told of the clipboard's new contents.
void Export() {
    platform::Backend& backend = platform::CurrentBackend();
    const auto& data = S().data;
    // Text takes precedence: when CF_TEXT is present, no picture is sent even if one is on the
    // clipboard.
    if (auto it = data.find(CF_TEXT); it != data.end()) {
        backend.SetClipboardText(platform::Cp1253ToUtf8(TextOf(it->second)));
        return;
    }
    if (auto it = data.find(CF_DIB); it != data.end()) {
        const platform::ClipboardImage image = PictureOf(it->second);
        if (!image.rgb.empty())
            backend.SetClipboardImage(image);
    }
}

} // namespace

BOOL OpenClipboard(HWND owner) {
    // Opens do not nest: a second open fails until CloseClipboard.
    if (S().open)
        return FALSE;
    S().open = true;
    S().changed = false;
    S().owner = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!S().open)
        return FALSE;
    S().open = false;
    // The host is told only if this open emptied or set something.
    if (S().changed)
        Export();
    S().changed = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!S().open)
        return FALSE;
    ReleaseAll();
    S().changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    if (!S().open || data == nullptr)
        return nullptr;
    if (format != CF_TEXT && format != CF_BITMAP && format != CF_DIB && format != CF_PALETTE)
        return nullptr;
    // operator[] makes a null slot for a new format, which Release ignores.
    HANDLE& slot = S().data[format];
    // Setting the handle already held does not free it.
    if (slot != data)
        Release(format, slot);
    slot = data;
    S().changed = true;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    // Reading needs the clipboard open, but IsClipboardFormatAvailable below does not.
    if (!S().open)
        return nullptr;
    auto it = S().data.find(format);
    return it != S().data.end() ? it->second : nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) { return S().data.count(format) != 0 ? TRUE : FALSE; }

namespace platform::clipboard {

void ResetForTesting() {
    // Frees every held handle before the state is cleared, so the test leaves no blocks or GDI
    // objects behind.
    ReleaseAll();
    S() = State();
}

} // namespace platform::clipboard
