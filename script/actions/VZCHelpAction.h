// HELP: opens the title's help file at its contents.
#pragma once

#include "script/VZCAction.h"

class VZCHelpAction : public VZCAction {
public:
    VZCHelpAction() = default;

    // The page shown is painted first (the help viewer may take a while to
    // come up over it); then the help file's contents are asked for. Answers
    // whether help came up.
    VZCBool Perform() override;
    void CopyFrom(const VZCHelpAction& source) { CopyHeader(source); }

    // The title's help file, which the main window's end also closes.
    static const char* HelpFile() { return "vesk.hlp"; }
};
