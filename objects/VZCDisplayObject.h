// The display objects of a panel: what the shell and the windows need of
// them (type id, active flag, style test, keyboard focus and keys).
//
// FIXME: the display-object base itself (loading, drawing, mouse handling,
// properties) comes with the display objects; this is the least the windows
// and the title call.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCList.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCDisplayObject;
class VZCKeyMessage;
class VZCWindowObject;

// The record through which a window holds an object as its keyboard focus.
// The window sets the owner when the object takes the focus and clears it
// when the object loses it.
struct VZCFocusRecord {
    VZCDisplayObject* m_Owner = nullptr;
    VZCWindowObject* m_Window = nullptr;
};

class VZCDisplayObject : public VZCComponent {
public:
    VZCDisplayObject() = default;
    // Leaves the focus of its window when it holds it.
    ~VZCDisplayObject() override;

    int32_t GetKind() override { return kKindDisplayObject; }

    VZCObjectTypeId GetTypeId() const { return m_TypeId; }
    // 1 unless the object was switched off.
    int16_t IsActive() const { return m_Active; }
    // Nonzero when the style word has a bit of the mask; mask 2 is OwnCapture.
    int16_t TestStyle(int16_t mask) const { return static_cast<int16_t>(m_Style & mask); }
    // Nonzero for the kinds of object that can hold the keyboard focus.
    virtual VZCBool CanHoldFocus() { return 0; }
    // The object's focus record, or null when it cannot hold the focus.
    VZCFocusRecord* GetFocusRecord() { return CanHoldFocus() ? &m_FocusRecord : nullptr; }
    // Another object took the keyboard focus.
    virtual void OnFocusLost() {}
    virtual VZCBool OnKey(const VZCKeyMessage& key);

    VZCObjectTypeId m_TypeId;
    int16_t m_Active = 1;
    int16_t m_Style = 0;

private:
    VZCFocusRecord m_FocusRecord;
};

// A panel's display objects in Z order; the panel owns them.
class VZCDisplayObjectList : public VZCListOf<VZCDisplayObject> {};

// An option-toggle button: applies its toggle's state and has its panel redraw.
//
// FIXME: the button comes with the buttons; until then it only asks the
// redraw.
class VZCOpTogButton : public VZCDisplayObject {
public:
    virtual void ApplyAndRedraw();
};

// Draws the outline of the rectangle with the DC's current pen and raster
// operation, closing at the top-left corner.
void DrawOutlineRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
