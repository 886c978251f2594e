// Range objects: display objects that hold an integer value inside a range
// and can be coupled to a second range object, their target, which then
// follows them. A range object has a record of its own in place of the
// common one: id, rectangle, cursor (a pool index), a link flag and the
// target's id, then the minimum, maximum and initial value (32-bit).
//
// A range bitmap shows a window onto a tall picture (one more pool index in
// its record: the picture's name), its value scrolling the picture. The
// ScrollBitmap kind counts its values in steps of at least 18 pixels.
#pragma once

#include "foundation/VZCString.h"
#include "graphics/VZCImage.h"
#include "objects/VZCDisplayObject.h"

#include <cstdint>

class VZCRangeObject : public VZCDisplayObject {
public:
    VZCRangeObject() = default;
    // Uncouples it from its target and from the object that drives it.
    ~VZCRangeObject() override;

    // ---- the range operations, in their order ----
    virtual void SetRange(int32_t minimum, int32_t maximum);
    virtual void SetRangeAgain(int32_t minimum, int32_t maximum) { SetRange(minimum, maximum); }
    // Keeps the value within the range and tells ValueChanged.
    virtual void SetValue(int32_t value);
    virtual void SetValueAgain(int32_t value) { SetValue(value); }
    virtual void Home() { SetValue(m_Min); }
    virtual void End() { SetValue(m_Max); }
    virtual void LineUp();
    virtual void LineDown();
    virtual void PageUp();
    virtual void PageDown();
    virtual void ValueChanged() {}

    // The own record in place of the common one.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // The base's reset, then ResetResources: a release stops the playing media.
    VZCBool ResetFlags() override;
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    VZCBool OnMouseDown(const VZCPoint& point) override;
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    // When the page is ready: the value is parked, the target found and
    // coupled (the object takes its range, page step and value), and the
    // parked value set.
    VZCBool Refresh() override;

    void GetRange(int32_t& minimum, int32_t& maximum) const {
        minimum = m_Min;
        maximum = m_Max;
    }
    int32_t GetValue() const { return m_Value; }
    int32_t GetPageStep() const { return m_PageStep; }
    // Values and pixels through the pixel and value ranges, to the nearest integer.
    int32_t ValueToPixels(int32_t value) const;
    int32_t PixelsToValue(int32_t pixels) const;
    // Couples the target: it follows this object, whose range, page step and
    // value come from it.
    void Attach(VZCRangeObject* target);
    VZCRangeObject* GetTarget() const { return m_Target; }
    VZCRangeObject* GetController() const { return m_Controller; }

    int16_t m_LinkTarget = 0;
    VZCRangeObject* m_Target = nullptr;
    int32_t m_TargetId = 0;
    VZCRangeObject* m_Controller = nullptr;
    int32_t m_Min = 0;
    int32_t m_Max = 0;
    int32_t m_InitialValue = 0;
    int32_t m_Value = 0;
    int32_t m_PageStep = 0;
    int32_t m_ValueRange = 0;
    int32_t m_PixelRange = 0;

protected:
    // The value kept within the range.
    int32_t Clamped(int64_t value) const;
    // (2 x product / divisor + 1) / 2, as the engine rounds.
    static int32_t Scale(int32_t value, int32_t multiplier, int32_t divisor);
};

class VZCRangeBitmap : public VZCRangeObject {
public:
    VZCRangeBitmap();
    ~VZCRangeBitmap() override;

    // Loads the picture: the pixel range is how far it reaches below the
    // window, and a page is the window's height. 1 when a picture loaded.
    VZCBool AcquireResources() override;
    VZCBool ReleaseResources() override;
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // The part of the picture that the value scrolls into the window.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    void ValueChanged() override { Invalidate(); }
    // 91 the value, 93 the maximum, 95 the minimum (integers).
    int32_t GetIntProperty(int32_t id, int32_t* out) override;
    int32_t SetIntProperty(int32_t id, int32_t value) override;
    int32_t DescribeProperty(int32_t id, int32_t* nameId) override;

    const VZCImage& GetImage() const { return m_Image; }

    VZCString m_ImageName;
    VZCImage m_Image;
    VZCRect m_ImageBounds;
};

class VZCScrollBitmap : public VZCRangeBitmap {
public:
    // Each value step moves the picture at least this many pixels.
    static constexpr int32_t kStepPixels = 18;

    VZCBool AcquireResources() override;
};
