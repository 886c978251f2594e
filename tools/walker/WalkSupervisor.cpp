/*
 * Runs each seed and segment pair in a child process of this same program and judges how it ended.
 * Run queues every pair, and Spawn forks and executes the program with that segment's arguments,
 * sending its output and errors to a log and its progress lines into a pipe on descriptor 3. Read
 * and Line turn those lines into the Child's state. Once waitpid reports the child gone, Judge
 * reaches a verdict from that state, the exit status and the log. The counts of pages, memory,
 * routes left and failures gather across all children for Summarise.
 */
#include "tools/walker/WalkSupervisor.h"

#include "tools/walker/DemoWalker.h"
#include "tools/walker/WalkSegment.h"
#include "tools/walker/WalkTargets.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace walker {
namespace {

using Clock = std::chrono::steady_clock;

// What the sanitizers print when they find something.
const char* const kSanitizerMarks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                       "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer",
                                       "WARNING: ThreadSanitizer"};

// Reads the whole file as bytes; a log that cannot be opened gives an empty string, in which no
// sanitizer mark is found.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// With 100 lines and a count of 40 the tail starts at the 61st line; with no more lines than the
// count it holds them all, each indented four spaces.
std::string LastLines(const std::string& text, size_t count) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::string tail;
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        tail += "    " + lines[i] + "\n";
    return tail;
}

} // namespace

// A segment's process and what its progress lines have told so far; Line fills it and Judge reads
// it.
struct WalkSupervisor::Child {
    uint64_t seed = 0;
    uint32_t segment = 0;
    pid_t pid = -1;
    int progress = -1; // the read end of the progress pipe
    // Bytes after the last newline read: a line cut between two reads waits here for the rest.
    std::string pending;
    // Set at the spawn and at each beat; Run kills the child once real time since then passes
    // hangSeconds.
    Clock::time_point lastBeat;
    // Judge reports a hang ahead of the kill signal the child then dies of.
    bool hung = false;
    bool ended = false;
    std::string failure;
    // Reported by the segment and removed by Judge, since a killed or crashed segment leaves it
    // behind.
    std::string folder;
    // Left as "not taken" when no route line comes, which Judge counts as a route left.
    std::string route = "not taken";
    std::string how; // closed by the walker, or quit by the walk's own choice
    uint64_t events = 0;
    std::vector<std::pair<uint64_t, uint64_t>> memory; // events, kB
};

WalkSupervisor::WalkSupervisor(std::string program, WalkOptions options)
    : m_Program(std::move(program)), m_Options(std::move(options)) {}

// Seed 7, segment 3 and the output folder "walk" give "walk/seed-7-segment-3"; ".txt" is added for
// the input script and ".log" for the output.
std::string WalkSupervisor::Base(uint64_t seed, uint32_t segment) const {
    return m_Options.out + "/seed-" + std::to_string(seed) + "-segment-" + std::to_string(segment);
}

bool WalkSupervisor::Spawn(Child& child) {
    int pipeFds[2];
    // Both ends close on exec; the child keeps the write end across execv only through its copy on
    // descriptor 3, which dup2 makes without that flag.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    const std::string base = Base(child.seed, child.segment);
    const std::string seed = std::to_string(child.seed), segment = std::to_string(child.segment),
                      events = std::to_string(m_Options.events), script = base + ".txt", log = base + ".log";
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (pid == 0) {
        // Standard output and error both go to the log, where Judge looks for sanitizer reports;
        // any failed step exits with 127.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0 || dup2(pipeFds[1], 3) < 0)
            _exit(127);
        const char* argv[] = {m_Program.c_str(),
                              "--seed",
                              seed.c_str(),
                              "--segment",
                              segment.c_str(),
                              "--events",
                              events.c_str(),
                              "--script",
                              script.c_str(),
                              "--progress-fd",
                              "3",
                              nullptr};
        execv(m_Program.c_str(), const_cast<char* const*>(argv));
        _exit(127);
    }
    // Only the child holds the write end now, so a read sees end of file once the child's copy is
    // closed.
    close(pipeFds[1]);
    child.pid = pid;
    child.progress = pipeFds[0];
    child.lastBeat = Clock::now();
    return true;
}

