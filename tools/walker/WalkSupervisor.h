// The walk: its segments, each in a process of its own started from this
// program, side by side up to a number of jobs. A segment fails on a signal,
// a sanitizer's report, no progress for a while of real time (a hang), an
// exit before the walker's own end, or a state the walker reports; the seed
// and the segment are then printed with the ways to replay it, and its input
// script and its output are kept. At the end: the pages reached, in how many
// segments, and the resident memory at 10% and at 100% of the segments.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace walker {

struct WalkOptions {
    std::vector<uint64_t> seeds{1};
    uint32_t segments = 0; // for each seed, from 0; none: as many as the demo has pages
    uint64_t events = 500; // in each segment
    int jobs = 1;
    std::string out = "walk"; // the failing segments' scripts and output
    bool everyPage = false;   // a page of the demo never reached fails the walk
    int hangSeconds = 60;
    bool keepGoing = false; // segments go on starting after one failed
};

class WalkSupervisor {
public:
    // program: this program's file, which runs each segment.
    WalkSupervisor(std::string program, WalkOptions options);
    // 0 when every segment ended well (and, when asked, every page was reached).
    int Run();

private:
    struct Child;
    struct Memory {
        uint64_t early = 0; // at 10% of the segment
        uint64_t late = 0;  // at its end
        uint64_t seed = 0;
        uint32_t segment = 0;
    };

    bool Spawn(Child& child);
    void Read(Child& child);
    void Line(Child& child, const std::string& line);
    // The child is gone: answers whether it ended well, and says so.
    bool Judge(Child& child, int status);
    void Summarise(double seconds);
    std::string Base(uint64_t seed, uint32_t segment) const;

    std::string m_Program;
    WalkOptions m_Options;
    std::map<int32_t, int> m_PageSegments; // page id: segments that saw it open
    std::vector<Memory> m_Memory;
    std::vector<std::string> m_RoutesLeft;
    uint64_t m_Events = 0;
    uint32_t m_Segments = 0;
    int m_Failures = 0;
};

} // namespace walker
