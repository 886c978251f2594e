// A bitmap whose picture is drawn from an offset: the picture's top-left lies
// at the object's top-left moved by the scroll offset, and it shows from the
// object's top-left to the panel's right and bottom edges.
#pragma once

#include "foundation/VZCPoint.h"
#include "objects/VZCBitmap.h"

class VZCScrollingBitmap : public VZCBitmap {
public:
    // Acquires when no picture is loaded (0 when none loads); 1 while hidden.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    // Shown, an 8-bit picture loaded, and the area inside what Draw draws.
    VZCBool CoversOpaquely(const VZCRect& area) override;

    // Where the picture's top-left lies from the object's top-left.
    VZCPoint m_ScrollOffset;
};
