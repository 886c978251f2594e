// The records of the text-entry and list objects: edit box, list box
// (Collage) with its companions, scroll bar and scroll bitmap (range records
// of their own), and the group collection that ties them together.
//
//   EditBox       common record + focus, normal, disabled picture names, style id
//   Collage       common record + background, value, data name, style name,
//                 the data's fields (SimpleLBData: style id, list id), the style's (none)
//   Scrollbar     range record + 8 picture names, 4 repeat values, notify
//                 flag, page step
//   ScrollBitmap  range record + picture name
//   GroupColl     common record + optional list box, edit box and scroll bar
//                 ids, member ids, optional linked view id
#pragma once

#include "tools/titlekit/TitleWriter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace titlekit {

// The object type ids of these kinds, as the program numbers its keywords.
namespace TextTypes {
constexpr int16_t Scrollbar = 9;
constexpr int16_t ScrollBitmap = 11;
constexpr int16_t EditBox = 13;
constexpr int16_t Collage = 14;
constexpr int16_t GroupColl = 17;
} // namespace TextTypes

// The action type id of VISIT.
constexpr int16_t kVisitActionType = 22;

// Pool indices of the three backgrounds (0 for none) and the style id.
std::string EditBoxBytes(uint16_t focus, uint16_t normal, uint16_t disabled, int16_t styleId);
PanelObject EditBoxObject(DisplayObjectRecord common, uint16_t focus, uint16_t normal, uint16_t disabled,
                          int16_t styleId);

// A list box of the entries of an entry list (1 to 5), in a character style.
struct CollageFields {
    Color background{255, 255, 255};
    int32_t value = 0;
    std::string dataName = "SimpleLBData";
    std::string styleName = "Regular";
    int16_t styleId = 1;
    int16_t listId = 1;
};
std::string CollageBytes(const CollageFields& fields);
PanelObject CollageObject(DisplayObjectRecord common, const CollageFields& fields);

// The record of a range object, in place of the common one.
struct RangeRecord {
    int16_t id = -1;
    std::array<int16_t, 4> rect{}; // left, top, right, bottom
    uint16_t cursor = 0;
    int16_t link = 0;
    int16_t targetId = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t initial = 0;
};
std::string RangeRecordBytes(const RangeRecord& record);

struct ScrollbarFields {
    std::array<uint16_t, 8> pictures{}; // pool indices: up, down, thumb, track, then pressed
    int16_t repeatA = 1, repeatB = 1, lineStep = 1, acceleration = 1;
    int16_t notifyWhileDragging = 1;
    int32_t pageStep = 1;
};
PanelObject ScrollbarObject(const RangeRecord& range, const ScrollbarFields& fields);
PanelObject ScrollBitmapObject(const RangeRecord& range, uint16_t picture);

struct GroupCollFields {
    std::optional<int16_t> collage, editBox, scrollbar;
    std::vector<int16_t> members;
    std::optional<int16_t> linkedView;
};
std::string GroupCollBytes(const GroupCollFields& fields);
PanelObject GroupCollObject(DisplayObjectRecord common, const GroupCollFields& fields);

} // namespace titlekit
