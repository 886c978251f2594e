// The title's numbered option toggles (sound on or off, screen effects, ambient
// sound and the like): defined in the title data with the user state, shown by
// option-toggle buttons, kept between runs in section "Toggles" of the
// settings file, and applied by running the option of their number.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;
class VZCWindowObject;

// Runs the user option of the number (the work of the option action); 1 when done.
using VZCOptionRunner = VZCBool (*)(int32_t option);
// The runner that applies options; null runs nothing. Answers the previous one.
VZCOptionRunner SetOptionRunner(VZCOptionRunner runner);

class VZCToggle : public VZCObject {
public:
    // Runs the option of this toggle's number once.
    void ApplyOption();

    int32_t m_ObjectId = 0; // the option-toggle button's object id; the settings key
    int16_t m_Value = 1;    // 0 is off
    int32_t m_Option = -1;
    int16_t m_SavedValue = 0;
};

// Owns its toggles, in definition order.
class VZCToggleList : public VZCListOf<VZCToggle> {
public:
    VZCToggleList() = default;

    // Appends the toggles of a definition record (a 16-bit count, then per
    // toggle the object id, the value and the option number, 16-bit each).
    // 0 when the record is cut short or its count is bad; the toggles read
    // so far stay.
    VZCBool Read(VZCBinaryStream& stream);
    // The first toggle with the object id (or option number) flips between 0
    // and 1; answers the new value, 0 without such a toggle.
    int16_t Flip(int32_t objectId);
    // As Flip by option number; then the option-toggle button of the toggle on
    // the options window's page, when that window is still open, applies and redraws.
    int16_t FlipByNumber(int32_t option, VZCWindowObject* optionsWindow);
    // The value of the first matching toggle; 0 without one.
    int16_t GetValue(int32_t objectId);
    int16_t GetValueByNumber(int32_t option);
    // Every saved value becomes the current value.
    void SaveState();
    // Every toggle changed since SaveState gets its saved value back and runs its option.
    void RestoreState();
    // Reads the values from section "Toggles"; a toggle stored as 0 runs its option.
    void LoadFromIni();
    // Writes every value to section "Toggles".
    void SaveToIni();

    VZCToggle* FindByObjectId(int32_t objectId);
    VZCToggle* FindByNumber(int32_t option);
};
