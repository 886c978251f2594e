// The properties through which scripts read and steer a Sprite. Points,
// rects and the path travel as text (VZCSpriteText.h).
#include "objects/VZCSprite.h"

#include "graphics/VZCHitRegion.h"
#include "objects/VZCSpriteText.h"
#include "platform/win.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Ids by which scripts name this Sprite's properties. Ids not handled here go to
// VZCDisplayObject's handlers.
enum : int32_t {
    kPropRight = 43,
    kPropBottom = 101,
    kPropImageName = 24,
    kPropTransparentOption = 26,
    kPropShown = 30,
    kPropStartFrame = 35,
    kPropFrameCount = 36,
    kPropFramesPerSecond = 37,
    kPropPathMode = 38,
    kPropFollowId = 39,
    kPropEndMode = 40,
    kPropBoundsMode = 41,
    kPropCollisionMode = 42,
    kPropVX = 44,
    kPropVY = 45,
    kPropRepeatCount = 46,
    kPropInitialRate = 47,
    kPropInitialPathMode = 48,
    kPropInitialRepeatCount = 56,
    kPropPosition = 57,
    kPropPreloadRange = 58,
    kPropMoving = 59,
    kPropHitTestable = 60,
    kPropCurrentFrame = 61,
    kPropBounds = 62,
    kPropClipArea = 63,
    kPropPath = 64,
    kPropFirstOption = 65,
    kPropLastOption = 70,
    kPropFirstState = 72,
    kPropLastState = 75,
    kPropElapsed = 76,
    kPropFirstOperation = 77,
    kPropLastOperation = 89,
    kPropLoadFrames = 96,
    kPropReleaseFrames = 97,
    kPropStartPosition = 98,
    kPropHotPoint = 105,
    kPropNamingMode = 107,
    kPropFrameInterval = 108,
    kPropPreloadIdle = 109,
    kPropPreloadDirection = 110,
};

// Options 65 to 70 and states 72 to 75, in the order of their ids.
constexpr uint32_t kOptionBits[] = {kSpriteVelocityMotion, kSpriteDraggable, kSpriteFollow,
                                    kSpriteAnimate,        kSpriteNoWaitCursor, kSpriteThrow};
// An option or state id indexes its bit by its distance from the first id. For example, id 66
// gives kSpriteDraggable and id 73 gives kSpriteDragging.
constexpr uint32_t kStateBits[] = {kSpriteForward, kSpriteDragging, kSpriteEnabled, kSpriteRunning};

// The properties the Sprite describes, in ascending order: their names are
// the strings from 10327 on, one each in this order.
struct Described {
    int32_t id;
    int32_t type;
};
// Short aliases for the property type codes so that the table below fits on a few lines.
constexpr int32_t I = kPropertyTypeInteger, L = kPropertyTypeLogical, S = kPropertyTypeString,
                  O = kPropertyTypeOperation;
// The rows must stay in ascending id order, and a row's position decides its name id. Inserting a
// row therefore shifts the name of every row after it.
constexpr Described kDescribed[] = {
    {1, I},   {2, I},   {24, S},  {26, L},  {30, L},  {35, I},  {36, I},  {37, I},  {38, I},  {39, I},  {40, I},
    {41, I},  {42, I},  {43, I},  {44, I},  {45, I},  {46, I},  {47, I},  {48, I},  {49, I},  {50, I},  {51, I},
    {52, I},  {53, I},  {54, I},  {55, I},  {56, I},  {57, S},  {58, S},  {59, L},  {60, L},  {61, I},  {62, S},
    {63, S},  {64, S},  {65, L},  {66, L},  {67, L},  {68, L},  {69, L},  {70, L},  {72, L},  {73, L},  {74, L},
    {75, L},  {76, I},  {77, O},  {78, O},  {79, O},  {80, O},  {81, O},  {82, O},  {83, O},  {84, O},  {85, O},
    {86, O},  {87, O},  {88, O},  {89, O},  {96, S},  {97, S},  {98, S},  {101, I}, {105, S}, {107, I}, {108, I},
    {109, L}, {110, I},
};
// The name id of a row is kFirstName plus the row's index in kDescribed.
constexpr int32_t kFirstName = 10327;

// Linear search over kDescribed. Null means the Sprite does not describe the id, and callers then
// defer to the base class.
const Described* FindDescribed(int32_t id) {
    for (const Described& row : kDescribed)
        if (row.id == id)
            return &row;
    return nullptr;
}

