/*
 * Holds a heap-allocated, terminated text with its byte length and character count, and a
 * selection given as two character positions, the anchor and the cursor. Characters may span
 * several bytes: CharSize steps through them and CharsToBytes turns a character position into a
 * byte offset. Each edit builds a new array before deleting the old one, then clamps anchor and
 * cursor back into 0 to the character count. The full flag is set from outside and only restricts
 * ReplaceSelection.
 */
#include "objects/VZCEditBuffer.h"

#include "foundation/VZCString.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// A copy of the bytes with a terminator, or null without memory.
char* CopyText(const char* text, size_t bytes) {
    // The nothrow form answers null instead of throwing when memory runs out.
    char* copy = new (std::nothrow) char[bytes + 1];
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, text, bytes);
    copy[bytes] = 0;
    return copy;
}

// Texts longer than this are not taken: their lengths are 32-bit.
constexpr size_t kMaxTextBytes = 0x3FFFFFFF;

} // namespace

int32_t CountChars(const char* text) {
    int32_t count = 0;
    if (text == nullptr)
        return 0;
    // Counting stops when CharSize answers 0.
    for (int32_t size = CharSize(text); size > 0; size = CharSize(text)) {
        text += size;
        ++count;
    }
    return count;
}

// The buffer starts with its own empty text.
VZCEditBuffer::VZCEditBuffer() : m_Text(CopyText("", 0)) {}

VZCEditBuffer::VZCEditBuffer(const char* text) : m_Text(CopyText("", 0)) {
    SetText(text);
    m_Anchor = 0;
    // A text given at construction starts wholly selected, from 0 to the last character.
    m_Cursor = m_CharCount;
}

VZCEditBuffer::~VZCEditBuffer() { delete[] m_Text; }

VZCBool VZCEditBuffer::SetText(const char* text) {
    if (text == nullptr)
        return 0;
    const size_t bytes = std::strlen(text);
    if (bytes > kMaxTextBytes)
        return 0;
    // The copy comes first: without memory the old text and lengths stay.
    char* copy = CopyText(text, bytes);
    if (copy == nullptr)
        return 0;
    delete[] m_Text;
    m_Text = copy;
    m_ByteLength = static_cast<int32_t>(bytes);
    m_CharCount = CountChars(copy);
    // Old positions are clamped to the new character count.
    SetAnchor(m_Anchor);
    SetCursor(m_Cursor);
    return 1;
}

int32_t VZCEditBuffer::ByteOffset(int32_t chars) const {
    if (m_Text == nullptr || chars <= 0)
        return 0;
    // The count is capped at the text's own, so a position past the end gives the whole byte
    // length.
    return CharsToBytes(m_Text, std::min(chars, m_CharCount));
}

VZCBool VZCEditBuffer::ReplaceSelection(const char* text, VZCBool keepPosition) {
    if (text == nullptr)
        text = "";
    const int32_t start = SelectionStart(), end = SelectionEnd();
    const int32_t from = ByteOffset(start), to = ByteOffset(end);
    const int64_t selectedBytes = int64_t{to} - from;
    const size_t textBytes = std::strlen(text);
    // Replacing an empty selection with empty text changes nothing and answers 0.
    if (selectedBytes == 0 && textBytes == 0)
        return 0;
    const int32_t textChars = CountChars(text);
    // For example, with the full flag set and two characters selected, a one-character replacement
    // goes through but a three-character one is refused.
    if (textChars > end - start && m_Full)
        return 0;
    // The new length is computed in 64 bits so the limit check cannot overflow.
    const int64_t length = int64_t{m_ByteLength} + static_cast<int64_t>(textBytes) - selectedBytes;
    if (textBytes > kMaxTextBytes || length > static_cast<int64_t>(kMaxTextBytes))
        return 0;
    char* joined = new (std::nothrow) char[static_cast<size_t>(length) + 1];
    if (joined == nullptr)
        return 0;
    const char* old = m_Text != nullptr ? m_Text : "";
    std::memcpy(joined, old, static_cast<size_t>(from));
    std::memcpy(joined + from, text, textBytes);
    // The tail is copied together with its terminator, hence the extra byte.
    std::memcpy(joined + from + textBytes, old + to, static_cast<size_t>(m_ByteLength - to) + 1);
    delete[] m_Text;
    m_Text = joined;
    m_ByteLength = static_cast<int32_t>(length);
    // The count is adjusted by the difference rather than counted again.
    m_CharCount += textChars - (end - start);
    if (!keepPosition) {
        m_Cursor = start + textChars;
        m_Anchor = m_Cursor;
    }
    // A kept position may lie past a text that got shorter.
    SetAnchor(m_Anchor);
    SetCursor(m_Cursor);
    return 1;
}

int32_t VZCEditBuffer::SetAnchor(int32_t n) {
    m_Anchor = std::clamp(n, 0, m_CharCount);
    return m_Anchor;
}

int32_t VZCEditBuffer::SetCursor(int32_t n) {
    m_Cursor = std::clamp(n, 0, m_CharCount);
    return m_Cursor;
}

VZCBool VZCEditBuffer::Move(int32_t kind) {
    switch (kind) {
    case kStepLeft:
        // Plain steps start from the cursor, not from the selection's edge.
        SetAnchor(SetCursor(m_Cursor - 1));
        return 1;
    case kStepRight: SetAnchor(SetCursor(m_Cursor + 1)); return 1;
    case kToStart: SetAnchor(SetCursor(0)); return 1;
    case kToEnd: SetAnchor(SetCursor(m_CharCount)); return 1;
    case kSelectLeft: SetCursor(m_Cursor - 1); return 1;
    case kSelectRight: SetCursor(m_Cursor + 1); return 1;
    case kSelectToStart: SetCursor(0); return 1;
    case kSelectToEnd: SetCursor(m_CharCount); return 1;
    default: return 0;
    }
}

VZCBool VZCEditBuffer::SetFull(VZCBool full) {
    // The previous flag is answered, and any nonzero value is stored as 1.
    const VZCBool previous = m_Full;
    m_Full = full ? 1 : 0;
    return previous;
}
