// One segment of the walk in this process, as the program runs: the demo
// title beside the walker (the build puts both there), a configuration
// folder and a runtime folder of the segment's own, whose drives.ini makes
// the demo's data folder the title's CD-ROM in D:, and WinMain on a headless
// backend driven by a DemoWalker.
#pragma once

#include "tools/walker/DemoWalker.h"

#include <string>

namespace walker {

// The drives.ini that makes the demo's data folder beside the program the
// title's CD-ROM in D:.
std::string DemoDrivesIni();

// Runs the segment: its progress lines go to the file descriptor (or, with
// -1, the lines but the beats to standard output), its input script into the
// file (none for ""). Answers the process's status: 0 when the segment ended
// well, else WinMain's or kWalkFailedStatus.
int RunWalkSegment(const SegmentPlan& plan, int progressFd, const std::string& scriptPath);

} // namespace walker
