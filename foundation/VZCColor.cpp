/*
 * Maps a preset index to an RGB colour from an eight-entry table; indices outside 0 to 7 use entry
 * 0.
 */
#include "foundation/VZCColor.h"

VZCColor VZCColor::FromPreset(int32_t index) {
    static constexpr uint8_t kPresets[8][3] = {
        {0, 0, 0}, {252, 243, 5}, {242, 8, 133}, {221, 9, 7}, {2, 171, 235}, {0, 101, 18}, {0, 0, 212}, {255, 255, 255},
    };
    if (index < 0 || index > 7)
        index = 0;
    return VZCColor(kPresets[index][0], kPresets[index][1], kPresets[index][2]);
}
