#include "foundation/VZCComponent.h"

#include "foundation/ErrorReporter.h"
#include "foundation/FileAccess.h"
#include "foundation/VZCBinaryStream.h"
#include "graphics/readers/VZCBitmapReader.h"
#include "graphics/readers/VZCGifDecoder.h"
#include "graphics/readers/VZCPngLoader.h"
#include "platform/win.h"
#include "shell/VZCTitle.h"
#include "script/VZCScopeList.h"
#include "script/VZCScriptScope.h"

#include <new>

namespace {
// Every component's tag but a script procedure's.
constexpr int32_t kClassTag = 0;
// This property passes every type check without being asked about.
constexpr int32_t kPropertyAnyType = 32;
// What message 1094 says is free, whatever is.
constexpr int32_t kShownFreeKilobytes = 1024;
} // namespace

VZCComponent::~VZCComponent() {
    DropScope();
    // m_Children's destructor deletes every child.
}

void VZCComponent::DropScope() {
    if (m_Scope == nullptr)
        return;
    // The global list owns the scopes it holds: removing deletes.
    if (!VZCScopeList::Remove(m_Scope))
        delete m_Scope;
    m_Scope = nullptr;
}

void VZCComponent::HandleMessage(VZCMessageRecord*) {}
VZCBool VZCComponent::QueryFlag(int32_t) { return 0; }
VZCString VZCComponent::GetDataPath() { return VZCString(); }
HDC VZCComponent::GetDC() { return nullptr; }
VZCBool VZCComponent::ReleaseDC(HDC) { return 0; }
VZCCanvas* VZCComponent::GetCanvas() { return nullptr; }
VZCBool VZCComponent::ReleaseCanvas(VZCCanvas*) { return 0; }
VZCBool VZCComponent::Update(int32_t) { return 1; }
VZCPanel* VZCComponent::GetPanel() { return nullptr; }
VZCBool VZCComponent::EndActivity() { return 0; }
int32_t VZCComponent::GetIntProperty(int32_t, int32_t*) { return kPropertyUnknown; }
int32_t VZCComponent::SetIntProperty(int32_t, int32_t) { return kPropertyUnknown; }
int32_t VZCComponent::GetBoolProperty(int32_t, VZCBool*) { return kPropertyUnknown; }
int32_t VZCComponent::SetBoolProperty(int32_t, VZCBool) { return kPropertyUnknown; }
int32_t VZCComponent::GetStringProperty(int32_t, VZCString*) { return kPropertyUnknown; }
int32_t VZCComponent::SetStringProperty(int32_t, const char*) { return kPropertyUnknown; }
int32_t VZCComponent::DescribeProperty(int32_t, int32_t*) { return kPropertyTypeUnknown; }
int32_t VZCComponent::GetTag() { return kClassTag; }
int32_t VZCComponent::GetKind() { return kKindPlain; }
VZCBool VZCComponent::Activate() { return 1; }
VZCBool VZCComponent::Deactivate() { return 1; }

int32_t VZCComponent::CheckPropertyType(int32_t id, int32_t expectedType) {
    if (id == kPropertyAnyType)
        return kPropertyOk;
    const int32_t type = DescribeProperty(id, nullptr);
    if (type == kPropertyTypeUnknown)
        return kPropertyUnknown;
    return type == expectedType ? kPropertyOk : kPropertyWrongType;
}

VZCBool VZCComponent::ReadHandler(VZCBinaryStream& stream) {
    int16_t flag = 0;
    if (!stream.ReadInt16BE(flag))
        return 0;
    if (flag == 0)
        return 1;
    // Reading twice replaces the scope read before.
    DropScope();
    auto* scope = new (std::nothrow) VZCScriptScope;
    if (scope == nullptr)
        return 0;
    scope->SetOwner(this);
    m_Scope = scope;
    const int32_t kind = GetKind();
    if (kind != kKindProcedure && kind != kKindEventScript)
        VZCScopeList::Add(scope);
    return scope->Read(stream);
}

VZCBool VZCComponent::DrawBitmap(const VZCRect& dstRect, const VZCPoint& srcOrigin, const VZCImage& image,
                                 VZCCanvas* canvas, VZCBool transparent) {
    if (IsEmptyHandle(image))
        return 0;
    VZCCanvas* borrowed = nullptr;
    if (canvas == nullptr) {
        borrowed = GetCanvas();
        if (borrowed == nullptr)
            return 0;
        canvas = borrowed;
    }
    const VZCBool drawn = DrawImageAt(canvas, dstRect, image, srcOrigin, GetCurrentPalette(), transparent);
    if (borrowed != nullptr)
        ReleaseCanvas(borrowed);
    return drawn;
}

VZCImage VZCComponent::LoadImageFile(const char* fileName, PictureFault* fault) {
    PictureFault ignored = PictureFault::None;
    PictureFault& why = fault != nullptr ? *fault : ignored;
    why = PictureFault::None;
    HFILE file = -1;
    const int32_t kind = SniffImageFile(fileName, &file);
    if (file == -1) {
        why = PictureFault::NotOpened;
        return VZCImage();
    }
    VZCImage image;
    // Damage is told apart from a want of memory, so that the user is never
    // sent to close programs over a broken file, nor told a file is broken
    // when memory ran out.
    switch (kind) {
    case kImageKindBmp: {
        int16_t status = 0;
        // The reader has reported a file it could not read or hold.
        if (HGLOBAL block = ReadBmpFile(file, fileName, &status)) {
            // What the reader took in converts: only memory can be missing.
            image = DibToImage(block, GetCurrentPalette());
            if (IsEmptyHandle(image)) {
                ReportMessage(1094, fileName, kShownFreeKilobytes);
                why = PictureFault::NoMemory;
            }
            GlobalFree(block);
        } else {
            why = status == kBmpNoMemory ? PictureFault::NoMemory : PictureFault::Unreadable;
        }
        break;
    }
    case kImageKindGif: {
        int16_t status = 0;
        image = LoadGifFile(file, fileName, &status, 0);
        if (IsEmptyHandle(image))
            why = status == kGifOutOfMemory ? PictureFault::NoMemory : PictureFault::Unreadable;
        break;
    }
    case kImageKindPng:
        if (LoadPngFile(file, fileName, image) == kPngNoResources)
            why = PictureFault::NoMemory;
        else if (IsEmptyHandle(image))
            why = PictureFault::Unreadable;
        break;
    default:
        why = PictureFault::Unreadable;
        break;
    }
    CloseFile(file);
    // The bitmap reader and the conversion have spoken for themselves.
    if (IsEmptyHandle(image) && kind != kImageKindBmp) {
        if (why == PictureFault::NoMemory)
            ReportMessage(1094, fileName, kShownFreeKilobytes);
        else
            OhNoItsAnError(1003, fileName);
    }
    return image;
}