void WalkSupervisor::Read(Child& child) {
    char buffer[4096];
    const ssize_t n = read(child.progress, buffer, sizeof buffer);
    if (n <= 0) {
        // End of file, or an error other than an interrupted call, closes the read end and sets it
        // to -1, which leaves it out of polling and ends Run's drain loop; after an interruption
        // the read is tried again on a later pass.
        if (n == 0 || errno != EINTR) {
            close(child.progress);
            child.progress = -1;
        }
        return;
    }
    child.pending.append(buffer, static_cast<size_t>(n));
    // For "page 5\nbe" the page line is handed on and "be" stays pending.
    for (size_t end; (end = child.pending.find('\n')) != std::string::npos;) {
        Line(child, child.pending.substr(0, end));
        child.pending.erase(0, end + 1);
    }
}

void WalkSupervisor::Line(Child& child, const std::string& line) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    // rest is the text after the kind and one space, so "fail no page" gives "no page"; a line
    // holding only its kind gives an empty rest.
    const std::string rest = line.size() > kind.size() ? line.substr(kind.size() + 1) : "";
    if (kind == "beat") {
        child.lastBeat = Clock::now();
        words >> child.events;
    } else if (kind == "page") {
        int32_t page = 0;
        // The walker tells a page once per segment, when it is first seen open, so this counts
        // segments.
        if (words >> page)
            ++m_PageSegments[page];
    } else if (kind == "route") {
        child.route = rest;
    } else if (kind == "rss") {
        uint64_t events = 0, kilobytes = 0;
        if (words >> events >> kilobytes)
            child.memory.emplace_back(events, kilobytes);
    } else if (kind == "fail") {
        child.failure = rest;
    } else if (kind == "end") {
        child.ended = true;
        words >> child.how >> child.events;
    } else if (kind == "folder") {
        child.folder = rest;
    }
}

