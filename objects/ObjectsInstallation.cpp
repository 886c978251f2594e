/*
 * Installs the objects' services for the shell, the actions and the pages, and registers the
 * display-object creators. Each service is a function-local static, so it stays alive after this
 * call returns.
 */
#include "objects/ObjectsInstallation.h"

#include "objects/DisplayObjectCreators.h"
#include "objects/ObjectServicesForActions.h"
#include "objects/ObjectServicesForPages.h"
#include "objects/ObjectsServicesForShell.h"

void InstallObjects() {
    // Statics are built once, so a second call registers the same objects again.
    static ObjectsServicesForShell shellServices;
    SetShellObjectsServices(&shellServices);
    static ObjectServicesForActions actionServices;
    SetActionObjectServices(&actionServices);
    AddDisplayObjectCreators();
    static ObjectServicesForPages pageServices;
    SetPageObjectServices(&pageServices);
}
