/*
 * Keeps the title's one system caret tied to an owner object and its window. Attach works out the
 * owner's offset in the window's client area, destroys any caret an earlier owner had, creates a
 * new one and shows it through MoveTo and Show. MoveTo, Show, Hide and Detach act only for the
 * current owner. HideForPaint and RestoreAfterPaint nest through a paint depth, and while it is
 * above zero every show is put off through m_HiddenForPaint until the outermost restore.
 * OnSetFocus and OnKillFocus rebuild and destroy the system caret as the window gains and loses
 * focus.
 */
#include "objects/VZCCaret.h"

#include "objects/VZCDisplayObject.h"
#include "objects/VZCEditBox.h"
#include "pages/VZCPanel.h"
#include "platform/win.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCWindowObject.h"

#include <algorithm>
#include <climits>

namespace {

// Saturates rather than wraps, so 40000 becomes 32767 and -40000 becomes -32768.
int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

// Null when there is no title or no active window; Attach stores the result and Show compares
// against it.
HWND ActiveWindowHandle() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* active = title != nullptr ? title->GetActiveWindow() : nullptr;
    return active != nullptr ? active->GetHwnd() : nullptr;
}

} // namespace

// Passing m_Window itself means Release's window check always matches here.
VZCCaret::~VZCCaret() {
    if (m_Window != nullptr)
        Release(m_Window);
}

POINT VZCCaret::ClientPoint() const {
    // Sums in 32 bits, so a position of (30,4) with an offset of (100,52) gives (130,56).
    return POINT{int32_t{m_Position.m_X} + m_Offset.m_X, int32_t{m_Position.m_Y} + m_Offset.m_Y};
}

// Used only by HideForPaint to test whether a repaint area touches the caret's owner.
VZCRect VZCCaret::OwnerClientRect() const {
    const VZCRect rect = m_Owner != nullptr ? m_Owner->GetRect() : VZCRect();
    // The owner's width and height are added to the offset and saturated to 16 bits.
    return VZCRect(m_Offset.m_X, m_Offset.m_Y, Clamp16(int32_t{m_Offset.m_X} + rect.Width()),
                   Clamp16(int32_t{m_Offset.m_Y} + rect.Height()));
}

VZCBool VZCCaret::Attach(VZCDisplayObject* object, const VZCPoint& position, int32_t height) {
    // The old system caret is destroyed before a new one is made, possibly on another window.
    if (m_Owner != nullptr && m_Owner != object && m_Window != nullptr) {
        // The old owner measures again when it next draws: its line may have
        // been measured on another window.
        if (auto* box = dynamic_cast<VZCEditBox*>(m_Owner))
            box->InvalidateMetrics();
        HideCaret(m_Window);
        DestroyCaret();
        m_Window = nullptr;
    }
    // With a null object, m_Owner keeps its earlier value and only m_Window changes.
    m_Window = ActiveWindowHandle();
    if (object == nullptr)
        return 1;
    m_Owner = object;
    const VZCRect rect = object->GetRect();
    VZCPanel* panel = object->GetPanel();
    const VZCRect panelRect = panel != nullptr ? panel->GetRect() : VZCRect();
    VZCWindowObject* window = panel != nullptr ? panel->OwnerWindow() : nullptr;
    const int32_t caption = window != nullptr ? window->GetCaptionHeight() : 0;
    // An owner at (10,20) in a panel at (5,30) under an 18-pixel caption gives an offset of
    // (15,68).
    m_Offset = VZCPoint(Clamp16(int32_t{rect.m_Left} + panelRect.m_Left),
                        Clamp16(int32_t{rect.m_Top} + panelRect.m_Top + caption));
    m_Height = height;
    // Hide clears m_Visible, so MoveTo below does not show the caret early; Show then shows it
    // once.
    Hide(object);
    // A null bitmap makes a solid caret.
    CreateCaret(m_Window, nullptr, kWidth, m_Height);
    MoveTo(object, position);
    Show(object);
    return 1;
}

