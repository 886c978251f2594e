/*
 * Implements PLAYQTVIDEO and PLAYQUEUEQTVIDEO, which builds on it. PLAYQTVIDEO plays a QuickTime
 * movie clip over a range, optionally at the place of a target object found by panel and object id
 * in the title's windows. A clip is taken at load when the bind flag is set, and otherwise on
 * first Perform; each action holds one use of it, released in the destructor. The queued variant
 * finds its target at Invoke and Perform, ends any page change while it plays, registers with a
 * queued video window and makes the target the clip's wave listener. Finish and the destructor
 * undo these steps.
 */
#include "script/actions/VZCPlayQTVideoAction.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "script/ActionMediaServices.h"
#include "script/actions/MediaActionSupport.h"
#include "script/actions/QueuedVideoWindow.h"
#include "shell/VZCDisplayObjectBase.h"
#include "shell/VZCMediaClipBase.h"
#include "shell/VZCPlaybackController.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCWindowObject.h"

#include <cstdio>

namespace {

// The object in the window's page, on the panel with the id.
VZCDisplayObjectBase* FindInWindow(VZCWindowObject* window, int32_t panelId, int32_t objectId, VZCPanel*& panel) {
    VZCPage* page = window != nullptr ? window->GetPage() : nullptr;
    if (page == nullptr)
        return nullptr;
    // Panels are tried in order; a later panel with the same id is searched when an earlier one
    // lacks the object, and the panel out-parameter is set only on success.
    for (VZCPanel* p = page->m_Panels.First(); p != nullptr; p = page->m_Panels.Next(p)) {
        if (p->PanelId() != panelId)
            continue;
        if (VZCDisplayObjectBase* object = p->FindObject(objectId)) {
            panel = p;
            return object;
        }
    }
    return nullptr;
}

} // namespace

VZCPlayQTVideoAction::VZCPlayQTVideoAction() {
    m_TypeId = ActionIds::PLAYQTVIDEO;
    m_PlayerKind = PlayerKinds::PLAYER_QUICKTIME;
}

VZCPlayQTVideoAction::~VZCPlayQTVideoAction() {
    SetWatcher(nullptr);
    if (m_RewindAtFinish != 0 && m_Clip != nullptr)
        m_Clip->Rewind(0);
    ReleaseMediaClip(this, m_Clip);
}

VZCBool VZCPlayQTVideoAction::Bind(VZCComponent* owner) {
    m_Owner = owner;
    // An unset bind flag, or a clip already held, leaves acquisition to Perform. Bind always
    // returns 1, so a missing clip does not fail the read.
    if (m_BindAtLoad != 0 && m_Clip == nullptr) {
        SetRelativeToOwner(m_BindAtLoad);
        RebindMediaClip(this, m_Clip, PlayerKinds::PLAYER_QUICKTIME, m_Name, m_BindAtLoad);
    }
    return 1;
}

VZCBool VZCPlayQTVideoAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    // The record after the name holds start and end (32-bit), then loop count, rewind, bind flag,
    // values A and B, the position, value C, target object id, values D and E and target panel id,
    // each 16-bit and widened.
    int32_t loop = 0, rewind = 0, bind = 0, a = 0, b = 0, c = 0, object = 0, d = 0, e = 0, panel = 0;
    VZCPoint position;
    ReadString(stream, m_Name);
    ReadInt32BE(stream, m_Start);
    ReadInt32BE(stream, m_End);
    ReadInt16AsInt(stream, loop);
    ReadInt16AsInt(stream, rewind);
    ReadInt16AsInt(stream, bind);
    ReadInt16AsInt(stream, a);
    ReadInt16AsInt(stream, b);
    ReadPoint(stream, position);
    ReadInt16AsInt(stream, c);
    ReadInt16AsInt(stream, object);
    ReadInt16AsInt(stream, d);
    ReadInt16AsInt(stream, e);
    ReadInt16AsInt(stream, panel);
    if (!stream)
        return 0;
    m_LoopCount = static_cast<int16_t>(loop);
    m_RewindAtFinish = static_cast<int16_t>(rewind);
    m_BindAtLoad = static_cast<int16_t>(bind);
    m_ValueA = static_cast<int16_t>(a);
    m_ValueB = static_cast<int16_t>(b);
    m_Position = position;
    m_ValueC = static_cast<int16_t>(c);
    m_TargetObjectId = object;
    m_ValueD = static_cast<int16_t>(d);
    m_ValueE = static_cast<int16_t>(e);
    m_TargetPanelId = panel;
    return Bind(owner);
}

