#include "objects/VZCCaret.h"

#include "platform/win.h"

VZCCaret::~VZCCaret() {
    if (m_Window != nullptr)
        Release(m_Window);
}

VZCBool VZCCaret::Create(HWND window, int32_t width, int32_t height) {
    if (m_Window != nullptr)
        Release(m_Window);
    if (!CreateCaret(window, nullptr, width, height))
        return 0;
    m_Window = window;
    m_Shown = 0;
    return 1;
}

LRESULT VZCCaret::OnSetFocus(HWND window) {
    if (window != nullptr && window == m_Window && !m_Shown) {
        ShowCaret(window);
        m_Shown = 1;
    }
    return 0;
}

LRESULT VZCCaret::OnKillFocus(HWND window) {
    if (window != nullptr && window == m_Window && m_Shown) {
        HideCaret(window);
        m_Shown = 0;
    }
    return 0;
}

void VZCCaret::Release(HWND window) {
    if (window == nullptr || window != m_Window)
        return;
    DestroyCaret();
    m_Window = nullptr;
    m_Shown = 0;
}

VZCBool VZCCaret::HideForPaint(HWND window) {
    if (window == nullptr || window != m_Window || !m_Shown)
        return 0;
    HideCaret(window);
    return 1;
}

void VZCCaret::ShowAfterPaint(HWND window) {
    if (window != nullptr && window == m_Window && m_Shown)
        ShowCaret(window);
}
