// The application objects. Each registers itself with a priority when it is
// constructed; the one with the highest priority is current (ties keep the
// first), so the title's application takes over from the engine's default.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

struct VZCStartupArgs {
    HINSTANCE instance;
    HINSTANCE previousInstance;
    LPSTR commandLine;
};

class VZCApp : public VZCObject {
public:
    explicit VZCApp(int32_t priority);

    virtual VZCBool Init(const VZCStartupArgs& args);
    virtual void Exit();
    // One run step; 0 ends the run loop.
    virtual VZCBool Run();
    // Nonzero asks for another idle call.
    virtual VZCBool Idle(int32_t count);
    virtual void Translate(MSG& message);
    virtual void Dispatch(MSG& message);

    int32_t Priority() const { return m_Priority; }

private:
    int32_t m_Priority;
};

// The engine's default application.
class VZCEngineApp : public VZCApp {
public:
    explicit VZCEngineApp(int32_t priority = 0) : VZCApp(priority) {}
    VZCBool Init(const VZCStartupArgs& args) override;
    void Exit() override;
    VZCBool Idle(int32_t count) override;
};

// The title's own application.
class VZCTitleApp : public VZCEngineApp {
public:
    explicit VZCTitleApp(int32_t priority = 100) : VZCEngineApp(priority) {}
    VZCBool Init(const VZCStartupArgs& args) override;
    void Exit() override;
};

// The current application (never null once the program's applications exist).
VZCApp* GetApp();
// Makes the given application current, answering the previous one (tests).
VZCApp* ExchangeAppForTesting(VZCApp* app);
