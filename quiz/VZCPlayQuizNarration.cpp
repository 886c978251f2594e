/*
 * Sets the type id, and plays the wave only while option kNarrationOption is on.
 */
#include "quiz/VZCPlayQuizNarration.h"

#include "pages/KeywordRegistry.h"

VZCPlayQuizNarration::VZCPlayQuizNarration() { m_TypeId = ActionIds::PlayQuizNarration; }

VZCBool VZCPlayQuizNarration::Perform() { return PerformWhileOptionOn(kNarrationOption); }
