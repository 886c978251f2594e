/*
 * A one-line text field that keeps its text and selection in a VZCEditBuffer, measures and draws
 * that text in its character style, and turns mouse, key and clipboard input into buffer edits.
 * The first Draw after InvalidateMetrics sets the line height from -1 to a measured value. The
 * caret is attached only once that height is known, either in TakeFocus or in that first Draw.
 * After each edit, UpdateFull compares the text's width with the text line. The buffer's full flag
 * then stops later edits from adding characters. A key listener, when set, sees each key first and
 * is told of each change in place of the box redrawing itself.
 */
#include "objects/VZCEditBox.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "graphics/VZCCanvas.h"
#include "graphics/VZCCanvasText.h"
#include "graphics/VZCFontTable.h"
#include "graphics/VZCTextContext.h"
#include "objects/ClipboardText.h"
#include "objects/VZCCaret.h"
#include "pages/VZCPanel.h"
#include "platform/win.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/TitleParts.h"
#include "shell/VZCKeyMessage.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleData.h"
#include "shell/VZCWindowObject.h"

#include <algorithm>
#include <string>

namespace {

// The error code reported when the character style named by the record cannot be found.
constexpr int32_t kTemporaryError = 1068;
// The name id DescribeProperty hands back for the Text property.
constexpr int32_t kTextNameId = 1332;
// The cursor over a box that has the focus.
constexpr const char* kIBeam = "IBeam";

// Keeps the selecting part of mouse moves from running inside itself: one
// flag for every edit box.
bool g_InMouseMove = false;

// The high bit of GetAsyncKeyState is the key's state at the moment of the call, not when the
// message was queued.
bool KeyDown(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// The caret move of a key, by the modifiers held; Ctrl changes only Left and Right.
int32_t MoveForKey(uint16_t key) {
    // Ctrl+Shift+Left gives kSelectToStart, which keeps the anchor and takes the cursor to 0. Home
    // and End ignore Ctrl.
    const bool shift = KeyDown(VK_SHIFT), control = KeyDown(VK_CONTROL);
    using B = VZCEditBuffer;
    switch (key) {
    case VK_LEFT:
        if (control)
            return shift ? B::kSelectToStart : B::kToStart;
        return shift ? B::kSelectLeft : B::kStepLeft;
    case VK_RIGHT:
        if (control)
            return shift ? B::kSelectToEnd : B::kToEnd;
        return shift ? B::kSelectRight : B::kStepRight;
    case VK_HOME: return shift ? B::kSelectToStart : B::kToStart;
    case VK_END: return shift ? B::kSelectToEnd : B::kToEnd;
    // Up, Down and every other key give kMoveNone, which the buffer's Move answers with 0, so
    // HandleKey reports no change.
    default: return B::kMoveNone;
    }
}

// The character codes of Ctrl+C, Ctrl+V and Ctrl+X.
constexpr uint8_t kCopyChar = 3, kPasteChar = 22, kCutChar = 24;

} // namespace

VZCEditBox::VZCEditBox() { SetCursorName(kIBeam); }

// The caret is detached only while this box owns it, so a caret already moved to another box stays
// there.
VZCEditBox::~VZCEditBox() {
    VZCCaret* caret = GetTitleCaret();
    if (caret != nullptr && caret->GetOwner() == this)
        caret->Detach(this);
    if (VZCDisplayObject* listener = m_KeyListener) {
        // The listener is cleared before it is notified, so a listener that calls back into the
        // box during kNotifyGoing finds none set.
        m_KeyListener = nullptr;
        listener->Notify(kNotifyGoing, nullptr, 0, 0);
    }
    // The display object's part gives up the window's focus.
    DeleteImages();
}

void VZCEditBox::DeleteImages() {
    // The missing pictures share another's handle: each handle goes once.
    HBITMAP deleted[3] = {};
    int32_t count = 0;
    for (VZCImage* image : {&m_FocusImage, &m_NormalImage, &m_DisabledImage}) {
        HBITMAP handle = image->GetHandle();
        if (handle != nullptr && std::find(deleted, deleted + count, handle) == deleted + count) {
            DeleteObject(handle);
            deleted[count++] = handle;
        }
        // Every slot is cleared, shared or not, so no image keeps a deleted handle.
        image->Clear();
    }
}

// ---- properties ----

int32_t VZCEditBox::DescribeProperty(int32_t id, int32_t* nameId) {
    // Only the Text property is handled here; every other id goes to the display object.
    if (id != kPropertyIdText)
        return VZCDisplayObject::DescribeProperty(id, nameId);
    if (nameId != nullptr)
        *nameId = kTextNameId;
    return kPropertyTypeString;
}

int32_t VZCEditBox::GetStringProperty(int32_t id, VZCString* out) {
    if (id != kPropertyIdText)
        return VZCDisplayObject::GetStringProperty(id, out);
    if (out == nullptr)
        return kPropertyInvalidParameter;
    *out = GetText();
    return kPropertyOk;
}

int32_t VZCEditBox::SetStringProperty(int32_t id, const char* text) {
    if (id != kPropertyIdText)
        return VZCDisplayObject::SetStringProperty(id, text);
    if (text == nullptr)
        return kPropertyInvalidParameter;
    // The text is set with a redraw. Any refusal from the buffer (a text over its limit or a
    // failed copy) is answered as kPropertyNoMemory.
    return SetText(text, 1) ? kPropertyOk : kPropertyNoMemory;
}

// ---- resources and record ----

VZCBool VZCEditBox::ReleaseResources() {
    DeleteImages();
    return 1;
}

VZCBool VZCEditBox::AcquireResources() {
    SetStyle(kStyleOwnCapture);
    // Pictures from an earlier acquire are deleted first, so acquiring twice does not keep the old
    // handles.
    DeleteImages();
    VZCBool ok = 1;
    const struct {
        VZCImage* image;
        const VZCString* name;
    } pictures[] = {{&m_FocusImage, &m_FocusImageName},
                    {&m_NormalImage, &m_NormalImageName},
                    {&m_DisabledImage, &m_DisabledImageName}};
    for (const auto& p : pictures) {
        // An unnamed picture is skipped and leaves ok alone; a named one that fails to load sets
        // ok to 0, but the others still load.
        if (p.name->IsEmpty())
            continue;
        *p.image = LoadNamedImage(p.name->Text());
        if (IsEmptyHandle(*p.image))
            ok = 0;
    }
    const bool normal = !IsEmptyHandle(m_NormalImage), disabled = !IsEmptyHandle(m_DisabledImage);
    // With neither normal nor disabled picture, both take the focus picture. A missing one of the
    // two takes the other. The focus picture itself is never filled in, so a focused box without
    // one draws no background.
    if (!normal && !disabled) {
        m_NormalImage = m_FocusImage;
        m_DisabledImage = m_FocusImage;
    } else if (!disabled) {
        m_DisabledImage = m_NormalImage;
    } else if (!normal) {
        m_NormalImage = m_DisabledImage;
    }
    // A missing style fails the acquire even when every picture loaded.
    m_Style = VZCFontTable::Find(m_StyleId);
    if (m_Style == nullptr) {
        OhNoItsAnError(kTemporaryError, "VZCEditBox::Character style specified was not defined");
        return 0;
    }
    return ok;
}

VZCBool VZCEditBox::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    int32_t styleId = 0;
    // After the common record come three pooled picture names, then a 16-bit big-endian style id.
    // The stream is checked once after all four reads, and m_StyleId changes only when they all
    // succeeded.
    ReadPooledString(stream, m_FocusImageName);
    ReadPooledString(stream, m_NormalImageName);
    ReadPooledString(stream, m_DisabledImageName);
    ReadInt16BEToLong(stream, styleId);
    if (!stream)
        return 0;
    m_StyleId = styleId;
    return 1;
}

