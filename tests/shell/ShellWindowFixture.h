// Test support for the windows of the shell: the classes registered, a title
// of the test's own with its main window, page windows whose objects record
// what reaches them, and panels that take the mouse capture.
#pragma once

#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "platform/win.h"
#include "shell/InputRouting.h"
#include "shell/VZCApp.h"
#include "shell/VZCKeyMessage.h"
#include "shell/VZCTitle.h"
#include "shell/VZCWindowObject.h"
#include "shell/WindowClasses.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shelltesting {

// A window object that notes every input it is given.
class RecordingWindow : public VZCWindowObject {
public:
    VZCBool OnButtonDown(const VZCPoint& p) override { return Note("down", p, VZCWindowObject::OnButtonDown(p)); }
    VZCBool OnButtonUp(const VZCPoint& p) override { return Note("up", p, VZCWindowObject::OnButtonUp(p)); }
    VZCBool OnDoubleClick(const VZCPoint& p) override { return Note("double", p, VZCWindowObject::OnDoubleClick(p)); }
    VZCBool OnMouseMove(const VZCPoint& p) override { return Note("move", p, VZCWindowObject::OnMouseMove(p)); }
    VZCBool OnMouseEnter() override {
        m_Events.push_back("enter");
        return 1;
    }
    VZCBool OnMouseLeave() override {
        m_Events.push_back("leave");
        return VZCWindowObject::OnMouseLeave();
    }
    VZCBool OnKey(const VZCKeyMessage& key) override {
        m_Keys.push_back(key);
        return VZCWindowObject::OnKey(key);
    }
    LRESULT HitTestFrame(const VZCPoint&) override { return m_FramePart; }
    VZCBool OnActivationPaint() override {
        ++m_ActivationPaints;
        return 1;
    }

    // Only the kinds of the events, in order.
    std::vector<std::string> m_Events;
    std::vector<VZCKeyMessage> m_Keys;
    LRESULT m_FramePart = 0;
    int m_ActivationPaints = 0;

private:
    VZCBool Note(const char* what, const VZCPoint& p, VZCBool answer) {
        m_Events.push_back(what);
        m_Points.push_back(p);
        return answer;
    }

public:
    std::vector<VZCPoint> m_Points;
};

// A panel that takes the mouse capture on a button-down and gives it back on
// the button-up, noting what it gets.
class CapturingPanel : public VZCPanel {
public:
    VZCBool OnMouseDown(const VZCPoint&) override {
        m_Events.push_back("down");
        if (OwnerWindow() != nullptr)
            OwnerWindow()->SetCapturePanel(this);
        return 1;
    }
    VZCBool OnMouseUp(const VZCPoint&) override {
        m_Events.push_back("up");
        if (GetTitle() != nullptr && GetTitle()->GetCaptureObject() == OwnerWindow())
            GetTitle()->ReleaseCaptureObject();
        return 1;
    }
    VZCBool OnMouseMove(const VZCPoint& p) override {
        m_Events.push_back("move");
        m_LastMove = p;
        return 1;
    }
    VZCBool OnMouseEnter() override {
        m_Events.push_back("enter");
        return 1;
    }
    void OnMouseLeave() override { m_Events.push_back("leave"); }

    std::vector<std::string> m_Events;
    VZCPoint m_LastMove;
};

class ShellWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_Setup = std::make_unique<EngineSetup>();
        ResetWindowProcStateForTesting();
        VZCStartupArgs args{GetModuleHandleA(nullptr), nullptr, nullptr};
        ASSERT_TRUE(RegisterWindowClasses(args));
        m_Title = new VZCTitle();
        SetTitle(m_Title);
    }
    void TearDown() override {
        delete m_Title;
        SetTitle(nullptr);
        SetMainWindow(nullptr);
        UnregisterWindowClasses();
        ResetWindowProcStateForTesting();
    }

    platform::HeadlessBackend& Backend() { return m_Setup->Backend(); }

    // The main window with its object, shown and active.
    RecordingWindow* MakeMain() {
        HWND hwnd = CreateTitleMainWindow("Main", 644, 484);
        if (hwnd == nullptr)
            return nullptr;
        SetMainWindow(hwnd);
        return Adopt(hwnd);
    }
    // A page window owned by the main window.
    RecordingWindow* MakePage(int x, int y, int width, int height, int32_t style = WS_POPUP | WS_CAPTION | WS_SYSMENU) {
        VZCWindowParams params;
        params.m_Caption.Assign("Page");
        params.m_X = x;
        params.m_Y = y;
        params.m_Width = width;
        params.m_Height = height;
        params.m_Style = style;
        params.m_Parent = GetMainWindow();
        HWND hwnd = CreateObjectWindow("VZOrvik", params);
        return hwnd != nullptr ? Adopt(hwnd) : nullptr;
    }
    RecordingWindow* Adopt(HWND hwnd) {
        auto* window = new RecordingWindow();
        window->SetHwnd(hwnd);
        window->SetOwnsWindow(1);
        m_Title->GetWindowList().Append(window);
        ShowWindow(hwnd, SW_SHOW);
        SetActiveWindow(hwnd);
        Pump();
        window->m_Events.clear();
        return window;
    }
    // Gives the window a page with one capturing panel over the rectangle.
    CapturingPanel* GivePanel(VZCWindowObject* window, int16_t left, int16_t top, int16_t right, int16_t bottom) {
        auto* page = new VZCPage();
        auto* panel = new CapturingPanel();
        panel->m_Rect.Set(left, top, right, bottom);
        page->m_Panels.Add(panel);
        delete window->AttachPage(page);
        return panel;
    }

    // Takes and dispatches every message that waits; a quit message is put
    // back and ends the pump (answers true then).
    bool Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return true;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return false;
    }
    bool QuitWaits() {
        MSG msg;
        return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
    }

    std::unique_ptr<EngineSetup> m_Setup;
    VZCTitle* m_Title = nullptr;
};

} // namespace shelltesting
