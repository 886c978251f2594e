// The pictures that printing and the clipboard copy hand on: a page rendered
// panel by panel into an image, and an image as a packed 8-bit DIB with the
// title palette's colours, with or without its credit line.
#pragma once

#include "foundation/VZCTypes.h"
#include "graphics/VZCImage.h"
#include "platform/types.h"

#include <cstdint>

class VZCWindowObject;

// A new image of the page the window shows: the template's printed panels,
// or every panel over the window's page extent. The empty image when the
// page or its template is missing, or a printed panel has no definition.
VZCImage CapturePageImage(VZCWindowObject* window);
// The image as a packed 8-bit DIB in a new global block: header, 256
// colour-table entries (those of the title palette filled), rows bottom-up.
// Null (message 1002 logged) without memory.
HGLOBAL PackImageAsDib(const VZCImage& image);
// The packed DIB of the image with its credit line, and its size; null when
// the image is empty or either step fails. The credit image is deleted; with
// deleteSource the image's bitmap is too.
HGLOBAL CreditedDib(const VZCImage& image, VZCBool deleteSource, int32_t& width, int32_t& height);
