// A subscriber record of the event and action routing tables.
//
// FIXME: the record's fields come with event routing.
#pragma once

#include "foundation/VZCObject.h"

class VZCSubscription : public VZCObject {};
