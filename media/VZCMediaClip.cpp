#include "media/VZCMediaClip.h"

#include <new>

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

// FIXME: tell the current user, or else every user, through its media hooks,
// once the action base has them.
VZCBool VZCMediaClip::NotifyUsersRewound() { return 1; }
VZCBool VZCMediaClip::NotifyUsersProgress() { return 1; }