VZCBool VZCCaret::MoveTo(VZCDisplayObject* object, const VZCPoint& position) {
    if (object == nullptr || object != m_Owner)
        return 0;
    // Read before the move so the caret is shown again only if it was shown before.
    const VZCBool wasVisible = m_Visible;
    if (m_Window != nullptr)
        HideCaret(m_Window);
    m_Position = position;
    const POINT at = ClientPoint();
    SetCaretPos(at.x, at.y);
    if (wasVisible && m_Window != nullptr) {
        // During a paint the show is left to RestoreAfterPaint.
        if (m_PaintDepth > 0)
            m_HiddenForPaint = 1;
        else
            ShowCaret(m_Window);
    }
    return 1;
}

VZCBool VZCCaret::Show(VZCDisplayObject* object) {
    if (object == nullptr || object != m_Owner)
        return 0;
    const HWND active = ActiveWindowHandle();
    if (active == nullptr || active != m_Window)
        return 0;
    // Set before the focus round trip, so the caret that OnSetFocus rebuilds is shown.
    m_Visible = 1;
    if (m_PaintDepth > 0) {
        // Drawn once the paint is copied.
        m_HiddenForPaint = 1;
        return 1;
    }
    // Taking the focus away and giving it back makes the window's focus
    // handler build the caret anew, shown, whatever state it was in.
    SetFocus(nullptr);
    ShowCaret(m_Window);
    SetFocus(m_Window);
    return 1;
}

VZCBool VZCCaret::Hide(VZCDisplayObject* object) {
    if (object == nullptr || object != m_Owner)
        return 0;
    m_Visible = 0;
    if (m_Window != nullptr)
        HideCaret(m_Window);
    return 1;
}

VZCBool VZCCaret::Detach(VZCDisplayObject* object) {
    if (object == nullptr || object != m_Owner)
        return 0;
    Hide(object);
    // Forgotten whether or not the caret had a window: a caret that kept an
    // owner that is about to go would later reach a deleted object.
    m_Owner = nullptr;
    m_Window = nullptr;
    m_HiddenForPaint = 0;
    return 1;
}

VZCBool VZCCaret::HideForPaint(HWND window, const VZCRect* area) {
    // The depth rises on every call, including those answering 0, so every call must be matched by
    // one RestoreAfterPaint.
    ++m_PaintDepth;
    // In nested paints only the first call hides the caret; the later ones only deepen the count.
    if (window == nullptr || window != m_Window || !m_Visible || m_HiddenForPaint)
        return 0;
    // A caret outside the repainted area stays on screen.
    if (area != nullptr && !OwnerClientRect().Intersects(*area))
        return 0;
    m_HiddenForPaint = 1;
    HideCaret(m_Window);
    return 1;
}

void VZCCaret::RestoreAfterPaint() {
    // Never goes below zero, even when restores outnumber hides.
    if (m_PaintDepth > 0)
        --m_PaintDepth;
    // Only the outermost restore shows the caret, and only if a paint hid it or deferred a show.
    if (m_PaintDepth > 0 || !m_HiddenForPaint)
        return;
    m_HiddenForPaint = 0;
    // Show checks the owner and the active window again, so a window that lost activity keeps the
    // caret hidden.
    Show(m_Owner);
}

LRESULT VZCCaret::OnSetFocus(HWND window) {
    // Any other window answers 1, so the caller can tell the message was not handled.
    if (window == nullptr || window != m_Window)
        return 1;
    CreateCaret(window, nullptr, kWidth, m_Height);
    const POINT at = ClientPoint();
    SetCaretPos(at.x, at.y);
    if (m_Visible)
        ShowCaret(window);
    return 0;
}

LRESULT VZCCaret::OnKillFocus(HWND window) {
    // Does not check the window, because DestroyCaret removes the caller's caret whatever window
    // holds it.
    HideCaret(window);
    DestroyCaret();
    return 0;
}

void VZCCaret::Release(HWND window) {
    if (window == nullptr || window != m_Window)
        return;
    // Hide does nothing without an owner, so the HideCaret that follows also covers that case.
    Hide(m_Owner);
    HideCaret(m_Window);
    DestroyCaret();
    m_Owner = nullptr;
    m_Window = nullptr;
    m_HiddenForPaint = 0;
}
