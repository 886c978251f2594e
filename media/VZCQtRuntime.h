// The movie runtime: the object that starts and ends the movie toolbox, the
// windows that show movies (one port record each, the window subclassed so
// that its messages reach the movies' controllers) and the movies attached
// to them.
#pragma once

#include "foundation/VZCEntity.h"
#include "foundation/VZCList.h"
#include "foundation/VZCTypes.h"
#include "platform/quicktime.h"
#include "platform/user.h"

#include <cstdint>

class VZCQtMovieBase;
class VZCSubscription;

// One window that shows movies.
class VZCQtPort : public VZCObject {
public:
    // Removes the window's association and, while the window lives, gives it
    // its own procedure back.
    ~VZCQtPort() override;

    HWND m_Window = nullptr;
    CGrafPtr m_Port = nullptr;
    WNDPROC m_PreviousProc = nullptr;
    int32_t m_RefCount = 0;
};

class VZCQtRuntime : public VZCEntity {
public:
    // Starts the movie toolbox; message 2804 when it cannot, and the title
    // goes on without movies. Purges the port list when a page closes.
    VZCQtRuntime();
    // Ends the movie toolbox and forgets the ports.
    ~VZCQtRuntime() override;
    VZCQtRuntime(const VZCQtRuntime&) = delete;
    VZCQtRuntime& operator=(const VZCQtRuntime&) = delete;

    // A page closed: the port of a window that is gone goes.
    void OnNotifyLate(VZCSubscription* record, intptr_t argument) override;

    VZCBool IsStarted() const { return m_Started; }

private:
    VZCBool m_Started = 0;
    VZCSubscription* m_Subscription = nullptr;
};

// The port records, owned; the attached movies, not owned.
VZCListOf<VZCQtPort>& GetQtPortList();
VZCListOf<VZCQtMovieBase>& GetActiveMovieList();

// The window's port record with one more reference, made (the window
// associated and subclassed) when there is none; null when it cannot be made.
VZCQtPort* AcquireQtPort(HWND window);
void ReleaseQtPort(VZCQtPort* port);
// Deletes the first port record whose window no longer exists.
void PurgeQtPorts();
// The subclass procedure of a window with movies.
LRESULT CALLBACK QtPortWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
