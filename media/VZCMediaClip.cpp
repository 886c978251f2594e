/*
 * Gives the common behaviour of a media clip. The virtual queries default to ready, loaded,
 * stopped and empty. ResolveMediaName turns the clip's name into a resource name or a file path.
 * The clip keeps a list of user actions, made by Init, which notifications reach through
 * TellUsers: the current user alone when one is set, or else every user. Init must run before
 * users can be added, and until then AddUser answers 0.
 */
#include "media/VZCMediaClip.h"

#include "foundation/FileAccess.h"
#include "foundation/TitleGlobals.h"
#include "foundation/VZCComponent.h"
#include "pages/VZCTemplateSet.h"
#include "script/VZCAction.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleTimers.h"

#include <new>
#include <vector>

// The list was told not to own its elements, so deleting it leaves the user actions alive.
VZCMediaClip::~VZCMediaClip() { delete m_Users; }

VZCBool VZCMediaClip::Reinit(const VZCString&, int32_t, int32_t) { return 1; }
VZCBool VZCMediaClip::Reinit(const VZCString&, int32_t) { return 1; }

// The list is made only once, so a second Init renames the clip and keeps its users.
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

// The base defaults report the clip ready, loaded, playing, stopping and rewinding with success.
// They report no listener, zero length and position, and every state query false.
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

VZCString VZCMediaClip::ResolveMediaName(VZCAction* user, const char* suffix, VZCBool& resource) {
    const char* name = m_Name.Text();
    // A leading '@' names a resource, answered without the prefix.
    resource = name[0] == '@' ? 1 : 0;
    if (resource)
        return VZCString(name + 1);
    VZCString path;
    // For example, "&intro" with suffix ".wav" becomes the program directory plus "intro.wav".
    // When that file is missing, m_Name keeps "intro" for good and the data path is tried.
    if (name[0] == '&') {
        path = GetProgramDirectory();
        path.Append(name + 1);
        path.Append(suffix);
        if (FileExists(path.Text()))
            return path;
        // Not beside the program: the name is looked for in the data.
        const VZCString rest(name + 1);
        m_Name = rest;
        name = m_Name.Text();
    }
    VZCComponent* owner = user != nullptr ? user->GetOwner() : nullptr;
    // A user relative to its owner takes the owner's data path with no separator added. Otherwise
    // the template set's data root is used, followed by "\\", and with no set only "\\" remains.
    // So root "D:\\T", name "song" and ".wav" give "D:\\T\\song.wav".
    if (user != nullptr && user->IsRelativeToOwner() && owner != nullptr) {
        path = owner->GetDataPath();
    } else {
        path.Assign("");
        VZCTemplateSet* set = GetTitleTemplateSet();
        if (set != nullptr)
            path = set->DataRoot();
        path.Append("\\");
    }
    path.Append(name);
    path.Append(suffix);
    return path;
}

// The listener is registered with the title's timers, and the answer is 0 when there is no title.
VZCBool VZCMediaClip::SetTitleWaveListener(VZCEntity* listener) {
    VZCTitleTimers* title = GetTitleTimers();
    return title != nullptr ? title->SetWaveNotifyTarget(listener) : 0;
}

VZCBool VZCMediaClip::ClearTitleWaveListener(VZCEntity* listener) {
    VZCTitleTimers* title = GetTitleTimers();
    return title != nullptr ? title->ClearWaveNotifyTarget(listener) : 0;
}

VZCBool VZCMediaClip::HasUsers() const { return m_Users != nullptr && !m_Users->IsEmpty() ? 1 : 0; }

VZCBool VZCMediaClip::AddUser(VZCAction* user) { return m_Users != nullptr ? m_Users->Append(user) : 0; }

void VZCMediaClip::RemoveUser(VZCAction* user) {
    if (m_Users == nullptr)
        return;
    m_Users->Remove(user);
    // Removing the current user makes the list's first user current.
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

// The answer is 1 whatever the hooks answer.
VZCBool VZCMediaClip::NotifyUsersRewound() {
    TellUsers(m_CurrentUser, m_Users, &VZCAction::OnMediaRewound);
    return 1;
}

VZCBool VZCMediaClip::NotifyUsersProgress() {
    TellUsers(m_CurrentUser, m_Users, &VZCAction::OnMediaProgress);
    return 1;
}
