/*
 * Range objects keep an integer value clamped to [m_Min, m_Max] and map it to pixels by scaling
 * through m_ValueRange and m_PixelRange. SetValue clamps and then calls ValueChanged, which
 * subclasses use to redraw. Refresh couples a linked range object as target, taking its range,
 * page step and value. A range bitmap scrolls a tall picture whose excess height is the pixel
 * range. A scroll bitmap replaces the value range with 18-pixel steps.
 */
#include "objects/VZCRangeObject.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/VZCPanel.h"
#include "platform/win.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/VZCTitleData.h"

#include <algorithm>
#include <climits>

namespace {

// Narrows a 64-bit result to int32 by saturating at its limits rather than wrapping.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Property ids of a range bitmap, and the names their descriptions give.
constexpr int32_t kPropertyValue = 91, kPropertyMaximum = 93, kPropertyMinimum = 95;
constexpr int32_t kValueNameId = 10383, kBoundNameId = 1307;

} // namespace

// ---- VZCRangeObject ----

VZCRangeObject::~VZCRangeObject() {
    // Each back pointer is cleared only if it still points here, so another object's coupling is
    // left alone.
    if (m_Target != nullptr && m_Target->m_Controller == this)
        m_Target->m_Controller = nullptr;
    if (m_Controller != nullptr && m_Controller->m_Target == this)
        m_Controller->m_Target = nullptr;
}

// Rounds half up. Scale(5, 3, 2): twice = 30 / 2 = 15, (15 + 1) >> 1 = 8. Scale(-5, 3, 2): twice =
// -15, -14 >> 1 = -7. A zero divisor gives 0.
int32_t VZCRangeObject::Scale(int32_t value, int32_t multiplier, int32_t divisor) {
    if (divisor == 0)
        return 0;
    const int64_t twice = 2 * int64_t{value} * multiplier / divisor;
    // The shift rounds toward minus infinity, as the arithmetic shift did.
    return Clamp32((twice + 1) >> 1);
}

int32_t VZCRangeObject::ValueToPixels(int32_t value) const { return Scale(value, m_PixelRange, m_ValueRange); }
int32_t VZCRangeObject::PixelsToValue(int32_t pixels) const { return Scale(pixels, m_ValueRange, m_PixelRange); }

// The maximum is applied first and the minimum last, so when m_Min exceeds m_Max the result is
// m_Min.
int32_t VZCRangeObject::Clamped(int64_t value) const {
    value = std::min<int64_t>(value, m_Max);
    value = std::max<int64_t>(value, m_Min);
    return static_cast<int32_t>(value);
}

void VZCRangeObject::SetRange(int32_t minimum, int32_t maximum) {
    m_Min = minimum;
    m_Max = maximum;
    // The width is computed in 64 bits and saturated. A zero width becomes 1 so that PixelsToValue
    // never divides by zero; for example, min 0 and max 0 give a value range of 1.
    const int32_t range = Clamp32(int64_t{maximum} - minimum);
    m_ValueRange = range != 0 ? range : 1;
    // The value stays inside the new range.
    m_Value = Clamped(m_Value);
}

void VZCRangeObject::SetValue(int32_t value) {
    m_Value = Clamped(value);
    ValueChanged();
}

// The step is summed in 64 bits and saturated, so stepping past INT32_MIN or INT32_MAX clamps
// instead of wrapping; SetValue then clamps to the range.
void VZCRangeObject::LineUp() { SetValue(Clamp32(int64_t{m_Value} - 1)); }
void VZCRangeObject::LineDown() { SetValue(Clamp32(int64_t{m_Value} + 1)); }
void VZCRangeObject::PageUp() { SetValue(Clamp32(int64_t{m_Value} - m_PageStep)); }
void VZCRangeObject::PageDown() { SetValue(Clamp32(int64_t{m_Value} + m_PageStep)); }

VZCBool VZCRangeObject::ResetFlags() {
    VZCDisplayObject::ResetFlags();
    // With this style set, OnMouseUp stops all playing media.
    SetStyle(kStyleResetResources);
    return 1;
}

