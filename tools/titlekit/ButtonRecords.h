// The records of the button objects: the common display-object record with
// each kind's own bytes after it (pool indices for the picture names,
// big-endian values).
//
//   BUTTONNormal     normal, pressed and disabled names, start-disabled, draw mode
//   CollButton       + shown flag, 32-bit value
//   Button (and its kinds MenuButton, NoCloseButton, BUTTONUPDOWN)
//                    + enable, disable, show and hide messages, mode, keep-media
//   RolloverButton   BUTTONNormal's bytes + the roll-over name
//   OpTogButObj      BUTTONNormal's bytes only
#pragma once

#include "tools/titlekit/TitleWriter.h"

#include <cstdint>
#include <string>

namespace titlekit {

// The object type ids of the button kinds, as the program numbers its
// keywords.
namespace ButtonTypes {
constexpr int16_t Button = 1;
constexpr int16_t ButtonUpDown = 2;
constexpr int16_t ButtonNormal = 4;
constexpr int16_t CollButton = 21;
constexpr int16_t MenuButton = 29;
constexpr int16_t RolloverButton = 30;
constexpr int16_t NoCloseButton = 34;
constexpr int16_t OpTogButObj = 36;
} // namespace ButtonTypes

// The plain button's fields: pool indices of its pictures (0 for none).
struct ButtonPictures {
    uint16_t normal = 0, pressed = 0, disabled = 0;
    int16_t startDisabled = 0;
    int16_t drawMode = 0;
};
// The fields a Button adds to a collage button's.
struct ButtonFields {
    int16_t enable = 0, disable = 0, show = 0, hide = 0, mode = 0, keepMedia = 0;
};

// The kinds' own bytes, each part as the record stores it.
std::string NormalBytes(uint16_t normal, uint16_t pressed, uint16_t disabled = 0, int16_t startDisabled = 0,
                        int16_t drawMode = 0);
std::string NormalBytes(const ButtonPictures& pictures);
std::string CollBytes(int16_t shown, int32_t value);
std::string ButtonBytes(const ButtonFields& fields);
std::string RollBytes(uint16_t roll);

// Whole objects for a panel stream: the common record with the kind's bytes
// put after it. The common record's own kindBytes are replaced.
PanelObject ButtonNormalObject(DisplayObjectRecord common, const ButtonPictures& pictures);
PanelObject CollButtonObject(DisplayObjectRecord common, const ButtonPictures& pictures, int16_t shown = 1,
                             int32_t value = 0);
// A Button, or one of the kinds that read as one (typeId).
PanelObject ButtonObject(DisplayObjectRecord common, const ButtonPictures& pictures, const ButtonFields& fields = {},
                         int16_t typeId = ButtonTypes::Button);
PanelObject RolloverButtonObject(DisplayObjectRecord common, const ButtonPictures& pictures, uint16_t roll);
PanelObject OpTogButObject(DisplayObjectRecord common, const ButtonPictures& pictures);

} // namespace titlekit
