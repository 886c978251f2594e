// The one file of the engine that knows every subsystem: it is linked into
// each program and test of the engine, not into a subsystem's library.
#include "shell/EngineAssembly.h"

#include "shell/ShellInstallation.h"
#include "graphics/GraphicsInstallation.h"
#include "pages/PagesInstallation.h"
#include "script/ScriptInstallation.h"
#include "objects/ObjectsInstallation.h"
#include "media/MediaInstallation.h"
#include "quiz/QuizInstallation.h"

void AssembleEngine() {
    static bool assembled = false;
    if (assembled)
        return;
    assembled = true;
    InstallShell();
    InstallGraphics();
    InstallPages();
    InstallScript();
    InstallObjects();
    InstallMedia();
    InstallQuiz();
}

namespace {

// Before main: the installers only fill tables and set pointers.
const bool g_Assembled = (AssembleEngine(), true);

} // namespace
