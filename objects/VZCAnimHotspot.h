// The animation hotspot: an invisible area that plays a PICS animation when
// it is clicked (or, with AutoPlay, when its page shows), at a position on
// itself or on a host object in a panel of the parent window. It carries
// its own PLAYPICS and STOPPICS actions, and raises on_click, on_finish and
// on_picsrewind. With mode -2 the animation loops and a click only raises
// on_click.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "objects/VZCDisplayObject.h"

#include <cstdint>

class VZCMediaClipBase;
class VZCPlayPicsAction;
class VZCStopPicsAction;

class VZCAnimHotspot : public VZCDisplayObject {
public:
    // The mode in which the animation loops.
    static constexpr int32_t kLoopMode = -2;

    VZCAnimHotspot();
    ~VZCAnimHotspot() override;

    // The style starts with ResetResources.
    VZCBool ResetFlags() override;
    // The common record, then the animation name (pooled), host panel id,
    // position, mode, transparency, busy flag and message id (16-bit each).
    // Without LoadOnDemand the actions are built at once, and the load fails
    // with them.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    VZCBool OnMouseDown(const VZCPoint&) override { return 1; }
    // Plays the animation (stopping other media first with ResetResources);
    // a click that stopped media plays nothing unless AlwaysActive is set.
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    // With AutoPlay the animation starts at once. Answers 1.
    VZCBool Refresh() override;
    // With FixedPosition the animation moves with the rectangle.
    void MoveWithOrigin(const VZCPoint& offset) override;
    // The message id acts as a click at the top-left corner. Answers 1.
    VZCBool ReceiveMessage(const VZCScriptMessage* message) override;
    // The animation has played: it loops (mode -2), or is rewound or closed
    // as the style asks and on_finish is raised.
    void OnNotifyLate(VZCSubscription* record, intptr_t sender) override;
    // A rewind of the animation: with LoadOnDemand it stops; on_picsrewind is raised.
    VZCBool EndActivity() override;

    // Builds the PLAYPICS and STOPPICS actions once (on a host object in the
    // parent window's panel for a child page without PlayInChild); later
    // calls move the animation to the position. 0 when building fails, and
    // nothing built is kept.
    VZCBool Setup();

    VZCPlayPicsAction* GetPlayAction() const { return m_Play; }
    VZCDisplayObject* GetHost() const { return m_Host; }

    int32_t m_MessageId = 0;
    VZCMediaClipBase* m_Clip = nullptr;
    int32_t m_PanelId = 0;
    VZCString m_AnimName;
    int16_t m_NeedsSetup = 1;
    int32_t m_Mode = 0;
    VZCPoint m_Position;
    VZCPoint m_OriginPosition;
    int16_t m_Busy = 0;

private:
    // Starts the PLAYPICS action; whether the animation plays.
    bool StartAnimation();
    // Stops the animation where it is.
    void StopAnimation();
    void BeginBusy();
    void EndBusy();

    VZCDisplayObject* m_Host = nullptr;
    VZCPlayPicsAction* m_Play = nullptr;
    VZCStopPicsAction* m_Stop = nullptr;
    // The animation was started and has not ended yet.
    bool m_Running = false;
    // The loop's first cycle has not ended yet.
    bool m_FirstCycle = false;
};