// A null out pointer answers kPropertyInvalidParameter and writes nothing.
int32_t Answer(int32_t* out, int32_t value) {
    if (out == nullptr)
        return kPropertyInvalidParameter;
    *out = value;
    return kPropertyOk;
}

// Any true value is written as 1, so scripts only ever see 0 or 1.
int32_t Answer(VZCBool* out, bool value) {
    if (out == nullptr)
        return kPropertyInvalidParameter;
    *out = value ? 1 : 0;
    return kPropertyOk;
}

// The text is written through VZCString's assignment from a character pointer.
int32_t Answer(VZCString* out, const std::string& text) {
    if (out == nullptr)
        return kPropertyInvalidParameter;
    *out = text.c_str();
    return kPropertyOk;
}

} // namespace

// ---- integers ----

int32_t VZCSprite::GetIntProperty(int32_t id, int32_t* out) {
    // Ids 48 to 56 map in order onto these nine fields: id 48 is pathMode and id 53 is zOrder.
    // SetIntProperty keeps the same order, and the two arrays must change together.
    int32_t* const initial[] = {&m_Initial.pathMode,      &m_Initial.followId, &m_Initial.endMode,
                                &m_Initial.boundsMode,    &m_Initial.collisionMode, &m_Initial.zOrder,
                                &m_Initial.vx,            &m_Initial.vy,       &m_Initial.repeatCount};
    if (id >= kPropInitialPathMode && id <= kPropInitialRepeatCount)
        return Answer(out, *initial[id - kPropInitialPathMode]);
    switch (id) {
    case kPropertyIdLeft: return Answer(out, m_Rect.m_Left);
    case kPropertyIdTop: return Answer(out, m_Rect.m_Top);
    case kPropRight: return Answer(out, m_Rect.m_Right);
    case kPropBottom: return Answer(out, m_Rect.m_Bottom);
    // Frames are stored from 0 but scripts count from 1, so a stored 0 reads as 1.
    case kPropStartFrame: return Answer(out, m_StartFrame + 1);
    case kPropFrameCount: return Answer(out, m_FrameCount);
    // An interval of 0 reads as 0 fps instead of dividing by zero. An interval of 33 ms reads as
    // 30.
    case kPropFramesPerSecond: return Answer(out, m_FrameInterval != 0 ? 1000 / m_FrameInterval : 0);
    case kPropPathMode: return Answer(out, m_PathMode);
    case kPropFollowId: return Answer(out, m_FollowId);
    case kPropEndMode: return Answer(out, m_EndMode);
    case kPropBoundsMode: return Answer(out, m_BoundsMode);
    case kPropCollisionMode: return Answer(out, m_CollisionMode);
    case kPropVX: return Answer(out, m_VX);
    case kPropVY: return Answer(out, m_VY);
    case kPropRepeatCount: return Answer(out, m_RepeatCount);
    case kPropInitialRate: return Answer(out, m_Initial.frameInterval != 0 ? 1000 / m_Initial.frameInterval : 0);
    case kPropCurrentFrame: return Answer(out, m_CurrentFrame + 1);
    // The tick difference is taken in unsigned arithmetic before the cast, so it stays right
    // across a tick-counter wrap.
    case kPropElapsed: return Answer(out, static_cast<int32_t>(GetTickCount() - m_StartTime));
    case kPropNamingMode: return Answer(out, m_NamingMode);
    case kPropFrameInterval: return Answer(out, m_FrameInterval);
    case kPropPreloadDirection: return Answer(out, m_PreloadDirection);
    default: return VZCDisplayObject::GetIntProperty(id, out);
    }
}

