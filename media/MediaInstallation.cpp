/*
 * Connects the media layer to the rest of the program. Five service objects are function-local
 * statics that live to the end of the program and go to their setters, and the media classes join
 * the factories. A second call hands over the same objects again.
 */
#include "media/MediaInstallation.h"

#include "media/MediaCreators.h"
#include "media/MediaServicesForActions.h"
#include "media/MediaServicesForGraphics.h"
#include "media/MediaServicesForObjects.h"
#include "media/MediaServicesForPages.h"
#include "media/MediaServicesForShell.h"

void InstallMedia() {
    static MediaServicesForShell shellServices;
    SetShellMediaServices(&shellServices);
    static MediaServicesForActions actionServices;
    SetActionMediaServices(&actionServices);
    static MediaServicesForGraphics graphicsServices;
    SetGraphicsMediaServices(&graphicsServices);
    static MediaServicesForObjects objectsServices;
    SetObjectsMediaServices(&objectsServices);
    AddMediaCreators();
    static MediaServicesForPages pageServices;
    SetPageMediaServices(&pageServices);
}
