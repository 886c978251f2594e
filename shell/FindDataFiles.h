// Finding a missing data file in developer mode: the user points at it with
// the open-file dialog.
//
// FIXME: the least behaviour until the dialog is built: nothing is found.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

// Lets the user choose a file of the same name; on success the name becomes
// the chosen path. Nonzero when one was chosen.
VZCBool FindMissingFile(VZCString& fileName);
