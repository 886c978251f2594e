// How a display object finds, draws and tests its pictures: names under the
// page's folder (any case), the ".dib"/".png" choice, the "@" and "~"
// prefixes, drawing clipped to the update rectangle, and the transparent
// pixel test.
#include "objects/VZCDisplayObject.h"

#include "graphics/VZCDCPool.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "tests/graphics/GraphicsFixture.h"
#include "tests/graphics/readers/ReaderFixture.h"
#include "tests/pages/PageFixture.h"
#include "tests/support/ImageWriters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using imagewriters::Bytes;
using readertest::OwnedImage;

// Pixels (top row first) of a 4 by 3 picture; index 7 is the transparent one.
const Bytes kPixels = {7, 1, 2, 7, //
                       3, 7, 4, 5, //
                       6, 8, 9, 7};

std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

std::vector<Bytes> Rows(const Bytes& pixels, int width) {
    std::vector<Bytes> rows;
    for (size_t at = 0; at < pixels.size(); at += static_cast<size_t>(width))
        rows.emplace_back(pixels.begin() + static_cast<std::ptrdiff_t>(at),
                          pixels.begin() + static_cast<std::ptrdiff_t>(at) + width);
    return rows;
}

class VZCDisplayObjectImageTest : public pagetesting::PageFixture {
protected:
    VZCDisplayObjectImageTest() {
        m_Palette = gfxtest::MakeTitlePalette();
        SetCurrentPalette(m_Palette, 1);
        GetDCPool().Create(4);
    }
    ~VZCDisplayObjectImageTest() override {
        GetDCPool().Destroy();
        SetCurrentPalette(nullptr, 1);
        DeleteObject(m_Palette);
    }
    void SetUp() override {
        PageFixture::SetUp();
        Set().SetDataRoot("C:"); // the program's folder holds the title's data
        m_Object.m_Owner = m_Panel;
        m_Object.m_Rect = VZCRect(10, 20, 60, 50);
    }
    void TearDown() override { m_Object.m_Owner = nullptr; }

    // Writes a file into the program's folder (drive C:, the current drive).
    void Write(const std::string& path, const Bytes& bytes) { m_Engine.Program().Write(path, AsString(bytes)); }

    HPALETTE m_Palette = nullptr;
    VZCDisplayObject m_Object;
};

TEST_F(VZCDisplayObjectImageTest, FindsThePictureUnderThePagesFolderInAnyCase) {
    const Bytes bmp = imagewriters::Bmp8(4, 3, kPixels);
    const Bytes png = imagewriters::Png(4, 3, Rows(kPixels, 4));
    Bytes other = kPixels;
    other[0] = 9;
    const Bytes otherPng = imagewriters::Png(4, 3, Rows(other, 4));
    Write("Bones/Skull.DIB", bmp);
    Write("Bones/ribs.png", png);
    Write("Bones/both.dib", bmp);
    Write("Bones/both.png", otherPng);
    m_Page->m_PageName = "bones\\";
    const struct {
        const char* name;
        int32_t mode;
        Bytes pixels;
    } cases[] = {
        {"skull", kImageDibFirst, kPixels},
        {"RIBS", kImageDibFirst, kPixels},
        {"both", kImageDibFirst, kPixels},
        {"both", kImagePngFirst, other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.mode == kImagePngFirst ? " png first" : ""));
        OwnedImage image(m_Object.LoadImageFile(c.name, c.mode, 1));
        EXPECT_EQ(image.Pixels(), c.pixels);
    }
    OwnedImage named(m_Object.LoadNamedImage("Skull"));
    EXPECT_EQ(named.Pixels(), kPixels);
    EXPECT_TRUE(m_Engine.Backend().ShownBoxes().empty());

    // Without a page folder the names are under the root.
    Write("top.dib", bmp);
    m_Page->m_PageName = "\\";
    OwnedImage top(m_Object.LoadNamedImage("top"));
    EXPECT_EQ(top.Pixels(), kPixels);
}

TEST_F(VZCDisplayObjectImageTest, PrefixesChooseWhereThePictureComesFrom) {
    const Bytes bmp = imagewriters::Bmp8(4, 3, kPixels);
    // No data store in use: a "~" name is a loose file like any other.
    Write("~store.dib", bmp);
    OwnedImage loose(m_Object.LoadNamedImage("~store"));
    EXPECT_EQ(loose.Pixels(), kPixels);

    // "@" names a bitmap resource, never a file.
    Write("@pic.dib", bmp);
    m_Engine.Backend().QueueMessageBoxAnswer(kAnswerOk);
    OwnedImage resource(m_Object.LoadNamedImage("@pic"));
    EXPECT_TRUE(resource.Empty());

    OwnedImage none(m_Object.LoadNamedImage(""));
    EXPECT_TRUE(none.Empty());
}

