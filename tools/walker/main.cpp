// The seeded random walk of the demo title.
//
//   walker [--seeds 1,2,3] [--segments N] [--events N] [--jobs N] [--out DIR]
//          [--every-page] [--keep-going] [--hang-seconds N]
//       the walk: for each seed, segments 0 to N - 1 (by default one for each of
//       the demo's pages), each in a process of its own
//   walker --segment K [--seed S] [--events N] [--script FILE]
//       one segment in this process (the replay of a failed one), its input
//       written as a script for the program's --script
#include "platform/kernel/Drives.h"
#include "tools/walker/WalkSegment.h"
#include "tools/walker/WalkSupervisor.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: walker [--seeds 1,2,3] [--segments N] [--events N] [--jobs N] [--out DIR]\n"
                         "              [--every-page] [--keep-going] [--hang-seconds N]\n"
                         "       walker --segment K [--seed S] [--events N] [--script FILE]\n");
    return 2;
}

bool Number(const char* text, uint64_t& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text, &end, 10);
    return errno == 0 && end != text && *end == 0;
}

} // namespace

int main(int argc, char** argv) {
    walker::WalkOptions walk;
    walker::SegmentPlan plan;
    std::optional<uint32_t> segment;
    std::string script;
    int progressFd = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        uint64_t n = 0;
        if (option == "--every-page") {
            walk.everyPage = true;
            continue;
        }
        if (option == "--keep-going") {
            walk.keepGoing = true;
            continue;
        }
        if (value == nullptr)
            return Usage();
        ++i;
        if (option == "--seeds") {
            walk.seeds.clear();
            std::istringstream list(value);
            for (std::string item; std::getline(list, item, ',');) {
                if (!Number(item.c_str(), n))
                    return Usage();
                walk.seeds.push_back(n);
            }
        } else if (option == "--out") {
            walk.out = value;
        } else if (option == "--script") {
            script = value;
        } else if (!Number(value, n)) {
            return Usage();
        } else if (option == "--segments") {
            walk.segments = static_cast<uint32_t>(n);
        } else if (option == "--events") {
            walk.events = plan.events = n;
        } else if (option == "--jobs") {
            walk.jobs = static_cast<int>(n);
        } else if (option == "--hang-seconds") {
            walk.hangSeconds = static_cast<int>(n);
        } else if (option == "--seed") {
            plan.seed = n;
        } else if (option == "--segment") {
            segment = static_cast<uint32_t>(n);
        } else if (option == "--progress-fd") {
            progressFd = static_cast<int>(n);
        } else {
            return Usage();
        }
    }
    if (segment) {
        plan.segment = *segment;
        return walker::RunWalkSegment(plan, progressFd, script);
    }
    if (walk.seeds.empty())
        return Usage();
    return walker::WalkSupervisor(platform::drives::ProgramFile(), walk).Run();
}