int32_t VZCSprite::SetIntProperty(int32_t id, int32_t value) {
    if (id >= kPropInitialPathMode && id <= kPropInitialRepeatCount) {
        // The order here must match the getter's array: id 48 + n writes the nth field.
        int32_t* const initial[] = {&m_Initial.pathMode,   &m_Initial.followId,      &m_Initial.endMode,
                                    &m_Initial.boundsMode, &m_Initial.collisionMode, &m_Initial.zOrder,
                                    &m_Initial.vx,         &m_Initial.vy,            &m_Initial.repeatCount};
        *initial[id - kPropInitialPathMode] = value;
        return kPropertyOk;
    }
    // The width and height let the other edges be set while the rect keeps its size.
    const int32_t width = m_Rect.Width(), height = m_Rect.Height();
    // Bit 0x1 of m_Anchor governs horizontal moves and bit 0x2 vertical ones.
    const bool left = (m_Anchor & 0x1) != 0, top = (m_Anchor & 0x2) != 0;
    switch (id) {
    // Without bit 0x1 the width is added. Setting left to 10 on a rect 30 wide passes 40 as x, and
    // right does the opposite, subtracting the width when the bit is set.
    case kPropertyIdLeft: MoveTo(left ? value : value + width, m_Y, 1); return kPropertyOk;
    case kPropertyIdTop: MoveTo(m_X, top ? value : value + height, 1); return kPropertyOk;
    case kPropRight: MoveTo(left ? value - width : value, m_Y, 1); return kPropertyOk;
    case kPropBottom: MoveTo(m_X, top ? value - height : value, 1); return kPropertyOk;
    case kPropStartFrame:
        // Values from 0 to the frame count are accepted. Values 0 and 1 both store frame 0, and
        // with 5 frames a value of 5 stores 4 and reads back as 5.
        if (value < 0 || value > m_FrameCount)
            return kPropertyInvalidParameter;
        m_StartFrame = value >= 1 ? value - 1 : 0;
        return kPropertyOk;
    case kPropFrameCount: {
        if (value < 0)
            return kPropertyInvalidParameter;
        m_FrameCount = value;
        // Start and current frames that fall outside the new count are reset to the first frame.
        if (m_StartFrame >= m_FrameCount)
            m_StartFrame = 0;
        if (m_CurrentFrame >= m_FrameCount)
            m_CurrentFrame = 0;
        // The count is kept even when AcquireResources fails. Only the answer reports the failure.
        return AcquireResources() ? kPropertyOk : kPropertyInvalidParameter;
    }
    case kPropFramesPerSecond:
        if (value < 0)
            return kPropertyInvalidParameter;
        // The rate is capped at 40 fps and stored as milliseconds: 50 stores 25 ms, 30 stores 33
        // ms, and 0 stores 0.
        m_FrameInterval = value == 0 ? 0 : 1000 / std::min(value, 40);
        return kPropertyOk;
    case kPropPathMode: m_PathMode = value; return kPropertyOk;
    case kPropFollowId: return kPropertyOk;
    case kPropEndMode: m_EndMode = value; return kPropertyOk;
    case kPropBoundsMode: m_BoundsMode = value; return kPropertyOk;
    case kPropCollisionMode: m_CollisionMode = value; return kPropertyOk;
    case kPropVX: m_VX = value; return kPropertyOk;
    case kPropVY: m_VY = value; return kPropertyOk;
    case kPropRepeatCount: m_RepeatCount = value; return kPropertyOk;
    case kPropInitialRate: m_Initial.frameInterval = value; return kPropertyOk;
    // GoToFrame's own result is the answer.
    case kPropCurrentFrame: return GoToFrame(value);
    case kPropElapsed:
    case kPropNamingMode: return kPropertyReadOnly;
    // Intervals below 25 ms are raised to 25.
    case kPropFrameInterval: m_FrameInterval = std::max(value, 25); return kPropertyOk;
    case kPropPreloadDirection:
        // Only 0, 1 and 2 are accepted.
        if (value < 0 || value > 2)
            return kPropertyInvalidParameter;
        m_PreloadDirection = value;
        return kPropertyOk;
    default: return VZCDisplayObject::SetIntProperty(id, value);
    }
}

// ---- logicals ----

int32_t VZCSprite::GetBoolProperty(int32_t id, VZCBool* out) {
    // Ids 65 to 70 read bits of m_Options, and ids 72 to 75 read bits of m_SpriteState, through
    // the bit tables.
    if (id >= kPropFirstOption && id <= kPropLastOption)
        return Answer(out, (m_Options & kOptionBits[id - kPropFirstOption]) != 0);
    if (id >= kPropFirstState && id <= kPropLastState)
        return Answer(out, (m_SpriteState & kStateBits[id - kPropFirstState]) != 0);
    switch (id) {
    case kPropTransparentOption: return Answer(out, (m_Options & kSpriteTransparent) != 0);
    case kPropShown: return Answer(out, (m_SpriteState & kSpriteShown) != 0);
    case kPropMoving: return Answer(out, (m_SpriteState & kSpriteMoving) != 0);
    case kPropHitTestable: return Answer(out, (m_Options & kSpriteHitTestable) != 0);
    case kPropPreloadIdle: return Answer(out, (m_Options & kSpritePreloadIdle) != 0);
    default: return VZCDisplayObject::GetBoolProperty(id, out);
    }
}

