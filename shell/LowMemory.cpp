/*
 * Frees memory when the system or the allocator runs short, then puts message 1063 to the user.
 * Each handler has its own flag, so a second call while its box is up answers 0 at once.
 */
#include "shell/LowMemory.h"

#include "foundation/ErrorReporter.h"
#include "shell/ShellGraphicsServices.h"
#include "shell/ShellMediaServices.h"
#include "shell/ShellObjectsServices.h"

namespace {

int16_t g_ReportShowing = 0;
bool g_Asking = false;

} // namespace

void DropKeptPictures() {
    GetShellObjectsServices()->DropReleasedBitmaps();
    GetShellGraphicsServices()->DropSpareSlate();
}

int32_t OnLowMemory() {
    GetShellMediaServices()->FreeEmergencyMemory();
    DropKeptPictures();
    if (g_ReportShowing)
        return 0;
    g_ReportShowing = 1;
    const int32_t answer = ReportMessage(1063);
    g_ReportShowing = 0;
    return answer;
}

int32_t OnAllocationFailure(size_t) {
    GetShellMediaServices()->FreeEmergencyMemory();
    if (g_Asking)
        return 0;
    g_Asking = true;
    const int32_t answer = AskRetryCancel(1063);
    g_Asking = false;
    // Only Retry has the allocation tried again.
    return answer == kAnswerRetry ? 1 : 0;
}
