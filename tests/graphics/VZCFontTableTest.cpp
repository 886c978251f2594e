// The title's text styles and paragraph formats: read, looked up by id.
#include "foundation/VZCBinaryStream.h"
#include "graphics/VZCFontTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Big-endian record bytes.
struct Bytes {
    // Bytes in the order they were appended.
    std::vector<uint8_t> v;
    Bytes& U8(int b) {
        v.push_back(static_cast<uint8_t>(b));
        return *this;
    }
    // High byte first; U8 keeps only the low 8 bits, so 0xFFFD is written as 0xFF, 0xFD.
    Bytes& U16(int n) { return U8(n >> 8).U8(n); }
    Bytes& Rgb(int r, int g, int b) { return U8(r).U8(g).U8(b); }
    // A 16-bit length followed by the raw characters, with no terminator.
    Bytes& Str(const std::string& s) {
        U16(static_cast<int>(s.size()));
        v.insert(v.end(), s.begin(), s.end());
        return *this;
    }
};

// Only the style fields the tests vary; AddStyle writes every other field as a fixed value.
struct StyleFields {
    int id;
    int size;
    int bold;
    int transparent;
    const char* face;
    int weight;
};

// A style record is 30 bytes plus the face name's length: "Arial" makes 35, "Times New Roman" 45
// and "Courier New" 41.
void AddStyle(Bytes& b, const StyleFields& s) {
    b.U16(s.id).U16(0x1234);                      // id, reserved
    b.Rgb(10, 20, 30).Rgb(40, 50, 60);            // background, text
    b.Rgb(70, 80, 90).Rgb(100, 110, 120);         // highlight background, highlight text
    b.U16(s.size).U16(s.bold).U16(1).U16(0);      // size, bold, italic, underline
    b.U16(s.transparent).Str(s.face).U16(s.weight); // transparent, face, weight
}

// A format record is 15 bytes, with the alignment as its only single byte.
void AddFormat(Bytes& b, int id, int styleId, char alignment, int before, int after, int first, int rest) {
    b.U16(id).U16(0).U16(styleId).U8(alignment).U16(before).U16(after).U16(first).U16(rest);
}

// Three styles (two with id 7) and three formats.
std::vector<uint8_t> Fixture() {
    // 2 + 35 + 45 + 41 style bytes, then 2 + 3 * 15 format bytes, 170 in all.
    Bytes b;
    b.U16(3);
    AddStyle(b, {1, 200, 0, 1, "Arial", 0});
    AddStyle(b, {7, 240, 1, 0, "Times New Roman", 300});
    AddStyle(b, {7, 100, 0, 1, "Courier New", 0});
    b.U16(3);
    AddFormat(b, 1, 7, 'C', 4, 6, 20, 10);
    // Style id 99 matches no style, so this format's style is never found.
    AddFormat(b, 2, 99, 'X', 0, 0, 0, 0);
    // Written as 0xFFFD and 0xFFF0, these read back as -3 and -16.
    AddFormat(b, 0xFFFD, 1, 'R', 0, 0, 0xFFF0, 0);
    return b.v;
}