VZCBool VZCRangeObject::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    m_Owner = owner;
    m_TypeId = typeId;
    ResetFlags();
    // Fields are read into locals and assigned only after the stream checks out, so a cut record
    // leaves the object unchanged.
    int32_t id = 0, targetId = 0, minimum = 0, maximum = 0, initial = 0;
    int16_t link = 0;
    VZCRect rect;
    VZCString cursor;
    ReadInt16BEToLong(stream, id);
    ReadRect(stream, rect);
    ReadPooledString(stream, cursor);
    ReadInt16BE(stream, link);
    ReadInt16AsInt(stream, targetId);
    ReadInt32BE(stream, minimum);
    ReadInt32BE(stream, maximum);
    ReadInt32BE(stream, initial);
    if (!stream)
        return 0;
    m_Id = id;
    m_Rect = rect;
    m_CursorName = cursor;
    m_LinkTarget = link;
    m_TargetId = targetId;
    m_Min = minimum;
    m_Max = maximum;
    m_InitialValue = initial;
    // The value is clamped to the new bounds here, and SetRange also derives m_ValueRange from
    // them.
    m_Value = Clamped(initial);
    SetRange(m_Min, m_Max);
    return 1;
}

VZCBool VZCRangeObject::Draw(VZCCanvas*, const VZCRect*) { return 1; }
VZCBool VZCRangeObject::OnMouseDown(const VZCPoint&) { return 1; }

VZCBool VZCRangeObject::OnMouseUp(const VZCPoint&, VZCBool) {
    if (TestStyle(kStyleResetResources))
        StopAllMedia(0);
    return 1;
}

VZCBool VZCRangeObject::Refresh() {
    // A value of 0 is not parked, so it leaves the earlier initial value in place.
    if (m_Value != 0)
        m_InitialValue = m_Value;
    if (m_LinkTarget && m_Owner != nullptr) {
        // The cast accepts only range objects, and the check rejects the object itself, so a
        // target id naming another kind of object or this one couples nothing.
        auto* target = dynamic_cast<VZCRangeObject*>(m_Owner->FindObject(m_TargetId));
        if (target != nullptr && target != this) {
            m_Target = target;
            Attach(target);
        }
    }
    // After Attach, m_InitialValue holds the target's value, so this object starts where its
    // target is.
    SetValue(m_InitialValue);
    return 1;
}

void VZCRangeObject::Attach(VZCRangeObject* target) {
    if (target == nullptr)
        return;
    // The target records this object as its controller, which lets both destructors clear the
    // pair.
    target->m_Controller = this;
    SetRange(target->m_Min, target->m_Max);
    m_PageStep = target->m_PageStep;
    m_Value = 0;
    m_InitialValue = target->m_Value;
}

// ---- VZCRangeBitmap ----

VZCRangeBitmap::VZCRangeBitmap() {
    // A 1:1 scale means that before a picture loads, a value maps to the same number of pixels.
    m_ValueRange = 1;
    m_PixelRange = 1;
}

VZCRangeBitmap::~VZCRangeBitmap() { VZCRangeBitmap::ReleaseResources(); }

VZCBool VZCRangeBitmap::ReleaseResources() {
    // The handle is deleted here and then cleared, so a second call, as from the destructor, finds
    // nothing to delete.
    if (m_Image.GetHandle() != nullptr)
        DeleteObject(m_Image.GetHandle());
    m_Image.Clear();
    return 1;
}

VZCBool VZCRangeBitmap::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCRangeObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    ReadPooledString(stream, m_ImageName);
    return stream ? 1 : 0;
}

