// Font descriptions and the registry that shares their fonts.
#include "GraphicsFixture.h"
#include "graphics/VZCCanvas.h"
#include "graphics/VZCFont.h"
#include "graphics/VZCOffscreenCanvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using gfxtest::GraphicsTest;

namespace {

// SetFaceName turns the descriptor's kind into a named face, as the checks below show.
VZCFontDescriptor Named(const char* face) {
    VZCFontDescriptor d(1, 12, 400, 0);
    d.SetFaceName(face);
    return d;
}

VZCFontDescriptor WithSymbol(VZCFontDescriptor d) {
    d.m_Symbol = 1;
    return d;
}

// The constructor substitutes defaults for out-of-range arguments: kind 0 becomes Times New Roman,
// height 0 becomes 12, a negative weight becomes 400, and flags 3 keep only their low bit. SetKind
// to a kind other than a named face clears the face name, and SetWidth turns a negative width into
// 0.
TEST(VZCFontDescriptorTest, DefaultsAndSetters) {
    const VZCFontDescriptor d(0, 0, -5, 3);
    EXPECT_EQ(d.m_Kind, VZCFontDescriptor::kTimesNewRoman);
    EXPECT_EQ(d.m_Height, 12);
    EXPECT_EQ(d.m_Weight, 400);
    EXPECT_EQ(d.m_Width, 0);
    EXPECT_EQ(d.m_Flags, 1);
    EXPECT_EQ(d.m_Symbol, 0);

    VZCFontDescriptor e = Named("Courier New");
    EXPECT_EQ(e.m_Kind, VZCFontDescriptor::kNamedFace);
    e.SetKind(VZCFontDescriptor::kArial);
    EXPECT_STREQ(e.m_FaceName, "");
    e.SetWidth(-3);
    EXPECT_EQ(e.m_Width, 0);
    e.SetWidth(7);
    EXPECT_EQ(e.m_Width, 7);

    // A face name keeps 31 characters.
    const std::string longName(40, 'x');
    const VZCFontDescriptor f = Named(longName.c_str());
    EXPECT_EQ(std::strlen(f.m_FaceName), 31u);
}

// Each pair is compared both ways round, so the equality must be symmetric. Only the low flag bit
// counts. Two symbol descriptors are equal whatever their kind or face name.
TEST(VZCFontDescriptorTest, Equality) {
    const struct {
        const char* why;
        VZCFontDescriptor a, b;
        bool equal;
    } cases[] = {
        {"defaults spelt out", {1, 0, 0, 0}, {1, 12, 400, 0}, true},
        {"kind", {1, 12, 400, 0}, {2, 12, 400, 0}, false},
        {"height", {2, 12, 400, 0}, {2, 13, 400, 0}, false},
        {"weight", {2, 12, 400, 0}, {2, 12, 700, 0}, false},
        {"italic", {2, 12, 400, 0}, {2, 12, 400, 1}, false},
        {"other flag bits", {2, 12, 400, 1}, {2, 12, 400, 3}, true},
        {"face names of a named face", Named("Arial"), Named("Tahoma"), false},
        {"face names compare with case", Named("Arial"), Named("arial"), false},
        {"same named face", Named("Arial"), Named("Arial"), true},
        {"symbol fonts of any kind", WithSymbol({1, 12, 400, 0}), WithSymbol({4, 12, 400, 0}), true},
        {"symbol flag", WithSymbol({1, 12, 400, 0}), {1, 12, 400, 0}, false},
        {"symbol fonts of named faces", WithSymbol(Named("A")), WithSymbol(Named("B")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }
    // Only a named face compares its name: another kind ignores a stale one.
    VZCFontDescriptor a(2, 12, 400, 0), b(2, 12, 400, 0);
    std::strcpy(b.m_FaceName, "Left over");
    EXPECT_TRUE(a == b);
    // Width is compared too, though none of the cases above set it.
    b.m_Width = 5;
    EXPECT_FALSE(a == b);
}

class VZCFontRegistryTest : public GraphicsTest {};

// The default description acquires the registry's default entry. Spelling out height 12 and weight
// 400 gives the same entry. A new description adds exactly one entry, which a second FontRef with
// an equal description reuses.
TEST_F(VZCFontRegistryTest, EqualDescriptionsShareOneEntry) {
    VZCFontRegistry& registry = GetFontRegistry();
    VZCFontEntry* first = registry.Acquire(VZCFontDescriptor(1, 0, 0, 0));
    EXPECT_EQ(first, registry.GetDefault());
    EXPECT_EQ(registry.Acquire(VZCFontDescriptor(1, 12, 400, 0)), first);
    ASSERT_NE(first->GetFont(), nullptr);

    const int32_t count = registry.Count();
    VZCFontEntry* arial = FontRef(VZCFontDescriptor(2, 20, 700, 1)).Entry();
    EXPECT_NE(arial, first);
    EXPECT_NE(arial->GetFont(), first->GetFont());
    EXPECT_EQ(FontRef(VZCFontDescriptor(2, 20, 700, 1)).Entry(), arial);
    EXPECT_EQ(registry.Count(), count + 1);

    // Every new canvas draws in the default entry.
    VZCOffscreenCanvas canvas(4, 4);
    EXPECT_EQ(canvas.DrawState().m_Font, registry.GetDefault());
}

TEST_F(VZCFontRegistryTest, EntriesMakeTheirKindsOfFont) {
    // A memory DC to measure each entry's font; the stock font selected first is the DC's original
    // one, kept in own.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ own = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    const struct {
        const char* why;
        VZCFontDescriptor descriptor;
        BYTE charSet;
    } cases[] = {
        {"Times New Roman", {1, 16, 0, 0}, GREEK_CHARSET},
        {"Arial, bold", {2, 16, 700, 0}, GREEK_CHARSET},
        {"Symbol", {3, 16, 0, 0}, SYMBOL_CHARSET},
        {"System", {4, 16, 0, 0}, GREEK_CHARSET},
        {"a named face", Named("DejaVu Sans"), GREEK_CHARSET},
        {"the symbol flag", WithSymbol({2, 16, 0, 0}), SYMBOL_CHARSET},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCFontEntry* entry = GetFontRegistry().Acquire(c.descriptor);
        ASSERT_NE(entry->GetFont(), nullptr);
        SelectObject(dc, entry->GetFont());
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(dc, &tm));
        // A positive height asks for the cell height, so the measured height must equal it
        // exactly. The symbol kind and the symbol flag give the symbol character set, and every
        // other case is expected to give the Greek one.
        EXPECT_EQ(tm.tmHeight, c.descriptor.m_Height); // a positive height is the cell
        EXPECT_EQ(tm.tmWeight, c.descriptor.m_Weight);
        EXPECT_EQ(tm.tmCharSet, c.charSet);
    }
    // The DC's original font goes back before the DC is deleted, so no entry's font is left
    // selected into it.
    SelectObject(dc, own);
    DeleteDC(dc);
}

} // namespace
