#include "platform/pixelrows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every row width up to a few of the widest vectors, plain and keyed, against
// a byte at a time: the bytes around the rows stay as they were.
TEST(PixelRowsTest, CopiesEveryWidthAsByteByByteDoes) {
    constexpr int kRows = 3, kPitch = 300, kKey = 7;
    for (int width = 0; width <= 260; ++width)
        for (bool keyed : {false, true}) {
            SCOPED_TRACE(testing::Message() << "width " << width << (keyed ? " keyed" : ""));
            std::vector<uint8_t> src(kRows * kPitch), dst(kRows * kPitch), want;
            for (size_t i = 0; i < src.size(); ++i) {
                src[i] = static_cast<uint8_t>(i % 5 == 0 ? kKey : i * 7 + 1);
                dst[i] = static_cast<uint8_t>(200 + i % 13);
            }
            want = dst;
            for (int r = 0; r < kRows; ++r)
                for (int x = 0; x < width; ++x) {
                    const uint8_t s = src[r * kPitch + x];
                    if (!keyed || s != kKey)
                        want[r * kPitch + 1 + x] = s;
                }
            if (keyed)
                platform::CopyPixelRowsKeyed(dst.data() + 1, kPitch, src.data(), kPitch, static_cast<size_t>(width),
                                             kRows, kKey);
            else
                platform::CopyPixelRows(dst.data() + 1, kPitch, src.data(), kPitch, static_cast<size_t>(width), kRows);
            ASSERT_EQ(dst, want);
        }
}

} // namespace
