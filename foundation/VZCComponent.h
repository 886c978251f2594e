// The base of every non-window engine component and of the window objects:
// a list of child objects, an optional script scope, the property protocol
// by which scripts read and change named properties, and defaults for
// drawing, device contexts and the object kind.
#pragma once

#include "foundation/VZCEntity.h"
#include "foundation/VZCList.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "platform/types.h"

enum class PictureFault : int16_t;
class VZCBinaryStream;
class VZCCanvas;
class VZCImage;
class VZCPanel;
class VZCScriptScope;

// Answers of the property get and set operations.
enum VZCPropertyResult : int32_t {
    kPropertyOk = 0,
    kPropertyUnknown = 1,
    kPropertyInvalidParameter = 2, // also: no place for the answer
    kPropertyInvalidCoordinate = 3,
    kPropertyReadOnly = 4,
    kPropertyReadOnlyRunning = 5,
    kPropertyBitmapError = 6,
    kPropertyWrongType = 7,
    kPropertyNoMemory = 8,
};

// Kinds of property (DescribeProperty's answer).
enum VZCPropertyType : int32_t {
    kPropertyTypeUnknown = 0,
    kPropertyTypeInteger = 1,
    kPropertyTypeLogical = 2,
    kPropertyTypeString = 3,
    kPropertyTypeOperation = 4,
};

// Object kinds (GetKind's answer).
enum VZCComponentKind : int32_t {
    kKindPlain = 0,
    kKindDisplayObject = 1,
    kKindWindowObject = 2,
    kKindPanel = 3,
    kKindProcedure = 5,
    kKindEventScript = 6,
};

class VZCComponent : public VZCEntity {
public:
    VZCComponent() = default;
    ~VZCComponent() override;

    void HandleMessage(VZCMessageRecord* message) override;

    virtual VZCBool QueryFlag(int32_t value);
    virtual VZCString GetDataPath();
    virtual HDC GetDC();
    virtual VZCBool ReleaseDC(HDC dc);
    // A new canvas; give it back through ReleaseCanvas.
    virtual VZCCanvas* GetCanvas();
    virtual VZCBool ReleaseCanvas(VZCCanvas* canvas);
    virtual VZCBool Update(int32_t value);
    virtual VZCPanel* GetPanel();
    virtual VZCBool EndActivity();
    virtual int32_t GetIntProperty(int32_t id, int32_t* out);
    virtual int32_t SetIntProperty(int32_t id, int32_t value);
    virtual int32_t GetBoolProperty(int32_t id, VZCBool* out);
    virtual int32_t SetBoolProperty(int32_t id, VZCBool value);
    virtual int32_t GetStringProperty(int32_t id, VZCString* out);
    virtual int32_t SetStringProperty(int32_t id, const char* text);
    // The property's type, and the resource id of its name when nameId is given.
    virtual int32_t DescribeProperty(int32_t id, int32_t* nameId);
    virtual int32_t GetTag();
    virtual int32_t GetKind();
    virtual VZCBool Activate();
    virtual VZCBool Deactivate();

    // 0 when the property has the expected type, 7 when another, 1 when none.
    int32_t CheckPropertyType(int32_t id, int32_t expectedType);
    // Reads the script-scope flag, and the scope when the flag is set.
    VZCBool ReadHandler(VZCBinaryStream& stream);
    // Raises the event with the raiser's type id: subscribers, then the event
    // tables from this component out to the title, then the late subscribers
    // (the script runtime routes it, through the script services).
    void FireEvent(VZCEventId eventId, int32_t typeId);

    // The pictures (defined with the image readers, graphics/ComponentImages.cpp).
    // Draws the image with its pixel at srcOrigin at dstRect's top-left, in
    // the current palette, on the canvas or (none given) on one of GetCanvas.
    // 0 for the empty image or no canvas; else what the drawing answers.
    VZCBool DrawBitmap(const VZCRect& dstRect, const VZCPoint& srcOrigin, const VZCImage& image, VZCCanvas* canvas,
                       VZCBool transparent);
    // The picture of a BMP, GIF or PNG file as a new image that the caller
    // owns; the empty image for a file of another kind or one that does not
    // load, with *fault (when given) saying why. A file that is no picture
    // the readers take logs message 1003 with its name; one that memory
    // cannot hold shows message 1094.
    VZCImage LoadImageFile(const char* fileName, PictureFault* fault = nullptr);

    VZCObjectList& Children() { return m_Children; }
    VZCScriptScope* GetScope() const { return m_Scope; }

protected:
    VZCObjectList m_Children;
    VZCScriptScope* m_Scope = nullptr;

private:
    void DropScope();
};
