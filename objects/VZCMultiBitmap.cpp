/*
 * A bitmap that holds a list of picture names. A creator registers it as "MultiBitmap", and the
 * object registry holds it when it has an id. Loading reads four message numbers, a start-hidden
 * flag and the names, the first name becoming the picture. Script messages enable, disable, show
 * or hide it. The mouse handlers ignore transparent pixels of a transparent picture, track whether
 * it is up while it holds the capture, and fire on_click on a release inside it.
 */
#include "objects/VZCMultiBitmap.h"

#include "foundation/ObjectRegistry.h"
#include "foundation/VZCBinaryStream.h"
#include "objects/VZCCreatorRegistry.h"
#include "pages/KeywordRegistry.h"
#include "shell/VZCTitleBusy.h"

#include <new>

namespace {
// With nothrow a failed allocation gives null rather than throwing.
VZCDisplayObject* NewMultiBitmap() { return new (std::nothrow) VZCMultiBitmap; }
const VZCCreatorRegistrar g_MultiBitmapCreator("MultiBitmap", &NewMultiBitmap);
} // namespace

VZCMultiBitmap::~VZCMultiBitmap() {
    FireEvent(EventIds::on_close, m_TypeId.Value());
    // Removal only follows a successful Add in LoadFromDefinition.
    if (m_Registered)
        ObjectRegistry::Remove(this);
}

VZCBool VZCMultiBitmap::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCBitmap::LoadFromDefinition(stream, owner, typeId))
        return 0;
    int32_t count = 0;
    if (!ReadInt16AsInt(stream, m_EnableMessage) || !ReadInt16AsInt(stream, m_DisableMessage) ||
        !ReadInt16AsInt(stream, m_ShowMessage) || !ReadInt16AsInt(stream, m_HideMessage) ||
        !ReadInt16BE(stream, m_StartHidden) || !ReadFittingCount(stream, 2, count))
        return 0;
    // A reload replaces the earlier names.
    m_Names.clear();
    m_Names.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        VZCString name;
        if (!ReadString(stream, name))
            return 0;
        m_Names.push_back(name);
    }
    if (!m_Names.empty())
        m_ImageName = m_Names.front();
    FireEvent(EventIds::on_create, m_TypeId.Value());
    // An id of -1 is never registered, and m_Registered keeps a reload from adding the object
    // twice.
    if (m_Id != -1 && !m_Registered)
        m_Registered = ObjectRegistry::Add(this, &m_Id);
    return 1;
}

VZCBool VZCMultiBitmap::AcquireResources() {
    // Starting hidden is applied before the base acquisition runs.
    if (m_StartHidden != 0) {
        m_Visible = 0;
        SetState(kStateDisabled);
    }
    if (!VZCBitmap::AcquireResources())
        return 0;
    FireEvent(EventIds::on_load, m_TypeId.Value());
    return 1;
}

VZCBool VZCMultiBitmap::SelectPicture(int32_t index, VZCBool redraw) {
    // Example: with 3 names, index 3 answers 0 and the picture stays.
    if (index < 0 || index >= NameCount())
        return 0;
    return SetPicture(NameAt(index).Text(), redraw);
}

VZCBool VZCMultiBitmap::ReceiveValue(int32_t index) { return SelectPicture(index, 1); }

VZCBool VZCMultiBitmap::ReceiveMessage(const VZCScriptMessage* message) {
    switch (MatchObjectMessage(message, m_EnableMessage, m_DisableMessage, m_ShowMessage, m_HideMessage)) {
    case VZCObjectMessage::kEnable:
        m_Up = 1;
        ClearState(kStateDisabled);
        break;
    case VZCObjectMessage::kDisable: SetState(kStateDisabled); break;
    case VZCObjectMessage::kShow: ShowAndInvalidate(1); break;
    case VZCObjectMessage::kHide: ShowAndInvalidate(0); break;
    case VZCObjectMessage::kNone: break;
    }
    return 1;
}

VZCBool VZCMultiBitmap::OnTransparentPixel(const VZCPoint& point) {
    return m_Transparent != 0 && IsTransparentAt(CachedImage(), point);
}

void VZCMultiBitmap::SelectCursor(const VZCStringView& name) {
    if (VZCTitleBusy* title = GetTitleBusy())
        title->SetCursorByName(name);
}

VZCBool VZCMultiBitmap::OnMouseDown(const VZCPoint& point) {
    if (!IsActive() || IsDisabled())
        return 1;
    EnsurePicture();
    // A press on a transparent pixel is not redrawn.
    if (OnTransparentPixel(point))
        return 1;
    Invalidate();
    return 1;
}

VZCBool VZCMultiBitmap::OnMouseUp(const VZCPoint& point, VZCBool keepMedia) {
    if (!IsActive() || IsDisabled())
        return 1;
    VZCDisplayObject::OnMouseUp(point, keepMedia);
    // A release on a transparent pixel ends the busy state and restores the arrow cursor without
    // raising on_click.
    if (OnTransparentPixel(point)) {
        if (VZCTitleBusy* title = GetTitleBusy())
            title->EndBusy();
        SelectCursor("Arrow");
        return 1;
    }
    ClearState(kStateSelected);
    // on_click fires only when the release is inside the rectangle.
    if (GetRect().Contains(point)) {
        m_Up = 1;
        Invalidate();
        FireEvent(EventIds::on_click, m_TypeId.Value());
    }
    return 1;
}

VZCBool VZCMultiBitmap::OnMouseMove(const VZCPoint& point) {
    if (!IsActive())
        return 1;
    if (IsDisabled()) {
        SelectCursor("Arrow");
        return 1;
    }
    const VZCBool transparentPixel = OnTransparentPixel(point);
    if (IsCaptureHolder()) {
        // While it holds the capture the object is up when the pointer is outside, on a
        // transparent pixel, or the picture is not transparent; example: inside on an opaque pixel
        // of a transparent picture gives 0. It is redrawn only when this changes.
        const int32_t up = !GetRect().Contains(point) || m_Transparent == 0 || transparentPixel ? 1 : 0;
        if (up != m_Up) {
            m_Up = up;
            Invalidate();
        }
    }
    SelectCursor(transparentPixel ? VZCStringView("Arrow") : VZCStringView(m_CursorName));
    return 1;
}
