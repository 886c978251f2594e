/*
 * Drives an animation hotspot through its PLAYPICS and STOPPICS actions. LoadFromDefinition reads
 * the record and, unless loading on demand, calls Setup, which builds the actions once; later
 * calls only move the play action to the current position. A click, a matching message or an
 * AutoPlay Refresh starts the play action. When it finishes, OnNotifyLate restarts it in loop
 * mode, or else rewinds or stops the clip and raises on_finish. m_Running marks a play that has
 * started, and m_FirstCycle limits the busy state to a loop's first cycle.
 */
#include "objects/VZCAnimHotspot.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "script/VZCSubscription.h"
#include "script/actions/VZCPlayPicsAction.h"
#include "script/actions/VZCStopPicsAction.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/VZCMediaClipBase.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleData.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCWindowObject.h"

#include <memory>
#include <new>

VZCAnimHotspot::VZCAnimHotspot() { SetCursorName("hand"); }

VZCAnimHotspot::~VZCAnimHotspot() {
    // While the play action still runs, the title timers' wave notify target is cleared before the
    // actions are deleted.
    if (m_Play != nullptr && m_Play->IsRunning())
        if (VZCTitleTimers* title = GetTitleTimers())
            title->ClearWaveNotifyTarget(nullptr);
    // The actions go before the host object that may own them.
    delete m_Play;
    delete m_Stop;
    delete m_Host;
}

VZCBool VZCAnimHotspot::ResetFlags() {
    VZCDisplayObject::ResetFlags();
    // ResetResources is added after the base flags are reset, so a fresh hotspot stops other media
    // when clicked.
    m_Style |= kStyleResetResources;
    return 1;
}

VZCBool VZCAnimHotspot::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    // Transparency is read into a local and stored only after the whole record read succeeds.
    int16_t transparent = 0;
    ReadPooledString(stream, m_AnimName);
    ReadInt16AsInt(stream, m_PanelId);
    ReadPoint(stream, m_Position);
    ReadInt16AsInt(stream, m_Mode);
    ReadInt16BE(stream, transparent);
    ReadInt16BE(stream, m_Busy);
    ReadInt16AsInt(stream, m_MessageId);
    if (!stream)
        return 0;
    m_Transparent = transparent;
    // The origin keeps the loaded position, and MoveWithOrigin offsets from it instead of from the
    // current position.
    m_OriginPosition = m_Position;
    if (!TestStyle(kStyleLoadOnDemand))
        return Setup();
    return 1;
}

VZCBool VZCAnimHotspot::Setup() {
    if (m_NeedsSetup) {
        // Each piece stays in a unique_ptr until all are built, so any early return of 0 deletes
        // what was built and leaves the members as they were.
        std::unique_ptr<VZCPlayPicsAction> play(new (std::nothrow) VZCPlayPicsAction);
        std::unique_ptr<VZCDisplayObject> host;
        if (play == nullptr)
            return 0;
        VZCComponent* owner = this;
        VZCPage* page = m_Owner != nullptr ? m_Owner->OwnerPage() : nullptr;
        // On a child page without PlayInChild, the play action's owner becomes a NULL_OBJ display
        // object placed in the parent window's panel m_PanelId. The hotspot owns that host object
        // and deletes it in its destructor.
        if (page != nullptr && page->GetTypeId() == PageTypeIds::CHILD_PAGE && !TestStyle(kStylePlayInChild)) {
            // The animation plays in the parent window, on an object of its own.
            VZCWindowObject* window = m_Owner->OwnerWindow();
            VZCWindowObject* parent = window != nullptr ? window->GetParent() : nullptr;
            VZCPanel* panel = parent != nullptr ? parent->FindPanel(m_PanelId) : nullptr;
            // A missing owner window, parent window or panel makes Setup answer 0.
            if (panel == nullptr)
                return 0;
            host.reset(new (std::nothrow) VZCDisplayObject);
            if (host == nullptr)
                return 0;
            host->m_Owner = panel;
            host->m_TypeId = ObjectTypeIds::NULL_OBJ;
            owner = host.get();
        }
        if (GetTransparent())
            play->m_Overlay = 1;
        if (!play->Setup(m_AnimName, -1, -1, 1, 0, 0, owner, m_Position.m_X, m_Position.m_Y))
            return 0;
        std::unique_ptr<VZCStopPicsAction> stop(new (std::nothrow) VZCStopPicsAction);
        // The stop action is set up only when the play action produced a clip; StopAnimation tests
        // m_Clip before using it.
        if (stop == nullptr || (play->m_Clip != nullptr && !stop->Setup(m_AnimName, this)))
            return 0;
        play->AddCompletionListener(this);
        m_Clip = play->m_Clip;
        m_Host = host.release();
        m_Play = play.release();
        m_Stop = stop.release();
        m_NeedsSetup = 0;
    } else if (m_Play != nullptr) {
        m_Play->m_Position = m_Position;
        if (m_Clip != nullptr)
            m_Clip->SetCurrentUser(m_Play);
    }
    if (m_Busy)
        BeginBusy();
    return 1;
}

void VZCAnimHotspot::BeginBusy() {
    if (VZCTitleBusy* title = GetTitleBusy())
        title->BeginBusy();
}

void VZCAnimHotspot::EndBusy() {
    if (VZCTitleBusy* title = GetTitleBusy())
        title->EndBusy();
}

bool VZCAnimHotspot::StartAnimation() {
    if (m_Play == nullptr)
        return false;
    // m_Running is set before Execute, and is cleared again if the action fails or is not running
    // afterwards.
    m_Play->SetFinished(0);
    m_Running = true;
    if (m_Play->Execute() && m_Play->IsRunning())
        return true;
    m_Running = false;
    return false;
}

