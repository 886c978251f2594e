// The web links' settings, one record for the title: the browser's program
// path, whether the browser choice is no longer offered, and whether links go
// through the online service. Each is the default value of its own key
// (named by strings 2701, 2702 and 2707) in the web-link settings store.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCSettings;

class VZCInternetSettings {
public:
    // The record, made on first use; null when a key name cannot be loaded
    // or the store cannot be made (the settings are unavailable).
    static VZCInternetSettings* Get();
    // Forgets the record (tests).
    static void ResetForTesting();

    // The browser's program path, at most 512 characters; "" without one.
    VZCString ReadBrowser();
    VZCBool WriteBrowser(const char* path);
    VZCBool DeleteBrowser();
    // A missing number counts as 0.
    uint32_t ReadDontOffer();
    VZCBool WriteDontOffer(uint32_t value);
    uint32_t ReadUseOnlineService();
    VZCBool WriteUseOnlineService(uint32_t value);
    VZCBool DeleteUseOnlineService();

private:
    VZCSettings* m_Store = nullptr; // the web-link store, not owned
    VZCString m_BrowserKey;
    VZCString m_DontOfferKey;
    VZCString m_OnlineServiceKey;
};
