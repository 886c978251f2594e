// The one text caret of the running title: the title makes it when it opens
// and hands it to the edit box that takes the keyboard focus. It wraps the
// system caret (2 pixels wide, as tall as the owner's text line), places it
// by the owner's coordinates in the window's client area, follows the
// window's focus messages and hides while a panel repaints under it.
#pragma once

#include "foundation/VZCEntity.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

class VZCDisplayObject;

class VZCCaret : public VZCEntity {
public:
    static constexpr int32_t kWidth = 2;

    VZCCaret() = default;
    // The system caret goes with it when it has a window.
    ~VZCCaret() override;
    VZCCaret(const VZCCaret&) = delete;
    VZCCaret& operator=(const VZCCaret&) = delete;

    // The owner forgets the caret: it is hidden, and when it had a window
    // both owner and window are forgotten. Only the owner's call counts.
    virtual VZCBool Detach(VZCDisplayObject* object);

    // Gives the caret to the object (an edit box) in the title's active
    // window, at the position (relative to the object's top-left corner) and
    // with the height; an earlier owner measures its text again at its next
    // draw. With no object the caret only moves to the active window.
    VZCBool Attach(VZCDisplayObject* object, const VZCPoint& position, int32_t height);
    // Only for the owner; the caret shows again when it was meant to.
    VZCBool MoveTo(VZCDisplayObject* object, const VZCPoint& position);
    // Only for the owner, and only while its window is the title's active window.
    VZCBool Show(VZCDisplayObject* object);
    VZCBool Hide(VZCDisplayObject* object);
    // A panel of the window is about to draw and copy the area (window
    // client coordinates; null for all of it): a shown caret over it is hidden
    // until the paint ends. Every call is followed by RestoreAfterPaint once
    // the copy is done; meanwhile the caret is not drawn on the screen (an
    // edit box that attaches it while it draws sees it appear afterwards), as
    // the copy would leave its inverted pixels behind. Answers whether it was
    // hidden now.
    VZCBool HideForPaint(HWND window, const VZCRect* area);
    void RestoreAfterPaint();
    // WM_SETFOCUS: the caret's window makes the system caret again (answer 0);
    // another window answers 1.
    LRESULT OnSetFocus(HWND window);
    // WM_KILLFOCUS: the system caret goes; answers 0.
    LRESULT OnKillFocus(HWND window);
    // The window goes: the caret leaves it and its owner.
    void Release(HWND window);

    HWND GetWindow() const { return m_Window; }
    VZCDisplayObject* GetOwner() const { return m_Owner; }
    VZCPoint GetPosition() const { return m_Position; }
    VZCPoint GetOffset() const { return m_Offset; }
    int32_t GetHeight() const { return m_Height; }
    VZCBool IsVisible() const { return m_Visible; }

private:
    // Where the caret goes in the window's client area.
    POINT ClientPoint() const;
    // The owner's rectangle in the window's client area.
    VZCRect OwnerClientRect() const;

    HWND m_Window = nullptr;
    VZCDisplayObject* m_Owner = nullptr;
    VZCPoint m_Position;
    VZCPoint m_Offset;
    int32_t m_Height = 10;
    VZCBool m_Visible = 0;
    VZCBool m_HiddenForPaint = 0;
    // Paints in progress (HideForPaint calls not yet restored).
    int32_t m_PaintDepth = 0;
};