// ---- metrics and caret ----

void VZCEditBox::InvalidateMetrics() { m_LineHeight = -1; }

void VZCEditBox::ComputeMetrics() {
    // The object's DC is used when there is one, otherwise the screen DC. Each is released the way
    // it was taken.
    HDC dc = GetDC();
    const bool own = dc != nullptr;
    if (!own)
        dc = ::GetDC(nullptr);
    {
        VZCTextContext text(dc, m_Style, VZCPoint(), nullptr);
        m_LineHeight = text.LineHeight();
    }
    if (own)
        ReleaseDC(dc);
    else
        ::ReleaseDC(nullptr, dc);
    // The line is centred vertically within the box. For example, with a height of 20 and a line
    // height of 14, the top is (20-14+1)/2-1 = 2 and the bottom is 2+14+1 = 17.
    const int32_t top = (m_Rect.Height() - m_LineHeight + 1) / 2 - 1;
    // The rectangle is relative to the box and spans its full width. Both edges are clamped into
    // the 16-bit range the rectangle holds.
    m_TextRect = VZCRect(0, static_cast<int16_t>(std::clamp(top, -32768, 32767)), static_cast<int16_t>(m_Rect.Width()),
                         static_cast<int16_t>(std::clamp(top + m_LineHeight + 1, -32768, 32767)));
}

