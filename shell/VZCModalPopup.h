// A short animation played to its end while the rest of the program waits:
// the popup owns one PICS animation action, becomes the title's wave-notify
// target, holds the mouse capture on the main window and serves only
// wave-out completions and paints until the animation has finished.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCAction;

// Makes the PICS animation action of the named animation for the owner, with
// owner-relative naming off, set up for all its frames, played once at (0, 0);
// null when it cannot be made or set up. Set by whoever provides the PICS
// action; without one no popup animation plays.
using PicsActionMaker = VZCAction* (*)(const char* name, VZCComponent* owner);
void SetPicsActionMaker(PicsActionMaker maker);

class VZCModalPopup : public VZCComponent {
public:
    // Longest wait beyond the animation's own length before the loop gives up.
    static constexpr uint32_t kGraceMilliseconds = 2000;

    VZCModalPopup() = default;
    // Deletes the action and leaves the wave notification.
    ~VZCModalPopup() override;
    VZCModalPopup(const VZCModalPopup&) = delete;
    VZCModalPopup& operator=(const VZCModalPopup&) = delete;

    // Makes the animation action; 0 when it cannot be made or set up.
    virtual VZCBool Setup(const char* name, VZCComponent* owner);
    // Plays the animation to its end; 1 when it was played, 0 when there was
    // nothing to play (nothing is touched then).
    VZCBool RunModal();
    // A wave-out completion while this popup is the title's wave-notify target.
    void HandleMessage(VZCMessageRecord* message) override;

    VZCAction* GetAction() const { return m_Action; }
    // Takes the action (tests and callers that make their own).
    void SetAction(VZCAction* action);
    VZCBool IsRunning() const { return m_Running; }

private:
    VZCAction* m_Action = nullptr;
    int16_t m_Running = 0;
    bool* m_Alive = nullptr; // set while RunModal runs
};
