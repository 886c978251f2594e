// One segment of a seeded random walk of the demo title, in the program's own
// process on the headless backend: WinMain runs the program as it always
// does, and the walker acts from calls that the backend makes at virtual
// times. It waits for the cover, takes the route to its segment's page, then
// draws events from the seed: clicks at random points and on the objects of
// the pages open, right clicks, drags, pointer moves, keys (alone, with Shift
// or with Ctrl), typed Greek and Latin text, waits. Every message box is
// answered with one of its buttons, drawn from the seed. What it does is
// written as an input script, which the program's --script replays.
#pragma once

#include "platform/headless/HeadlessBackend.h"
#include "tools/walker/WalkRandom.h"
#include "tools/walker/WalkTargets.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>

namespace walker {

struct SegmentPlan {
    uint64_t seed = 1;
    uint32_t segment = 0;
    // The segment's events, the route's clicks among them; the title is
    // closed after the last.
    uint64_t events = 500;
};

// The status of a segment's process when the walker met a state it reports
// (its "fail" line says what).
constexpr int kWalkFailedStatus = 90;

// The segment's target: the demo's pages in turn.
const WalkTarget& SegmentTarget(uint32_t segment);

class DemoWalker {
public:
    using Tell = std::function<void(const std::string& line)>;

    // tell receives the segment's progress, a line at a time: "beat EVENTS
    // MS" at every step, "page ID" when a page is first seen open, "route
    // ...", "rss EVENTS KB" twenty times over the segment, "fail WHY" and
    // "end HOW EVENTS". script, when given, receives the segment's input
    // script as it goes (flushed at every step).
    DemoWalker(platform::HeadlessBackend& backend, const SegmentPlan& plan, Tell tell, std::ostream* script);
    DemoWalker(const DemoWalker&) = delete;
    DemoWalker& operator=(const DemoWalker&) = delete;

    // Answers the backend's boxes from now on and queues the first step.
    void Start();
    // WinMain answered the status: tells how the segment ended; true when
    // it ended well (closed by the walker, or quit by the walk's own choice).
    bool Finish(int status);

    const std::set<int32_t>& PagesSeen() const { return m_Seen; }
    bool ReachedTarget() const { return m_Reached; }
    uint64_t Events() const { return m_Events; }

private:
    enum class Phase { Starting, Route, Walk, Closing };

    // A piece of input script and the virtual time its waits take.
    struct Input {
        std::string text;
        uint32_t lasts = 0;
        void Line(const std::string& line) { text += line + "\n"; }
        void Wait(uint32_t ms);
    };

    void Schedule(uint32_t at);
    void Step();
    void AwaitCover(uint32_t now);
    void FollowRoute(uint32_t now);
    void Arrive(uint32_t now);
    void PlayQuiz(uint32_t now);
    void LeaveRoute(uint32_t now, const std::string& why);
    void Walk(uint32_t now);
    void CloseTitle(uint32_t now);
    int AnswerBox(const platform::HeadlessBackend::ShownBox& box);
    [[noreturn]] void Fail(const std::string& why);

    // Queues the input at once and writes it into the script.
    void Send(const Input& input);
    void Note(const std::string& comment);
    void NotePages();
    void TellMemory();
    bool IsOpen(int32_t page) const;
    int32_t MainPage() const;
    // A route's button on a page: its middle on the screen, or nothing when
    // the page is not open.
    std::optional<std::pair<int, int>> ButtonPoint(int32_t page, Area area, const titlekit::DemoRect& rect) const;
    bool Press(int32_t page, Area area, const titlekit::DemoRect& rect);
    // The title opens the page by itself while the page on is open.
    bool OpenByTitle(int32_t on, int32_t page);

    // The walk's own events.
    std::pair<int, int> AnyPoint();
    std::pair<int, int> ObjectPoint();
    std::pair<int, int> SomePoint() { return m_Random.Percent(60) ? ObjectPoint() : AnyPoint(); }
    void AddKey(Input& input);
    void AddText(Input& input);
    void AddDrag(Input& input);
    uint32_t Dwell();

    platform::HeadlessBackend& m_Backend;
    SegmentPlan m_Plan;
    Tell m_Tell;
    std::ostream* m_Script;
    WalkRandom m_Random;
    const WalkTarget& m_Target;
    Phase m_Phase = Phase::Starting;

    size_t m_Click = 0;          // the route's next click
    bool m_Waiting = false;      // for the page the last click opens
    uint32_t m_Since = 0;        // when the route's last click was made
    int m_QuizMoves = 0;         // clicks made playing the quiz
    int32_t m_LastQuestion = 0;  // the question page answered last
    bool m_StartPressed = false; // the quiz's start was the last thing pressed
    bool m_Reached = false;

    uint64_t m_Events = 0;
    uint64_t m_NextMemory = 0;
    uint32_t m_Written = 0; // the virtual time the script has come to
    int m_BoxesSinceStep = 0;
    int m_Closes = 0;
    std::set<int32_t> m_Seen;
};

} // namespace walker
