#include "shell/FindDataFiles.h"

VZCBool FindMissingFile(VZCString&) { return 0; }
