/*
 * Holds the current application and the base steps the run loop calls. Each application's
 * constructor makes itself current when none is current yet or its priority is strictly higher, so
 * the title's application (100) replaces the engine's (0). The engine application passes start-up,
 * shut-down and idle work to the start-up chain, and the title's application replaces its start-up
 * and shut-down.
 */
#include "shell/VZCApp.h"

#include "shell/RunLoop.h"
#include "shell/Startup.h"
#include "shell/WindowClasses.h"
#include "platform/win.h"

namespace {

// A function-local static, so the pointer is already null when the first application's constructor
// reads it.
VZCApp*& Current() {
    static VZCApp* current = nullptr;
    return current;
}

// The program's two applications; the title's wins by priority.
VZCEngineApp g_EngineApp(0);
VZCTitleApp g_TitleApp(100);

} // namespace

VZCApp::VZCApp(int32_t priority) : m_Priority(priority) {
    if (Current() == nullptr || Current()->m_Priority < priority)
        Current() = this;
}

VZCBool VZCApp::Init(const VZCStartupArgs& args) { return RegisterWindowClasses(args); }
void VZCApp::Exit() {}
VZCBool VZCApp::Run() { return PumpOneMessage(); }
// The base asks for no further idle calls.
VZCBool VZCApp::Idle(int32_t) { return 0; }
void VZCApp::Translate(MSG& message) { TranslateMessage(&message); }
void VZCApp::Dispatch(MSG& message) { DispatchMessageA(&message); }

VZCBool VZCEngineApp::Init(const VZCStartupArgs& args) { return InitialiseEngine(args); }
void VZCEngineApp::Exit() { ShutdownTitle(); }
VZCBool VZCEngineApp::Idle(int32_t count) { return RunIdlePass(count); }

VZCBool VZCTitleApp::Init(const VZCStartupArgs& args) { return InitialiseTitle(args); }
void VZCTitleApp::Exit() { ExitTitle(); }

VZCApp* GetApp() { return Current(); }
VZCApp* ExchangeAppForTesting(VZCApp* app) {
    VZCApp* old = Current();
    Current() = app;
    return old;
}
