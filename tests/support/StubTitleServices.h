// Title services of a test's own (foundation/TitleServices.h): the member
// store, the member root, the string pool and the title data file's path are
// what the test sets. Installed while the object lives; the services before
// it come back when it goes.
#pragma once

#include "foundation/TitleServices.h"

#include <string>
#include <vector>

class StubTitleServices final : public TitleServices {
public:
    StubTitleServices() : m_Previous(GetTitleServices()) { SetTitleServices(this); }
    ~StubTitleServices() override { SetTitleServices(m_Previous); }
    StubTitleServices(const StubTitleServices&) = delete;
    StubTitleServices& operator=(const StubTitleServices&) = delete;

    VZCDataStore* GetMemberStore() override { return m_Store; }
    VZCString GetMemberRoot() override { return m_Root; }
    int32_t GetPoolCount() override { return static_cast<int32_t>(m_Pool.size()); }
    VZCStringView GetPoolEntry(int32_t n) override {
        if (n < 0 || n >= GetPoolCount())
            return VZCStringView();
        const std::string& entry = m_Pool[static_cast<size_t>(n)];
        return VZCStringView(entry.data(), static_cast<int32_t>(entry.size()));
    }
    VZCString GetTitleDataPath() override { return m_Path; }

    VZCDataStore* m_Store = nullptr;
    VZCString m_Root;
    std::vector<std::string> m_Pool;
    VZCString m_Path;

private:
    TitleServices* m_Previous;
};
