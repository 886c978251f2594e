// A canvas over an image: an 8-bit or 24-bit DIB section selected into a
// memory DC from the DC pool. The canvas either makes and owns its image or
// borrows one. Copies into it from other images go straight to the bits.
#pragma once

#include "graphics/VZCCanvas.h"
#include "graphics/VZCImage.h"

class VZCOffscreenCanvas : public VZCCanvas {
public:
    // No DC and no image until SelectImage gives it one.
    VZCOffscreenCanvas();
    // Its own 8-bit image of that size; a negative height asks for top-down rows.
    VZCOffscreenCanvas(int16_t width, int16_t height);
    // Borrows the image.
    explicit VZCOffscreenCanvas(const VZCImage& image);
    // A new canvas with its own image, 24-bit when asked; null without memory.
    // Check IsValid: the image may not have been made.
    static VZCOffscreenCanvas* Create(int16_t width, int16_t height, VZCBool trueColor);
    ~VZCOffscreenCanvas() override;

    VZCBool IsOnScreen() override { return 0; }
    int32_t BitsPerPixel() override;
    VZCBool RemapColors(const VZCRect& rect, const uint16_t* table) override;
    VZCBool CopyFromScreen(VZCCanvas* source, const VZCRect& srcRect, const VZCRect& dstRect,
                           VZCBool transparent) override;
    VZCBool CopyFromOffscreen(VZCCanvas* source, const VZCRect& srcRect, const VZCRect& dstRect,
                              VZCBool transparent) override;
    void SelectPalette(HPALETTE palette, VZCBool forceBackground) override;

    // Draws into the image from now on. Selecting the image the canvas holds
    // only hands it over: the canvas no longer deletes it.
    void SelectImage(const VZCImage& image);
    VZCImage GetImage() const { return m_Image; }
    // The canvas holds an image and a DC to draw it with.
    VZCBool IsValid() const { return m_Valid; }
    // Whether the image is selected into the DC. A bitmap is in one DC at a
    // time: a canvas over an image that another canvas holds reaches only its
    // bits, and copies from its DC must go through them.
    VZCBool HoldsImage() const { return m_Valid && !IsEmptyHandle(m_Previous); }

private:
    struct Params {
        VZCImage image;
        int16_t width = 0;
        int16_t height = 0;
        int16_t x = 0;
        int16_t y = 0;
        bool topDown = false;
        bool trueColor = false;
    };
    explicit VZCOffscreenCanvas(const Params& params);
    void Initialise(Params params);
    // Puts the DC's previous bitmap back and lets go of the image.
    void DetachImage();

    VZCImage m_Image;
    VZCImage m_Previous; // the bitmap the DC held before
    VZCBool m_OwnsImage = 0;
    VZCBool m_Valid = 0;
};
