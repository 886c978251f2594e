#include "media/VZCMediaClip.h"

#include "script/VZCAction.h"

#include <new>
#include <vector>

VZCMediaClip::~VZCMediaClip() { delete m_Users; }

VZCBool VZCMediaClip::Reinit(const VZCString&, int32_t, int32_t) { return 1; }
VZCBool VZCMediaClip::Reinit(const VZCString&, int32_t) { return 1; }

VZCBool VZCMediaClip::Init(const VZCString& name, int32_t ownerValue) {
    m_Name = name;
    m_OwnerValue = ownerValue;
    if (m_Users == nullptr) {
        m_Users = new (std::nothrow) VZCListOf<VZCAction>;
        if (m_Users != nullptr)
            m_Users->SetOwnsElements(0);
    }
    return m_Users != nullptr ? 1 : 0;
}

VZCBool VZCMediaClip::ReportsReady() { return 1; }
VZCBool VZCMediaClip::Play(VZCAction*) { return 1; }
VZCBool VZCMediaClip::Stop() { return 1; }
VZCBool VZCMediaClip::Rewind(int16_t) { return 1; }
VZCBool VZCMediaClip::SetWaveListener(VZCEntity*) { return 0; }
VZCBool VZCMediaClip::ClearWaveListener(VZCEntity*) { return 0; }
int32_t VZCMediaClip::GetLength() { return 0; }
int32_t VZCMediaClip::GetPosition() { return 0; }
VZCBool VZCMediaClip::IsPlaying() { return 0; }
VZCBool VZCMediaClip::IsPaused() { return 0; }
VZCBool VZCMediaClip::IsAtStart() { return 0; }
VZCBool VZCMediaClip::IsAtEnd() { return 0; }
VZCBool VZCMediaClip::IsLoaded() { return 1; }
void VZCMediaClip::SetOption(int32_t) {}

VZCBool VZCMediaClip::HasUsers() const { return m_Users != nullptr && !m_Users->IsEmpty() ? 1 : 0; }

VZCBool VZCMediaClip::AddUser(VZCAction* user) { return m_Users != nullptr ? m_Users->Append(user) : 0; }

void VZCMediaClip::RemoveUser(VZCAction* user) {
    if (m_Users == nullptr)
        return;
    m_Users->Remove(user);
    if (m_CurrentUser == user)
        m_CurrentUser = m_Users->First();
}

namespace {

// The current user alone, or else every user in list order. A hook may
// release the clip, so the walk goes over a copy and skips users that have
// left the list meanwhile.
void TellUsers(VZCAction* current, VZCListOf<VZCAction>* users, VZCBool (VZCAction::*hook)()) {
    if (current != nullptr) {
        (current->*hook)();
        return;
    }
    if (users == nullptr)
        return;
    std::vector<VZCAction*> copy;
    for (VZCAction* user = users->First(); user != nullptr; user = users->Next(user))
        copy.push_back(user);
    for (VZCAction* user : copy)
        if (users->FindNode(user) != nullptr)
            (user->*hook)();
}

} // namespace

VZCBool VZCMediaClip::NotifyUsersRewound() {
    TellUsers(m_CurrentUser, m_Users, &VZCAction::OnMediaRewound);
    return 1;
}

VZCBool VZCMediaClip::NotifyUsersProgress() {
    TellUsers(m_CurrentUser, m_Users, &VZCAction::OnMediaProgress);
    return 1;
}