VZCBool VZCPlayQTVideoAction::Setup(const VZCString& name, int32_t start, int32_t end, int16_t bindAtLoad,
                                    int16_t loopCount, int16_t rewindAtFinish, VZCComponent* owner,
                                    int32_t targetPanelId, int32_t targetObjectId, int16_t valueA, int16_t valueB) {
    m_Name = name;
    m_Start = start;
    m_End = end;
    m_BindAtLoad = bindAtLoad;
    m_RewindAtFinish = rewindAtFinish;
    m_TargetPanelId = targetPanelId;
    m_TargetObjectId = targetObjectId;
    m_ValueA = valueA;
    m_ValueB = valueB;
    // Sets m_Position to the target's place, or to (-1, -1) when there is none.
    FindTarget();
    m_LoopCount = loopCount == 0 || loopCount == -1 ? 1 : loopCount;
    // The old clip is released first so that Bind, which acquires only when no clip is held, takes
    // one for the new name.
    ReleaseMediaClip(this, m_Clip);
    Bind(owner);
    // Example: bind flag 0 gives 1 even without a clip; bind flag 1 gives 1 only when a clip was
    // obtained.
    return m_BindAtLoad == 0 || m_Clip != nullptr ? 1 : 0;
}

VZCDisplayObjectBase* VZCPlayQTVideoAction::FindTarget() {
    m_Position = VZCPoint(-1, -1);
    VZCTitleWindows* title = GetTitleWindows();
    if (title == nullptr)
        return nullptr;
    VZCPanel* panel = nullptr;
    VZCWindowObject* window = title->GetActiveWindow();
    VZCDisplayObjectBase* object = FindInWindow(window, m_TargetPanelId, m_TargetObjectId, panel);
    if (object == nullptr) {
        // The active window is searched first, then each window of a snapshot of the list; the
        // first hit wins, and its window supplies the caption height.
        for (VZCWindowObject* w : title->GetWindowList().Snapshot()) {
            object = FindInWindow(w, m_TargetPanelId, m_TargetObjectId, panel);
            if (object != nullptr) {
                window = w;
                break;
            }
        }
    }
    if (object == nullptr)
        return nullptr;
    const VZCRect area = panel->GetRect();
    const VZCRect rect = object->GetRect();
    // The panel origin plus the object origin, with the window's caption height added on y, each
    // narrowed to 16 bits. Example: panel at (10, 40), object at (5, 6) and caption 20 give (15,
    // 66).
    m_Position = VZCPoint(static_cast<int16_t>(area.m_Left + rect.m_Left),
                          static_cast<int16_t>(area.m_Top + rect.m_Top + window->GetCaptionHeight()));
    return object;
}

VZCBool VZCPlayQTVideoAction::Perform() {
    // A clip not taken at load is acquired here on first play.
    if (m_Clip == nullptr) {
        SetRelativeToOwner(m_BindAtLoad);
        RebindMediaClip(this, m_Clip, PlayerKinds::PLAYER_QUICKTIME, m_Name, m_BindAtLoad);
    }
    ActionMediaServices* media = GetActionMediaServices();
    // When the media services do not accept the clip as a movie player, nothing plays and 0
    // returns.
    if (!media->IsMoviePlayer(m_Clip))
        return 0;
    // The target's place now: its window may have been laid out since the setup.
    if (m_TargetPanelId != -1)
        FindTarget();
    media->SetMoviePlayValues(m_Clip, m_TargetObjectId, m_Start, m_End, m_LoopCount, m_Position);
    m_Clip->MarkDrawn(0);
    return VZCPlaybackController::PlayFor(this);
}

