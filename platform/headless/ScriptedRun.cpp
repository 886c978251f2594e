/*
 * Sets up and runs a --script run. MakeScriptedBackend installs the unanswered-box handler, loads
 * the script and queues the host window's close at the virtual time of the last command. RunScript
 * then runs the program and turns a clean exit into kScriptFailedStatus when a screenshot failed
 * or another instance was found. The box handler keeps each caption, text and button set it has
 * answered. The first showing of a box is answered with its first button; the same box again ends
 * the process.
 */
#include "platform/headless/ScriptedRun.h"

#include "platform/headless/InputScript.h"
#include "platform/kernel/Instance.h"

#include <cstdio>
#include <memory>
#include <set>
#include <tuple>
#include <unistd.h>

namespace platform {
namespace {

// Gives the ID of the set's first button in the IDs the input script uses; Ok, and any value not
// listed, falls through to 1.
int FirstButton(MessageBoxButtons buttons) {
    switch (buttons) {
    case MessageBoxButtons::AbortRetryIgnore: return 3; // Abort
    case MessageBoxButtons::RetryCancel: return 4;      // Retry
    case MessageBoxButtons::YesNo: return 6;            // Yes
    case MessageBoxButtons::Ok: break;
    }
    return 1; // OK
}

} // namespace

std::function<int(const HeadlessBackend::ShownBox&)> UnattendedBoxHandler() {
    using Key = std::tuple<std::string, std::string, MessageBoxButtons>;
    // Held by shared_ptr so every copy of the returned function shares one record; emplace reports
    // false when the triple was already there.
    auto answered = std::make_shared<std::set<Key>>();
    return [answered](const HeadlessBackend::ShownBox& box) {
        if (!answered->emplace(box.caption, box.text, box.buttons).second) {
            std::fprintf(stderr, "orvik: message box \"%s\": \"%s\" came back unanswered; the run ends\n",
                         box.caption.c_str(), box.text.c_str());
            // The program is in the middle of whatever asked: nothing of it
            // can be closed in order, so the process ends here.
            std::fflush(nullptr);
            // _exit runs no atexit handlers or static destructors, which is why every output
            // stream is flushed just before it.
            _exit(kUnansweredBoxStatus);
        }
        std::fprintf(stderr, "orvik: message box \"%s\": \"%s\" with nobody to answer it: answered with its first button\n",
                     box.caption.c_str(), box.text.c_str());
        return FirstButton(box.buttons);
    };
}

std::unique_ptr<HeadlessBackend> MakeScriptedBackend(const std::string& scriptPath, std::string& error) {
    auto backend = std::make_unique<HeadlessBackend>();
    backend->SetUnexpectedBoxHandler(UnattendedBoxHandler());
    uint32_t end = 0;
    if (!LoadInputScriptFile(*backend, scriptPath, error, &end))
        return nullptr;
    InputEvent close;
    close.kind = InputEvent::Kind::CloseHost;
    backend->QueueInputAt(end, close);
    return backend;
}

int RunScript(std::unique_ptr<HeadlessBackend> backend, WinMainFunction winMain, std::string commandLine) {
    auto screenshotFailed = std::make_shared<bool>(false);
    // The flag is shared because the handler goes with the backend into RunProgramOn, which
    // destroys it; the flag outlives it here.
    backend->SetScreenshotFailedHandler([screenshotFailed] { *screenshotFailed = true; });
    const int status = RunProgramOn(std::move(backend), false, winMain, std::move(commandLine));
    // A nonzero status from the program is passed on as it is, ahead of the script's own checks.
    if (status != 0)
        return status;
    // The program ends at once, with 0, when it finds itself running already.
    if (instance::FoundAnother()) {
        std::fprintf(stderr, "orvik: another instance of the program is running, so the script was not run "
                             "(ORVIK_RUNTIME_DIR names a folder that gives a run an instance of its own)\n");
        return kScriptFailedStatus;
    }
    if (*screenshotFailed) {
        std::fprintf(stderr, "orvik: a screenshot of the script was not written\n");
        return kScriptFailedStatus;
    }
    return 0;
}

} // namespace platform
