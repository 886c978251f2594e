/*
 * Keeps the last common-dialog error: dialogs set it, and CommDlgExtendedError reads it back.
 */
#include "platform/comdlg/ExtendedError.h"

#include "platform/comdlg.h"

namespace {

DWORD g_LastError = 0;

} // namespace

namespace platform::comdlg {

void SetExtendedError(DWORD error) { g_LastError = error; }

} // namespace platform::comdlg

DWORD CommDlgExtendedError() { return g_LastError; }
