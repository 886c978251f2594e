// What the error reporter and the platform helpers need of the application
// shell, and no more: the settings they obey, whether the program is running
// yet, the title's busy state, splash and message-box caption and owner, the
// main window and title palette, and the low-memory answer. The shell installs them at start-up; until it does
// they answer as the program does before its settings are read and a title
// opens.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

class ShellServices {
public:
    virtual ~ShellServices() = default;

    // Nonzero once the program's entry has begun.
    virtual VZCBool HasMainStarted() = 0;
    // The "Developer", "LogErrors" and "LogFile" settings.
    virtual VZCBool IsDeveloperMode() = 0;
    virtual VZCBool IsLoggingErrors() = 0;
    virtual const VZCString& GetLogFilePath() = 0;
    // Nonzero while there is a title object.
    virtual VZCBool HasTitle() = 0;
    // Ends the title's busy state, when there is a title.
    virtual void EndTitleBusy() = 0;
    // The caption of message boxes that the title's user state gives; 0 when
    // there is no title or no user state yet.
    virtual VZCBool GetMessageCaption(VZCString& caption) = 0;
    // The window that owns message boxes: the title's first window, or null.
    virtual HWND GetMessageOwner() = 0;
    // Frees what memory can be freed and tells the user; answers the button.
    virtual int32_t OnLowMemory() = 0;
    // Takes down the splash of a title still opening, when there is one.
    virtual void DestroySplashWindow() = 0;
    // The main window, null until the title has made it.
    virtual HWND GetMainWindow() = 0;
    // The palette that canvases select, null until set.
    virtual HPALETTE GetTitlePalette() = 0;
};

// The installed services, or the stand-in that answers as before start-up;
// never null.
ShellServices* GetShellServices();
// Installs the services (null puts the stand-in back); the caller keeps them
// alive while they are installed.
void SetShellServices(ShellServices* services);
