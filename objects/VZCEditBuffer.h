// The text of an edit box: an editable multibyte text with a selection made
// of an anchor (the fixed end) and a cursor (the moving end, where the caret
// stands), both counted in characters. While the box reports its text wider
// than itself the buffer is full and refuses to grow.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCEditBuffer : public VZCObject {
public:
    // The caret moves of the edit box's keys.
    enum Move : int32_t {
        kMoveNone = 0,
        kStepLeft,
        kStepRight,
        kToStart,
        kToEnd,
        kSelectLeft,
        kSelectRight,
        kSelectToStart,
        kSelectToEnd,
    };

    // Empty, with an empty selection at 0.
    VZCEditBuffer();
    // The text, all of it selected.
    explicit VZCEditBuffer(const char* text);
    ~VZCEditBuffer() override;
    VZCEditBuffer(const VZCEditBuffer&) = delete;
    VZCEditBuffer& operator=(const VZCEditBuffer&) = delete;

    // Replaces the text by a copy; anchor and cursor are kept within it. A
    // null text changes nothing; without memory the old text stays. Answers
    // whether the text was replaced.
    VZCBool SetText(const char* text);
    // Replaces the selection by the text; unless keepPosition, the selection
    // then collapses behind the inserted text. A full buffer takes no text
    // longer than the selection. Answers whether the text changed.
    VZCBool ReplaceSelection(const char* text, VZCBool keepPosition);
    // Store n kept within 0 and the character count; answer what was stored.
    int32_t SetAnchor(int32_t n);
    int32_t SetCursor(int32_t n);
    // One of the moves above; 1 for a known move, 0 for kMoveNone.
    VZCBool Move(int32_t kind);
    // Answers the flag before.
    VZCBool SetFull(VZCBool full);

    int32_t GetAnchor() const { return m_Anchor; }
    int32_t GetCursor() const { return m_Cursor; }
    const char* GetText() const { return m_Text; }
    int32_t GetByteLength() const { return m_ByteLength; }
    int32_t GetCharCount() const { return m_CharCount; }
    VZCBool IsFull() const { return m_Full; }
    VZCBool IsSelectionEmpty() const { return m_Cursor == m_Anchor ? 1 : 0; }
    // The selection's first and last character positions.
    int32_t SelectionStart() const { return m_Anchor < m_Cursor ? m_Anchor : m_Cursor; }
    int32_t SelectionEnd() const { return m_Anchor < m_Cursor ? m_Cursor : m_Anchor; }
    // The byte offset of a character position (kept within the text).
    int32_t ByteOffset(int32_t chars) const;

private:
    int32_t m_Anchor = 0;
    int32_t m_Cursor = 0;
    int32_t m_ByteLength = 0;
    int32_t m_CharCount = 0;
    char* m_Text = nullptr;
    VZCBool m_Full = 0;
};

// The characters of a zero-terminated text, a lead byte and its trail byte
// counting as one.
int32_t CountChars(const char* text);
