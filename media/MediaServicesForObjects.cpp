/*
 * Passes the display objects' input-method request on to the free SendImeMessage and hands back
 * its answer.
 */
#include "media/MediaServicesForObjects.h"

#include "media/InputMethodSwitch.h"

int32_t MediaServicesForObjects::SendImeMessage(HWND window) { return ::SendImeMessage(window); }
