// The video window: the place on a page where a queued movie shows. The
// movie action queued for it (PLAYQUEUEQTVIDEO) makes it the movie's
// listener, so that the title's timer has it look every 100 ms whether the
// movie has played; a click on it stops every medium.
#pragma once

#include "objects/VZCDisplayObject.h"
#include "script/actions/QueuedVideoWindow.h"

class VZCPlayQueueQtVideoAction;

class VZCVideoWindow : public VZCDisplayObject, public QueuedVideoWindow {
public:
    VZCVideoWindow() = default;
    // Stops listening to the movie, and the queued action forgets the window.
    ~VZCVideoWindow() override;

    // In place of the common record: the object id, then the rectangle.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    VZCBool AcquireResources() override { return 1; }
    VZCBool OnMouseDown(const VZCPoint&) override { return 1; }
    // Stops every medium and ends the title's busy state.
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    VZCBool OnMouseMove(const VZCPoint& point) override;
    // Once the movie has played, the queued action stops having the window
    // listen, finishes and forgets the window.
    void OnTimer(int32_t tick) override;

    // The queued action whose movie the window shows (set by the action); an
    // action it replaces no longer refers to the window.
    void SetQueuedAction(VZCPlayQueueQtVideoAction* action) override;
    VZCPlayQueueQtVideoAction* GetQueuedAction() const override { return m_Action; }

private:
    VZCPlayQueueQtVideoAction* m_Action = nullptr;
};
