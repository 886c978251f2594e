#include "foundation/ErrorReporter.h"

#include "foundation/ShellServices.h"
#include "platform/win.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Stands for the text of a message id that has no string.
const char* const kFallbackText = "Unable to load error message.";

// The quit question; string 1064 takes its place when the string exists.
constexpr char kQuitQuestion[] = "Are you sure you want to quit?";
char g_QuitQuestion[kMessageBufferSize] = "Are you sure you want to quit?";

char* QuitQuestion() { return g_QuitQuestion; }

bool g_Quitting = false;

void EndTitleBusy() { GetShellServices()->EndTitleBusy(); }

VZCString Caption() {
    VZCString caption;
    if (GetShellServices()->GetMessageCaption(caption))
        return caption;
    char text[kMessageBufferSize];
    if (!LoadMessageText(1200, text))
        text[0] = 0;
    return VZCString(text);
}

HWND Owner() { return GetShellServices()->GetMessageOwner(); }

// The text of a message id without a string: the fallback and the id.
void FormatMissing(char* buffer, int32_t id) {
    FormatString(buffer, kMessageBufferSize, "%s (id = %d)\n", kFallbackText, id);
}

// "[id]: " and then the text formatted with the caller's arguments.
void FormatWithId(char* buffer, int32_t id, const char* text, const VZCFormatArgs& args) {
    const int32_t prefix = FormatString(buffer, kMessageBufferSize, "[%d]: ", id);
    FormatStringV(buffer + prefix, kMessageBufferSize - static_cast<size_t>(prefix), text, args);
}

} // namespace

VZCBool LoadMessageText(int32_t id, char* buffer) {
    buffer[0] = 0;
    VZCString text;
    if (id < 0 || !text.LoadResource(static_cast<uint32_t>(id)))
        return 0;
    std::strncpy(buffer, text.Text(), kMessageBufferSize - 1);
    buffer[kMessageBufferSize - 1] = 0;
    return 1;
}

int32_t OhNoItsAnErrorV(int32_t id, const VZCFormatArgs& args) {
    if (!GetShellServices()->HasMainStarted())
        return 0;
    EndTitleBusy();
    char text[kMessageBufferSize];
    char message[kMessageBufferSize];
    if (!LoadMessageText(id, text)) {
        FormatMissing(message, id);
        return ShowMessageBox(message, MB_OK);
    }
    if (GetShellServices()->IsDeveloperMode())
        FormatWithId(message, id, text, args);
    else
        FormatStringV(message, sizeof message, text, args);
    if (GetShellServices()->IsLoggingErrors()) {
        LogErrorText(message);
        return 0;
    }
    if (id == 1002) {
        const int32_t answer = GetShellServices()->OnLowMemory();
        if (answer == kAnswerAbort)
            QuitProgram();
        return answer;
    }
    return 0;
}

int32_t ShowMessageById(int32_t id, uint32_t style, const VZCFormatArgs& args) {
    char text[kMessageBufferSize];
    char message[kMessageBufferSize];
    if (!LoadMessageText(id, text)) {
        FormatMissing(message, id);
        return ShowMessageText(MB_OK, message);
    }
    FormatWithId(message, id, text, args);
    return ShowMessageText(style, message);
}

void ReportMessageIfPresent(int32_t id, const char* name, int32_t code) {
    char text[kMessageBufferSize];
    if (!LoadMessageText(id, text))
        return;
    char message[kMessageBufferSize];
    const VZCFormatArg items[] = {VZCFormatArg(name), VZCFormatArg(code)};
    FormatWithId(message, id, text, VZCFormatArgs{items, 2});
    ShowMessageText(MB_OK, message);
}

void FatalMessage(int32_t id, uint32_t style) {
    char text[kMessageBufferSize];
    LoadMessageText(id, text);
    ShowMessageText(style, text);
    QuitProgram();
    // Reached only when a quit was already closing the main window.
    std::exit(0);
}

int32_t ShowMessageText(uint32_t style, const char* text) {
    if (GetShellServices()->IsLoggingErrors())
        LogErrorText(text);
    const int32_t answer = ShowMessageBox(text, style);
    if (answer == kAnswerAbort)
        QuitProgram();
    return answer;
}

int32_t ShowMessageBox(const char* text, uint32_t style) {
    EndTitleBusy();
    const VZCString caption = Caption();
    for (;;) {
        const int32_t answer = MessageBoxA(Owner(), text, caption.Text(), style | MB_ICONEXCLAMATION);
        if (answer != kAnswerAbort)
            return answer;
        char question[kMessageBufferSize];
        char confirmation[kMessageBufferSize];
        if (LoadMessageText(1064, question)) {
            std::memcpy(QuitQuestion(), question, kMessageBufferSize);
            FormatString(confirmation, sizeof confirmation, "[%d]: %s", 1064, QuitQuestion());
        } else {
            FormatString(confirmation, sizeof confirmation, "%s", QuitQuestion());
        }
        if (MessageBoxA(nullptr, confirmation, caption.Text(), MB_YESNO | MB_ICONEXCLAMATION | MB_TASKMODAL) ==
            kAnswerYes)
            return answer;
        // No: the same box again.
    }
}

VZCBool LogErrorText(const char* text) {
    if (!GetShellServices()->IsLoggingErrors())
        return 0;
    FILE* log = OpenRuntimeFile(GetShellServices()->GetLogFilePath().Text(), "a");
    if (log == nullptr)
        return 0;
    // The log is read on the host, in a terminal or an editor that takes
    // UTF-8: the messages' Greek is converted as it is written.
    const bool written = WriteRuntimeText(log, text) != EOF && std::fputc('\n', log) != EOF;
    return std::fclose(log) == 0 && written ? 1 : 0;
}

void QuitProgram() {
    if (g_Quitting)
        return;
    g_Quitting = true;
    if (HWND main = GetShellServices()->GetMainWindow()) {
        SendMessageA(main, WM_CLOSE, 0, 0);
        // A main window that has no page yet (the title still opening)
        // refuses the close; it goes all the same, and its holder with it.
        if (IsWindow(main))
            DestroyWindow(main);
    }
    // So does the splash of a title still opening.
    GetShellServices()->DestroySplashWindow();
    std::exit(0);
}

int32_t FileErrorMessageId(int32_t code) {
    switch (code) {
    case 2:
    case 3: return 1066;
    case 21:
    case 101: return 1075;
    case 102: return 1078;
    case 103: return 1077;
    case 104: return 1076;
    default: return 0;
    }
}

int32_t ReportWaveProblem(int32_t id) {
    switch (id) {
    case 1087: return AskAbortRetryIgnore(1087);
    case 1058:
    case 1088:
    case 1089: return ReportMessage(id);
    default: return ReportMessage(1090);
    }
}

void ResetErrorReporterForTesting() {
    std::memcpy(g_QuitQuestion, kQuitQuestion, sizeof kQuitQuestion);
    g_Quitting = false;
}
