/*
 * Turns font descriptors into GDI fonts and keeps one shared font per distinct descriptor.
 * MakeFont fills a LOGFONTA from the descriptor and takes charset, pitch and family, and face name
 * from the kFaces row of its kind. Kind 0 uses the descriptor's own name. The registry keeps its
 * entries in a singly linked list, newest first, and finds them with the descriptor's equality.
 * Each entry's font is deleted when the registry is destroyed, and the registry is made on the
 * first GetFontRegistry call.
 */
#include "graphics/VZCFont.h"

#include "platform/win.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <new>

namespace {

// What GDI is asked for each kind of face.
struct FaceOfKind {
    BYTE charSet;
    BYTE pitchAndFamily;
    const char* name;
};

// Rows are indexed by the kind constants 0 to 4 in order, so moving a row changes which face every
// kind gets.
constexpr FaceOfKind kFaces[] = {
    {DEFAULT_CHARSET, 0, nullptr}, // the descriptor's own face
    {ANSI_CHARSET, VARIABLE_PITCH | FF_ROMAN, "Times New Roman"},
    {ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "Arial"},
    {SYMBOL_CHARSET, VARIABLE_PITCH | FF_ROMAN, "Symbol"},
    {ANSI_CHARSET, 0, "System"},
};

HFONT MakeFont(const VZCFontDescriptor& d) {
    // The symbol flag overrides the kind with row 3, whatever kind is stored.
    const int32_t kind = d.m_Symbol == 1 ? VZCFontDescriptor::kSymbol : d.m_Kind;
    LOGFONTA lf{};
    lf.lfHeight = d.m_Height;
    lf.lfWidth = d.m_Width;
    lf.lfWeight = d.m_Weight;
    // Only bit 0 of the flags becomes the italic byte; other bits are ignored.
    lf.lfItalic = static_cast<BYTE>(d.m_Flags & 1);
    // A kind outside 0 to 4 leaves charset, pitch and family, and face name at the zeroed values
    // from lf{}.
    if (kind >= 0 && kind < static_cast<int32_t>(std::size(kFaces))) {
        const FaceOfKind& face = kFaces[kind];
        lf.lfCharSet = face.charSet;
        lf.lfPitchAndFamily = face.pitchAndFamily;
        CopyFaceName(lf.lfFaceName, face.name != nullptr ? face.name : d.m_FaceName);
    }
    return CreateFontIndirectA(&lf);
}

} // namespace

void CopyFaceName(char (&out)[LF_FACESIZE], const char* name) {
    // Zeroing the whole buffer first keeps it terminated: a 40-character name keeps its first 31
    // characters and out[31] stays 0.
    std::memset(out, 0, LF_FACESIZE);
    if (name == nullptr)
        return;
    for (size_t i = 0; i < LF_FACESIZE - 1 && name[i] != 0; ++i)
        out[i] = name[i];
}

// ---- descriptor ---------------------------------------------------------------

VZCFontDescriptor::VZCFontDescriptor(int32_t kind, int16_t height, int16_t weight, int32_t italic) {
    SetKind(kind);
    SetHeight(height);
    SetWeight(weight);
    m_Width = 0;
    m_Flags = italic & 1;
}

void VZCFontDescriptor::SetKind(int32_t kind) {
    // A named face can only come from SetFaceName: kind 0 here would point at a face name that the
    // next line clears.
    m_Kind = kind == kNamedFace ? kTimesNewRoman : kind;
    CopyFaceName(m_FaceName, nullptr);
}

// A height of 0 or less gives 12; SetHeight(-5) stores 12.
void VZCFontDescriptor::SetHeight(int16_t height) { m_Height = height <= 0 ? int16_t{12} : height; }

void VZCFontDescriptor::SetWeight(int16_t weight) { m_Weight = weight <= 0 ? int16_t{FW_NORMAL} : weight; }

// A negative width becomes 0, which leaves GDI to choose the width.
void VZCFontDescriptor::SetWidth(int16_t width) { m_Width = width <= 0 ? int16_t{0} : width; }

void VZCFontDescriptor::SetFaceName(const char* name) {
    m_Kind = kNamedFace;
    CopyFaceName(m_FaceName, name);
}

bool VZCFontDescriptor::operator==(const VZCFontDescriptor& other) const {
    // With this descriptor's symbol flag set, the kinds may differ, because MakeFont ignores the
    // kind; the next test still requires both symbol flags to match.
    if (m_Kind != other.m_Kind && m_Symbol == 0)
        return false;
    if (m_Height != other.m_Height || m_Weight != other.m_Weight || (m_Flags & 1) != (other.m_Flags & 1) ||
        m_Width != other.m_Width || m_Symbol != other.m_Symbol)
        return false;
    // The face name matters only for a named face without the symbol flag; the comparison is
    // bounded by the buffer size.
    if (m_Kind == kNamedFace && m_Symbol == 0)
        return std::strncmp(m_FaceName, other.m_FaceName, LF_FACESIZE) == 0;
    return true;
}

// ---- entries and the registry -------------------------------------------------------

VZCFontEntry::VZCFontEntry(const VZCFontDescriptor& descriptor)
    : m_Descriptor(descriptor), m_Font(MakeFont(descriptor)) {}

VZCFontEntry::~VZCFontEntry() {
    if (m_Font != nullptr)
        DeleteObject(m_Font);
}

// The default goes through Acquire, so it is a list node like any other, and a later equal
// descriptor (kind 1, height 12, weight 400, upright) returns this same entry.
VZCFontRegistry::VZCFontRegistry() { m_Default = Acquire(VZCFontDescriptor(VZCFontDescriptor::kTimesNewRoman, 0, 0, 0)); }

VZCFontRegistry::~VZCFontRegistry() {
    // Deleting an entry deletes its GDI font, so no entry pointer handed out, the default
    // included, may be used after this.
    while (m_Head != nullptr) {
        Node* next = m_Head->next;
        delete m_Head->entry;
        delete m_Head;
        m_Head = next;
    }
}

VZCFontEntry* VZCFontRegistry::Acquire(const VZCFontDescriptor& descriptor) {
    // Linear search over every entry, newest first.
    for (Node* node = m_Head; node != nullptr; node = node->next)
        if (node->entry->m_Descriptor == descriptor)
            return node->entry;
    // The node is linked ahead of the current head, but m_Head moves only once the entry exists,
    // so a failed allocation leaves the list unchanged.
    auto* node = new (std::nothrow) Node{m_Head, nullptr};
    // During the constructor's own Acquire, m_Default is still null, so this fallback answers null
    // there.
    if (node == nullptr)
        return m_Default;
    node->entry = new (std::nothrow) VZCFontEntry(descriptor);
    if (node->entry == nullptr) {
        delete node;
        return m_Default;
    }
    m_Head = node;
    return node->entry;
}

int32_t VZCFontRegistry::Count() const {
    int32_t n = 0;
    for (const Node* node = m_Head; node != nullptr; node = node->next)
        ++n;
    return n;
}

namespace {

std::unique_ptr<VZCFontRegistry>& Registry() {
    static std::unique_ptr<VZCFontRegistry> registry;
    return registry;
}

} // namespace

VZCFontRegistry& GetFontRegistry() {
    std::unique_ptr<VZCFontRegistry>& registry = Registry();
    // The first call makes the registry and with it the default entry's font.
    if (registry == nullptr)
        registry = std::make_unique<VZCFontRegistry>();
    return *registry;
}

// Resetting deletes every entry and font; the next GetFontRegistry builds a fresh registry with a
// new default.
void ResetFontRegistryForTesting() { Registry().reset(); }
