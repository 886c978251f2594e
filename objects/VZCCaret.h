// The single text caret of the title, shown in the window that holds the
// keyboard focus.
//
// FIXME: the caret's position, size and blinking come with the edit box; this
// keeps only which window it belongs to and whether it shows.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

class VZCCaret : public VZCObject {
public:
    ~VZCCaret() override;

    // Makes the caret in the window (width and height in pixels); 0 on failure.
    VZCBool Create(HWND window, int32_t width, int32_t height);
    HWND GetWindow() const { return m_Window; }
    VZCBool IsShown() const { return m_Shown; }

    // Show or hide the caret when the window gains or loses the focus; the
    // answer is the window procedure's.
    LRESULT OnSetFocus(HWND window);
    LRESULT OnKillFocus(HWND window);
    // The window goes: the caret is dropped when it belongs to it.
    void Release(HWND window);
    // A panel of the window repaints: a shown caret is hidden meanwhile.
    // Answers whether it was hidden, and then ShowAfterPaint shows it again.
    VZCBool HideForPaint(HWND window);
    void ShowAfterPaint(HWND window);

private:
    HWND m_Window = nullptr;
    VZCBool m_Shown = 0;
};
