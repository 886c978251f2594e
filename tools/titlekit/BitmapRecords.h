// Writers for the records of the picture objects: the bitmap kinds (Bitmap,
// scrlDudeBitmap, BlendBitmap, ScrollingBitmap), the multi-bitmap and the
// more-information object (MoreInfo, same record as the multi-bitmap).
//
// Use: add each picture name to the title's string pool (TitleWriter::
// AddString) and pass the pool index; put the picture file (name + ".dib" or
// ".png") in the page's data folder. A bitmap takes the size of its picture,
// so the rectangle's right and bottom edges hardly matter.
//
//   titlekit::PanelStream stream;
//   stream.objects.push_back(titlekit::BitmapObject(7, {10, 10, 0, 0}, writer.AddString("heart")));
//   titlekit::MultiBitmapFields views;
//   views.names = {"front", "back"};
//   stream.objects.push_back(titlekit::MultiBitmapObject(8, {100, 10, 0, 0}, views));
#pragma once

#include "tools/titlekit/TitleWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace titlekit {

// Object type ids of the kinds (their places in the engine's keyword list).
constexpr int16_t kBitmapTypeId = 5;
constexpr int16_t kScrollingBitmapTypeId = 22;
constexpr int16_t kMultiBitmapTypeId = 27;
constexpr int16_t kScrlDudeBitmapTypeId = 28;
constexpr int16_t kMoreInfoTypeId = 31;
constexpr int16_t kBlendBitmapTypeId = 32;

// What a bitmap adds to the common record: its picture's name (pool index).
std::string BitmapBytes(uint16_t pooledName);

// What a multi-bitmap (or MoreInfo) adds to the common record. The first
// name is the picture shown at the start; pooledName is the bitmap's own
// name field, which the first name replaces (0 for none). The message ids
// are object-message numbers (0 for none that is used); with startHidden the
// object is hidden and disabled once its picture is loaded. Names are
// written as a 16-bit length and the bytes, not pooled.
struct MultiBitmapFields {
    uint16_t pooledName = 0;
    int16_t enableMessage = 0;
    int16_t disableMessage = 0;
    int16_t showMessage = 0;
    int16_t hideMessage = 0;
    int16_t startHidden = 0;
    std::vector<std::string> names;
};
std::string MultiBitmapBytes(const MultiBitmapFields& fields);

// A whole panel object: the common record (id, rectangle {left, top,
// right, bottom}, visible, no style, cursor or events) with the kind's bytes.
// Set record.transparent to 1 on the result to draw the picture's
// transparent colour as see-through; add events to record.events.
PanelObject BitmapObject(int16_t id, std::array<int16_t, 4> rect, uint16_t pooledName,
                         int16_t typeId = kBitmapTypeId);
PanelObject MultiBitmapObject(int16_t id, std::array<int16_t, 4> rect, const MultiBitmapFields& fields,
                              int16_t typeId = kMultiBitmapTypeId);

} // namespace titlekit
