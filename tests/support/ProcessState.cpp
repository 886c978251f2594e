#include "tests/support/ProcessState.h"

#include "foundation/ErrorReporter.h"
#include "foundation/ObjectRegistry.h"
#include "foundation/PlatformWrappers.h"
#include "foundation/TitleServices.h"
#include "foundation/VZCDataStore.h"
#include "foundation/VZCErrorList.h"
#include "foundation/VZCLanguage.h"
#include "foundation/VZCRandom.h"
#include "graphics/SpareSlate.h"
#include "graphics/VZCCanvas.h"
#include "graphics/VZCDCPool.h"
#include "graphics/VZCFont.h"
#include "graphics/VZCFontTable.h"
#include "media/VZCAmbientSoundController.h"
#include "objects/VZCBitmapCache.h"
#include "objects/VZCCreatorRegistry.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCNavigationPanel.h"
#include "pages/VZCPanel.h"
#include "platform/testing.h"
#include "script/ScriptRuntime.h"
#include "script/VZCScopeList.h"
#include "script/actions/VZCDoContextAction.h"
#include "script/actions/VZCInternetSettings.h"
#include "shell/DataVolume.h"
#include "shell/RunLoop.h"
#include "shell/Settings.h"
#include "shell/VZCModalPopup.h"
#include "shell/VZCSettings.h"
#include "shell/VZCTitle.h"
#include "shell/VersionInfo.h"
#include "shell/WindowClasses.h"

void ResetProcessStateForTesting() {
    // A title, window or services object a test left set may be gone: the
    // pointers go before anything else runs a destructor that reads them.
    SetTitle(nullptr);
    SetMainWindow(nullptr);
    SetSplashWindow(nullptr);
    SetTitleServices(nullptr);
    SetTitleFontTable(nullptr);

    // What holds objects of the platform lets go of them while the platform
    // that made them still stands.
    DeleteMediaPlayers();
    ResetAmbientSoundControllerForTesting();
    VZCBitmapCache::Shared().ResetForTesting();
    SetCurrentPalette(nullptr, 1);
    DropSpareSlate();
    ResetScratchCanvasForTesting();
    ResetFontRegistryForTesting();
    GetDCPool().Destroy();
    ResetVersionInfoForTesting();
    ResetRunLoopForTesting();

    // The script runtime, its scopes and the page language's ids.
    StopScriptRuntime();
    VZCScopeList::ResetForTesting();
    ResetTypeIdsForTesting();
    ObjectRegistry::ResetForTesting();
    MenuControllerList().RemoveAll();
    VZCDoContextAction::ForgetRememberedPageForTesting();
    for (int32_t i = 0; i < kNavHeaderCount; ++i)
        GetNavHeaders()[i] = VZCNavHeader();

    // Values loaded once, settings read, and hooks a test installed.
    ResetErrorReporterForTesting();
    ClearErrorList();
    ResetPlatformWrappersForTesting();
    ResetRandomForTesting();
    ResetLanguageForTesting();
    ResetStoreStreamIdsForTesting();
    ResetSettingsForTesting();
    ResetWebLinkSettingsForTesting();
    VZCInternetSettings::ResetForTesting();
    ResetWindowProcStateForTesting();
    VZCWindowClassRegistry::ResetForTesting();
    VZCCreatorRegistry::ResetForTesting();
    ResetDataVolumeForTesting();
    SetPicsActionMaker(nullptr);
    SetBasePageChanger(nullptr);
    SetSlateTransitionRunner(nullptr);

    platform::ResetForTesting();
}