// An empty why means the segment ended well. A hang comes first, or else a signal, and a sanitizer
// mark in the log is added to either. Without any of these, the first that applies of the walker's
// fail line, a non-zero exit and an exit with no end line is taken.
bool WalkSupervisor::Judge(Child& child, int status) {
    const std::string base = Base(child.seed, child.segment);
    const std::string log = ReadFile(base + ".log");
    std::string why;
    if (child.hung)
        why = "no progress for " + std::to_string(m_Options.hangSeconds) + " s (a hang)";
    else if (WIFSIGNALED(status))
        why = std::string("signal ") + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    for (const char* mark : kSanitizerMarks)
        if (log.find(mark) != std::string::npos) {
            why = (why.empty() ? "" : why + ", ") + "a sanitizer's report";
            break;
        }
    if (why.empty() && !child.failure.empty())
        why = child.failure;
    if (why.empty() && WIFEXITED(status) && WEXITSTATUS(status) != 0)
        why = "exit status " + std::to_string(WEXITSTATUS(status));
    if (why.empty() && !child.ended)
        why = "the program ended before the walk did";
    // Removed whatever the verdict.
    if (!child.folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(child.folder, ignored);
    }

    ++m_Segments;
    m_Events += child.events;
    const WalkTarget& target = SegmentTarget(child.segment);
    if (child.route.find(" left: ") != std::string::npos || child.route == "not taken")
        m_RoutesLeft.push_back("seed " + std::to_string(child.seed) + " segment " + std::to_string(child.segment) +
                               ": " + child.route);
    // early is the first sample taken at or after a tenth of the segment's events, late the last
    // sample; with 500 events and samples at 25, 50 and 75, early is the one at 50, since 50 × 10
    // ≥ 500. With no such sample, early equals late.
    if (!child.memory.empty()) {
        Memory memory;
        memory.seed = child.seed;
        memory.segment = child.segment;
        memory.late = child.memory.back().second;
        memory.early = memory.late;
        for (const auto& [events, kilobytes] : child.memory)
            if (events * 10 >= child.events) {
                memory.early = kilobytes;
                break;
            }
        m_Memory.push_back(memory);
    }
    std::printf("walker: seed %llu segment %u (page %d, %s): %s, %llu events",
                static_cast<unsigned long long>(child.seed), child.segment, target.page, target.name,
                why.empty() ? child.how.c_str() : "FAILED", static_cast<unsigned long long>(child.events));
    if (!m_Memory.empty() && m_Memory.back().segment == child.segment && m_Memory.back().seed == child.seed)
        std::printf(", resident %llu -> %llu kB", static_cast<unsigned long long>(m_Memory.back().early),
                    static_cast<unsigned long long>(m_Memory.back().late));
    std::printf("\n");
    if (why.empty()) {
        std::remove((base + ".txt").c_str());
        std::remove((base + ".log").c_str());
        std::fflush(stdout);
        return true;
    }
    ++m_Failures;
    const std::string build = std::filesystem::path(m_Program).parent_path().string();
    std::printf("walker: FAILED: seed %llu, segment %u: %s\n", static_cast<unsigned long long>(child.seed),
                child.segment, why.c_str());
    std::printf("  its output, %s.log, ends:\n%s", base.c_str(), LastLines(log, 40).c_str());
    std::printf("  replay the segment alone:\n    %s --seed %llu --segment %u --events %llu\n", m_Program.c_str(),
                static_cast<unsigned long long>(child.seed), child.segment,
                static_cast<unsigned long long>(m_Options.events));
    // This replay needs the drives.ini that Run wrote into the output folder, copied into a fresh
    // folder that serves as both the configuration and the runtime folder.
    std::printf("  or give its input, %s.txt, to the program:\n"
                "    d=$(mktemp -d) && cp %s/drives.ini \"$d\" && ORVIK_CONFIG_DIR=\"$d\" ORVIK_RUNTIME_DIR=\"$d\" "
                "%s/orvik --script %s.txt\n",
                base.c_str(), m_Options.out.c_str(), build.c_str(), base.c_str());
    std::fflush(stdout);
    return false;
}

// Answers 2 when a child cannot be started, 1 when a segment failed or, with everyPage, a page was
// never reached, else 0.
int WalkSupervisor::Run() {
    std::error_code error;
    std::filesystem::create_directories(m_Options.out, error);
    std::ofstream(m_Options.out + "/drives.ini") << DemoDrivesIni();
    std::deque<Child> waiting;
    // With no count given, each seed gets one segment for each walk target, numbered from 0.
    const uint32_t segments =
        m_Options.segments != 0 ? m_Options.segments : static_cast<uint32_t>(DemoWalkTargets().size());
    for (uint64_t seed : m_Options.seeds)
        for (uint32_t segment = 0; segment < segments; ++segment) {
            Child child;
            child.seed = seed;
            child.segment = segment;
            waiting.push_back(child);
        }
    const auto start = Clock::now();
    std::vector<Child> running;
    while (!waiting.empty() || !running.empty()) {
        // After a failure no segment starts (unless the walk keeps going);
        // those running end as they do.
        const bool starting = m_Failures == 0 || m_Options.keepGoing;
        while (starting && !waiting.empty() && static_cast<int>(running.size()) < std::max(1, m_Options.jobs)) {
            Child child = waiting.front();
            waiting.pop_front();
            if (!Spawn(child)) {
                std::perror("walker: a segment's process");
                return 2;
            }
            running.push_back(std::move(child));
        }
        // m_Failures only grows, so starting never resumes once it stops; the queue is dropped and
        // the loop ends when the running children do.
        if (!starting)
            waiting.clear();
        std::vector<pollfd> fds;
        for (const Child& child : running)
            if (child.progress >= 0)
                fds.push_back(pollfd{child.progress, POLLIN, 0});
        // The one-second timeout lets exits and hangs be checked about once a second even when no
        // child writes; with nothing to poll it only waits.
        poll(fds.data(), fds.size(), 1000);
        for (const pollfd& fd : fds)
            if (fd.revents != 0)
                for (Child& child : running)
                    if (child.progress == fd.fd)
                        Read(child);
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            // A child that has not exited yet and has been silent too long is killed once; its
            // exit is collected on a later pass like any other.
            if (waitpid(it->pid, &status, WNOHANG) != it->pid) {
                if (!it->hung && Clock::now() - it->lastBeat > std::chrono::seconds(m_Options.hangSeconds)) {
                    it->hung = true;
                    kill(it->pid, SIGKILL);
                }
                ++it;
                continue;
            }
            // The pipe is drained to end of file before judging, so lines written just before the
            // exit, such as the end line, still count.
            while (it->progress >= 0)
                Read(*it);
            Judge(*it, status);
            it = running.erase(it);
        }
    }
    Summarise(std::chrono::duration<double>(Clock::now() - start).count());
    return m_Failures == 0 ? 0 : 1;
}

