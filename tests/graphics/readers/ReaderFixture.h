// Shared by the image reader tests: files written into the program's folder
// (drive C:) and read back through the readers, and the pixels of images.
#pragma once

#include "foundation/ErrorReporter.h"
#include "graphics/readers/VZCBitmapReader.h"
#include "tests/graphics/GraphicsFixture.h"
#include "tests/support/ImageWriters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace readertest {

using imagewriters::Bytes;

// Pixels numbered so that rows and columns can be told apart.
inline Bytes Numbered(int w, int h) {
    Bytes p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(1 + (x + 16 * y) % 200);
    return p;
}

// The image's pixels top row first, or empty for the empty image.
inline Bytes PixelsOf(const VZCImage& image) {
    if (IsEmptyHandle(image))
        return {};
    gfxtest::ImageView view(image);
    Bytes out;
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            out.push_back(view.At(x, y));
    return out;
}

// Owns the image it was given.
struct OwnedImage {
    VZCImage image;
    explicit OwnedImage(const VZCImage& i) : image(i) {}
    ~OwnedImage() {
        if (!IsEmptyHandle(image))
            DeleteObject(image.GetHandle());
    }
    OwnedImage(const OwnedImage&) = delete;
    OwnedImage& operator=(const OwnedImage&) = delete;
    bool Empty() const { return IsEmptyHandle(image) != 0; }
    int Width() const { return ImageWidth(image); }
    int Height() const { return ImageHeight(image); }
    Bytes Pixels() const { return PixelsOf(image); }
};

inline std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

class ReaderTest : public gfxtest::GraphicsTest {
protected:
    explicit ReaderTest(const std::string& settings = "LogErrors=1\r\n") : GraphicsTest(settings) {}

    // Writes the bytes as C:\name and answers the program's name for it.
    std::string WriteFile(const std::string& name, const Bytes& bytes) {
        m_Engine.Program().Write(name, AsString(bytes));
        return "C:\\" + name;
    }
    // The error log, in UTF-8.
    std::string Log() { return m_Engine.Program().Read("error.log"); }
};

} // namespace readertest
