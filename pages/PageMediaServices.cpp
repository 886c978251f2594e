/*
 * Keeps the single installed media services pointer, null until SetPageMediaServices installs one.
 */
#include "pages/PageMediaServices.h"

namespace {

PageMediaServices* g_Services = nullptr;

} // namespace

PageMediaServices* GetPageMediaServices() { return g_Services; }

void SetPageMediaServices(PageMediaServices* services) { g_Services = services; }
