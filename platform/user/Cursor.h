// Cursors and icons: the system's shapes and the program's pictures. Internal.
#pragma once

#include "platform/backend.h"
#include "platform/resources.h"
#include "platform/user.h"

namespace platform::cursors {

// The picture of an icon, or null (the system's icons have none here).
const ResourceImage* IconImage(HICON icon);
// The shape the backend shows for a cursor; Hidden for null.
CursorShape ShapeOf(HCURSOR cursor);
HCURSOR Arrow();
void ResetForTesting();

} // namespace platform::cursors
