/*
 * Answers the shell's graphics interface by forwarding each call to the graphics code: palettes,
 * the DC pool, window canvases, font tables, images and packed DIBs. Most methods are one-line
 * delegations; ShowBitmapResource and CreditedPageDib chain several steps. Objects made here with
 * new are handed out as raw pointers and released through the matching Delete method.
 * NewWindowCanvas and NewFontTable can return null, while NewImage throws on allocation failure.
 */
#include "graphics/GraphicsServicesForShell.h"

#include "foundation/TitleGlobals.h"
#include "graphics/SpareSlate.h"
#include "graphics/VZCDCPool.h"
#include "graphics/VZCFontTable.h"
#include "graphics/PrintImages.h"
#include "graphics/VZCImage.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "graphics/VZCPalette.h"
#include "graphics/VZCWindowCanvas.h"
#include "graphics/readers/VZCBitmapReader.h"
#include "platform/win.h"

#include <new>

// The "::" prefix calls the global function of the same name, not this member, so the call does
// not recurse.
HPALETTE GraphicsServicesForShell::LoadResourcePalette(uint16_t id) { return ::LoadResourcePalette(id); }

HPALETTE GraphicsServicesForShell::CreateBlockPalette(const void* block, size_t size) {
    return ::CreateBlockPalette(block, size);
}

VZCBool GraphicsServicesForShell::BuildRemapTable(HPALETTE palette, int32_t mode, COLORREF colour, COLORREF colour2,
                                                  uint16_t out[256]) {
    return ::BuildRemapTable(palette, mode, colour, colour2, out);
}

VZCBool GraphicsServicesForShell::CreateDCPool(int32_t count) { return GetDCPool().Create(count); }

void GraphicsServicesForShell::DestroyDCPool() { GetDCPool().Destroy(); }

void GraphicsServicesForShell::ShowBitmapResource(
    uint16_t id, VZCBool quiet, const std::function<HWND(int16_t width, int16_t height)>& makeWindow) {
    // An empty bitmap returns at once, and makeWindow is never asked for a window.
    VZCImage bitmap = LoadBitmapResourceEx(id, quiet);
    if (IsEmptyHandle(bitmap))
        return;
    // makeWindow gets the bitmap's size and may return null, in which case nothing is drawn but
    // the bitmap is still deleted.
    if (HWND shown = makeWindow(ImageWidth(bitmap), ImageHeight(bitmap))) {
        VZCWindowCanvas window(shown);
        VZCOffscreenCanvas picture(bitmap);
        // The current palette is selected only for the blit, and the previous one is put back, so
        // the window keeps its own palette afterwards.
        HPALETTE previous = window.SwapPalette(GetCurrentPalette(), 0);
        window.Blit(&picture, nullptr, nullptr, 0);
        window.SwapPalette(previous, 0);
    }
    // The two canvases are scoped to the if block and are destroyed before the bitmap handle is
    // deleted.
    DeleteObject(bitmap.GetHandle());
}

VZCCanvas* GraphicsServicesForShell::NewWindowCanvas(HWND window, int16_t dx, int16_t dy) {
    // nothrow new gives null on allocation failure instead of throwing.
    return new (std::nothrow) VZCWindowCanvas(window, dx, dy);
}

void GraphicsServicesForShell::DeleteCanvas(VZCCanvas* canvas) { delete canvas; }

// Neither this method nor Offset checks for null, so the canvas must exist.
void GraphicsServicesForShell::GetBounds(VZCCanvas* canvas, VZCRect& out) { canvas->GetBounds(out); }

VZCBool GraphicsServicesForShell::Offset(VZCCanvas* canvas, int16_t dx, int16_t dy) { return canvas->Offset(dx, dy); }

void GraphicsServicesForShell::DropSpareSlate() { ::DropSpareSlate(); }

VZCFontTable* GraphicsServicesForShell::NewFontTable() { return new (std::nothrow) VZCFontTable; }

void GraphicsServicesForShell::DeleteFontTable(VZCFontTable* table) { delete table; }

VZCBool GraphicsServicesForShell::ReadFontTable(VZCFontTable* table, VZCBinaryStream& stream) {
    return table->Read(stream);
}

VZCFontTable* GraphicsServicesForShell::GetTitleFontTable() { return ::GetTitleFontTable(); }

void GraphicsServicesForShell::SetTitleFontTable(VZCFontTable* table) { ::SetTitleFontTable(table); }

// Plain new throws std::bad_alloc on failure instead of returning null.
VZCImage* GraphicsServicesForShell::NewImage() { return new VZCImage; }

void GraphicsServicesForShell::DeleteImage(VZCImage* image) {
    // Null is ignored; otherwise the image's handle is released first and then the object is
    // freed.
    if (image == nullptr)
        return;
    ::DeleteImage(*image);
    delete image;
}

HGLOBAL GraphicsServicesForShell::CreditedDib(const VZCImage& image, VZCBool deleteSource, int32_t& width,
                                              int32_t& height) {
    return ::CreditedDib(image, deleteSource, width, height);
}

HGLOBAL GraphicsServicesForShell::CreditedPageDib(VZCWindowObject* window, int32_t& width, int32_t& height) {
    const VZCImage image = CapturePageImage(window);
    // deleteSource 1 makes CreditedDib delete the captured bitmap. On null, width and height are
    // left untouched.
    return IsEmptyHandle(image) ? nullptr : ::CreditedDib(image, 1, width, height);
}

HGLOBAL GraphicsServicesForShell::MakePalIndexDib(const BITMAPINFOHEADER* header, int32_t n) {
    return ::MakePalIndexDib(header, n);
}
