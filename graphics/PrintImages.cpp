/*
 * Builds the pictures for printing and the clipboard. CapturePageImage sizes an area from the
 * template's printed panels or the window's page extent, renders each panel into one offscreen
 * canvas at its offset, and detaches the bitmap. PackImageAsDib reads an 8-bit image's header,
 * bits and title-palette colours and copies them into a new global block as a bottom-up DIB.
 * CreditedDib adds the credit line, packs the result and reports the credited bitmap's size.
 * Failures come back as null or the empty image; out of memory during packing also reports error
 * 1002.
 */
#include "graphics/PrintImages.h"

#include "foundation/ErrorReporter.h"
#include "foundation/TitleGlobals.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "graphics/VZCPalette.h"
#include "graphics/readers/VZCBitmapReader.h"
#include "platform/win.h"
#include "shell/ShellPageServices.h"
#include "shell/TitleParts.h"
#include "shell/VZCPanelBase.h"
#include "shell/VZCWindowObject.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kOutOfMemoryId = 1002;
// The header plus a full 256-entry colour table: 40 + 256 × 4 = 1064 bytes.
constexpr size_t kDibHeaderBlock = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);

// The bitmap's size; 0 and 0 for what is not a bitmap.
void BitmapSize(HBITMAP bitmap, int32_t& width, int32_t& height) {
    BITMAP bm{};
    width = height = 0;
    // When GetObjectA cannot describe the handle, both sizes stay 0.
    if (GetObjectA(bitmap, sizeof bm, &bm) != 0) {
        width = bm.bmWidth;
        height = bm.bmHeight;
    }
}

} // namespace

HGLOBAL PackImageAsDib(const VZCImage& image) {
    if (IsEmptyHandle(image))
        return nullptr;
    VZCOffscreenCanvas canvas(image);
    // Scratch block for the header and colour table read from the image; it is freed before return
    // on every path past the lock. GHND zero-fills it, so table entries the palette does not cover
    // stay zero.
    HGLOBAL first = GlobalAlloc(GHND, kDibHeaderBlock);
    auto* info = static_cast<uint8_t*>(GlobalLock(first));
    if (info == nullptr) {
        GlobalFree(first);
        OhNoItsAnError(kOutOfMemoryId);
        return nullptr;
    }
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info);
    // info is passed as the BITMAPINFO the image is read through; the header read back from it
    // below decides whether packing goes ahead.
    const void* bits = GetImageBits(image, reinterpret_cast<BITMAPINFO*>(info));
    WORD entries = 0;
    // GetObjectA on a palette writes its entry count as a WORD. Without a title palette the count
    // stays 0 and no colours are copied; min keeps the count within the 256-entry block.
    if (HPALETTE palette = GetTitlePalette())
        GetObjectA(palette, sizeof entries, &entries);
    GetImageColorTable(canvas.GetDC(), 0, std::min<UINT>(entries, 256),
                       reinterpret_cast<RGBQUAD*>(info + sizeof(BITMAPINFOHEADER)));
    // Copied before the header is edited, so CopyDibPixels still sees the original layout,
    // including a negative (top-down) height, as its source.
    const BITMAPINFOHEADER source = *header;
    const int64_t width = source.biWidth, height = std::abs(static_cast<int64_t>(source.biHeight));
    HGLOBAL block = nullptr;
    // Only images with bits, 8 bits per pixel, a positive size and a size IsImageSizeAllowed
    // accepts are packed. Any other image returns null without an error message.
    if (bits != nullptr && source.biBitCount == 8 && width > 0 && height > 0 && IsImageSizeAllowed(width, height, 8)) {
        if (header->biSizeImage == 0)
            header->biSizeImage = static_cast<DWORD>((8 * width + 31) / 32 * 4 * height);
        block = GlobalAlloc(GMEM_DDESHARE | GMEM_ZEROINIT, kDibHeaderBlock + header->biSizeImage);
        auto* packed = static_cast<uint8_t*>(GlobalLock(block));
        if (packed == nullptr) {
            GlobalFree(block);
            block = nullptr;
            OhNoItsAnError(kOutOfMemoryId);
        } else {
            std::memcpy(packed, info, kDibHeaderBlock);
            auto* packedHeader = reinterpret_cast<BITMAPINFOHEADER*>(packed);
            // A positive height makes the packed copy bottom-up whatever the source's row order.
            packedHeader->biHeight = static_cast<LONG>(height);
            const VZCRect all(0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height));
            CopyDibPixels(packed + kDibHeaderBlock, packedHeader, all, bits, &source, all);
            GlobalUnlock(block);
        }
    }
    // Reached whether or not the second block was made, so the scratch block never leaks past this
    // point.
    GlobalUnlock(first);
    GlobalFree(first);
    return block;
}

