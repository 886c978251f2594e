// Pens, brushes and fonts selected for one drawing call and taken out again.
#include "GraphicsFixture.h"
#include "graphics/VZCCanvas.h"
#include "graphics/VZCFont.h"
#include "graphics/VZCSelection.h"

#include <gtest/gtest.h>

using gfxtest::GraphicsTest;

namespace {

// What the DC holds of the kind of the stock object, looked at by swapping.
HGDIOBJ Selected(HDC dc, int stockOfKind) {
    // SelectObject returns what was selected before, so swapping a stock object of the same kind
    // in and straight back out reads the DC's object and leaves the DC as it was.
    HGDIOBJ current = SelectObject(dc, GetStockObject(stockOfKind));
    SelectObject(dc, current);
    return current;
}

// A handle that no longer names an object cannot be selected.
bool IsAlive(HDC dc, HGDIOBJ object) {
    // On success the old object goes back in, so the check itself leaves the DC unchanged.
    HGDIOBJ previous = SelectObject(dc, object);
    if (previous == nullptr)
        return false;
    SelectObject(dc, previous);
    return true;
}

class VZCSelectionTest : public GraphicsTest {
protected:
    // A memory DC holding a pen and a brush of its own, so each test can see that a selection puts
    // exactly these back.
    VZCSelectionTest() {
        m_DC = CreateCompatibleDC(nullptr);
        m_Pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
        m_Brush = CreateSolidBrush(RGB(3, 2, 1));
        SelectObject(m_DC, m_Pen);
        SelectObject(m_DC, m_Brush);
    }
    // The DC is deleted first so that the pen and brush are no longer selected into it when they
    // are deleted.
    ~VZCSelectionTest() override {
        DeleteDC(m_DC);
        DeleteObject(m_Pen);
        DeleteObject(m_Brush);
    }
    HDC m_DC = nullptr;
    HGDIOBJ m_Pen = nullptr;
    HGDIOBJ m_Brush = nullptr;
};

const VZCColor kBlack(0, 0, 0);
const VZCColor kWhite(255, 255, 255);
const VZCColor kRed(200, 10, 10);

// Pure black and pure white are expected to use stock brushes with nothing created; any other
// colour, even one step off white, gets a brush that is made, selected and deleted when the
// selection ends.
TEST_F(VZCSelectionTest, BrushesOfBlackAndWhiteAreStock) {
    const struct {
        const char* why;
        VZCColor colour;
        int stock; // -1: made for the selection
    } cases[] = {
        {"black", kBlack, BLACK_BRUSH},
        {"white", kWhite, WHITE_BRUSH},
        {"red", kRed, -1},
        {"almost white", VZCColor(255, 255, 254), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCBrushRecord record;
        record.m_Color = c.colour;
        HGDIOBJ made = nullptr;
        {
            VZCBrushSelection selection(m_DC, record, kRed, 0);
            made = selection.Created();
            // A brush selection is expected to select the null pen alongside the brush.
            EXPECT_EQ(Selected(m_DC, NULL_PEN), GetStockObject(NULL_PEN));
            if (c.stock >= 0) {
                EXPECT_EQ(made, nullptr);
                EXPECT_EQ(Selected(m_DC, NULL_BRUSH), GetStockObject(c.stock));
            } else {
                ASSERT_NE(made, nullptr);
                EXPECT_EQ(Selected(m_DC, NULL_BRUSH), made);
            }
        }
        // The DC's own pen and brush are back, and what was made is gone.
        EXPECT_EQ(Selected(m_DC, NULL_PEN), m_Pen);
        EXPECT_EQ(Selected(m_DC, NULL_BRUSH), m_Brush);
        // Only brushes that were made are checked for deletion; stock brushes are left alone.
        if (made != nullptr) {
            EXPECT_FALSE(IsAlive(m_DC, made));
        }
    }
}

// Only a solid pen (third argument 0) one pixel wide in black or white maps to a stock pen; a
// wider pen, another style or another colour gets a pen that is made.
TEST_F(VZCSelectionTest, PensOfOnePixelInBlackAndWhiteAreStock) {
    const struct {
        const char* why;
        VZCPenRecord pen;
        int stock;
    } cases[] = {
        {"black", VZCPenRecord(1, kBlack, 0), BLACK_PEN},
        {"white", VZCPenRecord(1, kWhite, 0), WHITE_PEN},
        {"wide black", VZCPenRecord(2, kBlack, 0), -1},
        {"dashed white", VZCPenRecord(1, kWhite, 1), -1},
        {"dotted red", VZCPenRecord(1, kRed, 2), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        HGDIOBJ made = nullptr;
        {
            VZCPenSelection selection(m_DC, c.pen, kRed, 1);
            made = selection.Created();
            // In turn, a pen selection selects the null brush.
            EXPECT_EQ(Selected(m_DC, NULL_BRUSH), GetStockObject(NULL_BRUSH));
            EXPECT_EQ(Selected(m_DC, NULL_PEN), c.stock >= 0 ? GetStockObject(c.stock) : made);
            // Created is null exactly when a stock pen was used.
            EXPECT_EQ(made == nullptr, c.stock >= 0);
        }
        EXPECT_EQ(Selected(m_DC, NULL_PEN), m_Pen);
        EXPECT_EQ(Selected(m_DC, NULL_BRUSH), m_Brush);
        if (made != nullptr) {
            EXPECT_FALSE(IsAlive(m_DC, made));
        }
    }
}

// The background mode and colour set by the selection stay after it ends: 1 gives TRANSPARENT, 0
// gives OPAQUE, and the colour is the one passed, in PALETTERGB form.
TEST_F(VZCSelectionTest, BackgroundColourAndModeStayAfterwards) {
    for (const int32_t transparent : {0, 1}) {
        SCOPED_TRACE(transparent);
        {
            VZCBrushSelection selection(m_DC, VZCBrushRecord(), VZCColor(10, 20, 30), transparent);
        }
        EXPECT_EQ(GetBkMode(m_DC), transparent ? TRANSPARENT : OPAQUE);
        EXPECT_EQ(GetBkColor(m_DC), static_cast<COLORREF>(PALETTERGB(10, 20, 30)));
    }
}

// The font is the only thing restored; the text colour, background colour, OPAQUE mode and
// TA_BASELINE alignment set by the selection remain.
TEST_F(VZCSelectionTest, TextSelectionPutsOnlyTheFontBack) {
    HGDIOBJ own = Selected(m_DC, SYSTEM_FONT);
    VZCFontEntry* entry = GetFontRegistry().Acquire(VZCFontDescriptor(VZCFontDescriptor::kArial, 17, 0, 0));
    ASSERT_NE(entry->GetFont(), nullptr);
    {
        VZCTextSelection selection(m_DC, entry, VZCColor(1, 2, 3), VZCColor(4, 5, 6), 0);
        EXPECT_EQ(Selected(m_DC, SYSTEM_FONT), entry->GetFont());
    }
    EXPECT_EQ(Selected(m_DC, SYSTEM_FONT), own);
    EXPECT_EQ(GetTextColor(m_DC), static_cast<COLORREF>(PALETTERGB(1, 2, 3)));
    EXPECT_EQ(GetBkColor(m_DC), static_cast<COLORREF>(PALETTERGB(4, 5, 6)));
    EXPECT_EQ(GetBkMode(m_DC), OPAQUE);
    EXPECT_EQ(GetTextAlign(m_DC), static_cast<UINT>(TA_BASELINE));

    // An entry without a font leaves the DC's font in place.
    VZCFontEntry empty(VZCFontDescriptor(1, 0, 0, 0));
    // Deleting and clearing the font by hand builds an entry that has no font.
    DeleteObject(empty.m_Font);
    empty.m_Font = nullptr;
    {
        VZCTextSelection selection(m_DC, &empty, kBlack, kWhite, 1);
        EXPECT_EQ(Selected(m_DC, SYSTEM_FONT), own);
    }
    {
        // A null entry also leaves the font alone.
        VZCTextSelection selection(m_DC, nullptr, kBlack, kWhite, 1);
        EXPECT_EQ(Selected(m_DC, SYSTEM_FONT), own);
    }
    EXPECT_EQ(Selected(m_DC, SYSTEM_FONT), own);
}

// With a null DC neither selection creates anything, and the text selection is only constructed
// and destroyed.
TEST_F(VZCSelectionTest, NoDcNoSelection) {
    VZCBrushRecord red;
    red.m_Color = kRed;
    VZCBrushSelection brush(nullptr, red, kRed, 0);
    EXPECT_EQ(brush.Created(), nullptr);
    VZCPenSelection pen(nullptr, VZCPenRecord(3, kRed, 0), kRed, 0);
    EXPECT_EQ(pen.Created(), nullptr);
    VZCTextSelection text(nullptr, GetFontRegistry().GetDefault(), kRed, kRed, 0);
}

} // namespace
