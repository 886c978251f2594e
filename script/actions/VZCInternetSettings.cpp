/*
 * Keeps one record of the web-link settings for the whole title in a function-local static, which
 * Get makes on first use and reuses after that. Get loads the three key names from string
 * resources and binds the record to the web-link store. Each Read, Write and Delete then works on
 * the default value of one key through that store.
 */
#include "script/actions/VZCInternetSettings.h"

#include "shell/VZCSettings.h"

#include <memory>
#include <new>

namespace {

constexpr uint32_t kBrowserKeyId = 2701;
constexpr uint32_t kDontOfferKeyId = 2702;
constexpr uint32_t kOnlineServiceKeyId = 2707;
constexpr int32_t kMaxBrowserPath = 512;

std::unique_ptr<VZCInternetSettings>& Record() {
    static std::unique_ptr<VZCInternetSettings> record;
    return record;
}

} // namespace

VZCInternetSettings* VZCInternetSettings::Get() {
    if (Record()) {
        // The store may have been made anew since.
        Record()->m_Store = GetWebLinkSettings();
        // Once made, the record is kept even when the store comes back null; Get then answers null
        // until a store exists again.
        return Record()->m_Store != nullptr ? Record().get() : nullptr;
    }
    // A failed allocation or key load leaves Record empty, so the next Get starts over.
    std::unique_ptr<VZCInternetSettings> made(new (std::nothrow) VZCInternetSettings);
    if (!made || !made->m_BrowserKey.LoadResource(kBrowserKeyId) || !made->m_DontOfferKey.LoadResource(kDontOfferKeyId) ||
        !made->m_OnlineServiceKey.LoadResource(kOnlineServiceKeyId))
        return nullptr;
    made->m_Store = GetWebLinkSettings();
    if (made->m_Store == nullptr)
        return nullptr;
    // The record is stored only after all three keys and the store are in place.
    Record() = std::move(made);
    return Record().get();
}

void VZCInternetSettings::ResetForTesting() { Record().reset(); }

VZCString VZCInternetSettings::ReadBrowser() {
    VZCString path;
    m_Store->ReadString(nullptr, path, m_BrowserKey.Text(), "");
    if (path.Length() > kMaxBrowserPath)
        path = path.Left(kMaxBrowserPath);
    return path;
}

VZCBool VZCInternetSettings::WriteBrowser(const char* path) {
    return m_Store->WriteString(nullptr, path, m_BrowserKey.Text(), 1);
}

VZCBool VZCInternetSettings::DeleteBrowser() { return m_Store->DeleteValue(nullptr, m_BrowserKey.Text(), 1); }

uint32_t VZCInternetSettings::ReadDontOffer() {
    uint32_t value = 0;
    m_Store->ReadNumber(nullptr, value, m_DontOfferKey.Text(), 0);
    return value;
}

VZCBool VZCInternetSettings::WriteDontOffer(uint32_t value) {
    return m_Store->WriteNumber(nullptr, value, m_DontOfferKey.Text(), 1);
}

uint32_t VZCInternetSettings::ReadUseOnlineService() {
    uint32_t value = 0;
    m_Store->ReadNumber(nullptr, value, m_OnlineServiceKey.Text(), 0);
    return value;
}

VZCBool VZCInternetSettings::WriteUseOnlineService(uint32_t value) {
    return m_Store->WriteNumber(nullptr, value, m_OnlineServiceKey.Text(), 1);
}

VZCBool VZCInternetSettings::DeleteUseOnlineService() {
    return m_Store->DeleteValue(nullptr, m_OnlineServiceKey.Text(), 1);
}
