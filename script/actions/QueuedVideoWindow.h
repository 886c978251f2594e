// What a queued movie action knows of the video window its movie shows in:
// which queued action the window holds. The video window of the display
// objects is one.
#pragma once

class VZCPlayQueueQtVideoAction;

class QueuedVideoWindow {
public:
    virtual ~QueuedVideoWindow() = default;

    // The queued action whose movie the window shows; an action it replaces
    // no longer refers to the window.
    virtual void SetQueuedAction(VZCPlayQueueQtVideoAction* action) = 0;
    virtual VZCPlayQueueQtVideoAction* GetQueuedAction() const = 0;
};