// Compares every parameter, the owner and both target ids; unlike the PICS actions, the clip
// itself is not compared.
VZCBool VZCPlayQTVideoAction::IsEqual(const VZCPlayQTVideoAction& other) const {
    return m_Name == other.m_Name && m_Start == other.m_Start && m_End == other.m_End &&
                   m_LoopCount == other.m_LoopCount && m_RewindAtFinish == other.m_RewindAtFinish &&
                   m_BindAtLoad == other.m_BindAtLoad && m_ValueA == other.m_ValueA && m_ValueB == other.m_ValueB &&
                   m_Position == other.m_Position && m_ValueC == other.m_ValueC && m_ValueD == other.m_ValueD &&
                   m_ValueE == other.m_ValueE && m_Owner == other.m_Owner &&
                   m_TargetObjectId == other.m_TargetObjectId && m_TargetPanelId == other.m_TargetPanelId
               ? 1
               : 0;
}

void VZCPlayQTVideoAction::CopyFrom(const VZCPlayQTVideoAction& source) {
    CopyHeader(source);
    m_Name = source.m_Name;
    m_Start = source.m_Start;
    m_End = source.m_End;
    m_LoopCount = source.m_LoopCount;
    m_RewindAtFinish = source.m_RewindAtFinish;
    m_BindAtLoad = source.m_BindAtLoad;
    m_ValueA = source.m_ValueA;
    m_ValueB = source.m_ValueB;
    m_Position = source.m_Position;
    m_ValueC = source.m_ValueC;
    m_ValueD = source.m_ValueD;
    m_ValueE = source.m_ValueE;
    m_TargetObjectId = source.m_TargetObjectId;
    m_TargetPanelId = source.m_TargetPanelId;
    m_Clip = ShareMediaClip(this, source.m_Clip);
}

VZCBool VZCPlayQTVideoAction::Hook14(int32_t) { return m_Clip != nullptr ? m_Clip->OnWaveDone(nullptr, this) : 0; }

VZCBool VZCPlayQTVideoAction::Hook33(int32_t) { return m_Clip != nullptr ? m_Clip->OnWaveDone(nullptr, this) : 1; }

int32_t VZCPlayQTVideoAction::GetPosition() { return m_Clip != nullptr ? m_Clip->GetPosition() : 0; }

VZCBool VZCPlayQTVideoAction::Resume() {
    return GetActionMediaServices()->ResumeMovie(m_Clip, m_LoopCount);
}

VZCBool VZCPlayQTVideoAction::OnMediaRewound() { return ShowOwnerAfterRewind(m_Owner, m_Clip); }

// Unlike the PICS action, a clip that is not rewound is left as it is, without a stop.
VZCBool VZCPlayQTVideoAction::Finish() {
    if (m_Clip != nullptr && m_RewindAtFinish != 0)
        m_Clip->Rewind(0);
    SetFinished(1);
    return 1;
}

VZCBool VZCPlayQTVideoAction::IsRunning() { return m_Clip != nullptr ? m_Clip->IsPlaying() : 0; }

VZCBool VZCPlayQTVideoAction::IsPaused() { return m_Clip != nullptr ? m_Clip->IsPaused() : 0; }

VZCBool VZCPlayQTVideoAction::IsAtEnd() { return m_Clip != nullptr ? m_Clip->IsAtEnd() : 1; }

VZCBool VZCPlayQTVideoAction::Hook30(int32_t value) {
    return m_Clip != nullptr ? m_Clip->Rewind(static_cast<int16_t>(value)) : 1;
}

VZCBool VZCPlayQTVideoAction::SetWaveListener(VZCEntity* listener) {
    return m_Clip != nullptr ? m_Clip->SetWaveListener(listener) : 1;
}

VZCBool VZCPlayQTVideoAction::ClearWaveListener(VZCEntity* listener) {
    return m_Clip != nullptr ? m_Clip->ClearWaveListener(listener) : 1;
}

