/*
 * Passes the screen transitions' request on to the free function that dispatches pending
 * MM_WOM_DONE messages.
 */
#include "media/MediaServicesForGraphics.h"

#include "media/MediaServices.h"

void MediaServicesForGraphics::PumpWaveDoneMessages() { ::PumpWaveDoneMessages(); }