int32_t VZCSprite::SetBoolProperty(int32_t id, VZCBool value) {
    // Any nonzero value counts as 1 before it reaches SetOption or SetState.
    const VZCBool on = value != 0 ? 1 : 0;
    if (id >= kPropFirstOption && id <= kPropLastOption) {
        SetOption(kOptionBits[id - kPropFirstOption], on);
        return kPropertyOk;
    }
    if (id >= kPropFirstState && id <= kPropLastState) {
        SetState(kStateBits[id - kPropFirstState], on);
        return kPropertyOk;
    }
    switch (id) {
    case kPropTransparentOption:
        SetOption(kSpriteTransparent, on);
        // The whole rectangle is redrawn after the transparency option changes.
        Redraw(m_Rect);
        return kPropertyOk;
    case kPropShown: SetState(kSpriteShown, on); return kPropertyOk;
    case kPropMoving: SetState(kSpriteMoving, on); return kPropertyOk;
    case kPropHitTestable: SetOption(kSpriteHitTestable, on); return kPropertyOk;
    case kPropPreloadIdle: SetOption(kSpritePreloadIdle, on); return kPropertyOk;
    default: return VZCDisplayObject::SetBoolProperty(id, value);
    }
}

// ---- texts, points and rects ----

int32_t VZCSprite::GetStringProperty(int32_t id, VZCString* out) {
    switch (id) {
    case kPropImageName: return Answer(out, m_ImageName.Text());
    // The position is read back through VZCPoint::Clamped before it is formatted.
    case kPropPosition: return Answer(out, PointToText(VZCPoint::Clamped(m_X, m_Y)));
    case kPropPreloadRange: return Answer(out, PointToText(m_PreloadRange));
    case kPropBounds: return Answer(out, RectToText(m_Bounds));
    case kPropClipArea: return Answer(out, RectToText(m_ClipArea));
    case kPropPath: return Answer(out, PathToText(m_Path));
    case kPropStartPosition: return Answer(out, PointToText(m_StartPosition));
    case kPropHotPoint: return Answer(out, PointToText(m_HotPoint));
    case kPropLoadFrames:
    // These two ids are only written from scripts, so reading them answers
    // kPropertyInvalidParameter.
    case kPropReleaseFrames: return kPropertyInvalidParameter;
    default: return VZCDisplayObject::GetStringProperty(id, out);
    }
}

int32_t VZCSprite::SetStringProperty(int32_t id, const char* text) {
    // Only ids that kDescribed lists as strings are handled here, and the rest go to the base
    // class. A null text is rejected only after this check.
    const bool described = FindDescribed(id) != nullptr && FindDescribed(id)->type == kPropertyTypeString;
    if (!described)
        return VZCDisplayObject::SetStringProperty(id, text);
    if (text == nullptr)
        return kPropertyInvalidParameter;
    VZCPoint point;
    VZCRect rect;
    switch (id) {
    // The image name is never set through this path.
    case kPropImageName: return kPropertyReadOnlyRunning;
    case kPropPosition:
        if (!TextToPoint(text, point))
            return kPropertyInvalidParameter;
        // The position is applied through SetScriptPoint, which moves the Sprite.
        return SetScriptPoint(id, point) ? kPropertyOk : kPropertyInvalidParameter;
    case kPropPreloadRange:
        if (!TextToPoint(text, point))
            return kPropertyInvalidParameter;
        // The range is stored as given here, without the frame check or the LoadFrames call that
        // SetScriptPoint makes for this id.
        m_PreloadRange = point;
        return kPropertyOk;
    case kPropBounds:
    case kPropClipArea:
        // The current rect is passed in so that missing fields keep their edges. The chosen member
        // is written only after the whole text parses.
        rect = id == kPropBounds ? m_Bounds : m_ClipArea;
        if (!TextToRect(text, rect))
            return kPropertyInvalidParameter;
        (id == kPropBounds ? m_Bounds : m_ClipArea) = rect;
        return kPropertyOk;
    // ParsePath checks that the path has one point for each frame.
    case kPropPath: return ParsePath(text);
    case kPropLoadFrames:
    case kPropReleaseFrames:
        if (!TextToPoint(text, point))
            return kPropertyInvalidParameter;
        // SetScriptPoint clamps both numbers to the frame range before loading or releasing.
        return SetScriptPoint(id, point) ? kPropertyOk : kPropertyInvalidParameter;
    case kPropStartPosition:
        if (!TextToPoint(text, point))
            return kPropertyInvalidParameter;
        m_StartPosition = point;
        return kPropertyOk;
    case kPropHotPoint: {
        if (!TextToPoint(text, point))
            return kPropertyInvalidParameter;
        // The hot point must lie in the hit region when there is one, and otherwise in the bounds.
        const bool inside = m_Region != nullptr ? m_Region->Contains(point) != 0 : m_Bounds.Contains(point) != 0;
        if (!inside)
            return kPropertyInvalidParameter;
        m_HotPoint = point;
        return kPropertyOk;
    }
    default: return kPropertyUnknown;
    }
}

