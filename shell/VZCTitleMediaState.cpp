/*
 * Gives 0 when there is no title; otherwise gives the suppression flag.
 */
#include "shell/VZCTitleMediaState.h"

VZCBool TransitionRunning(const VZCTitleMediaState* title) { return title != nullptr ? title->AreEffectsSuppressed() : 0; }
