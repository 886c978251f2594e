#include "tools/walker/WalkSegment.h"

#include "platform/host.h"
#include "platform/kernel/Drives.h"
#include "shell/RunLoop.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace walker {

std::string DemoDrivesIni() {
    return "[D]\nFolder=" + platform::drives::ProgramFolder() + "/demo/volume\nType=cdrom\nLabel=VEVUDODU\n";
}

int RunWalkSegment(const SegmentPlan& plan, int progressFd, const std::string& scriptPath) {
    // Folders of the segment's own: nothing an earlier run left there (its
    // options, its single-instance lock) reaches this one.
    char pattern[] = "/tmp/orvik-walk-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("walker: a folder for the segment");
        return kWalkFailedStatus;
    }
    const std::filesystem::path folder = pattern;
    std::filesystem::create_directories(folder / "config");
    std::filesystem::create_directories(folder / "run");
    std::ofstream(folder / "config" / "drives.ini") << DemoDrivesIni();
    setenv("ORVIK_CONFIG_DIR", (folder / "config").c_str(), 1);
    setenv("ORVIK_RUNTIME_DIR", (folder / "run").c_str(), 1);

    FILE* progress = progressFd >= 0 ? fdopen(progressFd, "w") : nullptr;
    if (progress == nullptr)
        progress = stdout;
    auto tell = [progress, quiet = progressFd < 0](const std::string& line) {
        if (quiet && line.rfind("beat ", 0) == 0)
            return;
        std::fprintf(progress, "%s\n", line.c_str());
        std::fflush(progress);
    };
    // Whoever watches removes it when the segment ends without doing so.
    tell("folder " + folder.string());
    std::ofstream script;
    if (!scriptPath.empty()) {
        script.open(scriptPath);
        if (!script) {
            std::fprintf(stderr, "walker: cannot write %s\n", scriptPath.c_str());
            return kWalkFailedStatus;
        }
    }

    auto backend = std::make_unique<platform::HeadlessBackend>();
    // As under --script: once the input is over, no wait lasts for a sound.
    backend->SetEndsWithInput(true);
    DemoWalker walk(*backend, plan, tell, script.is_open() ? &script : nullptr);
    walk.Start();
    const int status = platform::RunProgramOn(std::move(backend), false, WinMain, "");
    const bool well = walk.Finish(status);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return well ? 0 : (status != 0 ? status : kWalkFailedStatus);
}

} // namespace walker
