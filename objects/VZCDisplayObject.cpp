#include "objects/VZCDisplayObject.h"

#include "foundation/VZCBinaryStream.h"
#include "graphics/VZCHitRegion.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "pages/VZCTemplateSet.h"
#include "platform/win.h"
#include "script/VZCEventHandler.h"
#include "shell/VZCTitle.h"
#include "shell/VZCTitleData.h"
#include "shell/VZCWindowObject.h"

#include <new>

VZCDisplayObject::~VZCDisplayObject() {
    delete m_HitRegion;
    m_HitRegion = nullptr;
    if (m_Owner != nullptr)
        m_Owner->ForgetObject(this);
    if (m_FocusRecord.m_Owner == this && m_FocusRecord.m_Window != nullptr)
        m_FocusRecord.m_Window->ForgetFocusObject(this);
}

VZCString VZCDisplayObject::GetDataPath() {
    if (m_Owner != nullptr && m_Owner->m_PanelType.Value() != 0 && m_Owner->OwnerPage() != nullptr)
        return m_Owner->OwnerPage()->GetDataPath();
    VZCString path;
    VZCTitle* title = GetTitle();
    if (title != nullptr && title->GetTemplateSet() != nullptr)
        path = title->GetTemplateSet()->DataRoot();
    path.Append("\\");
    return path;
}

HDC VZCDisplayObject::GetDC() {
    if (m_Owner == nullptr || m_Owner->IsInputStopped())
        return nullptr;
    return m_Owner->GetDC();
}

VZCBool VZCDisplayObject::ReleaseDC(HDC dc) { return m_Owner != nullptr ? m_Owner->ReleaseDC(dc) : 0; }

VZCCanvas* VZCDisplayObject::GetCanvas() {
    if (m_Owner == nullptr || m_Owner->IsInputStopped())
        return nullptr;
    return m_Owner->GetCanvas();
}

VZCBool VZCDisplayObject::ReleaseCanvas(VZCCanvas* canvas) {
    return m_Owner != nullptr ? m_Owner->ReleaseCanvas(canvas) : 0;
}

VZCBool VZCDisplayObject::ResetFlags() {
    m_Style = 0;
    m_State = 0;
    return 1;
}

VZCBool VZCDisplayObject::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    m_Owner = owner;
    m_TypeId = typeId;
    if (!ResetFlags())
        return 0;
    int32_t id = 0, secondId = 0, style = 0;
    if (!ReadInt16BEToLong(stream, id) || !ReadInt16BEToLong(stream, secondId) || !ReadInt16BEToLong(stream, style))
        return 0;
    m_Id = id;
    m_SecondId = secondId;
    m_Style = static_cast<uint32_t>(style);
    if ((m_Style & kStyleNoRectScrunge) == 0) {
        int16_t left = 0, top = 0, right = 0, bottom = 0;
        if (!stream.ReadInt16BE(left) || !stream.ReadInt16BE(top) || !stream.ReadInt16BE(right) ||
            !stream.ReadInt16BE(bottom))
            return 0;
        m_Rect.Set(left, top, right, bottom);
    }
    if ((m_Style & kStyleFixedPosition) != 0)
        m_OriginRect = m_Rect;
    ReadPooledString(stream, m_CursorName);
    int16_t visible = 0, transparent = 0;
    int32_t zOrder = 0;
    if (!stream.ReadInt16BE(visible) || !ReadInt16BEToLong(stream, zOrder))
        return 0;
    m_Visible = visible;
    m_ZOrder = zOrder;
    if ((m_Style & kStylePolyRegion) != 0) {
        auto* region = new (std::nothrow) VZCHitRegion;
        if (region == nullptr)
            return 0;
        if (!ReadHitRegion(stream, *region)) {
            delete region;
            return 0;
        }
        // A region without runs (none stored, or one that was not well
        // formed) holds nothing: the object goes by its rectangle.
        if (region->m_RunCount == 0)
            delete region;
        else {
            delete m_HitRegion;
            m_HitRegion = region;
        }
    }
    if (!stream.ReadInt16BE(transparent))
        return 0;
    m_Transparent = transparent;
    if (!VZCEventTable::Read(stream, m_Children, this))
        return 0;
    return ReadHandler(stream);
}