void VZCAnimHotspot::StopAnimation() {
    if (m_Stop != nullptr && m_Clip != nullptr)
        m_Stop->Perform();
}

VZCBool VZCAnimHotspot::OnMouseUp(const VZCPoint& point, VZCBool keepMedia) {
    // In loop mode a click neither starts nor stops the animation: it stops other media when
    // ResetResources is set and raises on_click.
    if (m_Mode == kLoopMode) {
        if (TestStyle(kStyleResetResources))
            StopAllMedia(0);
        FireEvent(EventIds::on_click, m_TypeId.Value());
        return 1;
    }
    // stopped is nonzero only when ResetResources is set and StopAllMedia reports that it stopped
    // something.
    const VZCBool stopped = TestStyle(kStyleResetResources) ? StopAllMedia(0) : 0;
    if (m_Busy)
        BeginBusy();
    if (keepMedia || stopped) {
        if (TestStyle(kStyleLoadOnDemand))
            StopAnimation();
        if (!TestStyle(kStyleAlwaysActive)) {
            // The click only stopped what played: the busy state it began ends here.
            if (m_Busy)
                EndBusy();
            return 1;
        }
    }
    if (TestStyle(kStyleLoadOnDemand) && !Setup())
        return 0;
    if (m_Play != nullptr && m_Clip != nullptr) {
        m_Clip->SetCurrentUser(m_Play);
        // The animation starts only when the clip is idle and the point lies in the hotspot's
        // rectangle, so a click during playback starts nothing.
        if (!m_Clip->IsPlaying() && GetRect().Contains(point)) {
            // A clip that is not at its start is rewound, so each play begins at the first frame.
            if (!m_Clip->IsAtStart())
                m_Clip->Rewind(0);
            if (!StartAnimation()) {
                if (TestStyle(kStyleAutoRewind))
                    m_Clip->Rewind(0);
                if (TestStyle(kStyleLoadOnDemand))
                    m_Clip->Stop();
            } else {
                // The first cycle is marked, so that in loop mode OnNotifyLate ends the busy state
                // after that cycle only.
                m_FirstCycle = true;
            }
        }
    }
    if (m_Busy)
        EndBusy();
    return 1;
}

void VZCAnimHotspot::OnNotifyLate(VZCSubscription* record, intptr_t sender) {
    // Only completion notices, not event records, from m_Play while a play is running are handled;
    // anything else is ignored.
    if (record == nullptr || record->m_IsEventRecord != 0 || m_Play == nullptr ||
        sender != reinterpret_cast<intptr_t>(m_Play) || !m_Running)
        return;
    m_Running = false;
    if (m_Clip != nullptr)
        m_Clip->SetCurrentUser(m_Play);
    if (m_Mode == kLoopMode) {
        if (m_Clip != nullptr)
            m_Clip->Rewind(0);
        // A loop restarts from the rewound clip; only if it fails to start do the finishing steps
        // below run.
        if (StartAnimation()) {
            // The busy state lasts the first cycle only.
            if (m_FirstCycle && m_Busy)
                EndBusy();
            m_FirstCycle = false;
            return;
        }
    } else if (VZCTitleTimers* title = GetTitleTimers()) {
        title->ClearWaveNotifyTarget(this);
    }
    if (m_Clip != nullptr) {
        if (TestStyle(kStyleAutoRewind))
            m_Clip->Rewind(0);
        if (TestStyle(kStyleLoadOnDemand))
            m_Clip->Stop();
    }
    if (m_Busy)
        EndBusy();
    FireEvent(EventIds::on_finish, m_TypeId.Value());
}

VZCBool VZCAnimHotspot::EndActivity() {
    VZCBool answer = 1;
    // With LoadOnDemand, the clip's Stop answer becomes the result; otherwise the result is 1.
    if (TestStyle(kStyleLoadOnDemand) && m_Clip != nullptr)
        answer = m_Clip->Stop();
    FireEvent(EventIds::on_picsrewind, m_TypeId.Value());
    return answer;
}

VZCBool VZCAnimHotspot::ReceiveMessage(const VZCScriptMessage* message) {
    // Only text-free messages whose number equals m_MessageId act, as a click at the rectangle's
    // top-left corner without keepMedia.
    if (message != nullptr && message->m_Text == nullptr && message->m_Message == m_MessageId) {
        const VZCRect rect = GetRect();
        OnMouseUp(VZCPoint(rect.m_Left, rect.m_Top), 0);
    }
    return 1;
}

VZCBool VZCAnimHotspot::Refresh() {
    // Refresh answers 1 even when Setup fails or the play does not start.
    if (!TestStyle(kStyleAutoPlay))
        return 1;
    if (TestStyle(kStyleLoadOnDemand) && !Setup())
        return 1;
    if (m_Clip != nullptr && m_Play != nullptr) {
        m_Clip->SetCurrentUser(m_Play);
        if (StartAnimation())
            m_FirstCycle = true;
    }
    return 1;
}

void VZCAnimHotspot::MoveWithOrigin(const VZCPoint& offset) {
    VZCDisplayObject::MoveWithOrigin(offset);
    // The position is worked out from the origin, so repeated moves do not add up, and each sum is
    // cut to 16 bits. For example, origin (10,20) and offset (5,-3) give (15,17).
    if (TestStyle(kStyleFixedPosition))
        m_Position = VZCPoint(static_cast<int16_t>(m_OriginPosition.m_X + offset.m_X),
                              static_cast<int16_t>(m_OriginPosition.m_Y + offset.m_Y));
}