int32_t VZCEditBox::TextWidth(HDC dc, int32_t chars) {
    if (chars <= 0)
        return 0;
    VZCTextContext text(dc, m_Style, VZCPoint(), nullptr);
    return text.TextWidth(GetText(), chars, 0);
}

void VZCEditBox::PlaceCaret() {
    if (IsDisabled())
        return;
    VZCCaret* caret = GetTitleCaret();
    if (caret == nullptr)
        return;
    HDC dc = GetDC();
    if (dc == nullptr)
        return;
    // The cursor is a character position, so the width is that of the characters before it.
    int32_t x = TextWidth(dc, m_Buffer.GetCursor());
    ReleaseDC(dc);
    // A caret past the text line goes back to its start.
    if (x >= m_TextRect.Width())
        x = 0;
    // The point is relative to the box, like m_TextRect; Draw adds the box's offset separately.
    caret->MoveTo(this, VZCPoint(static_cast<int16_t>(m_TextRect.m_Left + x), m_TextRect.m_Top));
}

VZCBool VZCEditBox::UpdateFull() {
    HDC screen = ::GetDC(nullptr);
    int32_t width = 0;
    {
        VZCTextContext text(screen, m_Style, VZCPoint(), nullptr);
        // A count of -1 measures the whole text, on the screen DC whatever the object's DC is.
        width = text.TextWidth(GetText(), -1, 0);
    }
    ::ReleaseDC(nullptr, screen);
    // The text line spans the box; before the first draw has measured it,
    // the box's own width stands for it (the empty line would call any
    // text too wide, and the box would refuse to grow a text it has room for).
    const int32_t room = m_LineHeight == -1 ? m_Rect.Width() : m_TextRect.Width();
    // Only a strictly wider text is full. With room 100, a width of 100 is not full and 101 is.
    const VZCBool full = room < width ? 1 : 0;
    // The flag stops ReplaceSelection from inserting more characters than it removes. Deleting,
    // and replacing with no more characters, still work.
    m_Buffer.SetFull(full);
    return full;
}

// ---- text and selection ----

void VZCEditBox::Redraw() {
    // A box without a panel draws nothing.
    if (m_Owner != nullptr)
        m_Owner->InvalidateRect(m_Rect);
}

VZCBool VZCEditBox::SetText(const char* text, VZCBool redraw) {
    // A refused text leaves the old text, selection and full flag as they were.
    if (!m_Buffer.SetText(text))
        return 0;
    // The caret at the end; at the start when the text does not fit.
    const int32_t at = UpdateFull() ? 0 : m_Buffer.GetByteLength();
    // The byte length is at least the character count, so the buffer's clamp puts the position at
    // the last character position. Anchor and cursor match, so nothing is selected.
    m_Buffer.SetAnchor(at);
    m_Buffer.SetCursor(at);
    if (redraw)
        Redraw();
    return 1;
}

VZCBool VZCEditBox::SetSelection(int32_t cursor, int32_t anchor, VZCBool force) {
    if (IsDisabled())
        return 1;
    VZCBool changed = 0;
    // A negative end means that end stays as it is.
    if (anchor >= 0 && anchor != m_Buffer.GetAnchor()) {
        m_Buffer.SetAnchor(anchor);
        changed = 1;
    }
    if (cursor >= 0 && cursor != m_Buffer.GetCursor()) {
        m_Buffer.SetCursor(cursor);
        changed = 1;
    }
    if (changed || force) {
        // The caret is placed before the redraw, from the new cursor.
        PlaceCaret();
        Redraw();
    }
    return changed;
}

VZCDisplayObject* VZCEditBox::SetKeyListener(VZCDisplayObject* listener) {
    VZCDisplayObject* previous = m_KeyListener;
    m_KeyListener = listener;
    return previous;
}

void VZCEditBox::Disable(VZCBool redraw) {
    // The state is set before the focus goes, so PlaceCaret from later calls does nothing while
    // disabled.
    SetState(kStateDisabled);
    LoseFocus();
    if (redraw)
        Redraw();
}

void VZCEditBox::Enable(VZCBool redraw) {
    // Enabling does not take the focus back.
    ClearState(kStateDisabled);
    if (redraw)
        Redraw();
}

// ---- focus ----

