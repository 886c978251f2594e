// The picture coding of PICS frames: runs into rows, the 2-byte padding of
// rows whose even length is not a multiple of 4, overlay pixels that keep
// what lies under them, and stored bytes that do not hold a whole frame.
#include "media/VZCPicsFrame.h"

#include "tools/titlekit/Animations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Decoded(const Bytes& stored, int width, int height, uint32_t decodedSize, int32_t key = -1,
              uint8_t under = 0xEE, bool* ok = nullptr) {
    PicsFrameLayout layout;
    EXPECT_TRUE(PicsLayoutOf(width, height, layout));
    Bytes pixels(static_cast<size_t>(layout.stride) * static_cast<size_t>(height), under);
    const bool decoded = DecodePicsRuns(stored.data(), stored.size(), pixels.data(), decodedSize, layout, key);
    if (ok != nullptr)
        *ok = decoded;
    else
        EXPECT_TRUE(decoded);
    return pixels;
}

TEST(VZCPicsFrameTest, RowsAreFourByteAlignedWithPaddingAfterRowsOfTwoPixelsMore) {
    const struct {
        int width;
        uint32_t rowLength, stride;
        bool padded;
    } cases[] = {
        {1, 2, 4, true}, {2, 2, 4, true}, {3, 4, 4, false}, {4, 4, 4, false},
        {5, 6, 8, true}, {6, 6, 8, true}, {8, 8, 8, false}, {640, 640, 640, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        PicsFrameLayout layout;
        ASSERT_TRUE(PicsLayoutOf(c.width, 2, layout));
        EXPECT_EQ(layout.rowLength, c.rowLength);
        EXPECT_EQ(layout.stride, c.stride);
        EXPECT_EQ(layout.padded, c.padded);
        EXPECT_EQ(layout.stride * 2, titlekit::PicsDecodedSize(c.width, 2));
    }
    PicsFrameLayout layout;
    for (const auto& [w, h] : {std::pair{0, 1}, {1, 0}, {-4, 3}, {32768, 1}, {1, 32768}})
        EXPECT_FALSE(PicsLayoutOf(w, h, layout)) << w << " x " << h;
    EXPECT_TRUE(PicsLayoutOf(32767, 32767, layout));
}

TEST(VZCPicsFrameTest, RunsFillTheRowsTheirCodesGive) {
    // Width 4: rows of 4, no padding. A repeat run of 3, a literal of 2
    // across the row's end, a repeat of 3.
    EXPECT_EQ(Decoded({3, 7, 130, 8, 9, 3, 5}, 4, 2, 8), (Bytes{7, 7, 7, 8, 9, 5, 5, 5}));
    // Width 6: rows of 6 and 2 bytes of padding that stay as they were.
    EXPECT_EQ(Decoded({6, 1, 134, 2, 3, 4, 5, 6, 7}, 6, 2, 16),
              (Bytes{1, 1, 1, 1, 1, 1, 0xEE, 0xEE, 2, 3, 4, 5, 6, 7, 0xEE, 0xEE}));
    // Width 5: stored rows of 6 (the sixth pixel lands in the row's padding
    // of the picture), then 2 bytes of padding: rows of 8.
    EXPECT_EQ(Decoded({12, 4}, 5, 2, 16), (Bytes{4, 4, 4, 4, 4, 4, 0xEE, 0xEE, 4, 4, 4, 4, 4, 4, 0xEE, 0xEE}));
    // A run that reaches past the decoded size is cut there; what follows
    // the decoded size is never read.
    EXPECT_EQ(Decoded({127, 9, 0xFF}, 4, 2, 6), (Bytes{9, 9, 9, 9, 9, 9, 0xEE, 0xEE}));
    // Runs of nothing take no pixel.
    EXPECT_EQ(Decoded({128, 0, 9, 4, 2, 132, 1, 2, 3, 4}, 4, 2, 8), (Bytes{2, 2, 2, 2, 1, 2, 3, 4}));
}

TEST(VZCPicsFrameTest, OverlayLeavesThePixelsOfTheTransparentValueAsTheyWere) {
    // Key 255: the literal pixel 255 and the repeat run of 255 keep what was under them.
    EXPECT_EQ(Decoded({132, 1, 255, 2, 255, 2, 255, 2, 3}, 4, 2, 8, 255, 0x40),
              (Bytes{1, 0x40, 2, 0x40, 0x40, 0x40, 3, 3}));
    // Without a key, 255 is a pixel like the others.
    EXPECT_EQ(Decoded({132, 1, 255, 2, 255, 2, 255, 2, 3}, 4, 2, 8, -1, 0x40), (Bytes{1, 255, 2, 255, 255, 255, 3, 3}));
}

TEST(VZCPicsFrameTest, StoredBytesThatEndBeforeTheFrameFail) {
    const struct {
        const char* why;
        Bytes stored;
    } cases[] = {
        {"nothing", {}},
        {"a repeat run without its value", {3}},
        {"a literal run cut short", {134, 1, 2, 3}},
        {"runs that cover half the frame", {4, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        bool ok = true;
        Decoded(c.stored, 4, 2, 8, -1, 0, &ok);
        EXPECT_FALSE(ok);
    }
}

TEST(VZCPicsFrameTest, TitlekitsRunsDecodeToTheirPictures) {
    for (const auto& [width, height] : {std::pair{1, 1}, {5, 3}, {6, 4}, {13, 7}, {64, 9}, {301, 2}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        Bytes pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(static_cast<uint8_t>(x < width / 2 ? 17 : (x * 7 + y * 3) % 200));
        const std::string runs = titlekit::PicsRuns(pixels, width, height);
        const Bytes decoded =
            Decoded(Bytes(runs.begin(), runs.end()), width, height, titlekit::PicsDecodedSize(width, height));
        PicsFrameLayout layout;
        ASSERT_TRUE(PicsLayoutOf(width, height, layout));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(decoded[static_cast<size_t>(y) * layout.stride + static_cast<size_t>(x)],
                          pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)])
                    << x << ", " << y;
    }
}

TEST(VZCPicsFrameTest, WideFramesDecodeOpaqueAndOverlaidAsTheirPixelsSay) {
    // Rows of 200 (flat, decoded a whole run at a time) and of 198 (padded):
    // long and short runs of colours and of the transparent 255, and literal
    // runs with and without it.
    for (const int width : {200, 198}) {
        SCOPED_TRACE(width);
        const int height = 12;
        Bytes pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int band = (x + 37 * y) / (3 + y % 5 * 9);
                pixels.push_back(static_cast<uint8_t>(band % 4 == 0   ? 255
                                                      : band % 4 == 1 ? 60 + y
                                                      : band % 4 == 2 ? (x * 13 + y) % 250
                                                                      : ((x * 7) % 11 == 0 ? 255 : x % 200)));
            }
        const std::string runs = titlekit::PicsRuns(pixels, width, height);
        const Bytes stored(runs.begin(), runs.end());
        PicsFrameLayout layout;
        ASSERT_TRUE(PicsLayoutOf(width, height, layout));
        const uint32_t size = titlekit::PicsDecodedSize(width, height);
        const Bytes opaque = Decoded(stored, width, height, size);
        const Bytes overlaid = Decoded(stored, width, height, size, 255, 0x33);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t pixel = pixels[static_cast<size_t>(y * width + x)];
                const size_t at = static_cast<size_t>(y) * layout.stride + static_cast<size_t>(x);
                ASSERT_EQ(opaque[at], pixel) << x << ", " << y;
                ASSERT_EQ(overlaid[at], pixel == 255 ? 0x33 : pixel) << x << ", " << y;
            }
    }
}

} // namespace
