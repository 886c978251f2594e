// The graphics' answers to what the shell asks of them.
#pragma once

#include "shell/ShellGraphicsServices.h"

// Holds no state; each override forwards to the graphics code, so the one static instance in
// InstallGraphics serves every caller.
class GraphicsServicesForShell : public ShellGraphicsServices {
public:
    HPALETTE LoadResourcePalette(uint16_t id) override;
    HPALETTE CreateBlockPalette(const void* block, size_t size) override;
    VZCBool BuildRemapTable(HPALETTE palette, int32_t mode, COLORREF colour, COLORREF colour2,
                            uint16_t out[256]) override;
    VZCBool CreateDCPool(int32_t count) override;
    void DestroyDCPool() override;
    // makeWindow receives the bitmap's width and height and may return null to skip drawing.
    void ShowBitmapResource(uint16_t id, VZCBool quiet,
                            const std::function<HWND(int16_t width, int16_t height)>& makeWindow) override;
    // Returns a heap canvas or null; it is released with DeleteCanvas.
    VZCCanvas* NewWindowCanvas(HWND window, int16_t dx, int16_t dy) override;
    void DeleteCanvas(VZCCanvas* canvas) override;
    void GetBounds(VZCCanvas* canvas, VZCRect& out) override;
    VZCBool Offset(VZCCanvas* canvas, int16_t dx, int16_t dy) override;
    void DropSpareSlate() override;
    // May return null; the table is released with DeleteFontTable.
    VZCFontTable* NewFontTable() override;
    void DeleteFontTable(VZCFontTable* table) override;
    VZCBool ReadFontTable(VZCFontTable* table, VZCBinaryStream& stream) override;
    VZCFontTable* GetTitleFontTable() override;
    void SetTitleFontTable(VZCFontTable* table) override;
    // Throws on allocation failure rather than returning null.
    VZCImage* NewImage() override;
    // Accepts null.
    void DeleteImage(VZCImage* image) override;
    HGLOBAL CreditedDib(const VZCImage& image, VZCBool deleteSource, int32_t& width, int32_t& height) override;
    // When null is returned, width and height are not written.
    HGLOBAL CreditedPageDib(VZCWindowObject* window, int32_t& width, int32_t& height) override;
    HGLOBAL MakePalIndexDib(const BITMAPINFOHEADER* header, int32_t n) override;
};
