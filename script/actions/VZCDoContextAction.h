// DoContext: drives the system view by numeric context codes: binds the
// object whose event ran it to one of the view's buttons and pictures,
// changes the view's mode, layer and item, and goes to the pages they name.
// Codes 1000 and 1001 remember the page shown and go back to it.
#pragma once

#include "script/VZCAction.h"

class SysViewControl;
class VZCDisplayObject;

class VZCDoContextAction : public VZCAction {
public:
    VZCDoContextAction() = default;

    // The code (16-bit); the source object becomes the owner.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Performs at once: DoContext is not queued.
    VZCBool Invoke() override;
    // Without a system view, or with codes that name nothing, nothing
    // happens; the answer is always 1.
    VZCBool Perform() override;

    void CopyFrom(const VZCDoContextAction& source);
    // The same code.
    VZCBool Equals(const VZCDoContextAction& other) const { return m_Code == other.m_Code; }

    // The page that code 1000 remembered, for the whole title.
    static int32_t RememberedPage() { return s_RememberedPage; }
    static void ForgetRememberedPageForTesting() { s_RememberedPage = 0; }

    int32_t m_Code = 0;

private:
    // The owner is the action's owner when it is a display object, else null.
    void PerformOnView(SysViewControl& view, VZCDisplayObject* owner);
    // Goes to the page through ChangeSysView, which moves the view with it.
    VZCBool ShowByView(int32_t pageId);
    // Opens the page over the page shown, at its own position.
    VZCBool Open(int32_t pageId);

    static int32_t s_RememberedPage;
};
