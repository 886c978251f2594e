/*
 * Implements the behaviour all panel objects share: reading the common record in a fixed field
 * order, hit-testing, the mouse and cursor defaults, the integer, logical and string properties,
 * and loading and drawing pictures. Most operations reach the screen and the title through the
 * owning panel. An object without an owner therefore gets no DC or canvas, invalidates nothing and
 * is bounded by the 16-bit range when it moves. Logical properties map onto the state and style
 * bit words by their offset from the first id of each range, and unknown ids go to the component.
 */
#include "objects/VZCDisplayObject.h"

#include "foundation/ErrorReporter.h"
#include "foundation/FileAccess.h"
#include "foundation/VZCBinaryStream.h"
#include "graphics/VZCHitRegion.h"
#include "graphics/readers/VZCBitmapReader.h"
#include "objects/VZCBitmapCache.h"
#include "objects/VZCSysViewContext.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "pages/VZCTemplateSet.h"
#include "platform/win.h"
#include "script/VZCEventHandler.h"
#include "shell/Settings.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/TitleDisplay.h"
#include "shell/TitleParts.h"
#include "shell/VZCMessageRecord.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleData.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCUserState.h"
#include "shell/VZCWindowObject.h"

#include <cstring>
#include <new>

namespace {

// Copies the base before appending, so the caller's string keeps its text; this lets the same name
// be tried with each file ending.
VZCString WithEnding(const VZCString& base, const char* ending) {
    VZCString name = base;
    name.Append(ending);
    return name;
}
} // namespace

VZCDisplayObject::~VZCDisplayObject() {
    // A timer left running would tick on a deleted object.
    if (VZCTitleTimers* title = GetTitleTimers())
        title->StopTimer(this, -1);
    // The hit region belongs to this object, which read it in LoadFromDefinition.
    delete m_HitRegion;
    m_HitRegion = nullptr;
    if (m_Owner != nullptr)
        m_Owner->ForgetObject(this);
    // Only a focus record that this object owns is cleared through its window.
    if (m_FocusRecord.m_Owner == this && m_FocusRecord.m_Window != nullptr)
        m_FocusRecord.m_Window->ForgetFocusObject(this);
    // Each step checks for a missing title or system view, so an object that outlives them is
    // passed over here.
    if (VZCUserState* user = GetTitleUserState())
        if (VZCSysViewContext* view = user->GetSystemView())
            view->Unbind(this);
}

// A panel with a nonzero type and a page gives the page's path. Otherwise the path is the template
// set's data root with a backslash added, or a lone backslash when there is no set.
VZCString VZCDisplayObject::GetDataPath() {
    if (m_Owner != nullptr && m_Owner->m_PanelType.Value() != 0 && m_Owner->OwnerPage() != nullptr)
        return m_Owner->OwnerPage()->GetDataPath();
    VZCString path;
    VZCTemplateSet* set = GetTitleTemplateSet();
    if (set != nullptr)
        path = set->DataRoot();
    path.Append("\\");
    return path;
}

HDC VZCDisplayObject::GetDC() {
    // While the panel has stopped input there is no DC, so drawing is skipped; the canvas follows
    // the same rule.
    if (m_Owner == nullptr || m_Owner->IsInputStopped())
        return nullptr;
    return m_Owner->GetDC();
}

// Release also goes through the panel; without one, 0 is answered.
VZCBool VZCDisplayObject::ReleaseDC(HDC dc) { return m_Owner != nullptr ? m_Owner->ReleaseDC(dc) : 0; }

VZCCanvas* VZCDisplayObject::GetCanvas() {
    if (m_Owner == nullptr || m_Owner->IsInputStopped())
        return nullptr;
    return m_Owner->GetCanvas();
}

VZCBool VZCDisplayObject::ReleaseCanvas(VZCCanvas* canvas) {
    return m_Owner != nullptr ? m_Owner->ReleaseCanvas(canvas) : 0;
}

