// VeskOption: the commands of the options page and of the print and copy
// buttons. It opens and closes the options page with the toggles saved or
// put back, switches sound, ambient music and screen effects as their
// toggles change, prints or copies the page (or the picture of what lay
// under the options page), opens the printer set-up and lets the user choose
// the web browser again.
#pragma once

#include "script/VZCAction.h"

#include <cstdint>

class VZCVeskOptionAction : public VZCAction {
public:
    VZCVeskOptionAction() = default;

    // A 16-bit option number and, for option 16, a 16-bit extra value.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Options 5 and 6 queue a new action of their number, without owner or
    // listeners; the others queue a copy with the listeners.
    VZCBool Invoke() override;
    // The option's work; 1 for every option.
    VZCBool Perform() override;

    // The option number; no owner.
    void SetOption(int32_t option);
    void CopyFrom(const VZCVeskOptionAction& source);

    int32_t m_Extra = 0;
    int32_t m_Option = 0;

private:
    void OpenOptions();
    void CloseOptionsWindow();
    void TakeSnapshot();
};

// Applies the option of a toggle: a VeskOption action of the number,
// performed at once (the option runner the toggles start with). 1 when done.
VZCBool RunOptionAction(int32_t option);