int32_t VZCSprite::ParsePath(const char* text) {
    std::vector<VZCPoint> points;
    // A null text parses as empty, gives 0 points and is rejected.
    const int32_t count = TextToPath(text != nullptr ? text : "", points);
    // The point count must equal the frame count: with 3 frames, "0, 0; 5, 5; 9, 9; " passes and
    // two points fail.
    if (count == 0 || count != m_FrameCount)
        return kPropertyInvalidParameter;
    // The parsed points are appended after those already in m_Path.
    m_Path.insert(m_Path.end(), points.begin(), points.end());
    return kPropertyOk;
}

// Position and hot point are the only point ids; any other id answers false and leaves out
// unchanged.
bool VZCSprite::GetScriptPoint(int32_t id, VZCPoint& out) {
    switch (id) {
    case kPropPosition: out = VZCPoint::Clamped(m_X, m_Y); return true;
    case kPropHotPoint: out = m_HotPoint; return true;
    default: return false;
    }
}

// Bounds and clip area are the only rect ids; any other id answers false and leaves out unchanged.
bool VZCSprite::GetScriptRect(int32_t id, VZCRect& out) {
    switch (id) {
    case kPropBounds: out = m_Rect; return true; // scripts read the display rectangle
    case kPropClipArea: out = m_ClipArea; return true;
    default: return false;
    }
}

bool VZCSprite::SetScriptPoint(int32_t id, const VZCPoint& value) {
    switch (id) {
    case kPropPosition: MoveTo(value.m_X, value.m_Y, 1); return true;
    case kPropPreloadRange:
        // The first frame must be at least 1 and the last at most the frame count. The answer is
        // whether LoadFrames succeeds.
        if (value.m_X < 1 || value.m_Y > m_FrameCount)
            return false;
        return LoadFrames(value.m_X, value.m_Y) != 0;
    case kPropLoadFrames:
        // Both ends are clamped to 1 through the frame count: with 8 frames, "0, 20" loads frames
        // 1 to 8. With no frames the range is 1 to 1.
        return LoadFrames(std::clamp<int32_t>(value.m_X, 1, std::max(m_FrameCount, 1)),
                          std::clamp<int32_t>(value.m_Y, 1, std::max(m_FrameCount, 1))) != 0;
    case kPropReleaseFrames:
        ReleaseFrames(std::clamp<int32_t>(value.m_X, 1, std::max(m_FrameCount, 1)),
                      std::clamp<int32_t>(value.m_Y, 1, std::max(m_FrameCount, 1)));
        return true;
    case kPropStartPosition: SetStartPosition(value); return true;
    default: return false;
    }
}

// The rect goes through SetBounds or SetClipArea, not straight into the members.
bool VZCSprite::SetScriptRect(int32_t id, const VZCRect& value) {
    switch (id) {
    case kPropBounds: SetBounds(value); return true;
    case kPropClipArea: SetClipArea(value); return true;
    default: return false;
    }
}

int32_t VZCSprite::DescribeProperty(int32_t id, int32_t* nameId) {
    const Described* row = FindDescribed(id);
    if (row == nullptr)
        return VZCDisplayObject::DescribeProperty(id, nameId);
    if (nameId != nullptr)
        *nameId = kFirstName + static_cast<int32_t>(row - kDescribed);
    return row->type;
}
