// The error of the last common dialog, which CommDlgExtendedError answers.
// Internal to platform/.
#pragma once

#include "platform/types.h"

namespace platform::comdlg {

void SetExtendedError(DWORD error);

} // namespace platform::comdlg