void WalkSupervisor::Summarise(double seconds) {
    std::printf("walker: %u segments, %llu events in %.0f s\n", m_Segments, static_cast<unsigned long long>(m_Events),
                seconds);
    const std::vector<WalkTarget>& targets = DemoWalkTargets();
    std::vector<std::string> never;
    std::printf("walker: pages reached (segments that saw each open):\n");
    for (const WalkTarget& target : targets) {
        const auto it = m_PageSegments.find(target.page);
        const int count = it != m_PageSegments.end() ? it->second : 0;
        std::printf("  %3d %-14s %d\n", target.page, target.name, count);
        if (count == 0)
            never.push_back(std::to_string(target.page) + " (" + target.name + ")");
    }
    for (const auto& [page, count] : m_PageSegments)
        if (FindWalkTarget(page) == nullptr)
            std::printf("  %3d (a page the walker does not know) %d\n", page, count);
    std::printf("walker: %zu of %zu pages reached\n", targets.size() - never.size(), targets.size());
    for (const std::string& left : m_RoutesLeft)
        std::printf("walker: a route was left: %s\n", left.c_str());
    if (!m_Memory.empty()) {
        std::vector<Memory> byGrowth = m_Memory;
        // Growth is taken as signed, so a segment that shrank sorts first rather than wrapping
        // round to a huge value.
        std::sort(byGrowth.begin(), byGrowth.end(), [](const Memory& a, const Memory& b) {
            return static_cast<int64_t>(a.late - a.early) < static_cast<int64_t>(b.late - b.early);
        });
        // For an even count this is the upper of the two middle entries: with 4 segments it is
        // index 2.
        const Memory& median = byGrowth[byGrowth.size() / 2];
        const Memory& most = byGrowth.back();
        std::printf("walker: resident memory at 10%% and at 100%% of a segment: median %llu -> %llu kB; the most "
                    "growth %+lld kB (%llu -> %llu kB, seed %llu segment %u)\n",
                    static_cast<unsigned long long>(median.early), static_cast<unsigned long long>(median.late),
                    static_cast<long long>(most.late) - static_cast<long long>(most.early),
                    static_cast<unsigned long long>(most.early), static_cast<unsigned long long>(most.late),
                    static_cast<unsigned long long>(most.seed), most.segment);
    }
    if (!never.empty()) {
        std::string list;
        for (const std::string& page : never)
            list += (list.empty() ? "" : ", ") + page;
        std::printf("walker: %s: never reached: %s\n", m_Options.everyPage ? "FAILED" : "note", list.c_str());
        // Summarise runs before Run reads m_Failures, so this failure makes Run answer 1.
        if (m_Options.everyPage)
            ++m_Failures;
    }
    std::fflush(stdout);
}

} // namespace walker
