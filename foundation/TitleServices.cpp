/*
 * Holds the running title's services in one pointer, null until installed.
 */
#include "foundation/TitleServices.h"

namespace {

TitleServices* g_Services = nullptr;

} // namespace

TitleServices* GetTitleServices() { return g_Services; }

void SetTitleServices(TitleServices* services) { g_Services = services; }
