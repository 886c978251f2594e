// Filled in as the engine comes to call it.
#pragma once

#include "platform/types.h"
