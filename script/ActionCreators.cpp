/*
 * Registers the script action classes listed here, each under its action id, through
 * AddActionClass. Some classes serve more than one id, and some classes come in pairs of variants
 * with ids of their own. Only the order of the first row matters, as its comment says. The rest
 * are grouped by kind: pages, sound, views and menus, pictures, video and messages.
 */
#include "script/ActionCreators.h"

#include "pages/FactoryCreators.h"
#include "pages/KeywordRegistry.h"
#include "script/actions/VZCBackPageAction.h"
#include "script/actions/VZCAmbientSoundAction.h"
#include "script/actions/VZCChangePageAction.h"
#include "script/actions/VZCChangeScrollPageAction.h"
#include "script/actions/VZCChangeSysViewAction.h"
#include "script/actions/VZCClosePageAction.h"
#include "script/actions/VZCDisableAction.h"
#include "script/actions/VZCDoContextAction.h"
#include "script/actions/VZCGoToQuestionHelpAction.h"
#include "script/actions/VZCHelpAction.h"
#include "script/actions/VZCNetLinkAction.h"
#include "script/actions/VZCOpenMenuAction.h"
#include "script/actions/VZCOpenPageAction.h"
#include "script/actions/VZCPlayPicsAction.h"
#include "script/actions/VZCPlayQTVideoAction.h"
#include "script/actions/VZCPlayWaveAction.h"
#include "script/actions/VZCPopupMenuAction.h"
#include "script/actions/VZCPreScrollAction.h"
#include "script/actions/VZCPreloadWaveAction.h"
#include "script/actions/VZCSendScopeMessageAction.h"
#include "script/actions/VZCShoutAtAction.h"
#include "script/actions/VZCStopPicsAction.h"
#include "script/actions/VZCStopQTVideoAction.h"
#include "script/actions/VZCStopWaveAction.h"
#include "script/actions/VZCUpdateSysViewAction.h"
#include "script/actions/VZCVisitAction.h"
#include "script/actions/VZCVeskOptionAction.h"

// Before the ids are numbered every id is 0 and the first row answers it:
// DISABLE stays first.
void AddActionCreators() {
    // Since every id matches this row before numbering, a lookup made then yields a disable action
    // and no other kind.
    AddActionClass<VZCDisableAction>(ActionIds::DISABLE);
    // Page actions: open, change, the non-tile and big-video opens, close, back and scroll change.
    AddActionClass<VZCOpenPageAction>(ActionIds::OPENPAGE);
    AddActionClass<VZCChangePageAction>(ActionIds::CHANGEPAGE);
    AddActionClass<VZCOpenNonTilePageAction>(ActionIds::OpenNonTilePage);
    AddActionClass<VZCOpenBigVideoPageAction>(ActionIds::OpenBigVideoPage);
    AddActionClass<VZCClosePageAction>(ActionIds::CLOSEPAGE);
    AddActionClass<VZCBackPageAction>(ActionIds::BACKPAGE);
    AddActionClass<VZCChangeScrollPageAction>(ActionIds::CHANGESCROLLPAGE);
    // VZCPlayNavSoundAction has its own id beside PLAYWAVE.
    AddActionClass<VZCPlayWaveAction>(ActionIds::PLAYWAVE);
    AddActionClass<VZCPlayNavSoundAction>(ActionIds::PlayNavSound);
    // View, menu, help and context actions.
    AddActionClass<VZCChangeSysViewAction>(ActionIds::ChangeSysView);
    AddActionClass<VZCPopupMenuAction>(ActionIds::POPUPMENU);
    AddActionClass<VZCHelpAction>(ActionIds::HELP);
    AddActionClass<VZCOpenMenuAction>(ActionIds::OPENMENU);
    AddActionClass<VZCDoContextAction>(ActionIds::DoContext);
    AddActionClass<VZCGoToQuestionHelpAction>(ActionIds::GoToQuestionHelp);
    // PLAYPICS and PlayVekQAction both make a VZCPlayPicsAction, so the two ids create the same
    // class.
    AddActionClass<VZCPlayPicsAction>(ActionIds::PLAYPICS);
    AddActionClass<VZCPlayPicsAction>(ActionIds::PlayVekQAction);
    AddActionClass<VZCStopWaveAction>(ActionIds::STOPWAVE);
    AddActionClass<VZCStopPicsAction>(ActionIds::STOPPICS);
    AddActionClass<VZCPreloadWaveAction>(ActionIds::PRELOADWAVE);
    // The _2 stop actions are separate classes with separate ids from STOPWAVE and STOPPICS.
    AddActionClass<VZCStopWave2Action>(ActionIds::STOPWAVE_2);
    AddActionClass<VZCStopPics2Action>(ActionIds::STOPPICS_2);
    // Video actions: queued play, play, stop and seek.
    AddActionClass<VZCPlayQueueQtVideoAction>(ActionIds::PLAYQUEUEQTVIDEO);
    AddActionClass<VZCPlayQTVideoAction>(ActionIds::PLAYQTVIDEO);
    AddActionClass<VZCStopQTVideoAction>(ActionIds::STOPQTVIDEO);
    AddActionClass<VZCSeekQTVideoAction>(ActionIds::SEEKQTVIDEO);
    // Ambient sound, scope and shout messages, pre-scroll, view update, visits, net links and
    // options.
    AddActionClass<VZCAmbientSoundAction>(ActionIds::AmbientSound);
    AddActionClass<VZCSendScopeMessageAction>(ActionIds::SendScopeMessage);
    AddActionClass<VZCPreScrollAction>(ActionIds::PRESCROLL);
    AddActionClass<VZCShoutAtAction>(ActionIds::SHOUTAT);
    AddActionClass<VZCUpdateSysViewAction>(ActionIds::UpdateSysView);
    AddActionClass<VZCVisitAction>(ActionIds::VISIT);
    AddActionClass<VZCNetLinkAction>(ActionIds::NetLink);
    AddActionClass<VZCVeskOptionAction>(ActionIds::VeskOption);
}
