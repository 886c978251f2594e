// What the title, the windows, the panels and the scripts know of a display
// object: its common record (ids, style, state, rectangle, visibility, Z
// order), the focus record a window holds it by, the operations they call on
// it, and the Z-ordered list a panel keeps its objects in. The display
// objects themselves derive from this and do the work.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCList.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;
class VZCCanvas;
class VZCDisplayObjectBase;
class VZCHitRegion;
class VZCKeyMessage;
class VZCWindowObject;

// A script message for an object (SendScopeMessage, SHOUTAT): a message id
// with the values and arguments that came with it, or a message text. The
// receiving kinds compare the id with the message ids of their records.
struct VZCScriptMessage {
    int32_t m_Message = -1;
    int32_t m_SecondValue = 0;
    int32_t m_Arguments[5] = {-1, -1, -1, -1, -1};
    int32_t m_Mode = 0;
    // The text of a SHOUTAT message; null for the id form.
    const char* m_Text = nullptr;
};

// Style bits (m_Style).
enum VZCObjectStyle : uint32_t {
    kStyleAlwaysActive = 0x1,
    kStyleOwnCapture = 0x2,
    kStyleResetResources = 0x4,
    kStylePreload = 0x8,
    kStyleLoadOnDemand = 0x10,
    kStyleAutoPlay = 0x20,
    kStyleAutoRewind = 0x40,
    kStylePlayInChild = 0x80,
    kStyleNoRectScrunge = 0x100,
    kStyleFixedPosition = 0x200,
    kStyleNoRefresh = 0x400,
    kStylePolyRegion = 0x800,
};

// State bits (m_State).
enum VZCObjectState : uint32_t {
    kStateDisabled = 0x1,
    kStateOverButton = 0x2,
    kStateSelected = 0x4,
};

// Property ids of display objects (the ids kinds share with panels and the
// ones they add themselves lie among them).
enum VZCObjectPropertyId : int32_t {
    kPropertyIdLeft = 1,
    kPropertyIdTop = 2,
    kPropertyIdWidth = 3,
    kPropertyIdHeight = 4,
    kPropertyIdHighlight = 5,
    kPropertyIdDisabled = 8,
    kPropertyIdOverButton = 9,
    kPropertyIdSelected = 10,
    // 11 to 21: the style bits 0x1 (AlwaysActive) to 0x400 (NoRefresh).
    kPropertyIdAlwaysActive = 11,
    kPropertyIdNoRefresh = 21,
    kPropertyIdName = 23,
    kPropertyIdFile = 24,
    kPropertyIdOnClick = 25,
    kPropertyIdTransparent = 26,
    kPropertyIdPolyRegion = 27,
    kPropertyIdValue = 28,
    kPropertyIdZOrder = 29,
    kPropertyIdVisible = 30,
    kPropertyIdText = 31,
    kPropertyIdCursor = 33,
};

// The record through which a window holds an object as its keyboard focus.
// The window sets the owner when the object takes the focus and clears it
// when the object loses it.
struct VZCFocusRecord {
    VZCDisplayObjectBase* m_Owner = nullptr;
    VZCWindowObject* m_Window = nullptr;
};

class VZCDisplayObjectBase : public VZCComponent {
public:
    VZCDisplayObjectBase() = default;
    VZCDisplayObjectBase(const VZCDisplayObjectBase&) = delete;
    VZCDisplayObjectBase& operator=(const VZCDisplayObjectBase&) = delete;

