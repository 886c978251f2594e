#include "shell/LowMemory.h"

#include "foundation/ErrorReporter.h"
#include "graphics/SpareSlate.h"
#include "media/MediaServices.h"
#include "objects/VZCBitmapCache.h"

namespace {

int16_t g_ReportShowing = 0;
bool g_Asking = false;

} // namespace

void DropKeptPictures() {
    VZCBitmapCache::Shared().DropReleased();
    DropSpareSlate();
}

int32_t OnLowMemory() {
    FreeEmergencyMemory();
    DropKeptPictures();
    if (g_ReportShowing)
        return 0;
    g_ReportShowing = 1;
    const int32_t answer = ReportMessage(1063);
    g_ReportShowing = 0;
    return answer;
}

int32_t OnAllocationFailure(size_t) {
    FreeEmergencyMemory();
    if (g_Asking)
        return 0;
    g_Asking = true;
    const int32_t answer = AskRetryCancel(1063);
    g_Asking = false;
    return answer == kAnswerRetry ? 1 : 0;
}
