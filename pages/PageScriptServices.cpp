/*
 * Keeps the single installed scripting services pointer, null until SetPageScriptServices installs
 * one.
 */
#include "pages/PageScriptServices.h"

namespace {

PageScriptServices* g_Services = nullptr;

} // namespace

PageScriptServices* GetPageScriptServices() { return g_Services; }

void SetPageScriptServices(PageScriptServices* services) { g_Services = services; }
