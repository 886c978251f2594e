/*
 * Pens and brushes share one base class, which selects the chosen object together with a stock
 * partner. Each derived constructor's Choose runs first and decides whether a stock object serves
 * or a new one is made, which the base then owns. The text selection works on its own and tracks
 * only the font it replaced.
 */
#include "graphics/VZCSelection.h"

#include "graphics/VZCCanvas.h"
#include "graphics/VZCFont.h"
#include "platform/win.h"

namespace {

bool IsBlack(const VZCColor& c) { return c.m_Red == 0 && c.m_Green == 0 && c.m_Blue == 0; }
bool IsWhite(const VZCColor& c) { return c.m_Red == 255 && c.m_Green == 255 && c.m_Blue == 255; }

} // namespace

// ---- pens and brushes -----------------------------------------------------------

VZCObjectSelection::VZCObjectSelection(HDC dc, const Choice& choice, int partnerStock, const VZCColor& background,
                                       int32_t transparent)
    : m_DC(dc), m_Created(choice.created) {
    // With no DC, nothing is selected or set, and Choose has made no object, so the destructor has
    // nothing to do.
    if (dc == nullptr)
        return;
    // An object that could not be made leaves the DC's own in place.
    if (choice.object != nullptr)
        m_Previous = SelectObject(dc, choice.object);
    // The partner is the null brush for a pen and the null pen for a brush, so an outline call
    // fills nothing and a fill call draws no outline.
    m_PreviousPartner = SelectObject(dc, GetStockObject(partnerStock));
    // The background colour and mode are set here but are not put back when the selection ends.
    SetBkColor(dc, ToPaletteRgb(background));
    SetBkMode(dc, transparent != 0 ? TRANSPARENT : OPAQUE);
}

VZCObjectSelection::~VZCObjectSelection() {
    if (m_DC != nullptr) {
        if (m_Previous != nullptr)
            SelectObject(m_DC, m_Previous);
        if (m_PreviousPartner != nullptr)
            SelectObject(m_DC, m_PreviousPartner);
    }
    // The made object is deleted only after the previous objects are selected back, so the DC no
    // longer holds it.
    if (m_Created != nullptr)
        DeleteObject(m_Created);
}

VZCPenSelection::VZCPenSelection(HDC dc, const VZCPenRecord& pen, const VZCColor& background, int32_t transparent)
    : VZCObjectSelection(dc, Choose(dc, pen), NULL_BRUSH, background, transparent) {}

VZCObjectSelection::Choice VZCPenSelection::Choose(HDC dc, const VZCPenRecord& pen) {
    if (dc == nullptr)
        return {};
    // Only a 1-pixel solid pen in exact black or white uses a stock pen; any other width, style or
    // colour makes a new pen.
    if (pen.m_Width == 1 && pen.m_Style == 0) {
        if (IsBlack(pen.m_Color))
            return {GetStockObject(BLACK_PEN), nullptr};
        if (IsWhite(pen.m_Color))
            return {GetStockObject(WHITE_PEN), nullptr};
    }
    // Style 1 is dashed, 2 is dotted and any other value is solid; if CreatePen fails, both object
    // and created are null.
    const int style = pen.m_Style == 1 ? PS_DASH : pen.m_Style == 2 ? PS_DOT : PS_SOLID;
    HGDIOBJ made = CreatePen(style, pen.m_Width, ToPaletteRgb(pen.m_Color));
    return {made, made};
}

VZCBrushSelection::VZCBrushSelection(HDC dc, const VZCBrushRecord& brush, const VZCColor& background,
                                     int32_t transparent)
    : VZCObjectSelection(dc, Choose(dc, brush), NULL_PEN, background, transparent) {}

// Brushes of other styles than solid do not occur in the title's data; they fill solid.
VZCObjectSelection::Choice VZCBrushSelection::Choose(HDC dc, const VZCBrushRecord& brush) {
    if (dc == nullptr)
        return {};
    // Black or white takes a stock brush whatever the record's style.
    if (IsBlack(brush.m_Color))
        return {GetStockObject(BLACK_BRUSH), nullptr};
    if (IsWhite(brush.m_Color))
        return {GetStockObject(WHITE_BRUSH), nullptr};
    HGDIOBJ made = CreateSolidBrush(ToPaletteRgb(brush.m_Color));
    return {made, made};
}

// ---- text -------------------------------------------------------------------------

VZCTextSelection::VZCTextSelection(HDC dc, const VZCFontEntry* font, const VZCColor& text,
                                   const VZCColor& background, int32_t transparent)
    : m_DC(dc) {
    if (dc == nullptr)
        return;
    if (font != nullptr && font->GetFont() != nullptr)
        m_PreviousFont = SelectObject(dc, font->GetFont());
    SetTextColor(dc, ToPaletteRgb(text));
    SetBkColor(dc, ToPaletteRgb(background));
    SetBkMode(dc, transparent != 0 ? TRANSPARENT : OPAQUE);
    // Text is placed by its baseline at the given x, and TA_NOUPDATECP leaves the DC's current
    // position unused and unmoved.
    SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
}

VZCTextSelection::~VZCTextSelection() {
    // When no font was selected, m_PreviousFont stays null and nothing is put back.
    if (m_DC != nullptr && m_PreviousFont != nullptr)
        SelectObject(m_DC, m_PreviousFont);
}