VZCBool VZCPlayQTVideoAction::DescribeParams(VZCString& text) {
    char numbers[128];
    // Example: name movie, start 0, end 500, loop 1, rewind 1, bind 0, panel -1 and object 0 give
    // "movie, 0,500,1,1,0,-1,0".
    std::snprintf(numbers, sizeof numbers, ", %d,%d,%d,%d,%d,%d,%d", m_Start, m_End, m_LoopCount, m_RewindAtFinish,
                  m_BindAtLoad, m_TargetPanelId, m_TargetObjectId);
    text = m_Name;
    text.Append(numbers);
    return 1;
}

int32_t VZCPlayQTVideoAction::SetParamsFromText(const char*) { return 5; }

VZCBool VZCPlayQTVideoAction::IsMediaAction() { return 1; }

VZCMediaClipBase* VZCPlayQTVideoAction::GetMediaClip() { return m_Clip; }

// ---- PLAYQUEUEQTVIDEO ----

VZCPlayQueueQtVideoAction::VZCPlayQueueQtVideoAction() { m_TypeId = ActionIds::PLAYQUEUEQTVIDEO; }

// The window is cleared only while it still holds this action, so a window that has taken another
// action keeps it. This runs before the base destructor releases the clip, so m_Clip is still set
// for the listener removal.
VZCPlayQueueQtVideoAction::~VZCPlayQueueQtVideoAction() {
    if (m_Window != nullptr && m_Window->GetQueuedAction() == this)
        m_Window->SetQueuedAction(nullptr);
    // Only the pointer is compared: the target may be gone already.
    if (m_Target != nullptr && m_Clip != nullptr)
        m_Clip->ClearWaveListener(m_Target);
}

VZCBool VZCPlayQueueQtVideoAction::Invoke() {
    // Invoke fails with 0 when no target can be found now.
    m_Target = FindTarget();
    if (m_Target == nullptr)
        return 0;
    return InvokeSelf(0);
}

VZCBool VZCPlayQueueQtVideoAction::Perform() {
    m_Target = FindTarget();
    if (m_Target == nullptr)
        return 0;
    VZCTitleWindows* title = GetTitleWindows();
    // Whether a page change was under way is remembered so that Finish can restore it; any page
    // change is ended before play.
    m_WasChangingPage = title != nullptr && title->IsPageChanging() ? 1 : 0;
    if (title != nullptr)
        title->EndPageChange();
    if (!VZCPlayQTVideoAction::Perform())
        return 0;
    // Only a target that is a queued video window is told about the action.
    m_Window = dynamic_cast<QueuedVideoWindow*>(m_Target);
    if (m_Window != nullptr)
        m_Window->SetQueuedAction(this);
    // The target hears the clip's completions until Finish or the destructor removes it.
    if (m_Clip != nullptr)
        m_Clip->SetWaveListener(m_Target);
    return 1;
}

VZCBool VZCPlayQueueQtVideoAction::Finish() {
    if (VZCMediaClipBase* clip = GetMediaClip()) {
        if (m_RewindAtFinish != 0)
            clip->Rewind(0);
        else
            clip->Stop();
        if (m_Target != nullptr)
            clip->ClearWaveListener(m_Target);
    }
    // A video window that showed the movie no longer holds the action.
    if (m_Window != nullptr && m_Window->GetQueuedAction() == this)
        m_Window->SetQueuedAction(nullptr);
    SetFinished(1);
    // A page change that was under way before Perform begins again; otherwise any is ended.
    if (VZCTitleBusy* title = GetTitleBusy()) {
        if (m_WasChangingPage)
            title->BeginPageChange();
        else
            title->EndPageChange();
    }
    return 1;
}

void VZCPlayQueueQtVideoAction::CopyFrom(const VZCPlayQueueQtVideoAction& source) {
    VZCPlayQTVideoAction::CopyFrom(source);
    // The target is shared; the window and the page-change flag are not copied, and Perform sets
    // them again.
    m_Target = source.m_Target;
}
