// The backend of a run under --script. Such a run has no one to answer its
// message boxes: a box that the script does not answer is told on standard
// error with its text and answered with its first button, and when the same
// box comes back unanswered (a retry that can only fail again) the run ends
// with kUnansweredBoxStatus, naming the box. Once the script's last command
// has run, the run ends as the script's close does: a page that keeps
// animating would otherwise keep the run, and a processor, busy for ever.
#pragma once

#include "platform/headless/HeadlessBackend.h"
#include "platform/host.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

constexpr int kUnansweredBoxStatus = 3;
// A run that ended well but did not do all its script asked: a screenshot
// was not written, or the program did not start because another instance of
// it runs.
constexpr int kScriptFailedStatus = 4;

// The unanswered-box handler of a scripted run; each handler keeps its own
// record of the boxes it answered.
std::function<int(const HeadlessBackend::ShownBox&)> UnattendedBoxHandler();

// A headless backend with the script's input queued, the host window's close
// after it and the handler above; null with a message naming the line when
// the script cannot be read.
std::unique_ptr<HeadlessBackend> MakeScriptedBackend(const std::string& scriptPath, std::string& error);

// Runs WinMain on the scripted backend (RunProgramOn, never shown) and
// answers its status, or kScriptFailedStatus, said on standard error, when
// the program ended well but the script was not all done.
int RunScript(std::unique_ptr<HeadlessBackend> backend, WinMainFunction winMain, std::string commandLine);

} // namespace platform