VZCRect VZCDisplayObject::GetOriginRect() const {
    return (m_Style & kStyleFixedPosition) != 0 ? m_OriginRect : m_Rect;
}

VZCBool VZCDisplayObject::HitTest(const VZCPoint& point) {
    if (!GetRect().Contains(point))
        return 0;
    if ((m_State & kStateDisabled) != 0)
        return 0;
    if (m_HitRegion != nullptr)
        return m_HitRegion->Contains(point);
    return 1;
}

VZCBool VZCDisplayObject::Draw(VZCCanvas*, const VZCRect*) { return 1; }
VZCBool VZCDisplayObject::OnMouseDown(const VZCPoint&) { return 1; }

VZCBool VZCDisplayObject::OnMouseUp(const VZCPoint&, VZCBool keepMedia) {
    if (!keepMedia)
        StopAllMedia(0);
    return 1;
}

VZCBool VZCDisplayObject::OnDoubleClick(const VZCPoint&) { return 1; }

VZCBool VZCDisplayObject::OnMouseMove(const VZCPoint&) {
    VZCTitle* title = GetTitle();
    if (title == nullptr)
        return 1;
    if (m_Owner != nullptr && m_Owner->m_CloseIfClicked)
        title->SetCursorByName("Arrow");
    else if ((m_Style & kStyleAlwaysActive) != 0 || !IsAnyMediaPlaying())
        title->SetCursorByName(m_CursorName);
    else
        title->SetCursorByName("Arrow");
    return 1;
}

void VZCDisplayObject::MoveWithOrigin(const VZCPoint& offset) {
    if ((m_Style & kStyleFixedPosition) == 0)
        return;
    m_Rect = m_OriginRect;
    m_Rect.OffsetBy(offset);
}

VZCBool VZCDisplayObject::OnKey(const VZCKeyMessage&) { return 1; }
VZCBool VZCDisplayObject::Notify(int32_t, const char*, int32_t, int32_t) { return 0; }

VZCBool VZCDisplayObject::AddEventHandler(VZCEventHandler* handler) {
    if (handler == nullptr)
        return 1;
    for (VZCEventHandler* entry = VZCEventTable::First(m_Children); entry != nullptr;
         entry = VZCEventTable::Next(m_Children, entry))
        if (entry->m_EventId == handler->m_EventId) {
            m_Children.Remove(entry); // the table owns it: this deletes it
            break;
        }
    return VZCEventTable::Add(m_Children, handler);
}

VZCBool VZCDisplayObject::SetPicture(const char*, VZCBool) { return 0; }

const char* VZCDisplayObject::GetKindName() {
    static const char kEmpty[] = "";
    return kEmpty;
}

void VZCDisplayObject::Invalidate() {
    if (m_Owner != nullptr)
        m_Owner->InvalidateRect(m_Rect);
}

VZCBool VZCDisplayObject::IsCaptureHolder() const { return m_Owner != nullptr && m_Owner->Capture() == this; }

// ---- VZCDisplayObjectList ----

VZCBool VZCDisplayObjectList::InsertByZOrder(VZCDisplayObject* object) {
    if (object == nullptr)
        return 0;
    for (VZCListNode* node = Head(); node != nullptr; node = node->m_Next) {
        auto* child = static_cast<VZCDisplayObject*>(static_cast<VZCObject*>(node->m_Element));
        if (child->GetZOrder() > object->GetZOrder())
            return InsertBefore(child, object) != 0;
    }
    return Append(object);
}

VZCBool VZCDisplayObjectList::Reorder(VZCDisplayObject* object) {
    const VZCBool owns = OwnsElements();
    SetOwnsElements(0);
    const VZCBool removed = Remove(object);
    SetOwnsElements(owns);
    return removed ? InsertByZOrder(object) : 0;
}

void VZCOpTogButton::ApplyAndRedraw() {
    VZCPanel* panel = GetPanel();
    if (panel != nullptr)
        panel->Refresh();
}

void DrawOutlineRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    MoveToEx(dc, left, top, nullptr);
    LineTo(dc, right, top);
    LineTo(dc, right, bottom);
    LineTo(dc, left, bottom);
    LineTo(dc, left, top);
}