void VZCDisplayObject::HandleMessage(VZCMessageRecord* message) {
    VZCTitleTimers* title = GetTitleTimers();
    // Only a message whose wParam names a timer aimed at this object reaches OnTimer, and it
    // passes the system tick count rather than a timer value.
    if (message == nullptr || title == nullptr || title->GetTimerTarget(message->m_WParam) != this)
        return;
    OnTimer(static_cast<int32_t>(GetTickCount()));
}

// The base accepts every message and value and answers 1 without acting on them.
VZCBool VZCDisplayObject::ReceiveMessage(const VZCScriptMessage*) { return 1; }
VZCBool VZCDisplayObject::ReceiveValue(int32_t) { return 1; }
void VZCDisplayObject::OnTimer(int32_t) {}

VZCBool VZCDisplayObject::ResetFlags() {
    // Both bit words are cleared before the record sets the style.
    m_Style = 0;
    m_State = 0;
    return 1;
}

// The fields come in order: id, second id and style as 16-bit values, the rectangle unless
// NoRectScrunge is set, the cursor name, visibility, Z order, the hit region under PolyRegion,
// transparency, the event table and the script handler.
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
    // When the record has no rectangle, m_Rect keeps what it held before.
    if ((m_Style & kStyleNoRectScrunge) == 0) {
        VZCRect rect;
        if (!ReadRect(stream, rect))
            return 0;
        m_Rect = rect;
    }
    // FixedPosition keeps a copy of the rectangle as read, so MoveWithOrigin always offsets from
    // it.
    if ((m_Style & kStyleFixedPosition) != 0)
        m_OriginRect = m_Rect;
    ReadPooledString(stream, m_CursorName);
    int16_t visible = 0, transparent = 0;
    int32_t zOrder = 0;
    if (!stream.ReadInt16BE(visible) || !ReadInt16BEToLong(stream, zOrder))
        return 0;
    m_Visible = visible;
    m_ZOrder = zOrder;
    // A region without runs holds nothing: the object goes by its rectangle.
    if ((m_Style & kStylePolyRegion) != 0 && !ReadHitRegionInto(stream, m_HitRegion))
        return 0;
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

