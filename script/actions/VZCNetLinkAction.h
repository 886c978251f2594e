// NetLink: takes the user to an address on the Internet. The address always
// goes to the clipboard; then the browser the user chose (or the one the
// system opens web pages with, once the user agrees) opens it, or the user is
// told to paste it into a browser.
#pragma once

#include "foundation/VZCString.h"
#include "script/VZCAction.h"

class VZCNetLinkAction : public VZCAction {
public:
    VZCNetLinkAction() = default;

    // The link text and the online service's link (a string each); the
    // source object becomes the owner.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // 0 for an empty link; else a copy with the listeners is queued.
    VZCBool Invoke() override;
    VZCBool Perform() override;

    void Set(const char* link, const char* onlineLink, VZCComponent* owner);
    void CopyFrom(const VZCNetLinkAction& source);
    // The same link text, without regard to case.
    VZCBool Equals(const VZCNetLinkAction& other) const;

    // The address: the owner's data path and the link text.
    VZCString Address() const;

    // Lets the user choose the browser: the online service's installer when
    // it is there, the system's program for web pages, or one the user
    // locates. Whether a browser was chosen (and written to the settings).
    static VZCBool LaunchBrowser();

    VZCString m_Link;
    VZCString m_OnlineLink;
};
