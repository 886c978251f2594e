// The base of every visible or clickable thing on a panel: reading its
// common record (ids, style, rectangle, cursor, visibility, Z order, hit
// region, transparency, event table and script), hit-testing through
// rectangle, Disabled state and hit region, the mouse defaults, properties
// and pictures. What the panels and the title see of it is its base.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"
#include "graphics/VZCImage.h"
#include "shell/VZCDisplayObjectBase.h"

#include <cstdint>

class VZCBinaryStream;
class VZCCanvas;
class VZCDisplayObject;
class VZCEventHandler;
class VZCHitRegion;
class VZCKeyMessage;
class VZCWindowObject;

// The object messages that a record names by id: the kinds that take them
// keep an enable, a disable, a show and a hide id.
enum class VZCObjectMessage : int32_t { kNone, kEnable, kDisable, kShow, kHide };

// LoadImageFile's modes: which file ending is tried first.
enum VZCImageFileMode : int32_t {
    kImageDibFirst = 0,
    kImagePngFirst = 1,
};

class VZCDisplayObject : public VZCDisplayObjectBase {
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
    // A tick of a title timer that the object started goes to OnTimer.
    void HandleMessage(VZCMessageRecord* message) override;
    // Script messages: the id form or a text (kinds compare the id with the
    // message ids of their records), and the one-value form (a multi-bitmap
    // takes it as its picture index). The base takes both and answers 1.
    VZCBool ReceiveMessage(const VZCScriptMessage* message) override;
    VZCBool ReceiveValue(int32_t value) override;
    // The properties every display object answers: rectangle (1 to 4, moves
    // and resizes kept inside the panel), state and style bits (8 to 21, 27),
    // transparency (26), Z order (29), visibility (30), name (23, read-only)
    // and cursor (33). Other ids go to the component.
    int32_t GetIntProperty(int32_t id, int32_t* out) override;
    int32_t SetIntProperty(int32_t id, int32_t value) override;
    int32_t GetBoolProperty(int32_t id, VZCBool* out) override;
    int32_t SetBoolProperty(int32_t id, VZCBool value) override;
    int32_t GetStringProperty(int32_t id, VZCString* out) override;
    int32_t SetStringProperty(int32_t id, const char* text) override;
    // The kind and name string of the ids above but 26 and 27.
    int32_t DescribeProperty(int32_t id, int32_t* nameId) override;

    // ---- the object's own operations, in their order ----
    VZCBool AcquireResources() override { return 1; }
    VZCBool ReleaseResources() override { return 1; }
    // Records the owner and type id, clears the bits, reads the common record.
    // 0 when the stream fails, the hit region is bad or the event table or
    // script part fails.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    virtual VZCBool ResetFlags();
    VZCRect GetRect() const override { return m_Rect; }
    VZCRect GetOriginRect() const override;
    // Inside the rectangle (edges included), not Disabled, and inside the
    // hit region when there is one.
    VZCBool HitTest(const VZCPoint& point) override;
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    // Whether drawing now would set every pixel of the area (content
    // coordinates) without letting anything below show, each to the pixel
    // value of its picture, whatever canvas it draws on: what lies under it
    // there need not be drawn. Asking loads nothing.
    VZCBool CoversOpaquely(const VZCRect&) override { return 0; }
    VZCBool OnMouseDown(const VZCPoint& point) override;
    // Stops the foreground media unless told to keep them.
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    VZCBool OnDoubleClick(const VZCPoint& point) override;
    // Selects the object's cursor (or "Arrow" while media play).
    VZCBool OnMouseMove(const VZCPoint& point) override;
    VZCBool Highlight() override { return 1; }
    VZCBool Unhighlight() override { return 1; }
    VZCBool Refresh() override { return 1; }
    virtual void SetId(int32_t id) { m_Id = id; }
    virtual void SetSecondId(int32_t id) { m_SecondId = id; }
    // With FixedPosition the rectangle becomes the origin rectangle moved by the offset.
    void MoveWithOrigin(const VZCPoint& offset) override;
    virtual void SetRect(const VZCRect& rect) { m_Rect = rect; }
    virtual VZCBool GetTransparent() { return m_Transparent; }
    virtual uint32_t GetState() { return m_State; }
    void SetState(uint32_t bits) override { m_State |= bits; }
    void ClearState(uint32_t bits) override { m_State &= ~bits; }
    virtual VZCBool TestState(uint32_t bits) { return (m_State & bits) != 0; }
    virtual uint32_t GetStyle() { return m_Style; }
    virtual void SetStyle(uint32_t bits) { m_Style |= bits; }
    virtual void ClearStyle(uint32_t bits) { m_Style &= ~bits; }
    VZCBool OnKey(const VZCKeyMessage& key) override;
    virtual VZCBool TakeFocus() { return 0; }
    virtual VZCBool LoseFocus() { return 0; }
    // A linked object tells of a change (codes under the kinds).
    virtual VZCBool Notify(int32_t code, const char* text, int32_t value1, int32_t value2);
    // Replaces the entry with the same event id, then appends; a null handler is ignored.
    virtual VZCBool AddEventHandler(VZCEventHandler* handler);
    VZCBool SetPicture(const char* name, VZCBool redraw) override;
    virtual void SetTransparent() { m_Transparent = 1; }
    virtual void ClearTransparent() { m_Transparent = 0; }
    virtual const char* GetKindName();
    // A tick of a title timer that the object started, with the tick count;
    // nothing in the base.
    virtual void OnTimer(int32_t tick);