// The rectangle test runs first, so the hit region is consulted only for points inside the
// rectangle.
VZCBool VZCDisplayObject::HitTest(const VZCPoint& point) {
    if (!GetRect().Contains(point))
        return 0;
    if (IsDisabled())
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

// With no title, the cursor is left as it is and 1 is still answered; a panel that closes on any
// click always shows Arrow.
VZCBool VZCDisplayObject::OnMouseMove(const VZCPoint&) {
    VZCTitleBusy* title = GetTitleBusy();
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
    // Without FixedPosition the call does nothing, so an object placed freely keeps its rectangle.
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
    // At most one entry is replaced, because the search stops at the first match.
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
    // A static empty string keeps the returned pointer valid after the call.
    static const char kEmpty[] = "";
    return kEmpty;
}

void VZCDisplayObject::Invalidate() {
    // Only the rectangle is redrawn, even when the object has a hit region.
    if (m_Owner != nullptr)
        m_Owner->InvalidateRect(m_Rect);
}

VZCObjectMessage VZCDisplayObject::MatchObjectMessage(const VZCScriptMessage* message, int32_t enable,
                                                      int32_t disable, int32_t show, int32_t hide) {
    if (message == nullptr || message->m_Text != nullptr)
        return VZCObjectMessage::kNone;
    const int32_t id = message->m_Message;
    if (id == enable)
        return VZCObjectMessage::kEnable;
    if (id == disable)
        return VZCObjectMessage::kDisable;
    if (id == show)
        return VZCObjectMessage::kShow;
    if (id == hide)
        return VZCObjectMessage::kHide;
    return VZCObjectMessage::kNone;
}

void VZCDisplayObject::ShowAndInvalidate(VZCBool visible) {
    // The flag is stored as 0 or 1 whatever nonzero value is passed.
    m_Visible = visible != 0 ? 1 : 0;
    Invalidate();
}

VZCBool VZCDisplayObject::IsCaptureHolder() const { return m_Owner != nullptr && m_Owner->Capture() == this; }

// ---- properties ----

namespace {
// The largest Z order a script may give.
constexpr int32_t kZOrderLimit = 30000;

// The state or style bit of a logical property, or 0.
uint32_t StateBitOf(int32_t id) {
    // A logical id maps to bit (id - first id of its range): kPropertyIdDisabled gives bit 0 and
    // the next id bit 1. An id outside the range gives 0, which callers read as not belonging to
    // that range.
    return id >= kPropertyIdDisabled && id <= kPropertyIdSelected ? 1u << (id - kPropertyIdDisabled) : 0;
}
uint32_t StyleBitOf(int32_t id) {
    return id >= kPropertyIdAlwaysActive && id <= kPropertyIdNoRefresh ? 1u << (id - kPropertyIdAlwaysActive) : 0;
}
} // namespace

// The value is found before out is checked, so a known id with a null out answers
// kPropertyInvalidParameter and never reaches the component.
int32_t VZCDisplayObject::GetIntProperty(int32_t id, int32_t* out) {
    int32_t value = 0;
    switch (id) {
    case kPropertyIdLeft: value = m_Rect.m_Left; break;
    case kPropertyIdTop: value = m_Rect.m_Top; break;
    case kPropertyIdWidth: value = m_Rect.Width(); break;
    case kPropertyIdHeight: value = m_Rect.Height(); break;
    case kPropertyIdZOrder: value = m_ZOrder; break;
    default: return VZCComponent::GetIntProperty(id, out);
    }
    if (out == nullptr)
        return kPropertyInvalidParameter;
    *out = value;
    return kPropertyOk;
}

// Reads the current value first, so an unchanged value returns at once with no redraw; negative
// values are refused.
int32_t VZCDisplayObject::MoveEdge(int32_t id, int32_t value) {
    int32_t current = 0;
    GetIntProperty(id, &current);
    if (value == current)
        return kPropertyOk;
    if (value < 0)
        return kPropertyInvalidCoordinate;
    // The panel bounds the object; without one, the rectangle's own range.
    const int64_t maxRight = m_Owner != nullptr ? m_Owner->GetRect().Width() : INT16_MAX;
    const int64_t maxBottom = m_Owner != nullptr ? m_Owner->GetRect().Height() : INT16_MAX;
    const int64_t left = m_Rect.m_Left, top = m_Rect.m_Top;
    // The sums are taken in 64 bits, so a large value cannot wrap below the bound before it is
    // tested.
    const int64_t width = m_Rect.Width(), height = m_Rect.Height();
    VZCRect next = m_Rect;
    switch (id) {
    // Moving the left edge keeps the width. With width 50 in a panel 640 wide, value 600 gives 650
    // > 640 and is refused, while 590 gives left 590 and right 640.
    case kPropertyIdLeft:
        if (int64_t{value} + width > maxRight)
            return kPropertyInvalidCoordinate;
        next.m_Left = static_cast<int16_t>(value);
        next.m_Right = static_cast<int16_t>(value + width);
        break;
    case kPropertyIdTop:
        if (int64_t{value} + height > maxBottom)
            return kPropertyInvalidCoordinate;
        next.m_Top = static_cast<int16_t>(value);
        next.m_Bottom = static_cast<int16_t>(value + height);
        break;
    // Width and Height move only the right or bottom edge, measured from the current left or top.
    case kPropertyIdWidth:
        if (left + value > maxRight)
            return kPropertyInvalidCoordinate;
        next.m_Right = static_cast<int16_t>(left + value);
        break;
    // This branch is Height, the only other id that SetIntProperty sends here.
    default:
        if (top + value > maxBottom)
            return kPropertyInvalidCoordinate;
        next.m_Bottom = static_cast<int16_t>(top + value);
        break;
    }
    // The union of the old and new rectangles is invalidated, so both the area left behind and the
    // area newly covered are redrawn.
    VZCRect both = m_Rect;
    both.UnionWith(next);
    m_Rect = next;
    if (m_Owner != nullptr)
        m_Owner->InvalidateRect(both);
    return kPropertyOk;
}

int32_t VZCDisplayObject::SetIntProperty(int32_t id, int32_t value) {
    switch (id) {
    case kPropertyIdLeft:
    case kPropertyIdTop:
    case kPropertyIdWidth:
    case kPropertyIdHeight:
        return MoveEdge(id, value);
    case kPropertyIdZOrder:
        if (value == m_ZOrder)
            return kPropertyOk;
        // A value outside plus or minus 30000 is refused and the old order kept; a valid change
        // has the panel reorder its object list.
        if (value < -kZOrderLimit || value > kZOrderLimit)
            return kPropertyInvalidParameter;
        m_ZOrder = value;
        if (m_Owner != nullptr)
            m_Owner->m_Objects.Reorder(this);
        return kPropertyOk;
    default:
        return VZCComponent::SetIntProperty(id, value);
    }
}

int32_t VZCDisplayObject::GetBoolProperty(int32_t id, VZCBool* out) {
    bool value = false;
    // State bits are tried before style bits, then the single flags.
    if (const uint32_t bit = StateBitOf(id))
        value = (m_State & bit) != 0;
    else if (const uint32_t styleBit = StyleBitOf(id))
        value = (m_Style & styleBit) != 0;
    else if (id == kPropertyIdTransparent)
        value = m_Transparent != 0;
    else if (id == kPropertyIdPolyRegion)
        value = (m_Style & kStylePolyRegion) != 0;
    else if (id == kPropertyIdVisible)
        value = m_Visible != 0;
    else
        return VZCComponent::GetBoolProperty(id, out);
    if (out == nullptr)
        return kPropertyInvalidParameter;
    *out = value ? 1 : 0;
    return kPropertyOk;
}

int32_t VZCDisplayObject::SetBoolProperty(int32_t id, VZCBool value) {
    // Only 1 sets; stored logical values are 0 or 1 whatever a script passed.
    const bool on = value == 1;
    if (const uint32_t bit = StateBitOf(id)) {
        m_State = on ? m_State | bit : m_State & ~bit;
        return kPropertyOk;
    }
    if (const uint32_t styleBit = StyleBitOf(id)) {
        m_Style = on ? m_Style | styleBit : m_Style & ~styleBit;
        return kPropertyOk;
    }
    switch (id) {
    case kPropertyIdPolyRegion:
        // Only an object with a hit region can go by it.
        if (on && m_HitRegion != nullptr)
            m_Style |= kStylePolyRegion;
        else
            m_Style &= ~uint32_t{kStylePolyRegion};
        return kPropertyOk;
    // Transparency and visibility redraw the whole rectangle; the bit properties above redraw
    // nothing.
    case kPropertyIdTransparent:
    case kPropertyIdVisible:
        (id == kPropertyIdTransparent ? m_Transparent : m_Visible) = on ? 1 : 0;
        if (m_Owner != nullptr)
            m_Owner->InvalidateRect(GetRect());
        return kPropertyOk;
    default:
        return VZCComponent::SetBoolProperty(id, value);
    }
}

int32_t VZCDisplayObject::GetStringProperty(int32_t id, VZCString* out) {
    // The type check runs first, and any nonzero code it gives is returned unchanged.
    if (const int32_t checked = CheckPropertyType(id, kPropertyTypeString))
        return checked;
    if (id != kPropertyIdName && id != kPropertyIdCursor)
        return VZCComponent::GetStringProperty(id, out);
    if (out == nullptr)
        return kPropertyInvalidParameter;
    // Objects have no names of their own: every one answers the same text.
    *out = id == kPropertyIdName ? VZCString("m_Name") : m_CursorName;
    return kPropertyOk;
}

int32_t VZCDisplayObject::SetStringProperty(int32_t id, const char* text) {
    if (const int32_t checked = CheckPropertyType(id, kPropertyTypeString))
        return checked;
    if (id == kPropertyIdName)
        return kPropertyReadOnlyRunning;
    if (id != kPropertyIdCursor)
        return VZCComponent::SetStringProperty(id, text);
    // Only a cursor the title knows is taken, under the list's own spelling.
    VZCTitleBusy* title = GetTitleBusy();
    // A null or unknown cursor name still answers kPropertyOk and leaves the cursor as it was.
    if (title != nullptr && text != nullptr)
        if (const VZCCursorEntry* entry = title->GetCursorList().Find(text))
            m_CursorName.Assign(entry->m_Name);
    return kPropertyOk;
}

int32_t VZCDisplayObject::DescribeProperty(int32_t id, int32_t* nameId) {
    int32_t kind = kPropertyTypeUnknown;
    int32_t name = 0;
    if (id >= kPropertyIdLeft && id <= kPropertyIdHeight)
        kind = kPropertyTypeInteger;
    else if (StateBitOf(id) != 0 || StyleBitOf(id) != 0 || id == kPropertyIdVisible)
        kind = kPropertyTypeLogical;
    else if (id == kPropertyIdZOrder)
        kind = kPropertyTypeInteger;
    else if (id == kPropertyIdName)
        kind = kPropertyTypeString;
    else if (id == kPropertyIdCursor) {
        kind = kPropertyTypeString;
        // The cursor's name string is fixed rather than worked out from its id.
        name = 1333;
    } else
        return VZCComponent::DescribeProperty(id, nameId);
    // The name strings follow the ids: 1300 is "Left".
    if (name == 0)
        name = 1299 + id;
    if (nameId != nullptr)
        *nameId = name;
    return kind;
}

// ---- pictures and files ----

VZCImage VZCDisplayObject::LoadNamedImage(const char* name, VZCBool report) {
    // A null or empty name loads nothing; otherwise the first character picks the source.
    if (name == nullptr || *name == 0)
        return VZCImage();
    if (name[0] == '@')
        return LoadBitmapResourceByName(name + 1);
    // A "~" name without the store falls through to the file path below, tilde and all.
    if (name[0] == '~' && UseStoreImages()) {
        const VZCString member(name + 1);
        // The first ending that yields a picture wins; if neither does, the empty image is
        // answered and no file is tried.
        for (const char* ending : {".png", ".dib"}) {
            VZCImage image = LoadStoreImage(WithEnding(member, ending).Text());
            if (!IsEmptyHandle(image))
                return image;
        }
        return VZCImage();
    }
    return LoadImageFile(name, kImageDibFirst, report);
}

VZCImage VZCDisplayObject::LoadSharedImage(const char* name) {
    if (name == nullptr || *name == 0)
        return VZCImage();
    // The key joins the data path and the name, so one name under two folders makes two keys.
    // LoadNamedImage is handed to the cache as the loader.
    VZCString key = BuildDataPath();
    key.Append(name);
    VZCBitmapCacheEntry* entry = VZCBitmapCache::Shared().Acquire(key, [&] { return LoadNamedImage(name); });
    return entry != nullptr ? entry->m_Image : VZCImage();
}

void VZCDisplayObject::ReleaseSharedImage(VZCImage& image) {
    VZCBitmapCache::Shared().ReleaseImage(image);
    // The caller's handle is cleared after the release, so it reads as empty afterwards.
    image.Clear();
}

VZCImage VZCDisplayObject::LoadImageFile(const char* name, int32_t mode, VZCBool report) {
    VZCString base = BuildDataPath();
    const size_t length = std::strlen(base.Text());
    // A backslash is put between a non-empty base and the name, and a leading backslash on the
    // name is dropped. Base "data\" or "data" with name "\pic" both give "data\pic".
    const bool endsInSlash = length > 0 && base.Text()[length - 1] == '\\';
    if (length > 0 && !endsInSlash)
        base.Append("\\");
    if (name != nullptr)
        base.Append(name[0] == '\\' && length > 0 ? name + 1 : name);
    const VZCString dib = WithEnding(base, ".dib");
    const VZCString png = WithEnding(base, ".png");
    const VZCString& first = mode == kImagePngFirst ? png : dib;
    const VZCString& second = mode == kImagePngFirst ? dib : png;
    // With neither file present, the ".dib" name is opened whatever the mode, so any message names
    // that file.
    const VZCString& file = FileExists(first.Text()) ? first : FileExists(second.Text()) ? second : dib;
    PictureFault fault = PictureFault::None;
    VZCImage image = VZCComponent::LoadImageFile(file.Text(), &fault);
    // A missing file has been asked about and a want of memory shown as the
    // reading met them; a file that cannot be read is named here, as a read
    // error rather than as a want of memory.
    if (IsEmptyHandle(image) && report == 1 && fault == PictureFault::Unreadable)
        ReportMessage(1003, file.Text());
    return image;
}

VZCBool VZCDisplayObject::DrawImage(VZCCanvas* canvas, const VZCRect* update, const VZCImage& image,
                                    int32_t drawMode) {
    return DrawImageAt(canvas, update, image, drawMode, VZCPoint(m_Rect.m_Left, m_Rect.m_Top));
}

VZCBool VZCDisplayObject::DrawImageAt(VZCCanvas* canvas, const VZCRect* update, const VZCImage& image,
                                      int32_t drawMode, const VZCPoint& at) {
    if (IsEmptyHandle(image))
        return 0;
    // The picture's rectangle at the point is clipped; the source offset is how far clipping moved
    // its top-left. A picture at (10,20) clipped to start at (15,20) reads from (5,0).
    VZCRect target(at.m_X, at.m_Y, static_cast<int16_t>(at.m_X + ImageWidth(image)),
                   static_cast<int16_t>(at.m_Y + ImageHeight(image)));
    target.Intersect(update != nullptr ? *update : m_Rect);
    if (target.IsEmpty())
        return 1;
    const VZCPoint source(static_cast<int16_t>(target.m_Left - at.m_X), static_cast<int16_t>(target.m_Top - at.m_Y));
    return DrawBitmap(target, source, image, canvas, drawMode != 0 ? 1 : 0);
}

VZCBool VZCDisplayObject::IsTransparentAt(const VZCImage& image, const VZCPoint& point) {
    BITMAPINFO info{};
    const auto* bits = static_cast<const uint8_t*>(GetImageBits(image, &info));
    if (bits == nullptr)
        return 0;
    // The pixel one left of and one above the point, as the buttons and
    // multi-bitmaps of stored titles were drawn against.
    const int64_t x = int64_t{point.m_X} - m_Rect.m_Left - 1;
    const int64_t y = int64_t{point.m_Y} - m_Rect.m_Top - 1;
    const int64_t width = info.bmiHeader.biWidth;
    const int64_t height = info.bmiHeader.biHeight < 0 ? -int64_t{info.bmiHeader.biHeight} : info.bmiHeader.biHeight;
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 1;
    // Only an 8-bit picture has colour indices.
    if (info.bmiHeader.biBitCount != 8)
        return 0;
    // Rows are indexed by the padded stride of an 8-bit row, not by the width.
    const int64_t stride = ImageStride(width, 8);
    // A positive height means a bottom-up picture whose first stored row is its last, so y 0 of a
    // picture 100 high is row 99. A negative height is top-down.
    const int64_t row = info.bmiHeader.biHeight < 0 ? y : height - 1 - y;
    // The low byte of the draw mode is the colour index that counts as transparent.
    return bits[row * stride + x] == static_cast<uint8_t>(GetDrawMode() & 0xFF) ? 1 : 0;
}

void VZCDisplayObject::OutlineRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    DrawOutlineRect(dc, left, top, right, bottom);
}

void VZCDisplayObject::InvertRectangle(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // The edges are packed into a RECT for InvertRect, which inverts the colours inside it.
    const RECT rect{left, top, right, bottom};
    InvertRect(dc, &rect);
}

void DrawOutlineRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // The outline starts at the top-left, runs clockwise and ends there, leaving the DC's current
    // position at that corner.
    MoveToEx(dc, left, top, nullptr);
    LineTo(dc, right, top);
    LineTo(dc, right, bottom);
    LineTo(dc, left, bottom);
    LineTo(dc, left, top);
}
