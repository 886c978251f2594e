// VZCComponent's image services: loading a picture file of any kind and
// drawing an image on a canvas.
#include "foundation/VZCComponent.h"

#include "foundation/ErrorReporter.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "tests/graphics/readers/ReaderFixture.h"
#include "tests/support/DamagedPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using readertest::Bytes;
using readertest::Numbered;
using readertest::OwnedImage;

namespace {

// Lends out one off-screen canvas and counts the loans.
class Drawer : public VZCComponent {
public:
    VZCCanvas* GetCanvas() override {
        ++asked;
        return canvas;
    }
    VZCBool ReleaseCanvas(VZCCanvas* c) override {
        released += c == canvas ? 1 : 0;
        return 1;
    }
    VZCCanvas* canvas = nullptr;
    int asked = 0;
    int released = 0;
};

class VZCComponentImageTest : public readertest::ReaderTest {};

struct PictureFile {
    const char* name;
    Bytes bytes;
};

// The pixels (6 x 4) in a file of every kind the readers take.
std::vector<PictureFile> EveryKind(const Bytes& pixels) {
    std::vector<Bytes> rows;
    for (int y = 0; y < 4; ++y)
        rows.emplace_back(pixels.begin() + y * 6, pixels.begin() + (y + 1) * 6);
    return {
        {"a.bmp", imagewriters::Bmp8(6, 4, pixels)},
        {"r.bmp", imagewriters::BmpRle8(6, 4, imagewriters::Rle8Encode(6, 4, pixels))},
        {"g.gif", imagewriters::Gif(6, 4, pixels)},
        {"p.png", imagewriters::Png(6, 4, rows)},
    };
}

TEST_F(VZCComponentImageTest, LoadsEveryKindOfPictureFile) {
    const Bytes pixels = Numbered(6, 4);
    VZCComponent component;
    for (const PictureFile& c : EveryKind(pixels)) {
        SCOPED_TRACE(c.name);
        OwnedImage image(component.LoadImageFile(WriteFile(c.name, c.bytes).c_str()));
        ASSERT_FALSE(image.Empty());
        EXPECT_EQ(image.Pixels(), pixels);
    }
    for (const PictureFile& c : {PictureFile{"t.txt", {'h', 'e', 'l', 'l', 'o'}}, PictureFile{"e.bmp", {}}}) {
        SCOPED_TRACE(c.name);
        OwnedImage image(component.LoadImageFile(WriteFile(c.name, c.bytes).c_str()));
        EXPECT_TRUE(image.Empty());
    }
    EXPECT_TRUE(m_Engine.Backend().ShownBoxes().empty());
}

TEST_F(VZCComponentImageTest, APictureThatCannotBeMadeShowsMessage1094) {
    SetCurrentPalette(nullptr, 1); // no palette: no image can be made
    VZCComponent component;
    for (const PictureFile& c : EveryKind(Numbered(6, 4))) {
        SCOPED_TRACE(c.name);
        m_Engine.Backend().ForgetShownBoxes();
        m_Engine.Backend().QueueMessageBoxAnswer(kAnswerOk);
        PictureFault fault = PictureFault::None;
        OwnedImage image(component.LoadImageFile(WriteFile(c.name, c.bytes).c_str(), &fault));
        EXPECT_TRUE(image.Empty());
        EXPECT_EQ(fault, PictureFault::NoMemory);
        ASSERT_EQ(m_Engine.Backend().ShownBoxes().size(), 1u);
        const std::string& text = m_Engine.Backend().ShownBoxes()[0].text;
        EXPECT_EQ(text.rfind("[1094]: ", 0), 0u);
        EXPECT_NE(text.find("C:\\" + std::string(c.name)), std::string::npos);
        EXPECT_NE(text.find("  1024k"), std::string::npos);
    }
    // Memory is not the file's fault: no read error is logged.
    EXPECT_EQ(Log().find("σφάλμα ανάγνωσης"), std::string::npos);
}

// Every damage the readers find is a read error of the file, logged by its
// name; nothing is shown, and nothing speaks of memory.
TEST_F(VZCComponentImageTest, DamagedPicturesAreLoggedAsUnreadableByName) {
    VZCComponent component;
    int n = 0;
    for (const auto& damaged : imagewriters::DamagedPictures()) {
        SCOPED_TRACE(damaged.why);
        const std::string name = "broken" + std::to_string(++n) + ".dib";
        PictureFault fault = PictureFault::None;
        OwnedImage image(component.LoadImageFile(WriteFile(name, damaged.bytes).c_str(), &fault));
        EXPECT_TRUE(image.Empty());
        EXPECT_EQ(fault, PictureFault::Unreadable);
        EXPECT_NE(Log().find("αρχείου 'C:\\" + name + "'"), std::string::npos);
    }
    EXPECT_TRUE(m_Engine.Backend().ShownBoxes().empty());
    EXPECT_EQ(Log().find("ανεπαρκή μνήμη"), std::string::npos);
}

TEST_F(VZCComponentImageTest, AnUnreadableBitmapIsReportedByTheReaderAlone) {
    const std::string path = WriteFile("bad.bmp", {'B', 'M', 1, 2, 3});
    VZCComponent component;
    OwnedImage image(component.LoadImageFile(path.c_str()));
    EXPECT_TRUE(image.Empty());
    EXPECT_TRUE(m_Engine.Backend().ShownBoxes().empty());
    EXPECT_NE(Log().find("αρχείου 'C:\\bad.bmp'"), std::string::npos);
}

TEST_F(VZCComponentImageTest, DrawBitmapDrawsOnTheGivenOrABorrowedCanvas) {
    const Bytes pixels = Numbered(4, 3);
    VZCComponent loader;
    OwnedImage image(loader.LoadImageFile(WriteFile("a.bmp", imagewriters::Bmp8(4, 3, pixels)).c_str()));
    ASSERT_FALSE(image.Empty());
    VZCOffscreenCanvas target(10, 10);
    ASSERT_TRUE(target.IsValid());
    gfxtest::ImageView view(target.GetImage());
    view.Fill(0);

    Drawer drawer;
    drawer.canvas = &target;
    // The empty image asks for no canvas.
    EXPECT_EQ(drawer.DrawBitmap(VZCRect(0, 0, 4, 3), VZCPoint(0, 0), VZCImage(), nullptr, 0), 0);
    EXPECT_EQ(drawer.asked, 0);
    // Borrowed and given back.
    EXPECT_EQ(drawer.DrawBitmap(VZCRect(2, 3, 6, 6), VZCPoint(0, 0), image.image, nullptr, 0), 1);
    EXPECT_EQ(drawer.asked, 1);
    EXPECT_EQ(drawer.released, 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(view.At(2 + x, 3 + y), pixels[static_cast<size_t>(y) * 4 + x]) << x << "," << y;
    // Given: not borrowed. A source origin inside the image.
    view.Fill(0);
    EXPECT_EQ(drawer.DrawBitmap(VZCRect(0, 0, 3, 2), VZCPoint(1, 1), image.image, &target, 0), 1);
    EXPECT_EQ(drawer.asked, 1);
    EXPECT_EQ(view.At(0, 0), pixels[5]);
    // No canvas to be had.
    drawer.canvas = nullptr;
    EXPECT_EQ(drawer.DrawBitmap(VZCRect(0, 0, 4, 3), VZCPoint(0, 0), image.image, nullptr, 0), 0);
}

} // namespace
