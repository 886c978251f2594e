/*
 * Reads the title's text styles and paragraph formats from a binary stream and lets formats look
 * up their styles by id. VZCFontTable::Read reads two counted lists through ReadRecords, and each
 * record reads its own fields in a fixed order. The lists own the records read into them. A
 * file-level pointer names the running title's table, set from outside; Find by id alone searches
 * that table, and the table clears the pointer when it is destroyed.
 */
#include "graphics/VZCFontTable.h"

#include "foundation/VZCBinaryStream.h"
#include "platform/win.h"

#include <cstring>
#include <new>

namespace {

// The fewest bytes a style and a format take: every field, an empty face name.
constexpr int64_t kStyleBytes = 30;
constexpr int64_t kFormatBytes = 15;

// GDI takes a face name of 31 characters and its terminator.
constexpr size_t kLongestFaceName = LF_FACESIZE - 1;

VZCFontTable* g_TitleTable = nullptr;

// Reads count records of type T into the list; false at the first that fails.
template <class T>
bool ReadRecords(VZCBinaryStream& stream, int64_t recordBytes, VZCListOf<T>& list) {
    int32_t count = 0;
    // The record size is passed along with the stream to ReadFittingCount; a false answer ends the
    // read before any record is made.
    if (!ReadFittingCount(stream, recordBytes, count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        T* record = new (std::nothrow) T;
        if (record == nullptr)
            return false;
        // A record that fails to read or to join the list is deleted here; records appended
        // earlier stay in the list.
        if (!record->Read(stream) || !list.Append(record)) {
            delete record;
            return false;
        }
    }
    return true;
}

} // namespace

// ---- text styles ------------------------------------------------------------------

VZCTextStyle::~VZCTextStyle() {
    if (m_Font != nullptr)
        DeleteObject(m_Font);
}

VZCBool VZCTextStyle::Read(VZCBinaryStream& stream) {
    ReadInt16AsInt(stream, m_Id);
    ReadInt16AsInt(stream, m_Reserved);
    ReadColor(stream, m_BackColor);
    ReadColor(stream, m_TextColor);
    ReadColor(stream, m_HighlightBackColor);
    ReadColor(stream, m_HighlightTextColor);
    ReadInt16AsInt(stream, m_Size);
    ReadInt16BE(stream, m_Bold);
    ReadInt16BE(stream, m_Italic);
    ReadInt16BE(stream, m_Underline);
    ReadInt16BE(stream, m_Transparent);
    ReadString(stream, m_FaceName);
    // A face name longer than 31 characters is cut to its first 31; the zeroed buffer is one byte
    // longer, so the copy stays terminated.
    if (static_cast<size_t>(m_FaceName.Length()) > kLongestFaceName) {
        char face[kLongestFaceName + 1] = {};
        std::memcpy(face, m_FaceName.Text(), kLongestFaceName);
        m_FaceName = face;
    }
    ReadInt16AsInt(stream, m_Weight);
    // The individual reads are not checked; the stream's state after the last one decides the
    // answer.
    return stream ? 1 : 0;
}

VZCColor VZCTextStyle::GetColor(int32_t which) const {
    switch (which) {
    case kBackground: return m_BackColor;
    case kText: return m_TextColor;
    case kHighlightBackground: return m_HighlightBackColor;
    case kHighlightText: return m_HighlightTextColor;
    default: return VZCColor();
    }
}

// A nonzero weight wins over the bold flag: weight 600 with bold set gives 600, weight 0 with bold
// set gives 700.
int32_t VZCTextStyle::EffectiveWeight() const {
    if (m_Weight != 0)
        return m_Weight;
    return m_Bold != 0 ? FW_BOLD : FW_NORMAL;
}

// ---- paragraph formats ----------------------------------------------------------------

VZCParagraphFormat::~VZCParagraphFormat() {
    if (!IsEmptyHandle(m_Picture))
        DeleteObject(m_Picture.GetHandle());
}

VZCBool VZCParagraphFormat::Read(VZCBinaryStream& stream) {
    ReadInt16AsInt(stream, m_Id);
    ReadInt16AsInt(stream, m_Reserved);
    ReadInt16AsInt(stream, m_StyleId);
    // The alignment starts as 'L' before the byte is read into it.
    uint8_t alignment = 'L';
    stream.ReadByte(alignment);
    m_Alignment = static_cast<char>(alignment);
    ReadInt16AsInt(stream, m_SpaceBefore);
    ReadInt16AsInt(stream, m_SpaceAfter);
    ReadInt16AsInt(stream, m_FirstIndent);
    ReadInt16AsInt(stream, m_RestIndent);
    return stream ? 1 : 0;
}

VZCTextStyle* VZCParagraphFormat::GetStyle() {
    // Only a found style is kept; while the lookup answers null, every call searches again.
    if (m_Style == nullptr)
        m_Style = VZCFontTable::Find(m_StyleId);
    return m_Style;
}

// ---- the table ----------------------------------------------------------------------------

VZCFontTable::VZCFontTable() {
    // Owning lists delete their records along with the table.
    m_Styles.SetOwnsElements(1);
    m_Formats.SetOwnsElements(1);
}

VZCFontTable::~VZCFontTable() {
    // The global is cleared only when it names this table, so destroying some other table leaves
    // the title's table in place.
    if (g_TitleTable == this)
        g_TitleTable = nullptr;
}

VZCBool VZCFontTable::Read(VZCBinaryStream& stream) {
    if (!ReadRecords(stream, kStyleBytes, m_Styles))
        return 0;
    // Formats are read only after every style has been read.
    return ReadRecords(stream, kFormatBytes, m_Formats) ? 1 : 0;
}

VZCTextStyle* VZCFontTable::Find(VZCFontTable* table, int32_t id) {
    if (table == nullptr)
        return nullptr;
    // With duplicate ids, the first style in the list wins.
    for (VZCTextStyle* style = table->m_Styles.First(); style != nullptr; style = table->m_Styles.Next(style))
        if (style->m_Id == id)
            return style;
    return nullptr;
}

VZCTextStyle* VZCFontTable::Find(int32_t id) { return Find(g_TitleTable, id); }

void SetTitleFontTable(VZCFontTable* table) { g_TitleTable = table; }

VZCFontTable* GetTitleFontTable() { return g_TitleTable; }