VZCImage CapturePageImage(VZCWindowObject* window) {
    VZCPageBase* page = window != nullptr ? window->GetPageBase() : nullptr;
    VZCTemplateSet* templates = GetTitleTemplateSet();
    // A null window, a window without a page, or no template set gives the empty image.
    if (page == nullptr || templates == nullptr)
        return VZCImage();
    ShellPageServices* pages = GetShellPageServices();
    VZCTemplateDefinition* definition = pages->FindTemplate(templates, page->m_TemplateId);
    if (definition == nullptr)
        return VZCImage();
    std::vector<VZCPanelPlace> places;
    VZCBool listed = 0;
    // listed comes back from PrintedPanels and chooses between the panel rectangles and the whole
    // page extent.
    if (!pages->PrintedPanels(definition, places, listed))
        return VZCImage();
    RECT area{};
    if (!listed) {
        const VZCPoint extent = window->GetPageExtent();
        area = RECT{0, 0, extent.m_X, extent.m_Y};
    } else {
        for (const VZCPanelPlace& panel : places) {
            const RECT r{panel.m_Position.m_X, panel.m_Position.m_Y, panel.m_Position.m_X + panel.m_Size.m_X,
                         panel.m_Position.m_Y + panel.m_Size.m_Y};
            // area starts empty, and UnionRect ignores an empty rectangle, so the result is the
            // panels' bounding box. Panels at (10,20) sized 100×50 and at (200,20) sized 40×40
            // give (10,20)-(240,70).
            UnionRect(&area, &area, &r);
        }
    }
    const int32_t width = area.right - area.left, height = area.bottom - area.top;
    if (!IsImageSizeAllowed(width, height, 8))
        return VZCImage();
    VZCOffscreenCanvas* canvas =
        VZCOffscreenCanvas::Create(static_cast<int16_t>(width), static_cast<int16_t>(height), 0);
    if (canvas == nullptr || !canvas->IsValid()) {
        delete canvas;
        return VZCImage();
    }
    // Each panel draws its content at its place in the area; a scrolled
    // panel shows the part scrolled into view.
    for (const VZCPanelPlace& place : places) {
        VZCPanelBase* panel = window->FindPanelBase(place.m_PanelId);
        // Listed panels the window cannot find are skipped, leaving their part of the image blank.
        if (panel == nullptr)
            continue;
        // With area.left 10 and the panel at x 200, dx is -190. A scrolled panel adds its origin
        // so the part in view is drawn. Values are clamped to int16_t because Offset takes 16-bit
        // values.
        int32_t dx = area.left - place.m_Position.m_X, dy = area.top - place.m_Position.m_Y;
        if (panel->IsScrolling()) {
            dx += panel->GetOrigin().m_X;
            dy += panel->GetOrigin().m_Y;
        }
        const auto x = static_cast<int16_t>(std::clamp(dx, -32768, 32767));
        const auto y = static_cast<int16_t>(std::clamp(dy, -32768, 32767));
        canvas->Offset(x, y);
        panel->Render(canvas, nullptr, 0);
        // The opposite offset puts the canvas back so the next panel starts from the same base.
        canvas->Offset(static_cast<int16_t>(-x), static_cast<int16_t>(-y));
    }
    const VZCImage image = canvas->GetImage();
    canvas->SelectImage(image); // the bitmap outlives the canvas
    delete canvas;
    return image;
}

HGLOBAL CreditedDib(const VZCImage& image, VZCBool deleteSource, int32_t& width, int32_t& height) {
    // An empty image, or a failed credit step, returns null without writing width and height.
    if (IsEmptyHandle(image))
        return nullptr;
    const VZCImage credit = AddCreditLine(image, deleteSource);
    if (IsEmptyHandle(credit))
        return nullptr;
    // The size is read and the credit bitmap deleted even when packing fails and dib is null.
    HGLOBAL dib = PackImageAsDib(credit);
    BitmapSize(credit.GetHandle(), width, height);
    DeleteObject(credit.GetHandle());
    return dib;
}
