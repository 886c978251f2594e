/*
 * Keeps the single installed display-object services pointer, null until SetPageObjectServices
 * installs one.
 */
#include "pages/PageObjectServices.h"

namespace {

PageObjectServices* g_Services = nullptr;

} // namespace

PageObjectServices* GetPageObjectServices() { return g_Services; }

void SetPageObjectServices(PageObjectServices* services) { g_Services = services; }
