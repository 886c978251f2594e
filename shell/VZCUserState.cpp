#include "shell/VZCUserState.h"

#include "foundation/ErrorReporter.h"

VZCString VZCUserState::GetMessageCaption() {
    char text[kMessageBufferSize];
    if (!LoadMessageText(1200, text))
        text[0] = 0;
    m_Name = text;
    return m_Name;
}
