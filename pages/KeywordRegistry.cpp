#include "pages/KeywordRegistry.h"

// FIXME: the keyword lists, their id constants and the routing tables come
// with the keyword registry; until then start-up and shut-down have nothing
// to number or free.
void NumberTypeIds() {}
void FreeTypeTables() {}
