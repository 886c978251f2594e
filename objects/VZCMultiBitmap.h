// A bitmap with a list of picture names that shows one of them at a time,
// switched by its picture index (the one-value script message), by scripts
// or through SetPicture. Four object-message ids of its record enable,
// disable, show and hide it. It raises on_create when it loads, on_load when
// its picture is acquired, on_click on a release inside it and on_close when
// it goes; an object with an id is found through the object registry.
#pragma once

#include "foundation/VZCString.h"
#include "objects/VZCBitmap.h"

#include <cstdint>
#include <vector>

class VZCMultiBitmap : public VZCBitmap {
public:
    VZCMultiBitmap() = default;
    // Raises on_close and leaves the object registry.
    ~VZCMultiBitmap() override;

    // The bitmap's record, then the four message ids (enable, disable, show,
    // hide), the start-hidden flag, the name count and the names (a 16-bit
    // length and the bytes each; at most 511 kept). The first name is the one
    // shown. Raises on_create and registers under the id. 0 when the record
    // is cut or the count is negative.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Hidden and Disabled first when it starts hidden; raises on_load once the
    // picture is there.
    VZCBool AcquireResources() override;
    VZCBool OnMouseDown(const VZCPoint& point) override;
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    VZCBool OnMouseMove(const VZCPoint& point) override;
    // The message ids of the record; others are ignored. Answers 1.
    VZCBool ReceiveMessage(const VZCScriptMessage* message) override;
    // Shows the picture of the index, redrawn.
    VZCBool ReceiveValue(int32_t index) override;

    // Shows the picture of the index; 0 (nothing changes) outside the list.
    VZCBool SelectPicture(int32_t index, VZCBool redraw);
    int32_t NameCount() const { return static_cast<int32_t>(m_Names.size()); }
    const VZCString& NameAt(int32_t index) const { return m_Names[static_cast<size_t>(index)]; }

    std::vector<VZCString> m_Names;
    int32_t m_EnableMessage = 0;
    int32_t m_DisableMessage = 0;
    int32_t m_ShowMessage = 0;
    int32_t m_HideMessage = 0;
    // 1 at rest, 0 while the mouse holds it down over its picture.
    int32_t m_Up = 1;
    int16_t m_StartHidden = 0;

protected:
    // Nonzero when the object draws transparently and the point falls on a
    // transparent pixel of its picture.
    VZCBool OnTransparentPixel(const VZCPoint& point);

private:
    void SelectCursor(const VZCStringView& name);
    VZCBool m_Registered = 0;
};
