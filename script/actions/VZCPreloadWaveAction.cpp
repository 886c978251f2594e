/*
 * Only sets the PRELOADWAVE type id; the action itself does nothing.
 */
#include "script/actions/VZCPreloadWaveAction.h"

#include "pages/KeywordRegistry.h"

VZCPreloadWaveAction::VZCPreloadWaveAction() { m_TypeId = ActionIds::PRELOADWAVE; }
