/*
 * Checks the text helpers that Sprite properties read and write. They split fields on blanks and
 * commas, tell integer text from real text, and turn points, rects and paths into text and back.
 * The point and rect readers leave their output as it was when they fail, and the path reader
 * leaves an empty list as it found it.
 */
#include "objects/VZCSpriteText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(VZCSpriteTextTest, FieldsComeOffTheTextBetweenBlanksAndCommas) {
    std::string text = " ,12, -3 ,", field;
    // NextField takes fields off the front of the text and skips empty ones between commas.
    ASSERT_TRUE(NextField(field, text));
    EXPECT_EQ(field, "12");
    ASSERT_TRUE(NextField(field, text));
    EXPECT_EQ(field, "-3");
    // When nothing is left it answers false and empties the field.
    EXPECT_FALSE(NextField(field, text));
    EXPECT_EQ(field, "");
    EXPECT_EQ(TrimText("\t a b \r\n"), "a b");
    // The second argument lists the characters to strip.
    EXPECT_EQ(TrimText("xxaxx", "x"), "a");
}

TEST(VZCSpriteTextTest, IntegerAndRealTexts) {
    const struct {
        const char* text;
        bool integer, real;
    } cases[] = {
        {"0", true, false},           {"-12", true, false},         {"+1234567890", true, false},
        {"12345678901", false, true}, {"", false, false},           {"-", false, false},
        {"1.5", false, true},         {"-.5", false, true},         {"2e10", false, true},
        {"2.5E-3", false, true},      {"1.2.3", false, false},      {"e5", false, false},
        {"12a", false, false},        {"1e", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsIntegerText(c.text), c.integer);
        EXPECT_EQ(IsRealText(c.text), c.real);
    }
    double value = 0;
    EXPECT_TRUE(TextToReal(" 2.5 ", value));
    EXPECT_DOUBLE_EQ(value, 2.5);
    EXPECT_FALSE(TextToReal("abc", value));
    EXPECT_EQ(RealToText(0.25), "0.25");
}

TEST(VZCSpriteTextTest, PointsAndRectsReadAndWrite) {
    VZCPoint point(1, 1);
    EXPECT_TRUE(TextToPoint("  12, -3  ", point));
    EXPECT_EQ(point, VZCPoint(12, -3));
    EXPECT_EQ(PointToText(point), "12, -3");
    // Each bad text fails, 40000 because it is out of the point's range, and the point keeps its
    // value.
    for (const char* bad : {"12", "12, x", "40000, 1", "", "1.5, 2"}) {
        SCOPED_TRACE(bad);
        VZCPoint kept(7, 8);
        EXPECT_FALSE(TextToPoint(bad, kept));
        EXPECT_EQ(kept, VZCPoint(7, 8));
    }

    VZCRect rect(1, 2, 3, 4);
    // Only two fields are given, so only left and top change.
    EXPECT_TRUE(TextToRect("10, 20", rect)) << "the fields the text does not reach stay";
    EXPECT_EQ(rect, VZCRect(10, 20, 3, 4));
    // Blanks separate fields as well as commas.
    EXPECT_TRUE(TextToRect("0 0 40 30", rect));
    EXPECT_EQ(RectToText(rect), "0, 0, 40, 30");
    // 99999 is out of range; the read fails and the rect keeps its value.
    EXPECT_FALSE(TextToRect("0, 0, 99999, 1", rect));
    EXPECT_EQ(rect, VZCRect(0, 0, 40, 30));
}

TEST(VZCSpriteTextTest, PathsReadWhatTheyWrite) {
    std::vector<VZCPoint> points;
    // Numbers are read in pairs; the count of points is returned and each point is written as "x,
    // y; ".
    EXPECT_EQ(TextToPath("0, 0, 5, 5", points), 2);
    EXPECT_EQ(PathToText(points), "0, 0; 5, 5; ");
    std::vector<VZCPoint> again;
    EXPECT_EQ(TextToPath(PathToText(points), again), 2);
    EXPECT_EQ(again, points);
    // An odd count or a bad field gives 0 and adds no points.
    for (const char* bad : {"0, 0, 5, x", "1, 2, 3", "a"}) {
        SCOPED_TRACE(bad);
        std::vector<VZCPoint> none;
        EXPECT_EQ(TextToPath(bad, none), 0);
        EXPECT_TRUE(none.empty());
    }
}

} // namespace
