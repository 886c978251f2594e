// Input routing and activation of the "VZOrvik" windows: which object gets a
// key, character or click, which input is dropped (clicks made while the title
// was busy, the button-up ending a double-click, the click that brings the
// program back to the front), function-key numbers, double-byte characters,
// the caption close box and drag of page windows, and the title's active and
// focus windows kept in step with the system's activation.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

// Key, character, mouse and non-client button messages of MainWndProc.
LRESULT OnKeyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnClickMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnPointerMessage(HWND hwnd, WPARAM wParam, LPARAM lParam);
LRESULT OnNonClientButton(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnCaptionButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam);

// The activation of the two window holders.
LRESULT DefaultWindowActivation(HWND hwnd, int32_t kind, WPARAM value, LPARAM extra);
LRESULT OnTitleWindowActivation(HWND hwnd, int32_t kind, WPARAM value, LPARAM extra, VZCBool stopMedia);

// The state of the activation of WM_ACTIVATE (WA_INACTIVE, WA_ACTIVE, WA_CLICKACTIVE).
void SetLastActivateState(uint16_t state);
// SC_MAXIMIZE and SC_RESTORE: the next left button-up is dropped.
void SuppressNextClick();
// The WM_SYSCOMMAND SC_CLOSE of Alt+F4 left the main window open.
void OnCloseRefused();
int16_t IsApplicationActive();
// Back to the state at load (tests).
void ResetInputStateForTesting();
// The lead-byte test of a double-byte language instead of the current one (tests).
void SetLeadByteTestForTesting(VZCLeadByteTest test);