VZCBool VZCEditBox::HasFocus() {
    // A box with no panel, or a panel with no window, never has the focus.
    VZCWindowObject* window = m_Owner != nullptr ? m_Owner->OwnerWindow() : nullptr;
    return window != nullptr && window->GetFocusObject() == this ? 1 : 0;
}

VZCBool VZCEditBox::Refresh() {
    TakeFocus();
    return 1;
}

VZCBool VZCEditBox::TakeFocus() {
    VZCWindowObject* window = m_Owner != nullptr ? m_Owner->OwnerWindow() : nullptr;
    // A box that already has the focus keeps its selection; only a newly focused box has its caret
    // moved to the end.
    if (window == nullptr || window->GetFocusObject() == this)
        return 1;
    window->SetFocusObject(this);
    const int32_t end = m_Buffer.GetByteLength();
    m_Buffer.SetAnchor(end);
    m_Buffer.SetCursor(end);
    // Before the first draw the line height is still -1, and Draw attaches the caret instead.
    if (!IsDisabled() && m_LineHeight > 0) {
        if (VZCCaret* caret = GetTitleCaret()) {
            caret->Attach(this, VZCPoint(), m_LineHeight);
            PlaceCaret();
        }
    }
    Redraw();
    return 1;
}

void VZCEditBox::OnFocusLost() {
    // Losing the focus ends any drag selection. The caret is hidden, not detached, and the redraw
    // switches to the unfocused background.
    m_Selecting = 0;
    if (VZCCaret* caret = GetTitleCaret())
        caret->Hide(this);
    Redraw();
}

VZCBool VZCEditBox::LoseFocus() {
    if (!HasFocus())
        return 1;
    // HasFocus has just shown that the panel and window exist.
    m_Owner->OwnerWindow()->ClearFocusObject();
    OnFocusLost();
    return 1;
}

// ---- drawing ----

VZCBool VZCEditBox::Draw(VZCCanvas* canvas, const VZCRect* update) {
    // An inactive box, or a call without a canvas, draws nothing and still answers 1.
    if (!IsActive() || canvas == nullptr)
        return 1;
    if (m_LineHeight == -1) {
        ComputeMetrics();
        if (HasFocus() && m_LineHeight > 0) {
            if (VZCCaret* caret = GetTitleCaret()) {
                caret->Attach(this, VZCPoint(), m_LineHeight);
                PlaceCaret();
            }
        }
    }
    // The canvas state is restored at the end, so the clip set here does not reach later objects.
    VZCCanvasState state(canvas);
    VZCRect clip = m_Rect;
    if (update != nullptr)
        clip.Intersect(*update);
    canvas->SetClipRect(clip);
    VZCBool result = 1;
    const VZCImage* background = nullptr;
    // A disabled box without a disabled picture falls through to the focus and normal cases.
    if (IsDisabled() && !IsEmptyHandle(m_DisabledImage))
        background = &m_DisabledImage;
    else if (HasFocus())
        background = !IsEmptyHandle(m_FocusImage) ? &m_FocusImage : nullptr;
    else if (!IsEmptyHandle(m_NormalImage))
        background = &m_NormalImage;
    if (background != nullptr)
        result = DrawImage(canvas, &clip, *background, m_Transparent);
    if (m_Buffer.GetByteLength() > 0) {
        VZCRect line = m_TextRect;
        // m_TextRect is relative to the box, so it is moved into the canvas's coordinates.
        line.Offset(m_Rect.m_Left, m_Rect.m_Top);
        VZCCanvasText text(*canvas, m_Style, line.TopLeft(), line);
        VZCTextContext& context = text.Context();
        const char* all = GetText();
        if (m_Buffer.IsSelectionEmpty()) {
            context.DrawRun(-1, all, 0);
        } else {
            // Selection ends are character positions; ByteOffset turns them into byte offsets for
            // the pointers. For "hello" with a selection from 1 to 3, the runs are "h", then "el"
            // (the only run drawn with its last argument 1), then "lo" to the end.
            const int32_t start = m_Buffer.SelectionStart(), end = m_Buffer.SelectionEnd();
            const int32_t from = m_Buffer.ByteOffset(start), to = m_Buffer.ByteOffset(end);
            context.DrawRun(start, all, 0);
            context.DrawRun(end - start, all + from, 1);
            context.DrawRun(-1, all + to, 0);
        }
    }
    state.Restore();
    return result;
}

// ---- mouse ----