// GetAt is zero-based, so index 1 is the first style with id 7. No font is made and no format's
// style is resolved while reading.
TEST(VZCFontTableTest, ReadsStylesAndFormats) {
    const std::vector<uint8_t> bytes = Fixture();
    VZCBinaryStream stream(bytes.data(), bytes.size());
    VZCFontTable table;
    ASSERT_EQ(table.Read(stream), 1);
    EXPECT_EQ(stream.Remaining(), 0);
    ASSERT_EQ(table.Styles().Count(), 3);
    ASSERT_EQ(table.Formats().Count(), 3);

    const VZCTextStyle* s = table.Styles().GetAt(1);
    EXPECT_EQ(s->m_Id, 7);
    EXPECT_EQ(s->m_Reserved, 0x1234);
    EXPECT_EQ(s->GetColor(VZCTextStyle::kBackground), VZCColor(10, 20, 30));
    EXPECT_EQ(s->GetColor(VZCTextStyle::kText), VZCColor(40, 50, 60));
    EXPECT_EQ(s->GetColor(VZCTextStyle::kHighlightBackground), VZCColor(70, 80, 90));
    EXPECT_EQ(s->GetColor(VZCTextStyle::kHighlightText), VZCColor(100, 110, 120));
    // A colour index past the four known ones yields the default colour.
    EXPECT_EQ(s->GetColor(4), VZCColor());
    EXPECT_EQ(s->m_Size, 240);
    EXPECT_EQ(s->m_Bold, 1);
    EXPECT_EQ(s->m_Italic, 1);
    EXPECT_EQ(s->m_Underline, 0);
    EXPECT_EQ(s->m_Transparent, 0);
    EXPECT_STREQ(s->m_FaceName.Text(), "Times New Roman");
    EXPECT_EQ(s->m_Weight, 300);
    EXPECT_EQ(s->m_Font, nullptr);

    const VZCParagraphFormat* f = table.Formats().First();
    EXPECT_EQ(f->m_Id, 1);
    EXPECT_EQ(f->m_StyleId, 7);
    EXPECT_EQ(f->m_Style, nullptr);
    EXPECT_EQ(f->m_Alignment, 'C');
    EXPECT_EQ(f->m_SpaceBefore, 4);
    EXPECT_EQ(f->m_SpaceAfter, 6);
    EXPECT_EQ(f->m_FirstIndent, 20);
    EXPECT_EQ(f->m_RestIndent, 10);
    EXPECT_TRUE(IsEmptyHandle(f->m_Picture));
    // 16-bit values are sign-extended.
    const VZCParagraphFormat* last = table.Formats().Last();
    EXPECT_EQ(last->m_Id, -3);
    EXPECT_EQ(last->m_FirstIndent, -16);
}

// Of the two styles with id 7, the first in the table is found. The id 0x10007 is not cut down to
// 7, and a null table finds nothing.
TEST(VZCFontTableTest, FindsTheFirstStyleOfAnId) {
    const std::vector<uint8_t> bytes = Fixture();
    VZCBinaryStream stream(bytes.data(), bytes.size());
    VZCFontTable table;
    ASSERT_EQ(table.Read(stream), 1);
    const struct {
        int32_t id;
        const char* face; // null: none
    } cases[] = {{1, "Arial"}, {7, "Times New Roman"}, {2, nullptr}, {-1, nullptr}, {0x10007, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const VZCTextStyle* style = VZCFontTable::Find(&table, c.id);
        if (c.face == nullptr) {
            EXPECT_EQ(style, nullptr);
        } else {
            ASSERT_NE(style, nullptr);
            EXPECT_STREQ(style->m_FaceName.Text(), c.face);
        }
    }
    EXPECT_EQ(VZCFontTable::Find(nullptr, 1), nullptr);
}

TEST(VZCFontTableTest, AnEmptyTableIsFourBytes) {
    // Two zero counts take four bytes; the trailing 0xAA must stay unread.
    const uint8_t bytes[] = {0, 0, 0, 0, 0xAA};
    VZCBinaryStream stream(bytes, sizeof bytes);
    VZCFontTable table;
    EXPECT_EQ(table.Read(stream), 1);
    EXPECT_EQ(stream.Tell(), 4);
    EXPECT_EQ(table.Styles().Count(), 0);
    EXPECT_EQ(table.Formats().Count(), 0);
}

// Every length short of the whole fixture fails, but the styles read before the cut are kept
// whole. For a cut of 100, the first two styles end at 37 and 82, so two are kept. For a cut of
// 50, the ends give one, but 50 < 2 + 90 means the count of 3 is refused and none is kept.
TEST(VZCFontTableTest, ACutTableFailsAndKeepsTheWholeRecords) {
    const std::vector<uint8_t> bytes = Fixture();
    // Where each record ends: the style records after the count, then the formats.
    const size_t styleEnd[] = {2 + 35, 2 + 35 + 45, 2 + 35 + 45 + 41};
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        VZCBinaryStream stream(bytes.data(), cut);
        VZCFontTable table;
        EXPECT_EQ(table.Read(stream), 0);
        int32_t whole = 0;
        for (const size_t end : styleEnd)
            whole += cut >= end ? 1 : 0;
        // A count of styles that the bytes left cannot hold (30 bytes at the
        // least each) is refused before any record is read.
        if (cut < 2 + 3 * 30)
            whole = 0;
        EXPECT_EQ(table.Styles().Count(), whole);
        // The last format ends at the final byte, so a cut table never holds all three.
        EXPECT_LT(table.Formats().Count(), 3);
    }
}

