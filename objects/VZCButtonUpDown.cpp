/*
 * Adds to the button a press and hold: pressing an enabled, opaque point raises on_clickon and
 * takes the panel's capture. The release gives up both captures and, when enabled, raises
 * on_clickoff before the normal release.
 */
#include "objects/VZCButtonUpDown.h"

#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/VZCTitleWindows.h"

VZCBool VZCButtonUpDown::OnMouseDown(const VZCPoint& point) {
    if (!IsActive())
        return 1;
    // Set before the base press, whatever that press decides.
    SetStyle(kStyleOwnCapture);
    VZCButton::OnMouseDown(point);
    if (IsDisabled() || OnTransparentPixel(point))
        return 1;
    FireEvent(EventIds::on_clickon, m_TypeId.Value());
    if (m_Owner != nullptr)
        m_Owner->SetCapture(this);
    return 1;
}

VZCBool VZCButtonUpDown::OnMouseUp(const VZCPoint& point, VZCBool keepMedia) {
    if (VZCTitleWindows* title = GetTitleWindows())
        title->ReleaseCaptureObject();
    // Without a window the title holds no capture for the panel.
    if (m_Owner != nullptr && m_Owner->Capture() == this)
        m_Owner->ReleaseCapture();
    // on_clickoff comes before the base release runs the command and raises on_click.
    if (IsActive() && !IsDisabled()) {
        if (!m_KeepMedia && !keepMedia)
            StopAllMedia(0);
        FireEvent(EventIds::on_clickoff, m_TypeId.Value());
        VZCButton::OnMouseUp(point, keepMedia);
    }
    ComeUp();
    // Both the style and the up state are set again on every release.
    SetStyle(kStyleOwnCapture);
    return 1;
}
