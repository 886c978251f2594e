// The slate a panel draws its picture into before it goes to the screen is
// as large as the panel and made on every render. The last one given back
// is kept as a spare for the next render of the same size, which saves
// making and clearing a screenful of pixels on every page change. The spare
// holds no DC, only its image.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCOffscreenCanvas;

// A slate of that size (24-bit when asked) over the spare when it fits, else
// a new one; null when none can be made. The spare gets the title palette's
// colour table again, as a new slate has it; with blank its pixels are
// cleared to 0, as a new slate's are, else they are what the last render
// left.
VZCOffscreenCanvas* TakeSlate(int16_t width, int16_t height, VZCBool trueColor, VZCBool blank);
// Deletes the canvas and keeps its image as the spare in place of the
// previous one.
void GiveBackSlate(VZCOffscreenCanvas* slate);
// Deletes the spare.
void DropSpareSlate();