// Counts are signed 16-bit, so 0xFFFF is -1 and 0x8000 is negative. In the last case one format
// needs 15 bytes but only 6 remain. Each case must mark the stream failed and keep no record.
TEST(VZCFontTableTest, BadCountsFail) {
    const struct {
        const char* why;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"negative style count", {0xFF, 0xFF, 0, 0}},
        {"more styles than bytes", {0x00, 0x02, 0, 0}},
        {"negative format count", {0, 0, 0x80, 0x00}},
        {"more formats than bytes", {0, 0, 0x00, 0x01, 0, 1, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCBinaryStream stream(c.bytes.data(), c.bytes.size());
        VZCFontTable table;
        EXPECT_EQ(table.Read(stream), 0);
        EXPECT_TRUE(stream.Failed());
        EXPECT_EQ(table.Styles().Count() + table.Formats().Count(), 0);
    }
}

TEST(VZCFontTableTest, FaceNamesKeepThirtyOneCharacters) {
    Bytes b;
    b.U16(1);
    const std::string face = "Abcdefghijklmnopqrstuvwxyz0123456789";
    AddStyle(b, {3, 200, 0, 1, face.c_str(), 0});
    b.U16(0);
    VZCBinaryStream stream(b.v.data(), b.v.size());
    VZCFontTable table;
    ASSERT_EQ(table.Read(stream), 1);
    // The 36-character face keeps its first 31 characters.
    EXPECT_EQ(std::string(table.Styles().First()->m_FaceName.Text()), face.substr(0, 31));
    EXPECT_EQ(table.Styles().First()->m_Weight, 0); // the fields after the name are in step
}

// A weight of 0 means 400, or 700 when bold. Any other weight is used as it stands, whatever the
// bold flag says.
TEST(VZCTextStyleTest, DefaultsAndWeight) {
    VZCTextStyle style;
    EXPECT_EQ(style.m_BackColor, VZCColor(255, 255, 255));
    EXPECT_EQ(style.m_TextColor, VZCColor());
    EXPECT_EQ(style.m_Size, 200);
    EXPECT_EQ(style.m_Transparent, 1);
    EXPECT_STREQ(style.m_FaceName.Text(), "Arial");
    const struct {
        int32_t weight;
        int16_t bold;
        int32_t effective;
    } cases[] = {{0, 0, 400}, {0, 1, 700}, {300, 1, 300}, {900, 0, 900}};
    for (const auto& c : cases) {
        style.m_Weight = c.weight;
        style.m_Bold = c.bold;
        EXPECT_EQ(style.EffectiveWeight(), c.effective) << c.weight << " " << c.bold;
    }
}

// The static Find without a table looks in the title's table and finds nothing while there is
// none. GetStyle resolves through the title's table and keeps what it found, so clearing the title
// later does not lose it. Destroying the table that is the title's clears the title.
TEST(VZCFontTableTest, TheTitlesTableAnswersLookupsAndFormats) {
    EXPECT_EQ(VZCFontTable::Find(1), nullptr); // no title table
    const std::vector<uint8_t> bytes = Fixture();
    VZCBinaryStream stream(bytes.data(), bytes.size());
    auto table = std::make_unique<VZCFontTable>();
    ASSERT_EQ(table->Read(stream), 1);
    VZCParagraphFormat* centred = table->Formats().First();
    VZCParagraphFormat* missing = table->Formats().GetAt(1);
    EXPECT_EQ(centred->GetStyle(), nullptr);

    SetTitleFontTable(table.get());
    EXPECT_EQ(VZCFontTable::Find(7), table->Styles().GetAt(1));
    EXPECT_EQ(centred->GetStyle(), table->Styles().GetAt(1));
    EXPECT_EQ(missing->GetStyle(), nullptr);
    // The style found is kept.
    SetTitleFontTable(nullptr);
    EXPECT_EQ(centred->GetStyle(), table->Styles().GetAt(1));

    // A table that goes takes itself out of the title.
    SetTitleFontTable(table.get());
    table.reset();
    EXPECT_EQ(GetTitleFontTable(), nullptr);
    EXPECT_EQ(VZCFontTable::Find(7), nullptr);
}

} // namespace
