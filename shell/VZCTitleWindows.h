// The running title's windows: the window lists, the active, focus and
// capture windows, where the next page window opens, the page-set history's
// place, and the flags raised while windows close or a page changes. Code
// that only needs the windows includes this header and reaches them through
// GetTitleWindows, without the rest of the title.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"
#include "shell/VZCWindowObject.h"

#include <cstdint>

class VZCTitleWindows {
public:
    VZCTitleWindows() = default;
    VZCTitleWindows(const VZCTitleWindows&) = delete;
    VZCTitleWindows& operator=(const VZCTitleWindows&) = delete;

    VZCWindowList& GetWindowList() { return m_Windows; }
    VZCWindowList& GetClosedWindowList() { return m_ClosedWindows; }
    VZCWindowList& GetOpenList() { return m_OpenWindows; }
    // The first window of the window list (the main window), or null.
    VZCWindowObject* GetFirstWindow();
    int32_t GetWindowCount() const { return m_Windows.Count(); }
    VZCBool HasWindow(VZCWindowObject* window) const { return m_Windows.Contains(window); }
    VZCBool ContainsWindow(VZCWindowObject* window) const { return HasWindow(window); }
    VZCWindowObject* FindWindowByHandle(HWND hwnd);
    VZCWindowObject* FindWindowByPageId(int32_t pageId);

    VZCWindowObject* GetActiveWindow() const { return m_ActiveWindow; }
    VZCWindowObject* SetActiveWindow(VZCWindowObject* window);
    VZCWindowObject* GetPreviousActiveWindow() const { return m_PreviousActive; }
    void SetPreviousActiveWindow(VZCWindowObject* window) { m_PreviousActive = window; }
    VZCWindowObject* GetFocusWindow() const { return m_FocusWindow; }
    VZCWindowObject* SetFocusWindow(VZCWindowObject* window);
    // Stores the saved focus window and answers the previous one.
    VZCWindowObject* SaveFocusWindow(VZCWindowObject* window);
    VZCWindowObject* GetSavedFocusWindow() const { return m_SavedFocus; }
    VZCWindowObject* GetCaptureObject() const { return m_CaptureObject; }
    void SetCaptureObject(VZCWindowObject* window) { m_CaptureObject = window; }
    // ReleaseCapture; the capture object, when there is one, loses its panel
    // capture and is forgotten.
    void ReleaseCaptureObject();
    // A window object leaves: every link to it is cleared.
    void ForgetWindow(VZCWindowObject* window);

    // SM_CYCAPTION when the first window has a caption, else 0.
    int32_t GetCaptionHeight();
    // The cursor in client coordinates of the window under it.
    VZCPoint GetCursorClientPos();
    VZCPoint GetLastMousePoint() const { return m_LastMousePoint; }
    void SetLastMousePoint(const VZCPoint& point) { m_LastMousePoint = point; }
    // Where the next page window opens.
    void SetPagePosition(const VZCPoint& point) { m_PagePosition = point; }
    VZCPoint GetPagePosition() const { return m_PagePosition; }

    VZCBool IsClosingWindows() const { return m_ClosingWindows; }
    void BeginClosingWindows() { m_ClosingWindows = 1; }
    void EndClosingWindows() { m_ClosingWindows = 0; }
    VZCBool IsPageChanging() const { return m_PageChanging; }
    void EndPageChange() { m_PageChanging = 0; }
    // Raised and lowered around the closing of child windows.
    int32_t GetCloseCount() const { return m_CloseCount; }
    void RaiseCloseCount() { ++m_CloseCount; }
    void LowerCloseCount() {
        if (m_CloseCount > 0)
            --m_CloseCount;
    }
    // The page-set history's step count and entry.
    int16_t GetPageSetCount() const { return static_cast<int16_t>(m_PageSetCount); }
    void SetPageSetCount(int32_t count) { m_PageSetCount = count; }
    void DecrementPageSetCount() {
        if (m_PageSetCount > 0)
            --m_PageSetCount;
    }
    void SetPageSetCursor(void* entry) { m_PageSetEntry = entry; }
    void* GetPageSetCursor() const { return m_PageSetEntry; }

    // Asks the main window for one refresh (WM_USER+1), carrying out a waiting one first.
    void PostRefresh(intptr_t lParam);
    // Carries out the refreshes that wait in the queue while the window's is
    // among them; 0 when the window has no live window handle or leaves the
    // title meanwhile.
    VZCBool PumpWindowMessages(VZCWindowObject* window);

protected:
    ~VZCTitleWindows() = default;

    VZCWindowList m_Windows{1};
    VZCWindowList m_ClosedWindows{0};
    VZCWindowList m_OpenWindows{0};
    VZCWindowObject* m_CaptureObject = nullptr;
    VZCWindowObject* m_ActiveWindow = nullptr;
    VZCWindowObject* m_PreviousActive = nullptr;
    VZCWindowObject* m_FocusWindow = nullptr;
    VZCWindowObject* m_SavedFocus = nullptr;
    VZCPoint m_PagePosition;
    int32_t m_PageSetCount = 0;
    void* m_PageSetEntry = nullptr;
    VZCPoint m_LastMousePoint;
    int32_t m_CloseCount = 0;
    VZCBool m_ClosingWindows = 0;
    VZCBool m_PageChanging = 0;
};

// The running title's windows, or null while there is no title.
VZCTitleWindows* GetTitleWindows();
