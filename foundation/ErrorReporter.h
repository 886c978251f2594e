// Failures and questions about failures, by message id: a resource string
// whose text is a printf format. OhNoItsAnError records a failure without
// disturbing the user (into the error log when logging is on); the box
// operations show a message, log it when logging is on and answer the button.
// Abort in a box leads to a quit confirmation, and confirming ends the program.
#pragma once

#include "foundation/MessageFormat.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

// Answers of the boxes.
constexpr int32_t kAnswerOk = 1;
constexpr int32_t kAnswerCancel = 2;
constexpr int32_t kAnswerAbort = 3;
constexpr int32_t kAnswerRetry = 4;
constexpr int32_t kAnswerIgnore = 5;
constexpr int32_t kAnswerYes = 6;
constexpr int32_t kAnswerNo = 7;

// The size of a formatted message, its terminator included.
constexpr size_t kMessageBufferSize = 512;

int32_t OhNoItsAnErrorV(int32_t id, const VZCFormatArgs& args);
// Styles of the four box operations: MB_OK, MB_YESNO, MB_RETRYCANCEL and
// MB_ABORTRETRYIGNORE with the second button as default.
int32_t ShowMessageById(int32_t id, uint32_t style, const VZCFormatArgs& args);

// Records a failure: nothing before WinMain; logged when logging is on; with
// logging off only the out-of-memory message (1002) reaches the user. A
// message id without a string is shown in an OK box. Answers 0 unless a box was shown.
template <class... Args>
int32_t OhNoItsAnError(int32_t id, const Args&... args) {
    const VZCFormatArg items[sizeof...(Args) + 1] = {VZCFormatArg(args)..., VZCFormatArg(0)};
    return OhNoItsAnErrorV(id, VZCFormatArgs{items, sizeof...(Args)});
}

template <class... Args>
int32_t ReportMessage(int32_t id, const Args&... args) {
    const VZCFormatArg items[sizeof...(Args) + 1] = {VZCFormatArg(args)..., VZCFormatArg(0)};
    return ShowMessageById(id, 0x000, VZCFormatArgs{items, sizeof...(Args)});
}

template <class... Args>
int32_t AskYesNo(int32_t id, const Args&... args) {
    const VZCFormatArg items[sizeof...(Args) + 1] = {VZCFormatArg(args)..., VZCFormatArg(0)};
    return ShowMessageById(id, 0x004, VZCFormatArgs{items, sizeof...(Args)});
}

template <class... Args>
int32_t AskRetryCancel(int32_t id, const Args&... args) {
    const VZCFormatArg items[sizeof...(Args) + 1] = {VZCFormatArg(args)..., VZCFormatArg(0)};
    return ShowMessageById(id, 0x005, VZCFormatArgs{items, sizeof...(Args)});
}

template <class... Args>
int32_t AskAbortRetryIgnore(int32_t id, const Args&... args) {
    const VZCFormatArg items[sizeof...(Args) + 1] = {VZCFormatArg(args)..., VZCFormatArg(0)};
    return ShowMessageById(id, 0x102, VZCFormatArgs{items, sizeof...(Args)});
}

// An OK box when string id exists, with the id, the name and the code as the
// text's arguments; nothing at all when it does not.
void ReportMessageIfPresent(int32_t id, const char* name, int32_t code);
// Shows the text of string id as it is (empty when missing) and ends the program.
[[noreturn]] void FatalMessage(int32_t id, uint32_t style);
// Logs (when on) and shows an already formatted text; Abort ends the program.
int32_t ShowMessageText(uint32_t style, const char* text);
// The box itself: caption, owner and the quit confirmation; logs nothing.
int32_t ShowMessageBox(const char* text, uint32_t style);
// Appends the text and a line break to the error log, in UTF-8; 0 when
// logging is off or the log cannot be opened or written.
VZCBool LogErrorText(const char* text);
// Closes the main window (the close runs before the call goes on; a window
// that refuses it is destroyed), destroys the splash window when one is still
// shown, and ends the process with exit code 0. A call made while one is
// closing the main window returns at once: the first one ends the process.
void QuitProgram();
// The message of a file-system error code: 2 and 3 give 1066, 21 and 101 give
// 1075, 102 gives 1078, 103 gives 1077, 104 gives 1076; any other 0.
int32_t FileErrorMessageId(int32_t code);
// Shows a problem of the wave-out device found at start-up and answers the button.
int32_t ReportWaveProblem(int32_t id);

// Loads message text id into a buffer of kMessageBufferSize bytes; 0 when the
// string does not exist.
VZCBool LoadMessageText(int32_t id, char* buffer);

// The quit question back to its built-in text, no quit under way (tests).
void ResetErrorReporterForTesting();
