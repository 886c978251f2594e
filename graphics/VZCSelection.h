// Short-lived selections that put a canvas's drawing state into its DC for
// one drawing call: a pen for outlines (with no fill), a brush for fills (with
// no outline) and a font with its colours for text. Each remembers what the
// DC held and puts it back when it ends, deleting any GDI object it made.
// Black and white pens and brushes are the stock ones, so the common cases
// make nothing.
#pragma once

#include "foundation/VZCColor.h"
#include "platform/gdi.h"

#include <cstdint>

class VZCBrushRecord;
class VZCFontEntry;
class VZCPenRecord;

// A colour as the DC takes it: the nearest entry of its selected palette.
inline COLORREF ToPaletteRgb(const VZCColor& colour) {
    return PALETTERGB(colour.m_Red, colour.m_Green, colour.m_Blue);
}

// The part pens and brushes share: the object selected with its stock
// partner, the background colour and mode set.
class VZCObjectSelection {
public:
    VZCObjectSelection(const VZCObjectSelection&) = delete;
    VZCObjectSelection& operator=(const VZCObjectSelection&) = delete;

    // The object this selection made, or null when a stock one served.
    HGDIOBJ Created() const { return m_Created; }

protected:
    // What to select, and the object made for it (null: a stock one).
    struct Choice {
        HGDIOBJ object = nullptr;
        HGDIOBJ created = nullptr;
    };
    VZCObjectSelection(HDC dc, const Choice& choice, int partnerStock, const VZCColor& background,
                       int32_t transparent);
    ~VZCObjectSelection();

private:
    HDC m_DC = nullptr;
    HGDIOBJ m_Previous = nullptr;
    HGDIOBJ m_PreviousPartner = nullptr;
    HGDIOBJ m_Created = nullptr;
};

// The pen of the record with the null brush.
class VZCPenSelection : public VZCObjectSelection {
public:
    VZCPenSelection(HDC dc, const VZCPenRecord& pen, const VZCColor& background, int32_t transparent);

private:
    static Choice Choose(HDC dc, const VZCPenRecord& pen);
};

// The brush of the record with the null pen.
class VZCBrushSelection : public VZCObjectSelection {
public:
    VZCBrushSelection(HDC dc, const VZCBrushRecord& brush, const VZCColor& background, int32_t transparent);

private:
    static Choice Choose(HDC dc, const VZCBrushRecord& brush);
};

// The font of a registry entry (none: the DC's own font stays), the colours
// and the background mode, and baseline-left alignment without the current
// position. Only the font is put back: the colours, mode and alignment stay.
class VZCTextSelection {
public:
    VZCTextSelection(HDC dc, const VZCFontEntry* font, const VZCColor& text, const VZCColor& background,
                     int32_t transparent);
    ~VZCTextSelection();
    VZCTextSelection(const VZCTextSelection&) = delete;
    VZCTextSelection& operator=(const VZCTextSelection&) = delete;

private:
    HDC m_DC = nullptr;
    HGDIOBJ m_PreviousFont = nullptr;
};