    // ---- the operations the panels, windows and scripts call ----
    virtual VZCBool AcquireResources() = 0;
    virtual VZCBool ReleaseResources() = 0;
    // Records the owner and type id, clears the bits, reads the common record.
    virtual VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) = 0;
    virtual VZCRect GetRect() const = 0;
    virtual VZCRect GetOriginRect() const = 0;
    virtual VZCBool HitTest(const VZCPoint& point) = 0;
    virtual VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) = 0;
    // Whether drawing now would set every pixel of the area (content
    // coordinates) without letting anything below show.
    virtual VZCBool CoversOpaquely(const VZCRect& area) = 0;
    virtual VZCBool OnMouseDown(const VZCPoint& point) = 0;
    // Stops the foreground media unless told to keep them.
    virtual VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) = 0;
    virtual VZCBool OnDoubleClick(const VZCPoint& point) = 0;
    virtual VZCBool OnMouseMove(const VZCPoint& point) = 0;
    virtual VZCBool Highlight() = 0;
    virtual VZCBool Unhighlight() = 0;
    virtual VZCBool Refresh() = 0;
    // With FixedPosition the rectangle becomes the origin rectangle moved by the offset.
    virtual void MoveWithOrigin(const VZCPoint& offset) = 0;
    virtual VZCBool OnKey(const VZCKeyMessage& key) = 0;
    virtual VZCBool SetPicture(const char* name, VZCBool redraw) = 0;
    virtual void SetState(uint32_t bits) = 0;
    virtual void ClearState(uint32_t bits) = 0;
    // Asks the panel to redraw the rectangle.
    virtual void Invalidate() = 0;
    // Nonzero for the kinds of object that can hold the keyboard focus.
    virtual VZCBool CanHoldFocus() = 0;
    // Another object took the keyboard focus.
    virtual void OnFocusLost() = 0;

    // ---- the common record ----
    // The object's focus record, or null when it cannot hold the focus.
    VZCFocusRecord* GetFocusRecord() { return CanHoldFocus() ? &m_FocusRecord : nullptr; }
    VZCObjectTypeId GetTypeId() const { return m_TypeId; }
    int32_t GetId() const { return m_Id; }
    int32_t GetSecondId() const { return m_SecondId; }
    int32_t GetZOrder() const { return m_ZOrder; }
    // The visible flag: kinds do nothing with the mouse or drawing while it is 0.
    int16_t IsActive() const { return m_Visible; }
    // Nonzero while the Disabled state bit is set.
    VZCBool IsDisabled() const { return (m_State & kStateDisabled) != 0 ? 1 : 0; }
    // Nonzero when the style word has a bit of the mask; mask 2 is OwnCapture.
    int16_t TestStyle(uint32_t mask) const { return (m_Style & mask) != 0 ? 1 : 0; }
    // The panel goes (or forgets the object): the object forgets it too.
    void DetachOwner() { m_Owner = nullptr; }

    VZCObjectTypeId m_TypeId;
    uint32_t m_Style = 0;
    VZCRect m_Rect;
    VZCHitRegion* m_HitRegion = nullptr;
    VZCString m_CursorName;
    VZCPanel* m_Owner = nullptr;
    uint32_t m_State = 0;
    int32_t m_Id = -1;
    int32_t m_SecondId = 0;
    int16_t m_Reserved1 = 1;
    int16_t m_Reserved2 = 0;
    int32_t m_Reserved3 = 0;
    VZCRect m_OriginRect;
    int16_t m_Visible = 1;
    int32_t m_ZOrder = 0;
    int16_t m_Transparent = 0;

protected:
    VZCFocusRecord m_FocusRecord;
};

// A panel's display objects in Z order; the panel owns them.
class VZCDisplayObjectList : public VZCListOf<VZCDisplayObjectBase> {
public:
    // Before the first object with a greater Z order, else at the end: equal
    // Z orders keep the order of adding.
    VZCBool InsertByZOrder(VZCDisplayObjectBase* object);
    // After the object's Z order changed: out (not deleted) and in again.
    VZCBool Reorder(VZCDisplayObjectBase* object);
    // Takes the object out without deleting it.
    VZCBool Release(VZCDisplayObjectBase* object);
    VZCBool AddLast(VZCDisplayObjectBase* object) { return Append(object); }
};
