/*
 * Serves the title-services queries from the bound title; the member root comes from the
 * MungeListPath setting first, else from the template set's data root.
 */
#include "shell/RunningTitleServices.h"

#include "shell/Settings.h"
#include "shell/ShellPageServices.h"
#include "shell/VZCTitle.h"

VZCDataStore* RunningTitleServices::GetMemberStore() { return m_Title->GetStore(); }

VZCString RunningTitleServices::GetMemberRoot() {
    VZCString root = GetMungeListPath();
    if (root.IsEmpty() && m_Title->GetTemplateSet() != nullptr)
        root = GetShellPageServices()->DataRoot(m_Title->GetTemplateSet());
    return root;
}

int32_t RunningTitleServices::GetPoolCount() { return m_Title->GetTitleData().GetPoolCount(); }

VZCStringView RunningTitleServices::GetPoolEntry(int32_t n) { return m_Title->GetTitleData().GetPoolEntry(n); }

VZCString RunningTitleServices::GetTitleDataPath() { return m_Title->GetTitleData().GetPath(); }

void InstallRunningTitleServices(VZCTitle* title) {
    if (title == nullptr) {
        SetTitleServices(nullptr);
        return;
    }
    // One static object serves every title: built with the first, then rebound by Bind on each
    // later call, so each install hands out the same address.
    static RunningTitleServices services(*title);
    services.Bind(*title);
    SetTitleServices(&services);
}