TEST_F(VZCDisplayObjectImageTest, AFileThatIsNoPictureIsReportedOnceAskedTo) {
    Write("note.dib", {'h', 'e', 'l', 'l', 'o', ' ', 'y', 'o', 'u'});
    OwnedImage quiet(m_Object.LoadImageFile("note", kImageDibFirst, 0));
    EXPECT_TRUE(quiet.Empty());
    EXPECT_TRUE(m_Engine.Backend().ShownBoxes().empty());
    m_Engine.Backend().QueueMessageBoxAnswer(kAnswerOk);
    OwnedImage reported(m_Object.LoadImageFile("note", kImageDibFirst, 1));
    EXPECT_TRUE(reported.Empty());
    ASSERT_EQ(m_Engine.Backend().ShownBoxes().size(), 1u);
    const std::string& text = m_Engine.Backend().ShownBoxes()[0].text;
    // A read error of the file, not a want of memory.
    EXPECT_EQ(text.rfind("[1003]: ", 0), 0u) << text;
    EXPECT_NE(text.find("'C:\\note.dib'"), std::string::npos) << text;
}

TEST_F(VZCDisplayObjectImageTest, TheTransparentTestLooksOneAboveAndLeftOfThePoint) {
    Set().m_DrawMode = 0x107; // the low byte is the transparent index
    Write("pic.dib", imagewriters::Bmp8(4, 3, kPixels));
    OwnedImage picture(m_Object.LoadImageFile("pic", kImageDibFirst, 1));
    ASSERT_FALSE(picture.Empty());
    // The object's top-left is (10, 20): the point (11, 21) tests pixel (0, 0).
    const struct {
        int x, y;
        VZCBool transparent;
    } cases[] = {
        {11, 21, 1}, // pixel (0, 0) is 7
        {12, 21, 0}, // (1, 0) is 1
        {12, 22, 1}, // (1, 1) is 7
        {14, 23, 1}, // (3, 2), the last pixel, is 7
        {13, 23, 0}, // (2, 2) is 9
        {10, 21, 1}, // left of the picture
        {11, 20, 1}, // above it
        {15, 21, 1}, // right of it
        {11, 24, 1}, // below it
        {-32768, -32768, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(m_Object.IsTransparentAt(picture.image, VZCPoint(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y))),
                  c.transparent);
    }
    // Without pixel data nothing is transparent.
    EXPECT_FALSE(m_Object.IsTransparentAt(VZCImage(), VZCPoint(0, 0)));
}

TEST_F(VZCDisplayObjectImageTest, DrawingIsClippedToTheUpdateRectangle) {
    Write("pic.png", imagewriters::Png(4, 3, Rows(kPixels, 4)));
    OwnedImage picture(m_Object.LoadNamedImage("pic"));
    ASSERT_FALSE(picture.Empty());
    VZCOffscreenCanvas* canvas = VZCOffscreenCanvas::Create(80, 60, 0);
    ASSERT_NE(canvas, nullptr);
    gfxtest::ImageView view(canvas->GetImage());
    view.Fill(200);
    const VZCRect update(11, 21, 13, 40); // columns 1 and 2, rows 1 and 2 of the picture
    EXPECT_TRUE(m_Object.DrawImage(canvas, &update, picture.image, 0));
    for (int y = 18; y < 26; ++y)
        for (int x = 8; x < 16; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const bool inside = x >= 11 && x < 13 && y >= 21 && y < 23;
            const int expected = inside ? kPixels[static_cast<size_t>((y - 20) * 4 + (x - 10))] : 200;
            EXPECT_EQ(view.At(x, y), expected);
        }
    // An update rectangle away from the picture draws nothing and succeeds.
    const VZCRect away(40, 40, 50, 50);
    EXPECT_TRUE(m_Object.DrawImage(canvas, &away, picture.image, 0));
    EXPECT_FALSE(m_Object.DrawImage(canvas, nullptr, VZCImage(), 0));
    delete canvas;
}

TEST_F(VZCDisplayObjectImageTest, APagesFolderJoinsTheDataRoot) {
    Set().SetDataRoot("D:");
    const struct {
        const char* page;
        const char* path;
    } cases[] = {
        {"bones\\", "D:\\bones\\"},
        {"\\bones\\", "D:\\bones\\"},
        {"\\", "D:\\"},
        {"", "D:\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        m_Page->m_PageName = c.page;
        EXPECT_EQ(std::string(m_Object.BuildDataPath().Text()), c.path);
    }
}

} // namespace
