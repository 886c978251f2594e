/*
 * Reads the animation control's record and builds the three requests of its small bar, play, pause
 * and stop, each set up on the media name with this control as owner. LoadFromDefinition must run
 * first, since it sets the press message that ReceiveMessage passes on to PressStartOn.
 */
#include "media/VZCAnimationControl.h"

#include "foundation/VZCBinaryStream.h"
#include "script/actions/VZCPlayPicsAction.h"
#include "script/actions/VZCStopPicsAction.h"

#include <memory>
#include <new>

VZCBool VZCAnimationControl::ReceiveMessage(const VZCScriptMessage* message) {
    return PressStartOn(message, m_PressMessage);
}

VZCBool VZCAnimationControl::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCImageObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    // The stream is checked once, after this read, so a record cut short anywhere answers 0.
    ReadInt16AsInt(stream, m_PressMessage);
    return stream ? 1 : 0;
}

VZCBool VZCAnimationControl::AcquireResources() {
    if (!LoadSmallBar())
        return 0;
    // The requests are made with nothrow, so a failed allocation shows up as null. The unique_ptrs
    // delete whichever were made when an early return goes through DropActions.
    std::unique_ptr<VZCPlayPicsAction> play(new (std::nothrow) VZCPlayPicsAction);
    std::unique_ptr<VZCStopPicsAction> pause(new (std::nothrow) VZCStopPicsAction);
    std::unique_ptr<VZCStopPics2Action> stop(new (std::nothrow) VZCStopPics2Action);
    if (play == nullptr || pause == nullptr || stop == nullptr)
        return DropActions();
    if (!play->Setup(m_MediaName, -1, -1, 1, m_LoopCount, 0, this, 0, 0) || !pause->Setup(m_MediaName, this) ||
        !stop->Setup(m_MediaName, 0, this))
        return DropActions();
    // The requests are released only after every Setup has succeeded, and ownership passes to the
    // small bar.
    SetUpSmallBar(play.release(), pause.release(), stop.release());
    return 1;
}
