/*
 * Default hooks: notifications and timer messages are ignored, Query and Idle answer 0, and both
 * Receive hooks answer 1.
 */
#include "foundation/VZCEntity.h"

void VZCEntity::OnNotify(VZCSubscription*, intptr_t) {}
void VZCEntity::OnNotifyLate(VZCSubscription*, intptr_t) {}
VZCBool VZCEntity::Query(int32_t) { return 0; }
void VZCEntity::HandleMessage(VZCMessageRecord*) {}
VZCBool VZCEntity::Idle(int32_t) { return 0; }
VZCBool VZCEntity::ReceiveMessage(const VZCScriptMessage*) { return 1; }
VZCBool VZCEntity::ReceiveValue(int32_t) { return 1; }
