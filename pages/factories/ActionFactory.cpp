// The action classes by action type id, one table for new actions and
// copies. PLAYPICS and PlayVekQAction share a class; the stored id tells
// them apart.
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/factories/FactoryTable.h"
#include "quiz/VZCPlayQuizNarration.h"
#include "quiz/VZCResetQuiz.h"
#include "quiz/VZCReturnToQuiz.h"
#include "script/VZCAction.h"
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

#include <array>
#include <iterator>

namespace {

struct ActionRow {
    const VZCActionTypeId* id;
    VZCAction* (*make)();
    // Copies the source's header and parameters; false when the source is
    // not of the row's class.
    bool (*copy)(VZCAction& copy, const VZCAction& source);
};

template <class T>
bool CopyAs(VZCAction& copy, const VZCAction& source) {
    const auto* from = dynamic_cast<const T*>(&source);
    auto* to = dynamic_cast<T*>(&copy);
    if (from == nullptr || to == nullptr)
        return false;
    to->CopyFrom(*from);
    return true;
}

template <class T>
constexpr ActionRow Row(const VZCActionTypeId& id) {
    return {&id, &MakeDefault<VZCAction, T>, &CopyAs<T>};
}

// Every keyword between the bounds (NULL_ACT, LAST_ACT) has its row.
const std::array kRows{
    Row<VZCDisableAction>(ActionIds::DISABLE),
    Row<VZCOpenPageAction>(ActionIds::OPENPAGE),
    Row<VZCChangePageAction>(ActionIds::CHANGEPAGE),
    Row<VZCOpenNonTilePageAction>(ActionIds::OpenNonTilePage),
    Row<VZCOpenBigVideoPageAction>(ActionIds::OpenBigVideoPage),
    Row<VZCClosePageAction>(ActionIds::CLOSEPAGE),
    Row<VZCBackPageAction>(ActionIds::BACKPAGE),
    Row<VZCChangeScrollPageAction>(ActionIds::CHANGESCROLLPAGE),
    Row<VZCPlayWaveAction>(ActionIds::PLAYWAVE),
    Row<VZCPlayNavSoundAction>(ActionIds::PlayNavSound),
    Row<VZCChangeSysViewAction>(ActionIds::ChangeSysView),
    Row<VZCPopupMenuAction>(ActionIds::POPUPMENU),
    Row<VZCHelpAction>(ActionIds::HELP),
    Row<VZCOpenMenuAction>(ActionIds::OPENMENU),
    Row<VZCDoContextAction>(ActionIds::DoContext),
    Row<VZCGoToQuestionHelpAction>(ActionIds::GoToQuestionHelp),
    Row<VZCPlayPicsAction>(ActionIds::PLAYPICS),
    Row<VZCPlayPicsAction>(ActionIds::PlayVekQAction),
    Row<VZCStopWaveAction>(ActionIds::STOPWAVE),
    Row<VZCStopPicsAction>(ActionIds::STOPPICS),
    Row<VZCPreloadWaveAction>(ActionIds::PRELOADWAVE),
    Row<VZCStopWave2Action>(ActionIds::STOPWAVE_2),
    Row<VZCStopPics2Action>(ActionIds::STOPPICS_2),
    Row<VZCPlayQueueQtVideoAction>(ActionIds::PLAYQUEUEQTVIDEO),
    Row<VZCPlayQTVideoAction>(ActionIds::PLAYQTVIDEO),
    Row<VZCStopQTVideoAction>(ActionIds::STOPQTVIDEO),
    Row<VZCSeekQTVideoAction>(ActionIds::SEEKQTVIDEO),
    Row<VZCAmbientSoundAction>(ActionIds::AmbientSound),
    Row<VZCSendScopeMessageAction>(ActionIds::SendScopeMessage),
    Row<VZCPreScrollAction>(ActionIds::PRESCROLL),
    Row<VZCShoutAtAction>(ActionIds::SHOUTAT),
    Row<VZCUpdateSysViewAction>(ActionIds::UpdateSysView),
    Row<VZCResetQuiz>(ActionIds::RESETQUIZ),
    Row<VZCReturnToQuiz>(ActionIds::ReturnToQuiz),
    Row<VZCPlayQuizNarration>(ActionIds::PlayQuizNarration),
    Row<VZCVisitAction>(ActionIds::VISIT),
    Row<VZCNetLinkAction>(ActionIds::NetLink),
    Row<VZCVeskOptionAction>(ActionIds::VeskOption),
};

} // namespace

VZCAction* CreateAction(VZCActionTypeId id) {
    const ActionRow* row = FindFactoryRow(kRows, id);
    return row != nullptr ? row->make() : nullptr;
}

VZCAction* CreateActionCopy(VZCActionTypeId id, const VZCAction& source) {
    const ActionRow* row = FindFactoryRow(kRows, id);
    if (row == nullptr)
        return nullptr;
    VZCAction* copy = row->make();
    if (copy == nullptr)
        return nullptr;
    if (!row->copy(*copy, source)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

VZCBool ActionsEqual(VZCActionTypeId id, const VZCAction* first, const VZCAction* second) {
    // Every keyword strictly between the bounds has its class.
    if (id.Value() <= ActionIds::NULL_ACT.Value() || id.Value() >= ActionIds::LAST_ACT.Value())
        return 0;
    return first != nullptr && first == second ? 1 : 0;
}
