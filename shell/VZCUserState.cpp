#include "shell/VZCUserState.h"

VZCString VZCUserState::GetMessageCaption() {
    if (!m_Name.LoadResource(1200))
        m_Name = "";
    return m_Name;
}
