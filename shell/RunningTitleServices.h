// The running title's services to the readers of its data
// (foundation/TitleServices.h): its member store, the member root (the
// "MungeListPath" setting, else the template set's data root) and the string
// pool of its title data file.
#pragma once

#include "foundation/TitleServices.h"

class VZCTitle;

class RunningTitleServices final : public TitleServices {
public:
    explicit RunningTitleServices(VZCTitle& title) : m_Title(&title) {}
    void Bind(VZCTitle& title) { m_Title = &title; }

    VZCDataStore* GetMemberStore() override;
    VZCString GetMemberRoot() override;
    int32_t GetPoolCount() override;
    VZCStringView GetPoolEntry(int32_t n) override;
    VZCString GetTitleDataPath() override;

private:
    VZCTitle* m_Title;
};

// Installs the services of the title that becomes the running title; null
// removes them.
void InstallRunningTitleServices(VZCTitle* title);
