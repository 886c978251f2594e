// The title's user-state object.
//
// FIXME: only the message caption so far; the page-set history, navigation
// lists, text styles, quiz record, toggles and transition sounds come with the
// user state's own work.
#pragma once

#include "foundation/VZCEntity.h"
#include "foundation/VZCString.h"

class VZCUserState : public VZCEntity {
public:
    // Loads the title's name (string 1200; empty when missing) into the
    // object's name and answers a copy: the caption of every message box.
    VZCString GetMessageCaption();

protected:
    VZCString m_Name;
};
