// The base of every visible or clickable thing on a panel: its common record
// (ids, style, rectangle, cursor, visibility, Z order, hit region,
// transparency, event table and script), hit-testing through rectangle,
// Disabled state and hit region, the mouse defaults and the Z-ordered list
// a panel keeps its objects in.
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
class VZCDisplayObject;
class VZCEventHandler;
class VZCHitRegion;
class VZCKeyMessage;
class VZCWindowObject;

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
    // Deletes the hit region, and drops every link to the object: its
    // panel's capture and hover, its window's focus.
    ~VZCDisplayObject() override;
    VZCDisplayObject(const VZCDisplayObject&) = delete;
    VZCDisplayObject& operator=(const VZCDisplayObject&) = delete;

    int32_t GetKind() override { return kKindDisplayObject; }
    VZCPanel* GetPanel() override { return m_Owner; }
    VZCString GetDataPath() override;
    HDC GetDC() override;
    VZCBool ReleaseDC(HDC dc) override;
    VZCCanvas* GetCanvas() override;
    VZCBool ReleaseCanvas(VZCCanvas* canvas) override;

    // ---- the object's own operations, in their order ----
    virtual VZCBool AcquireResources() { return 1; }
    virtual VZCBool ReleaseResources() { return 1; }
    // Records the owner and type id, clears the bits, reads the common record.
    // 0 when the stream fails, the hit region is bad or the event table or
    // script part fails.
    virtual VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId);
    virtual VZCBool ResetFlags();
    virtual VZCRect GetRect() const { return m_Rect; }
    virtual VZCRect GetOriginRect() const;
    // Inside the rectangle (edges included), not Disabled, and inside the
    // hit region when there is one.
    virtual VZCBool HitTest(const VZCPoint& point);
    virtual VZCBool Draw(VZCCanvas* canvas, const VZCRect* update);
    virtual VZCBool OnMouseDown(const VZCPoint& point);
    // Stops the foreground media unless told to keep them.
    virtual VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0);
    virtual VZCBool OnDoubleClick(const VZCPoint& point);
    // Selects the object's cursor (or "Arrow" while media play).
    virtual VZCBool OnMouseMove(const VZCPoint& point);
    virtual VZCBool Highlight() { return 1; }
    virtual VZCBool Unhighlight() { return 1; }
    virtual VZCBool Refresh() { return 1; }
    virtual void SetId(int32_t id) { m_Id = id; }
    virtual void SetSecondId(int32_t id) { m_SecondId = id; }
    // With FixedPosition the rectangle becomes the origin rectangle moved by the offset.
    virtual void MoveWithOrigin(const VZCPoint& offset);
    virtual void SetRect(const VZCRect& rect) { m_Rect = rect; }
    virtual VZCBool GetTransparent() { return m_Transparent; }
    virtual uint32_t GetState() { return m_State; }
    virtual void SetState(uint32_t bits) { m_State |= bits; }
    virtual void ClearState(uint32_t bits) { m_State &= ~bits; }
    virtual VZCBool TestState(uint32_t bits) { return (m_State & bits) != 0; }
    virtual uint32_t GetStyle() { return m_Style; }
    virtual void SetStyle(uint32_t bits) { m_Style |= bits; }
    virtual void ClearStyle(uint32_t bits) { m_Style &= ~bits; }
    virtual VZCBool OnKey(const VZCKeyMessage& key);
    virtual VZCBool TakeFocus() { return 0; }
    virtual VZCBool LoseFocus() { return 0; }
    // A linked object tells of a change (codes under the kinds).
    virtual VZCBool Notify(int32_t code, const char* text, int32_t value1, int32_t value2);
    // Replaces the entry with the same event id, then appends; a null handler is ignored.
    virtual VZCBool AddEventHandler(VZCEventHandler* handler);
    virtual VZCBool SetPicture(const char* name, VZCBool redraw);
    virtual void SetTransparent() { m_Transparent = 1; }
    virtual void ClearTransparent() { m_Transparent = 0; }
    virtual const char* GetKindName();

    // ---- what the windows and the shell need ----
    // Nonzero for the kinds of object that can hold the keyboard focus.
    virtual VZCBool CanHoldFocus() { return 0; }
    // The object's focus record, or null when it cannot hold the focus.
    VZCFocusRecord* GetFocusRecord() { return CanHoldFocus() ? &m_FocusRecord : nullptr; }
    // Another object took the keyboard focus.
    virtual void OnFocusLost() {}

    // ---- non-virtual ----
    VZCObjectTypeId GetTypeId() const { return m_TypeId; }
    int32_t GetId() const { return m_Id; }
    int32_t GetSecondId() const { return m_SecondId; }
    int32_t GetZOrder() const { return m_ZOrder; }
    // The visible flag: kinds do nothing with the mouse or drawing while it is 0.
    int16_t IsActive() const { return m_Visible; }
    // Nonzero when the style word has a bit of the mask; mask 2 is OwnCapture.
    int16_t TestStyle(uint32_t mask) const { return (m_Style & mask) != 0 ? 1 : 0; }
    // Asks the panel to redraw the rectangle.
    void Invalidate();
    VZCBool IsCaptureHolder() const;
    void SetCursorName(const char* name) { m_CursorName = name; }
    const VZCString& GetCursorName() const { return m_CursorName; }
    const VZCHitRegion* GetHitRegion() const { return m_HitRegion; }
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

private:
    VZCFocusRecord m_FocusRecord;
};

// A panel's display objects in Z order; the panel owns them.
class VZCDisplayObjectList : public VZCListOf<VZCDisplayObject> {
public:
    // Before the first object with a greater Z order, else at the end: equal
    // Z orders keep the order of adding.
    VZCBool InsertByZOrder(VZCDisplayObject* object);
    // After the object's Z order changed: out (not deleted) and in again.
    VZCBool Reorder(VZCDisplayObject* object);
    VZCBool AddLast(VZCDisplayObject* object) { return Append(object); }
};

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