VZCBool VZCRangeBitmap::AcquireResources() {
    ReleaseResources();
    m_Image = LoadImageFile(m_ImageName.Text(), kImageDibFirst, 1);
    if (IsEmptyHandle(m_Image))
        return 0;
    const int32_t width = ImageWidth(m_Image), height = ImageHeight(m_Image);
    m_ImageBounds = VZCRect(0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height));
    // For example, a picture 500 high in a window 100 high gives 400 pixels of travel.
    m_PixelRange = height - m_Rect.Height();
    // A picture no taller than the window scrolls nowhere; no range is 0.
    if (m_ValueRange == 0 || m_PixelRange <= 0) {
        m_ValueRange = 1;
        m_PixelRange = 1;
    }
    // A page is one window height expressed in values: with a value range of 100 over 400 pixels,
    // 100 pixels give 25.
    m_PageStep = PixelsToValue(m_Rect.Height());
    return 1;
}

VZCBool VZCRangeBitmap::Draw(VZCCanvas* canvas, const VZCRect* update) {
    if (IsEmptyHandle(m_Image) && !AcquireResources())
        return 0;
    VZCRect clip = m_Rect;
    if (update != nullptr)
        clip.Intersect(*update);
    if (clip.IsEmpty())
        return 1;
    // The source row is the clip's offset in the window plus the scroll offset. With value 50,
    // value range 100 and pixel range 400, a clip at the window top starts at picture row 200.
    const int32_t y = int32_t{clip.m_Top} - m_Rect.m_Top + ValueToPixels(m_Value);
    const VZCPoint source(static_cast<int16_t>(clip.m_Left - m_Rect.m_Left),
                          static_cast<int16_t>(std::clamp(y, INT16_MIN + 0, INT16_MAX + 0)));
    return DrawBitmap(clip, source, m_Image, canvas, 0);
}

int32_t VZCRangeBitmap::DescribeProperty(int32_t id, int32_t* nameId) {
    if (id != kPropertyValue && id != kPropertyMaximum && id != kPropertyMinimum)
        return VZCRangeObject::DescribeProperty(id, nameId);
    // The value has its own name id; the maximum and minimum share one.
    if (nameId != nullptr)
        *nameId = id == kPropertyValue ? kValueNameId : kBoundNameId;
    return kPropertyTypeInteger;
}

int32_t VZCRangeBitmap::GetIntProperty(int32_t id, int32_t* out) {
    int32_t value = 0;
    switch (id) {
    case kPropertyValue: value = m_Value; break;
    case kPropertyMaximum: value = m_Max; break;
    case kPropertyMinimum: value = m_Min; break;
    default: return VZCRangeObject::GetIntProperty(id, out);
    }
    // A null out pointer is rejected only for the three own ids; other ids go to the base with the
    // pointer as given.
    if (out == nullptr)
        return kPropertyInvalidParameter;
    *out = value;
    return kPropertyOk;
}

int32_t VZCRangeBitmap::SetIntProperty(int32_t id, int32_t value) {
    switch (id) {
    case kPropertyValue: SetValue(value); return kPropertyOk;
    // A new bound goes through SetRange, which recomputes the value range and pulls the value
    // inside it.
    case kPropertyMaximum: SetRange(m_Min, value); return kPropertyOk;
    case kPropertyMinimum: SetRange(value, m_Max); return kPropertyOk;
    default: return VZCRangeObject::SetIntProperty(id, value);
    }
}

// ---- VZCScrollBitmap ----

VZCBool VZCScrollBitmap::AcquireResources() {
    const VZCBool loaded = VZCRangeBitmap::AcquireResources();
    // For example, 400 pixels of travel give 22 steps, so values run up to 22 and each step moves
    // about 18 pixels. The page step is then Scale(100, 22, 400) = (11 + 1) >> 1 = 6 for a
    // 100-pixel window.
    const int32_t steps = m_PixelRange / kStepPixels;
    m_ValueRange = steps;
    m_Max = steps;
    // A picture that scrolls less than one step (or not at all) gets a 1:1 scale, so no range is
    // 0.
    if (steps == 0 || m_PixelRange == 0) {
        m_PixelRange = 1;
        m_ValueRange = 1;
    }
    m_PageStep = PixelsToValue(m_Rect.Height());
    return loaded;
}