    // ---- what the windows and the shell need ----
    // Nonzero for the kinds of object that can hold the keyboard focus.
    VZCBool CanHoldFocus() override { return 0; }
    // Another object took the keyboard focus.
    void OnFocusLost() override {}

    // ---- non-virtual (the common record's accessors are in the base) ----
    // Which of a record's object-message ids the id form of the message
    // carries, tried in the order enable, disable, show, hide; a text, or no
    // message, names none.
    static VZCObjectMessage MatchObjectMessage(const VZCScriptMessage* message, int32_t enable, int32_t disable,
                                               int32_t show, int32_t hide);
    // Sets the visible flag and asks the panel to redraw the rectangle.
    void ShowAndInvalidate(VZCBool visible);
    // Asks the panel to redraw the rectangle.
    void Invalidate() final;
    VZCBool IsCaptureHolder() const;
    void SetCursorName(const char* name) { m_CursorName = name; }
    const VZCString& GetCursorName() const { return m_CursorName; }
    const VZCHitRegion* GetHitRegion() const { return m_HitRegion; }

    // ---- pictures and files ----
    // The folder of the object's files, ending in a backslash: its page's folder
    // when the panel has a type, else the data root's.
    VZCString BuildDataPath() { return GetDataPath(); }
    // The picture that page data names: "@name" a bitmap resource, "~name" a
    // member of the title's data store (".png", then ".dib") when the title
    // reads its images from there, any other name (or a "~" name without the
    // store) a file under BuildDataPath through LoadImageFile (name, 0,
    // report). The caller owns the picture; the empty image when none loads.
    VZCImage LoadNamedImage(const char* name, VZCBool report = 1);
    // LoadNamedImage's picture shared through the bitmap cache under the key
    // BuildDataPath + name: the object lets go of it with ReleaseSharedImage,
    // never by deleting it.
    VZCImage LoadSharedImage(const char* name);
    static void ReleaseSharedImage(VZCImage& image);
    // The file BuildDataPath + name + ".dib", or + ".png" when only that one
    // exists (kImagePngFirst: the other way round); with neither, the ".dib"
    // name is opened. BMP, GIF or PNG by content. With report 1 a file that
    // is no picture the readers take shows message 1003 with its name; a
    // picture that memory cannot hold shows message 1094 whatever report says.
    VZCImage LoadImageFile(const char* name, int32_t mode, VZCBool report);
    using VZCComponent::LoadImageFile;
    // Draws the picture with its top-left at the object's top-left, clipped to
    // the update rectangle (to m_Rect when none is given); a nonzero draw
    // mode draws transparently. What DrawBitmap answers; 1 when the clip
    // leaves nothing to draw.
    VZCBool DrawImage(VZCCanvas* canvas, const VZCRect* update, const VZCImage& image, int32_t drawMode);
    // The same with the picture's top-left at a panel point.
    VZCBool DrawImageAt(VZCCanvas* canvas, const VZCRect* update, const VZCImage& image, int32_t drawMode,
                        const VZCPoint& at);
    // Whether the picture, drawn at the object's top-left, has the template
    // set's transparent colour index at the panel point (x - left - 1,
    // y - top - 1). Outside the picture: 1; without pixel data: 0.
    VZCBool IsTransparentAt(const VZCImage& image, const VZCPoint& point);
    // The four edges with the DC's pen, from the top-left corner round to it.
    static void OutlineRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
    static void InvertRectangle(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom);

private:
    // The setters of Left, Top, Width and Height.
    int32_t MoveEdge(int32_t id, int32_t value);
};

// Draws the outline of the rectangle with the DC's current pen and raster
// operation, closing at the top-left corner.
void DrawOutlineRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
