// The window classes "VZOrvik" (main, splash and page windows) and "Video"
// (movie notifications), the holder objects kept in every window's extra
// bytes, and the making and finding of the windows of window objects.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"
#include "platform/user.h"

#include <cstdint>

struct VZCStartupArgs;
class VZCWindowHolder;
class VZCWindowObject;

// The holder of one window: made by the class's create callback, attached at
// WM_CREATE, deleted when the window is destroyed.
class VZCWindowHolder : public VZCObject {
public:
    VZCWindowHolder() = default;
    // When the window still exists: clears its extra long and destroys it.
    ~VZCWindowHolder() override;

    virtual void OnCreate() {}
    // kind 0 application activation, 1 non-client activation, 2 window
    // activation, 3 focus.
    virtual LRESULT OnActivation(int32_t kind, WPARAM value, LPARAM extra);

    HWND GetHwnd() const { return m_Hwnd; }
    void SetHwnd(HWND hwnd) { m_Hwnd = hwnd; }
    void MarkDestroyed() { m_Destroyed = 1; }

protected:
    HWND m_Hwnd = nullptr;
    int16_t m_Destroyed = 0;
};

// The holder of the "VZOrvik" windows: activation goes to the title's routing.
class VZCTitleWindowHolder : public VZCWindowHolder {
public:
    ~VZCTitleWindowHolder() override;
    LRESULT OnActivation(int32_t kind, WPARAM value, LPARAM extra) override;
};

struct VZCWindowClass {
    VZCString m_Name;
    VZCWindowHolder* (*m_Create)() = nullptr;
    WNDPROC m_Procedure = nullptr;
    HBRUSH m_Brush = nullptr;
    const char* m_MenuName = nullptr;
    int16_t m_IconId = 0;
    int16_t m_NoClose = 0;
    HCURSOR m_Cursor = nullptr;
    int16_t m_DoubleClicks = 0;
};

// The process-wide registry of window classes, newest first.
class VZCWindowClassRegistry {
public:
    // A class of the same name stays when its precedence is at least the new one's.
    static void Add(const VZCWindowClass& descriptor, int32_t precedence);
    // A copy of the named class; 0 when there is none.
    static VZCBool Find(const char* name, VZCWindowClass* out);
    // Calls the function for every class, newest first, until it answers 0.
    static VZCBool ForEach(VZCBool (*function)(const VZCWindowClass&));
    // Forgets every class; the program's own come again on the next use,
    // with the platform objects of that time (tests).
    static void ResetForTesting();
};

struct VZCWindowParams {
    VZCString m_Caption;
    int32_t m_X = 0;
    int32_t m_Y = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Style = 0;
    HWND m_Parent = nullptr;
};

// Registers every class of the registry (nothing when another instance
// exists); when one fails, none stays registered.
VZCBool RegisterWindowClasses(const VZCStartupArgs& args);
void UnregisterWindowClasses();
VZCBool RegisterOneClass(const VZCWindowClass& descriptor);
VZCBool UnregisterOneClass(const VZCWindowClass& descriptor);

// A window of the class, with a new holder as its creation parameter; null
// when the class is unknown or the window cannot be made.
HWND CreateObjectWindow(const char* className, const VZCWindowParams& params);
// The title's main window; null (after message 1019) when it cannot be made.
HWND CreateTitleMainWindow(const char* caption, int32_t width, int32_t height);
// Nonzero when a display of planes × bits per pixel shows more than 2 and
// fewer than 256 colours.
VZCBool HasFewColours(int32_t planes, int32_t bitsPerPixel);
VZCWindowObject* FindWindowObject(HWND hwnd);
void AttachWindowHolder(HWND hwnd, VZCWindowHolder* holder);
VZCWindowHolder* GetWindowHolder(HWND hwnd);
void OnHolderWindowDestroyed(HWND hwnd);
void OnTitleWindowDestroyed(HWND hwnd);
BOOL CALLBACK ForgetWindowProc(HWND hwnd, LPARAM ignored);

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK VideoWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The main window procedure's process-wide state back to its state at load (tests).
void ResetWindowProcStateForTesting();
