/*
 * Implements the video window's loading, input and timer on the window side of its link with a
 * queued movie action. The window points at the action through m_Action, and the action points
 * back through m_Window and m_Target. Every path that drops the link clears both sides before the
 * action can go away.
 */
#include "media/VZCVideoWindow.h"

#include "foundation/VZCBinaryStream.h"
#include "script/actions/VZCPlayQTVideoAction.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleTimers.h"

VZCVideoWindow::~VZCVideoWindow() {
    if (VZCTitleTimers* title = GetTitleTimers())
        title->StopTimer(this, -1);
    // m_Target is cleared only when it still names this window, so a target the action set to
    // another object is kept.
    if (m_Action != nullptr) {
        m_Action->ClearWaveListener(this);
        if (m_Action->m_Target == this)
            m_Action->m_Target = nullptr;
        m_Action->m_Window = nullptr;
        m_Action = nullptr;
    }
}

void VZCVideoWindow::SetQueuedAction(VZCPlayQueueQtVideoAction* action) {
    // Setting the same action again keeps its m_Window; only a different, older action is
    // detached.
    if (m_Action != nullptr && m_Action != action)
        m_Action->m_Window = nullptr;
    m_Action = action;
}

VZCBool VZCVideoWindow::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    m_Owner = owner;
    m_TypeId = typeId;
    if (!ResetFlags())
        return 0;
    int32_t id = 0;
    VZCRect rect;
    if (!ReadInt16AsInt(stream, id) || !ReadRect(stream, rect))
        return 0;
    m_Id = id;
    m_Rect = rect;
    return 1;
}

VZCBool VZCVideoWindow::OnMouseUp(const VZCPoint&, VZCBool) {
    StopAllMedia(0);
    if (VZCTitleBusy* title = GetTitleBusy())
        title->EndBusy();
    return 1;
}

VZCBool VZCVideoWindow::OnMouseMove(const VZCPoint&) {
    if (VZCTitleBusy* title = GetTitleBusy())
        title->SetCursorByName("Arrow");
    return 1;
}

void VZCVideoWindow::OnTimer(int32_t) {
    if (m_Action == nullptr || !m_Action->IsAtEnd())
        return;
    // m_Action is cleared first, so a later tick or the destructor finds no action even if Finish
    // deletes it.
    VZCPlayQueueQtVideoAction* action = m_Action;
    m_Action = nullptr;
    action->ClearWaveListener(this);
    action->m_Target = nullptr;
    action->m_Window = nullptr;
    // Last: finishing may let the queue delete the action.
    action->Finish();
}
