// The display objects on the pages of the title's open windows, looked for
// from the first window on and, in each, through the panels of its page in
// order: the first that fits wins.
#pragma once

#include "foundation/VZCTypeIds.h"

#include <cstdint>

class VZCDisplayObjectBase;

// The first object with the id, or null.
VZCDisplayObjectBase* FindOpenObject(int32_t id);
// The first object of the type, or null.
VZCDisplayObjectBase* FindOpenObjectOfType(VZCObjectTypeId type);
