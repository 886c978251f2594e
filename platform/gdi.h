// Drawing on the emulated 256-colour display: device contexts, bitmaps and DIB
// sections, palettes and the system palette, regions and blits.
//
// The screen is one 8-bit surface with a system palette of 20 static and 236
// free entries. Window DCs draw straight into it; memory DCs draw into the
// bitmap selected into them.
#pragma once

#include "platform/types.h"

// ---- colours ----------------------------------------------------------------
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))
#define PALETTEINDEX(i) ((COLORREF)(0x01000000 | (DWORD)(WORD)(i)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFF

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
typedef PALETTEENTRY* LPPALETTEENTRY;

#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

struct LOGPALETTE {
    WORD palVersion; // 0x300
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

// ---- bitmaps ------------------------------------------------------------------
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // negative: rows stored top row first
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;

// The colour table follows the header (at biSize bytes from its start): RGBQUAD
// entries with DIB_RGB_COLORS, 16-bit indices into the DC's palette with DIB_PAL_COLORS.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
typedef BITMAPINFO* LPBITMAPINFO;

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits; // the bits of a DIB section; null for other bitmaps
};

#define BI_RGB 0
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1
#define CBM_INIT 0x04

// ---- raster operations ----------------------------------------------------------
#define SRCCOPY 0x00CC0020
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// Binary raster operations of pens.
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4

#define TRANSPARENT 1
#define OPAQUE 2

// ---- stock objects ----------------------------------------------------------------
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEFAULT_PALETTE 15
#define DEFAULT_GUI_FONT 17

// Brush and pen styles (the objects are drawn with by the shape and text calls).
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_PATTERN 3
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_NULL 5

// ---- device capabilities -------------------------------------------------------------
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108

#define DT_RASDISPLAY 1

#define RC_BITBLT 0x0001
#define RC_BITMAP64 0x0008
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_STRETCHBLT 0x0800
#define RC_STRETCHDIB 0x2000

// ---- regions --------------------------------------------------------------------------
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// ---- window painting ------------------------------------------------------------------
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;  // TRUE when WM_ERASEBKGND left the erasing to the window
    RECT rcPaint; // the update box, client coordinates
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

// The client area of the window, or with NULL the whole screen over every window.
HDC GetDC(HWND hwnd);
// Answers 1 for a DC that GetDC gave out, 0 otherwise.
int ReleaseDC(HWND hwnd, HDC dc);
// Sends WM_ERASEBKGND when the update area asks for erasing, empties the update
// area and answers a DC clipped to the update box.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// ---- device contexts --------------------------------------------------------------------
// A memory DC holding a 1-by-1 monochrome bitmap until another is selected.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// Answers the new save level, 0 on failure. RestoreDC takes a level or a negative
// count back from the newest.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int savedDC);
// Memory DCs answer the display's values.
int GetDeviceCaps(HDC dc, int index);
// The logical point (x, y) maps to the device's top-left corner.
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin);

// Bitmaps (memory DCs only), brushes, pens and fonts; answers what was selected
// before. A region sets the clip (as SelectClipRgn) and answers its type. Palettes
// go through SelectPalette.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Stock objects are never deleted. An object still selected into a DC stays
// alive until it is deselected; its handle is dead at once.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
// A bitmap gives a BITMAP, a palette its entry count as a WORD. Answers the bytes
// written, the size needed when buffer is null, 0 on failure.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);

COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
BOOL GdiFlush();

// ---- bitmaps and DIB sections --------------------------------------------------------------
// 1, 8 and 24 bits per pixel; rows padded to 4 bytes; top-down for a negative
// height. The bits stay where they are until the section is deleted.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// A bitmap of the display's format (8 bits), or of the format of the bitmap
// selected into a memory DC.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// Rows of the initial bits are padded to 2 bytes.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);
// Rows counted in the DIB's own order (from the bottom for a bottom-up DIB). With
// null bits and biBitCount 0 only the header is filled. With DIB_PAL_COLORS the
// colour table holds indices into the DC's palette.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
// The colour table of the DIB section selected into the DC; answer the entries copied.
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colours);
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colours);

// ---- blits ----------------------------------------------------------------------------------
BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy, DWORD rop);
// Fills with the DC's brush combined with the destination.
BOOL PatBlt(HDC dc, int x, int y, int cx, int cy, DWORD rop);
// The source rectangle's y counts from the DIB's bottom for a bottom-up DIB.
// Answer the lines drawn, 0 on failure.
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD cx, DWORD cy, int sx, int sy, UINT start, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage);
int StretchDIBits(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop);

// ---- palettes -------------------------------------------------------------------------------
HPALETTE CreatePalette(const LOGPALETTE* palette);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries);
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
// Changes the PC_RESERVED entries among those given; when the palette holds system
// entries from a foreground realisation the screen changes at once.
BOOL AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// A foreground realisation takes the free system entries (10 to 245) and answers
// how many system entries changed; WM_PALETTECHANGED then goes to the top-level
// windows. A background one maps to the nearest existing entries and answers 0.
UINT RealizePalette(HDC dc);
// There is one display: any DC, or none, answers its system palette.
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, LPPALETTEENTRY entries);
// The first entry at the least squared distance.
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);
// The colour the DC shows for the one asked.
COLORREF GetNearestColor(HDC dc, COLORREF colour);

