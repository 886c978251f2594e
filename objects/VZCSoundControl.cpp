/*
 * Reads the sound control's record and builds its three wave actions, all on the same media name:
 * a PLAYWAVE that plays, a STOPWAVE that pauses and a second STOPWAVE that stops. The unique_ptrs
 * hold the actions until all three are set up, then hand them to SetUpSmallBar. An object message
 * presses the start button through PressStartOn with the id read last from the record.
 */
#include "objects/VZCSoundControl.h"

#include "foundation/VZCBinaryStream.h"
#include "script/actions/VZCPlayWaveAction.h"
#include "script/actions/VZCStopWaveAction.h"
#include "shell/TitleParts.h"
#include "shell/VZCUserState.h"

#include <memory>
#include <new>

namespace {
// The option that also keeps sounds from starting with their page.
constexpr int32_t kEffectsOption = 10;

// Option toggle n of the title's user state; -1 without one.
int16_t UserToggle(int32_t option) {
    // A title without user state answers -1.
    VZCUserState* user = GetTitleUserState();
    return user != nullptr ? user->GetToggles().GetValueByNumber(option) : -1;
}
} // namespace

VZCSoundControl::VZCSoundControl() { SetCursorName("Hand"); }

VZCBool VZCSoundControl::ReceiveMessage(const VZCScriptMessage* message) { return PressStartOn(message, m_MessageId); }

VZCBool VZCSoundControl::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCImageObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    // The message id is read as a signed 16-bit value; the stream's state after the read gives the
    // answer.
    ReadInt16AsInt(stream, m_MessageId);
    return stream ? 1 : 0;
}

VZCBool VZCSoundControl::AcquireResources() {
    if (!LoadSmallBar())
        return 0;
    std::unique_ptr<VZCPlayWaveAction> play(new (std::nothrow) VZCPlayWaveAction);
    std::unique_ptr<VZCStopWaveAction> pause(new (std::nothrow) VZCStopWaveAction);
    std::unique_ptr<VZCStopWave2Action> stop(new (std::nothrow) VZCStopWave2Action);
    // A failed allocation or setup ends here; the unique_ptrs delete whichever actions were made,
    // and DropActions gives the answer.
    if (play == nullptr || pause == nullptr || stop == nullptr)
        return DropActions();
    if (!play->Setup(m_MediaName, -1, -1, m_StopBoth, 1, 0, this) || !pause->Setup(m_MediaName, this) ||
        !stop->Setup(m_MediaName, 0, this))
        return DropActions();
    SetUpSmallBar(play.release(), pause.release(), stop.release());
    // Only a toggle of exactly 0 clears the start; -1 (no user state) keeps it.
    if (UserToggle(kEffectsOption) == 0)
        m_AutoStart = 0;
    return 1;
}
