// Helpers of the text and shape tests: Greek text as the engine holds it,
// and where drawing landed on a small picture.
#pragma once

#include "GraphicsFixture.h"
#include "platform/text/Cp1253.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace texttest {

// UTF-8 source text as code page 1253 bytes.
inline std::string Greek(const char* utf8) { return platform::Utf8ToCp1253(utf8); }

// The box of the pixels that differ from the paper; empty when none do.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    int Width() const { return right - left; }
};

// The box of the pixels in rows [top, bottom) for which the test holds.
template <class Test>
Box BoxWhere(const gfxtest::ImageView& view, Test test, int top = 0, int bottom = -1) {
    if (bottom < 0 || bottom > view.height)
        bottom = view.height;
    Box box{view.width, view.height, 0, 0};
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < view.width; ++x)
            if (test(view.At(x, y))) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    if (box.right == 0)
        return Box{};
    return box;
}

// Whatever differs from the paper.
inline Box InkBox(const gfxtest::ImageView& view, uint8_t paper, int top = 0, int bottom = -1) {
    return BoxWhere(view, [paper](uint8_t v) { return v != paper; }, top, bottom);
}

// The pixels of one value: the background of opaque text shows the text's
// cell exactly, where glyphs (accents of capitals) may reach out of it.
inline Box ValueBox(const gfxtest::ImageView& view, uint8_t value, int top = 0, int bottom = -1) {
    return BoxWhere(view, [value](uint8_t v) { return v == value; }, top, bottom);
}

inline int CountPixels(const gfxtest::ImageView& view, uint8_t value) {
    int n = 0;
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            n += view.At(x, y) == value;
    return n;
}

} // namespace texttest