// ---- regions and clipping ----------------------------------------------------------------------
// Regions are rectangles.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// RGN_COPY and RGN_AND; answers the result's type.
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode);
int GetRgnBox(HRGN region, LPRECT rect);
// Copies the region (device coordinates); NULL removes the clip.
int SelectClipRgn(HDC dc, HRGN region);
// The drawable area in logical coordinates.
int GetClipBox(HDC dc, LPRECT rect);
// Moves the pixels of scroll ∩ clip by (dx, dy) and answers the uncovered box (logical).
BOOL ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, LPRECT updateRect);

// ---- pens and brushes ---------------------------------------------------------------------------
struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth; // x is the width; y is not used
    COLORREF lopnColor;
};

// Width 0 draws one pixel wide. Dashed and dotted pens wider than one pixel, and
// pens of other styles, draw solid; the gaps of a styled pen take the
// background colour in OPAQUE mode.
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
// From a monochrome bitmap, repeated every 8 pixels: 0 bits draw in the DC's text
// colour, 1 bits in its background colour. Other bitmaps make no brush.
HBRUSH CreatePatternBrush(HBITMAP bitmap);

// ---- shapes and lines ---------------------------------------------------------------------------
// The outline in the DC's pen inside [left, right) x [top, bottom), the inside in
// its brush; without a pen the brush fills [left, right - 1) x [top, bottom - 1).
// Pen and brush go through the DC's binary raster operation (SetROP2).
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// FillRect, FrameRect and InvertRect leave the binary raster operation aside.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// A one-pixel frame inside the rectangle.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Inverts the pixel values: palette indices on the 256-colour display.
BOOL InvertRect(HDC dc, const RECT* rect);
// Inverts every other pixel of a one-pixel frame inside the rectangle: drawing
// the same rectangle again erases it.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// From the current position up to (x, y), which is left out, in the DC's pen and
// binary raster operation; (x, y) becomes the current position.
BOOL LineTo(HDC dc, int x, int y);
BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);

// ---- fonts and text -----------------------------------------------------------------------------
#define LF_FACESIZE 32

#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define GREEK_CHARSET 161

#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3

#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// TEXTMETRICA's tmPitchAndFamily bits (TMPF_FIXED_PITCH set means variable pitch).
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04

struct LOGFONTA {
    LONG lfHeight; // > 0 the cell height, < 0 minus the character height, 0 a default size
    LONG lfWidth;  // the average character width; 0 keeps the face's proportions
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet; // SYMBOL_CHARSET: the symbol encoding; anything else: code page 1253
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTA* LPLOGFONTA;

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRICA* LPTEXTMETRICA;

// Faces are matched by name ("Times New Roman", "Arial", "MS Sans Serif",
// "System", "Symbol", any installed family), else by the family bits. Answers
// NULL when no font can be made at all.
HFONT CreateFontIndirectA(const LOGFONTA* font);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);
BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
// The sum of the characters' advances, by the cell height.
BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int count, LPSIZE size);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

// Where (x, y) lies on the text: left, right or centre of it; top, baseline or
// bottom of its cell. With TA_UPDATECP the text starts at the current position,
// which then moves by the text's width (left: after it; right: before it).
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// OPAQUE background mode fills the text's cell with the background colour
// first; ETO_OPAQUE fills the rectangle, with or without text; ETO_CLIPPED keeps
// the text inside it. dx, when given, holds each character's advance.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx);
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);

// ---- printing ---------------------------------------------------------------
// A printer DC draws into a page raster of 24 bits, the size of the printer's
// printable area (HORZRES by VERTRES at LOGPIXELSX pixels an inch), from
// StartPage to EndPage. Its document is written as a PDF and, at EndDoc,
// handed to the host's print system. Banding is not offered.
#define DT_RASPRINTER 2
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113

#define NEXTBAND 3
#define QUERYESCSUPPORT 8
#define BANDINFO 24

#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)

#define CCHDEVICENAME 32
#define DM_ORIENTATION 0x00000001L
#define DM_PAPERLENGTH 0x00000004L
#define DM_PAPERWIDTH 0x00000008L
#define DM_PRINTQUALITY 0x00000400L
#define DMORIENT_PORTRAIT 1

// What the layer tells of a printer: its name, and its sheet in tenths of a
// millimetre at its resolution in pixels an inch.
struct DEVMODEA {
    BYTE dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    SHORT dmOrientation;
    SHORT dmPaperSize;
    SHORT dmPaperLength;
    SHORT dmPaperWidth;
    SHORT dmScale;
    SHORT dmCopies;
    SHORT dmDefaultSource;
    SHORT dmPrintQuality;
};
typedef DEVMODEA* LPDEVMODEA;

typedef BOOL(CALLBACK* ABORTPROC)(HDC dc, int code);

struct DOCINFOA {
    int cbSize; // 12 or more
    LPCSTR lpszDocName;
    LPCSTR lpszOutput;
    LPCSTR lpszDatatype;
    DWORD fwType;
};

// A printer DC for the device (the printer's name, code page 1253); the
// driver, output and mode are not needed. Null when there is no such printer.
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* mode);
// QUERYESCSUPPORT answers whether the escape whose number `in` points to is
// offered: only QUERYESCSUPPORT is. Any other escape answers 0.
int Escape(HDC dc, int escape, int inSize, LPCSTR in, LPVOID out);
int SetAbortProc(HDC dc, ABORTPROC proc);
// Each answers a positive value, or SP_ERROR. The abort procedure is asked
// (code 0) at EndPage and EndDoc; when it answers FALSE the job is dropped
// and the call answers SP_APPABORT. Deleting the DC drops an unended job.
int StartDocA(HDC dc, const DOCINFOA* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
