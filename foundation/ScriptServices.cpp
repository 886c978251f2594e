#include "foundation/ScriptServices.h"

namespace {

// No script runtime: no scope is made, so there is none to read or keep, and
// there are no event tables or subscribers for an event to reach.
class NoScripts final : public ScriptServices {
public:
    VZCScriptScope* NewScope(VZCComponent*) override { return nullptr; }
    VZCBool ReadScope(VZCScriptScope*, VZCBinaryStream&) override { return 0; }
    VZCBool AddToScopeList(VZCScriptScope*) override { return 0; }
    VZCBool RemoveFromScopeList(VZCScriptScope*) override { return 0; }
    void DeleteScope(VZCScriptScope*) override {}
    void RouteEvent(VZCComponent*, VZCEventId, int32_t) override {}
};

ScriptServices* g_Services = nullptr;

} // namespace

ScriptServices* GetScriptServices() {
    static NoScripts none;
    return g_Services != nullptr ? g_Services : &none;
}

void SetScriptServices(ScriptServices* services) { g_Services = services; }