int32_t VZCEditBox::CharAt(const VZCPoint& point) {
    HDC dc = GetDC();
    int32_t chars = 0;
    {
        VZCTextContext text(dc, m_Style, VZCPoint(), nullptr);
        // The point is in panel coordinates. The box's left edge and the text line's left edge are
        // taken off to get x within the line, widened to 32 bits first.
        chars = text.CharsInWidth(GetText(), int32_t{point.m_X} - m_Rect.m_Left - m_TextRect.m_Left);
    }
    if (dc != nullptr)
        ReleaseDC(dc);
    // A point left of the text can give a negative count, which becomes position 0.
    return std::max(chars, 0);
}

VZCBool VZCEditBox::OnMouseDown(const VZCPoint& point) {
    if (IsDisabled())
        return 1;
    if (!m_Rect.Contains(point))
        return 1;
    // The capture sends the following moves and the release to this box.
    if (m_Owner != nullptr)
        m_Owner->SetCapture(this);
    StopAllMedia(0);
    // Only a focused box starts a drag selection. An unfocused one takes the focus on release
    // instead.
    if (HasFocus()) {
        m_Selecting = 1;
        if (m_Buffer.GetByteLength() > 0) {
            const int32_t at = CharAt(point);
            // Anchor and cursor both go to the pressed character, collapsing any selection.
            SetSelection(at, at, 0);
        }
        Redraw();
    }
    return 1;
}

VZCBool VZCEditBox::OnMouseUp(const VZCPoint& point, VZCBool) {
    if (VZCTitleWindows* title = GetTitleWindows())
        title->ReleaseCaptureObject();
    m_Selecting = 0;
    if (IsDisabled())
        return 1;
    if (HasFocus()) {
        if (m_Buffer.GetByteLength() > 0) {
            // The anchor stays where the press put it, so press and release together select the
            // characters between them.
            SetSelection(CharAt(point), -1, 0);
            Redraw();
        }
    } else if (m_Rect.Contains(point)) {
        // A release inside an unfocused box gives it the focus, with the caret at the end.
        TakeFocus();
    }
    return 1;
}

VZCBool VZCEditBox::OnMouseMove(const VZCPoint& point) {
    if (VZCTitleBusy* title = GetTitleBusy()) {
        // The cursor is chosen on every move, whether or not a selection is in progress.
        if (IsDisabled())
            title->SelectDefaultCursor();
        else if (HasFocus())
            title->SetCursorByName(kIBeam);
        else
            title->SetCursorByName(GetCursorName());
    }
    // The flag is shared by all edit boxes, so a move that arrives while any of them is selecting
    // is not applied.
    if (m_Selecting && !g_InMouseMove) {
        g_InMouseMove = true;
        if (SetSelection(CharAt(point), -1, 0))
            Redraw();
        g_InMouseMove = false;
    }
    return 1;
}

// ---- keys ----

VZCBool VZCEditBox::OnKey(const VZCKeyMessage& key) {
    // A listener that handles the key takes it whole; the box then neither edits nor redraws.
    if (m_KeyListener != nullptr && m_KeyListener->OnKey(key))
        return 1;
    // A key that changed nothing is still answered with 1.
    if (!HandleKey(key))
        return 1;
    // The text is measured again after each change, so the full flag applies to the next key.
    UpdateFull();
    const bool interim = key.m_Message == WM_INTERIM;
    // With a listener the box neither places the caret nor redraws; the listener hears the change,
    // with the last value 1 for an interim character.
    if (m_KeyListener != nullptr) {
        m_KeyListener->Notify(kNotifyTextChanged, GetText(), 0, interim ? 1 : 0);
        return 1;
    }
    // An interim character leaves the caret where InsertCharacter put it.
    if (!interim)
        PlaceCaret();
    Redraw();
    return 1;
}

