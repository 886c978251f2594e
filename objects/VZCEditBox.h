// EditBox: a one-line text-entry field drawn over a background picture. It
// is the display object that takes the keyboard focus and shows the title's
// caret; it keeps its text in an edit buffer, refuses to grow the text once
// it is wider than the box, takes the interim characters of an input
// method, copies and pastes clipboard text, exposes its text as the string
// property Text, and can hand its keys first to a listener object (the
// group collection), which it then tells of every change.
//
// Its record adds to the common one the pool indices of the focus, normal
// and disabled pictures and a 16-bit character style id.
#pragma once

#include "foundation/VZCString.h"
#include "graphics/VZCImage.h"
#include "objects/VZCDisplayObject.h"
#include "objects/VZCEditBuffer.h"

#include <cstdint>

class VZCTextStyle;

class VZCEditBox : public VZCDisplayObject {
public:
    // The codes the key listener hears through Notify.
    static constexpr int32_t kNotifyTextChanged = 1;
    static constexpr int32_t kNotifyGoing = 2;

    VZCEditBox();
    // Takes the caret back, tells the key listener, deletes the pictures and
    // gives up the window's focus.
    ~VZCEditBox() override;

    // Property 31, Text (string): the whole text; setting it replaces it.
    int32_t GetStringProperty(int32_t id, VZCString* out) override;
    int32_t SetStringProperty(int32_t id, const char* text) override;
    int32_t DescribeProperty(int32_t id, int32_t* nameId) override;

    // Loads the three pictures (a missing one takes another's) and finds the
    // character style; message 1068 and 0 when the style is not defined, 0
    // when a named picture does not load.
    VZCBool AcquireResources() override;
    VZCBool ReleaseResources() override;
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // The background for the state, then the text with its selection shown.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    // A press on the focused box starts selecting at the character under it;
    // the release moves the cursor there, or gives the box the focus.
    VZCBool OnMouseDown(const VZCPoint& point) override;
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    VZCBool OnMouseMove(const VZCPoint& point) override;
    // When the page's objects are queried the box takes the focus.
    VZCBool Refresh() override;
    // The listener first; then the box's own keys, typing and editing.
    VZCBool OnKey(const VZCKeyMessage& key) override;
    VZCBool TakeFocus() override;
    VZCBool LoseFocus() override;
    VZCBool CanHoldFocus() override { return 1; }
    // The window gave the focus to another object.
    void OnFocusLost() override;

    // ---- operations added to the display object's ----
    // The text line is measured again at the next draw.
    virtual void InvalidateMetrics();
    virtual void ComputeMetrics();
    // Applies a key or character message to the text; 1 when something changed.
    virtual VZCBool HandleKey(const VZCKeyMessage& key);

    // Replaces the text; the caret goes to its end, or to its start when the
    // text is wider than the box. With redraw the box is drawn again.
    VZCBool SetText(const char* text, VZCBool redraw);
    // Sets the ends that are not negative; when one changed, or with force,
    // the caret is placed and the box drawn again. Answers whether an end
    // changed (1, changing nothing, while Disabled).
    VZCBool SetSelection(int32_t cursor, int32_t anchor, VZCBool force);
    // Moves the caret to the cursor's character.
    void PlaceCaret();
    // Measures the text: the buffer is full while it is wider than the text line.
    VZCBool UpdateFull();
    // Answers the listener before.
    VZCDisplayObject* SetKeyListener(VZCDisplayObject* listener);
    void Disable(VZCBool redraw);
    void Enable(VZCBool redraw);

    // Whether the box is its window's focus object.
    VZCBool HasFocus();
    const VZCEditBuffer& Buffer() const { return m_Buffer; }
    VZCEditBuffer& Buffer() { return m_Buffer; }
    const char* GetText() const { return m_Buffer.GetText(); }
    int32_t GetLineHeight() const { return m_LineHeight; }
    const VZCRect& GetTextRect() const { return m_TextRect; }

    int32_t m_LineHeight = -1;
    VZCRect m_TextRect;
    VZCTextStyle* m_Style = nullptr;
    VZCEditBuffer m_Buffer;
    VZCImage m_FocusImage;
    VZCImage m_NormalImage;
    VZCImage m_DisabledImage;
    VZCString m_FocusImageName;
    VZCString m_NormalImageName;
    VZCString m_DisabledImageName;
    VZCBool m_Selecting = 0;
    int32_t m_StyleId = 0;
    VZCDisplayObject* m_KeyListener = nullptr;

private:
    // The character position under a point of the panel (x only).
    int32_t CharAt(const VZCPoint& point);
    // The width of the text's first characters in the character style.
    int32_t TextWidth(HDC dc, int32_t chars);
    void DeleteImages();
    // The text insertion of a character message, input-method interim
    // characters included.
    VZCBool InsertCharacter(const VZCKeyMessage& key);
    // Clipboard text: the selection copied, and removed when cutting; the
    // clipboard's first line in place of the selection.
    VZCBool CopySelection(VZCBool cut);
    VZCBool Paste();
    // Redraws the rectangle through the panel.
    void Redraw();

    // An interim character of an input method stands in the text.
    VZCBool m_InterimInserted = 0;
};
