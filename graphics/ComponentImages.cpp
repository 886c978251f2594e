// The component base's pictures: loading an image file through the graphics
// readers and drawing an image on a component's canvas. They are the base's
// operations, kept beside the readers and the drawing they use.
#include "foundation/VZCComponent.h"

#include "foundation/ErrorReporter.h"
#include "foundation/FileAccess.h"
#include "foundation/TitleGlobals.h"
#include "graphics/VZCImage.h"
#include "graphics/readers/VZCBitmapReader.h"
#include "graphics/readers/VZCGifDecoder.h"
#include "graphics/readers/VZCPngLoader.h"
#include "platform/win.h"

namespace {
// What message 1094 says is free, whatever is.
constexpr int32_t kShownFreeKilobytes = 1024;
} // namespace

VZCBool VZCComponent::DrawBitmap(const VZCRect& dstRect, const VZCPoint& srcOrigin, const VZCImage& image,
                                 VZCCanvas* canvas, VZCBool transparent) {
    if (IsEmptyHandle(image))
        return 0;
    VZCCanvas* borrowed = nullptr;
    if (canvas == nullptr) {
        borrowed = GetCanvas();
        if (borrowed == nullptr)
            return 0;
        canvas = borrowed;
    }
    const VZCBool drawn = DrawImageAt(canvas, dstRect, image, srcOrigin, GetCurrentPalette(), transparent);
    if (borrowed != nullptr)
        ReleaseCanvas(borrowed);
    return drawn;
}

VZCImage VZCComponent::LoadImageFile(const char* fileName, PictureFault* fault) {
    PictureFault ignored = PictureFault::None;
    PictureFault& why = fault != nullptr ? *fault : ignored;
    why = PictureFault::None;
    HFILE file = -1;
    const int32_t kind = SniffImageFile(fileName, &file);
    if (file == -1) {
        why = PictureFault::NotOpened;
        return VZCImage();
    }
    VZCImage image;
    // Damage is told apart from a want of memory, so that the user is never
    // sent to close programs over a broken file, nor told a file is broken
    // when memory ran out.
    switch (kind) {
    case kImageKindBmp: {
        int16_t status = 0;
        // The reader has reported a file it could not read or hold.
        if (HGLOBAL block = ReadBmpFile(file, fileName, &status)) {
            // What the reader took in converts: only memory can be missing.
            image = DibToImage(block, GetCurrentPalette());
            if (IsEmptyHandle(image)) {
                ReportMessage(1094, fileName, kShownFreeKilobytes);
                why = PictureFault::NoMemory;
            }
            GlobalFree(block);
        } else {
            why = status == kBmpNoMemory ? PictureFault::NoMemory : PictureFault::Unreadable;
        }
        break;
    }
    case kImageKindGif: {
        int16_t status = 0;
        image = LoadGifFile(file, fileName, &status, 0);
        if (IsEmptyHandle(image))
            why = status == kGifOutOfMemory ? PictureFault::NoMemory : PictureFault::Unreadable;
        break;
    }
    case kImageKindPng:
        if (LoadPngFile(file, fileName, image) == kPngNoResources)
            why = PictureFault::NoMemory;
        else if (IsEmptyHandle(image))
            why = PictureFault::Unreadable;
        break;
    default:
        why = PictureFault::Unreadable;
        break;
    }
    CloseFile(file);
    // The bitmap reader and the conversion have spoken for themselves.
    if (IsEmptyHandle(image) && kind != kImageKindBmp) {
        if (why == PictureFault::NoMemory)
            ReportMessage(1094, fileName, kShownFreeKilobytes);
        else
            OhNoItsAnError(1003, fileName);
    }
    return image;
}