VZCBool VZCEditBox::HandleKey(const VZCKeyMessage& key) {
    const bool character = key.m_Message == WM_CHAR || key.m_Message == WM_INTERIM;
    // Only the low byte of a character message's code is looked at here.
    const uint8_t c = character ? static_cast<uint8_t>(key.m_Code & 0xFF) : 0;
    if (c == 0) {
        // A character message whose code byte is 0 changes nothing. Other messages arrive with c
        // at 0 and are taken as key presses.
        if (character)
            return 0;
        const bool shift = KeyDown(VK_SHIFT), control = KeyDown(VK_CONTROL);
        // Shift+Insert pastes and Ctrl+Insert copies; Shift wins when both are held.
        if (key.m_Code == VK_INSERT && (shift || control))
            return shift ? Paste() : CopySelection(0);
        if (key.m_Code == VK_DELETE) {
            // With nothing selected, Delete first selects the character to the right. At the end
            // of the text nothing is selected and the key changes nothing.
            if (m_Buffer.IsSelectionEmpty())
                m_Buffer.Move(VZCEditBuffer::kSelectRight);
            if (m_Buffer.IsSelectionEmpty())
                return 0;
            return m_Buffer.ReplaceSelection("", 0);
        }
        // Move answers 1 for each known move even when the position did not change, so the box is
        // redrawn anyway.
        return m_Buffer.Move(MoveForKey(key.m_Code));
    }
    switch (c) {
    // Backspace does what Delete does, on the character to the left of the cursor.
    case 8:
        if (m_Buffer.IsSelectionEmpty())
            m_Buffer.Move(VZCEditBuffer::kSelectLeft);
        if (m_Buffer.IsSelectionEmpty())
            return 0;
        return m_Buffer.ReplaceSelection("", 0);
    // A copy answers 0, since the text did not change.
    case kCopyChar: return CopySelection(0);
    case kCutChar: return CopySelection(1);
    case kPasteChar: return Paste();
    default: break;
    }
    // Other control characters (Tab, Enter, Escape, and the Ctrl+letter
    // characters the keyboard sends) are keys, not text.
    if (c < 0x20 || c == 0x7F)
        return 0;
    return InsertCharacter(key);
}

VZCBool VZCEditBox::InsertCharacter(const VZCKeyMessage& key) {
    // Two bytes and a terminator: a double-byte character goes in whole
    // (its lead byte first), a single-byte one ends at its own byte.
    const char text[3] = {static_cast<char>(key.m_Code & 0xFF), static_cast<char>(key.m_Code >> 8), 0};
    const bool interim = key.m_Message == WM_INTERIM;
    if (!interim && !key.m_AfterInterim) {
        // A plain character, with no input method involved, clears any interim mark and leaves the
        // caret after the new character.
        m_InterimInserted = 0;
        return m_Buffer.ReplaceSelection(text, 0);
    }
    if (!m_Buffer.IsSelectionEmpty()) {
        m_Buffer.ReplaceSelection("", 0);
        PlaceCaret();
    }
    // The interim character shown last is replaced, when there is one.
    if (m_Buffer.IsSelectionEmpty() && key.m_AfterInterim && m_InterimInserted)
        m_Buffer.Move(VZCEditBuffer::kSelectRight);
    const VZCBool changed = m_Buffer.ReplaceSelection(text, interim ? 1 : 0);
    // The mark is set only when the interim character went in. A refused one, for example in a
    // full buffer, must not lead the next key to select and replace a neighbouring character.
    m_InterimInserted = interim && changed ? 1 : 0;
    // An interim character stays before the caret until the next one replaces it.
    m_Buffer.SetCursor(m_Buffer.GetAnchor());
    return changed;
}

// ---- clipboard ----

VZCBool VZCEditBox::CopySelection(VZCBool cut) {
    if (m_Buffer.IsSelectionEmpty())
        return 0;
    // The selection's character positions become byte offsets, and the bytes between them are
    // copied.
    const int32_t from = m_Buffer.ByteOffset(m_Buffer.SelectionStart());
    const int32_t to = m_Buffer.ByteOffset(m_Buffer.SelectionEnd());
    const std::string selected(GetText() + from, static_cast<size_t>(to - from));
    // Without a panel window the clipboard is opened with a null owner.
    HWND owner = m_Owner != nullptr && m_Owner->OwnerWindow() != nullptr ? m_Owner->OwnerWindow()->GetHwnd() : nullptr;
    if (!PutClipboardText(owner, selected))
        return 0;
    // Only a cut reports a change, and only when the removal took place.
    return cut ? m_Buffer.ReplaceSelection("", 0) : 0;
}

VZCBool VZCEditBox::Paste() {
    HWND owner = m_Owner != nullptr && m_Owner->OwnerWindow() != nullptr ? m_Owner->OwnerWindow()->GetHwnd() : nullptr;
    std::string text;
    if (!TakeClipboardText(owner, text))
        return 0;
    // One line: the text ends at its first control character.
    const auto end = std::find_if(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<uint8_t>(c);
        return b < 0x20 || b == 0x7F;
    });
    text.erase(end, text.end());
    if (text.empty())
        return 0;
    // In a full buffer a paste with more characters than the selection is refused.
    return m_Buffer.ReplaceSelection(text.c_str(), 0);
}
