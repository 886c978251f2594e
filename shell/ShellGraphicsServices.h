// What the shell needs of the graphics: the title's palette and its colour
// tables, the pool of device contexts the title makes when it opens, the
// splash picture, the canvas a window object draws on, the spare slate,
// given up when memory runs low, the title's text styles, which the user
// state reads from the title data and makes the title's character-style
// table, the picture the option toggles keep of what lay under the
// options page, and the pictures printing and the clipboard copy hand on.
// The graphics install them before the program starts.
#pragma once

#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <functional>

struct BITMAPINFOHEADER;
class VZCBinaryStream;
class VZCCanvas;
class VZCFontTable;
class VZCImage;
class VZCRect;
class VZCWindowObject;

class ShellGraphicsServices {
public:
    virtual ~ShellGraphicsServices() = default;

    // A palette of the colours of the program's bitmap resource of the id,
    // or null.
    virtual HPALETTE LoadResourcePalette(uint16_t id) = 0;
    // A palette of a palette resource's bytes, or null.
    virtual HPALETTE CreateBlockPalette(const void* block, size_t size) = 0;
    // Fills out with the palette index that each entry of the palette turns
    // into under the colour effect of the mode; 0 when it cannot.
    virtual VZCBool BuildRemapTable(HPALETTE palette, int32_t mode, COLORREF colour, COLORREF colour2,
                                    uint16_t out[256]) = 0;

    // Makes the pool of device contexts; 0 when it cannot.
    virtual VZCBool CreateDCPool(int32_t count) = 0;
    virtual void DestroyDCPool() = 0;

    // Loads the program's bitmap resource of the id; when there is one, asks
    // makeWindow for a window of the picture's size and, when it gives one,
    // draws the picture into it in the current palette. The picture is
    // deleted after.
    virtual void ShowBitmapResource(uint16_t id, VZCBool quiet,
                                    const std::function<HWND(int16_t width, int16_t height)>& makeWindow) = 0;

    // A new canvas on the window's device context, its origin moved by
    // (dx, dy) (the caller deletes it through DeleteCanvas), or null.
    virtual VZCCanvas* NewWindowCanvas(HWND window, int16_t dx, int16_t dy) = 0;
    virtual void DeleteCanvas(VZCCanvas* canvas) = 0;
    // The canvas's drawing bounds.
    virtual void GetBounds(VZCCanvas* canvas, VZCRect& out) = 0;
    // Moves the canvas's origin by (dx, dy).
    virtual VZCBool Offset(VZCCanvas* canvas, int16_t dx, int16_t dy) = 0;

    // Deletes the spare slate.
    virtual void DropSpareSlate() = 0;

    // A new, empty character-style table (the caller deletes it through
    // DeleteFontTable), or null when it cannot be made.
    virtual VZCFontTable* NewFontTable() = 0;
    virtual void DeleteFontTable(VZCFontTable* table) = 0;
    // Reads the table's styles from the stream; 0 when they cannot be read.
    virtual VZCBool ReadFontTable(VZCFontTable* table, VZCBinaryStream& stream) = 0;
    // The table that text drawing looks styles up in, or null.
    virtual VZCFontTable* GetTitleFontTable() = 0;
    virtual void SetTitleFontTable(VZCFontTable* table) = 0;

    // A new empty image (the caller deletes it through DeleteImage); never
    // null.
    virtual VZCImage* NewImage() = 0;
    // Deletes the image's bitmap, when it has one, and the image; null does
    // nothing.
    virtual void DeleteImage(VZCImage* image) = 0;

    // What printing and the clipboard copy hand on: the packed 8-bit DIB of
    // the image with its credit line (with deleteSource the image's bitmap is
    // deleted), or of the page the window shows, with its size; null when
    // there is nothing to hand on or no memory.
    virtual HGLOBAL CreditedDib(const VZCImage& image, VZCBool deleteSource, int32_t& width, int32_t& height) = 0;
    virtual HGLOBAL CreditedPageDib(VZCWindowObject* window, int32_t& width, int32_t& height) = 0;
    // A block with the 40-byte header followed by the indices 0 to n - 1 (a
    // colour table of palette indices); null (reported) without memory.
    virtual HGLOBAL MakePalIndexDib(const BITMAPINFOHEADER* header, int32_t n) = 0;
};

// The graphics' services, or null before they are installed.
ShellGraphicsServices* GetShellGraphicsServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetShellGraphicsServices(ShellGraphicsServices* services);
