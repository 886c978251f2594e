/*
 * Drives a headless run of the demo title as a chain of steps on the backend's virtual clock,
 * where each step queues the next one with QueueCallAt. The phases run in order: Starting waits
 * for the cover, Route clicks through the segment's target route or plays the quiz, Walk sends
 * random clicks, drags, moves, keys, text and waits up to the plan's event count, and Closing asks
 * the title to close. Every input goes through LoadInputScript and, when a script stream is given,
 * is echoed with the waits between inputs so the run can be replayed. Message boxes are answered
 * from the same seeded random source. Progress goes to the Tell callback as "beat", "page", "rss",
 * "route", "fail" and "end" lines.
 */
#include "tools/walker/DemoWalker.h"

#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "objects/VZCDisplayObject.h"
#include "platform/headless/InputScript.h"
#include "platform/win.h"
#include "shell/VZCTitle.h"
#include "shell/VZCWindowObject.h"
#include "tools/titlekit/DemoQuiz.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace walker {
namespace {

namespace Pages = titlekit::DemoPages;
namespace Quiz = titlekit::DemoQuiz;
namespace QuizLayout = titlekit::DemoQuizLayout;

// Virtual times, in milliseconds.
constexpr uint32_t kCoverLimit = 60000; // the cover shows within this after the start
constexpr uint32_t kPoll = 250;         // between looks at a page that is to open
constexpr uint32_t kSettle = 1500;      // after a route's page opened, for its transition and sounds
constexpr uint32_t kRouteLimit = 20000; // a route's click opens its page within this
constexpr uint32_t kCloseWait = 10000;  // the title closes within this once asked
// CloseTitle sends "close" on its first three calls, kCloseWait apart; the fourth call fails the
// walk.
constexpr int kCloseTries = 3;
// A quiz played this long without the page showing leaves the route.
constexpr int kQuizMoves = 240;
// More boxes than this between two steps of the walk: the program keeps
// asking and nothing the walk answers lets it go on.
constexpr int kBoxLoop = 200;
// Memory is told this many times over a segment.
constexpr uint64_t kMemoryReports = 20;

// Names written after "key"; AddKey picks one of these in 60% of its draws.
const char* const kKeys[] = {"RETURN", "ESCAPE", "TAB",   "LEFT", "RIGHT", "UP",     "DOWN",
                             "HOME",   "END",    "PRIOR", "NEXT", "BACK",  "DELETE", "SPACE"};

// Typed text: words of the title's language and of others, and characters
// drawn from these ranges (a few that code page 1253 lacks, which are refused).
const char* const kWords[] = {"καρδιά", "ΠΝΕΥΜΟΝΕΣ", "σκελετός", "εγκέφαλος", "οστά", "Αίμα", "ΐ", "ϋ",
                              "heart",  "Lungs",     "BRAIN",    "skeleton",  "x",    "42",   "é", "ß"};
// An inclusive range: AddText draws first + Below(last - first + 1), so both ends can come up.
struct CodeRange {
    char32_t first, last;
};
const CodeRange kCharacters[] = {
    {U'α', U'ω'}, {U'Α', U'Ρ'}, {U'Σ', U'Ω'}, {U'ά', U'ώ'}, {U'Ά', U'Ά'}, {U'Έ', U'Ί'}, {U'Ό', U'Ό'},
    {U'Ύ', U'Ώ'}, {U'a', U'z'}, {U'A', U'Z'}, {U'0', U'9'}, {U' ', U'/'}, {U'à', U'ÿ'}, {U'Ā', U'ſ'},
};

// Encodes c as UTF-8. For example, 'α' (U+03B1) takes the two-byte branch: 0xC0 | (0x3B1 >> 6)
// gives 0xCE, and 0x80 | 0x31 gives 0xB1. Every entry in kCharacters lies below U+0800, so those
// entries never reach the three-byte branch.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A box's text on one line of a script comment.
std::string OneLine(const std::string& text) {
    std::string line;
    // Keeps at most 120 bytes and turns each control character into a space, so that a newline in
    // a box's text cannot break the script comment line.
    for (char c : text.substr(0, 120))
        line += static_cast<unsigned char>(c) < ' ' ? ' ' : c;
    return line;
}

// Builds one script line, for example Point("click", {30, 40}, true) gives "click 30 40 right".
std::string Point(const char* command, std::pair<int, int> p, bool right = false) {
    return std::string(command) + " " + std::to_string(p.first) + " " + std::to_string(p.second) +
           (right ? " right" : "");
}

// The page that the title opens by itself at its next timer.
int32_t g_PageToOpen = 0;

// A one-shot timer callback: it kills its own timer first so that it runs only once, then opens
// the page that OpenByTitle left in g_PageToOpen.
void CALLBACK OpenPageByTitle(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (VZCTitle* title = GetTitle())
        title->OpenPage(g_PageToOpen, 0, 1);
}

// Returns the first quiz question that has a window, or 0 when none does; PlayQuiz reads 0 as "no
// question open".
int32_t OpenQuestion(VZCTitle* title) {
    for (int i = 0; i < Quiz::QuestionCount; ++i)
        if (title->FindWindowByPageId(Quiz::Question(i)) != nullptr)
            return Quiz::Question(i);
    return 0;
}

} // namespace

// Targets repeat in a cycle over segments: with 5 targets, segment 7 walks to target 2.
const WalkTarget& SegmentTarget(uint32_t segment) {
    const std::vector<WalkTarget>& targets = DemoWalkTargets();
    return targets[segment % targets.size()];
}

// lasts adds up the time an Input spans, so Send and Walk can place what follows after its end.
void DemoWalker::Input::Wait(uint32_t ms) {
    Line("wait " + std::to_string(ms));
    lasts += ms;
}

// The random source is seeded from both seed and segment, so one seed and segment pair replays the
// same choices.
DemoWalker::DemoWalker(platform::HeadlessBackend& backend, const SegmentPlan& plan, Tell tell, std::ostream* script)
    : m_Backend(backend), m_Plan(plan), m_Tell(std::move(tell)), m_Script(script), m_Random(plan.seed, plan.segment),
      m_Target(SegmentTarget(plan.segment)) {}

// The box handler is installed before the first step so that any box during the run is answered.
// m_Written starts at now, so the first Send writes its wait from here.
void DemoWalker::Start() {
    m_Backend.SetUnexpectedBoxHandler(
        [this](const platform::HeadlessBackend::ShownBox& box) { return AnswerBox(box); });
    Note("seed " + std::to_string(m_Plan.seed) + ", segment " + std::to_string(m_Plan.segment) + ": to page " +
         std::to_string(m_Target.page) + " (" + m_Target.name + "), then " + std::to_string(m_Plan.events) +
         " events in all");
    m_Written = m_Backend.Now();
    Schedule(m_Backend.Now());
}

// Each phase handler ends by scheduling exactly one next step or by exiting through Fail, so the
// chain keeps running while the program does.
void DemoWalker::Schedule(uint32_t at) {
    m_Backend.QueueCallAt(at, [this] { Step(); });
}

void DemoWalker::Step() {
    // kBoxLoop counts only the boxes shown between two steps.
    m_BoxesSinceStep = 0;
    const uint32_t now = m_Backend.Now();
    NotePages();
    if (m_Events >= m_NextMemory) {
        TellMemory();
        // Memory is reported every events / 20 events, but at least every event: 1000 events gives
        // every 50, and 10 events gives every event.
        m_NextMemory += std::max<uint64_t>(1, m_Plan.events / kMemoryReports);
    }
    m_Tell("beat " + std::to_string(m_Events) + " " + std::to_string(now));
    switch (m_Phase) {
    case Phase::Starting: return AwaitCover(now);
    case Phase::Route: return FollowRoute(now);
    case Phase::Walk: return Walk(now);
    case Phase::Closing: return CloseTitle(now);
    }
}

// The cover counts as shown only when it is the sole window. kCoverLimit is measured against the
// virtual clock's absolute time, so it is meant for a start near time 0.
void DemoWalker::AwaitCover(uint32_t now) {
    VZCTitle* title = GetTitle();
    if (title != nullptr && title->GetWindowCount() == 1 && MainPage() == Pages::Cover) {
        m_Phase = Phase::Route;
        Schedule(now + kSettle);
        return;
    }
    if (now > kCoverLimit)
        Fail("the cover did not show within " + std::to_string(kCoverLimit / 1000) + " s of the start");
    Schedule(now + kPoll);
}

// Each route click has two states. It is first pressed, and then m_Waiting polls every kPoll until
// the page it reaches opens, or until kRouteLimit passes since the press.
void DemoWalker::FollowRoute(uint32_t now) {
    if (m_Click < m_Target.clicks.size()) {
        const RouteClick& click = m_Target.clicks[m_Click];
        if (m_Waiting) {
            if (IsOpen(click.reaches)) {
                m_Waiting = false;
                // The page may close by itself again before long.
                if (++m_Click == m_Target.clicks.size() && click.reaches == m_Target.page)
                    return Arrive(now);
                // Otherwise the opened page gets kSettle for its transition before the next click.
                Schedule(now + kSettle);
            } else if (now - m_Since > kRouteLimit) {
                LeaveRoute(now, std::string("the ") + click.what + " button did not open page " +
                                    std::to_string(click.reaches));
            } else {
                Schedule(now + kPoll);
            }
            return;
        }
        // A Title click opens its page from a timer instead of sending input; Press sends one
        // click at the button's centre.
        const bool done =
            click.area == Area::Title ? OpenByTitle(click.on, click.reaches) : Press(click.on, click.area, click.rect);
        if (!done)
            return LeaveRoute(now,
                              "page " + std::to_string(click.on) + " is not open for the " + click.what + " button");
        m_Waiting = true;
        m_Since = now;
        Schedule(now + kPoll);
        return;
    }
    // Once all clicks are done, the target is checked before each quiz move, so a move that opens
    // the target arrives on the next step.
    if (IsOpen(m_Target.page))
        return Arrive(now);
    if (m_Target.playsQuiz)
        return PlayQuiz(now);
    LeaveRoute(now, "the route ended without the page");
}

void DemoWalker::Arrive(uint32_t now) {
    m_Reached = true;
    m_Tell("route " + std::to_string(m_Target.page) + " reached");
    Note("page " + std::to_string(m_Target.page) + " reached; the walk's own events follow");
    m_Phase = Phase::Walk;
    Schedule(now + Dwell());
}

// Makes one quiz move per call and counts it against kQuizMoves. The checks go in order: an open
// question, then the end page, then a hint page as the main page, then the quiz page. Any other
// state leaves the route.
void DemoWalker::PlayQuiz(uint32_t now) {
    if (++m_QuizMoves > kQuizMoves)
        return LeaveRoute(now, "the quiz did not show the page");
    VZCTitle* title = GetTitle();
    const int32_t question = title != nullptr ? OpenQuestion(title) : 0;
    const int32_t main = MainPage();
    bool pressed = false;
    if (question != 0) {
        // The answer takes its time to be marked before the next question opens.
        if (question == m_LastQuestion && now - m_Since < 4 * kSettle) {
            Schedule(now + kPoll);
            return;
        }
        // The hint is pressed only on the question whose hint is the target page; every other
        // question gets its right answer.
        const bool hint = Quiz::HintOf(question) == m_Target.page;
        pressed = Press(question, Area::Popup,
                        hint ? QuizLayout::HintButton() : QuizLayout::AnswerButton(Quiz::RightAnswer(question)));
        m_LastQuestion = question;
        m_StartPressed = false;
    } else if (IsOpen(Quiz::EndPage)) {
        pressed = Press(Quiz::EndPage, Area::Popup, QuizLayout::CloseButton());
    } else if (main >= Quiz::Hint(0) && main < Quiz::Hint(Pages::TopicCount)) {
        pressed = Press(main, Area::Main, QuizLayout::BackToQuizButton());
    } else if (main == Quiz::QuizPage) {
        // A quiz played to its end starts again once reset.
        pressed = Press(main, Area::Main, m_StartPressed ? QuizLayout::ResetButton() : QuizLayout::StartButton());
        m_StartPressed = !m_StartPressed;
    }
    if (!pressed)
        return LeaveRoute(now, "the quiz is not shown");
    m_Since = now;
    Schedule(now + kSettle);
}

// Leaving the route does not fail the walk: the random walk goes on from whatever page is showing.
void DemoWalker::LeaveRoute(uint32_t now, const std::string& why) {
    m_Tell("route " + std::to_string(m_Target.page) + " left: " + why);
    Note("the route is left: " + why);
    m_Phase = Phase::Walk;
    Schedule(now + Dwell());
}

// Below(100) splits the draws as follows: 24% clicks on an object, 14% clicks anywhere, 5% right
// clicks, 7% drags, 8% moves, 24% keys, 8% text and 10% waits. A wait still counts as an event.
void DemoWalker::Walk(uint32_t now) {
    if (m_Events >= m_Plan.events) {
        m_Phase = Phase::Closing;
        return CloseTitle(now);
    }
    ++m_Events;
    Input input;
    const uint32_t kind = m_Random.Below(100);
    if (kind < 24) {
        input.Line(Point("click", ObjectPoint()));
    } else if (kind < 38) {
        input.Line(Point("click", AnyPoint()));
    } else if (kind < 43) {
        input.Line(Point("click", SomePoint(), true));
    } else if (kind < 50) {
        AddDrag(input);
    } else if (kind < 58) {
        for (int n = m_Random.Between(1, 4); n > 0; --n) {
            input.Line(Point("move", SomePoint()));
            input.Wait(m_Random.Between(10, 120));
        }
    } else if (kind < 82) {
        AddKey(input);
    } else if (kind < 90) {
        AddText(input);
    } else {
        // A wait: the program runs on by itself for a while.
        Schedule(now + static_cast<uint32_t>(m_Random.Between(500, 8000)));
        return;
    }
    Send(input);
    // The next step comes after the input's own span plus a dwell, so it never starts while this
    // input is still playing.
    Schedule(now + input.lasts + Dwell());
}

void DemoWalker::CloseTitle(uint32_t now) {
    if (m_Closes++ >= kCloseTries)
        Fail("the title did not close, asked " + std::to_string(kCloseTries) + " times");
    Input close;
    close.Line("close");
    Send(close);
    Schedule(now + kCloseWait);
}

// Returns the button id the program gets back, which is IDOK for any button set not listed below.
// The answer is written to the script so that a replay gives the same one.
int DemoWalker::AnswerBox(const platform::HeadlessBackend::ShownBox& box) {
    if (++m_BoxesSinceStep > kBoxLoop)
        Fail("a box came back " + std::to_string(kBoxLoop) + " times over: \"" + OneLine(box.caption) + "\": \"" +
             OneLine(box.text) + "\"");
    using B = platform::MessageBoxButtons;
    int answer = IDOK;
    switch (box.buttons) {
    case B::Ok: answer = IDOK; break;
    case B::YesNo: answer = m_Random.Percent(50) ? IDYES : IDNO; break;
    case B::RetryCancel: answer = m_Random.Percent(50) ? IDRETRY : IDCANCEL; break;
    case B::AbortRetryIgnore: {
        const int answers[] = {IDABORT, IDRETRY, IDIGNORE};
        answer = answers[m_Random.Below(3)];
        break;
    }
    }
    if (m_Script != nullptr)
        *m_Script << "answer " << answer << "  # \"" << OneLine(box.caption) << "\": \"" << OneLine(box.text) << "\"\n"
                  << std::flush;
    return answer;
}

// _exit skips destructors and atexit handlers, so every C stdio output stream is flushed first.
void DemoWalker::Fail(const std::string& why) {
    m_Tell("fail " + why);
    Note("the walk fails here: " + why);
    std::fflush(nullptr);
    // The program is in the middle of whatever it was doing: nothing of it
    // can be closed in order.
    _exit(kWalkFailedStatus);
}

// Reports "end closed" when the walk reached the closing phase. It reports "end quit" when the
// program ended by itself earlier, for example through a press on the close box.
bool DemoWalker::Finish(int status) {
    TellMemory();
    if (status != 0) {
        m_Tell("fail the program ended with status " + std::to_string(status));
        return false;
    }
    if (m_Phase == Phase::Starting) {
        m_Tell("fail the program ended before the cover showed");
        return false;
    }
    m_Tell(std::string("end ") + (m_Phase == Phase::Closing ? "closed" : "quit") + " " + std::to_string(m_Events));
    return true;
}

// The script's wait is measured from the end of the last input. For example, an input sent at 1000
// ms that lasts 200 ms sets m_Written to 1200; at 1700 ms the next input is preceded by "wait
// 500".
void DemoWalker::Send(const Input& input) {
    const uint32_t now = m_Backend.Now();
    std::string error;
    if (!platform::LoadInputScript(m_Backend, input.text, error))
        Fail("the walk made a bad script line: " + error);
    if (m_Script != nullptr) {
        if (now > m_Written)
            *m_Script << "wait " << now - m_Written << "\n";
        *m_Script << input.text << std::flush;
    }
    m_Written = now + input.lasts;
}

void DemoWalker::Note(const std::string& comment) {
    if (m_Script != nullptr)
        *m_Script << "# " << comment << "\n" << std::flush;
}

// m_Seen makes each page id get told once per walker, however often the page reopens.
void DemoWalker::NotePages() {
    VZCTitle* title = GetTitle();
    if (title == nullptr)
        return;
    VZCWindowList& windows = title->GetWindowList();
    for (VZCWindowObject* window = windows.First(); window != nullptr; window = windows.Next(window))
        if (const int32_t page = window->GetPageId(); m_Seen.insert(page).second)
            m_Tell("page " + std::to_string(page));
}

// The second field of statm is resident pages; it is scaled to KiB by the page size. With
// 4096-byte pages, 1000 pages gives "rss ... 4000". A read that fails reports 0.
void DemoWalker::TellMemory() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    m_Tell("rss " + std::to_string(m_Events) + " " + std::to_string(resident * (sysconf(_SC_PAGESIZE) / 1024)));
}

bool DemoWalker::IsOpen(int32_t page) const {
    VZCTitle* title = GetTitle();
    return title != nullptr && title->FindWindowByPageId(page) != nullptr;
}

// The page of the first window in the title's list, or 0 when there is no title or no window.
int32_t DemoWalker::MainPage() const {
    VZCTitle* title = GetTitle();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    return first != nullptr ? first->GetPageId() : 0;
}

// Aims at the centre of rect: {10, 20, 50, 40} gives (30, 30). A popup is placed from its outer
// frame below the caption. Main and bar rects are in client coordinates, with bar rects offset
// down by NavigationTop. Any area other than a popup must belong to the first window.
std::optional<std::pair<int, int>> DemoWalker::ButtonPoint(int32_t page, Area area,
                                                           const titlekit::DemoRect& rect) const {
    VZCTitle* title = GetTitle();
    VZCWindowObject* window = title != nullptr ? title->FindWindowByPageId(page) : nullptr;
    if (window == nullptr || (area != Area::Popup && window != title->GetFirstWindow()))
        return std::nullopt;
    int x = (rect[0] + rect[2]) / 2, y = (rect[1] + rect[3]) / 2;
    if (area == Area::Popup) {
        RECT frame{};
        GetWindowRect(window->GetHwnd(), &frame);
        return std::make_pair(frame.left + x, frame.top + window->GetCaptionHeight() + y);
    }
    POINT point{x, y + (area == Area::Bar ? titlekit::DemoLayout::NavigationTop : 0)};
    ClientToScreen(window->GetHwnd(), &point);
    return std::make_pair(static_cast<int>(point.x), static_cast<int>(point.y));
}

// Returns false when page on is not open, so the route is left as for a missing button.
bool DemoWalker::OpenByTitle(int32_t on, int32_t page) {
    if (!IsOpen(on))
        return false;
    // From a timer, as the title's own objects open pages: not from within
    // whatever waits for input now.
    g_PageToOpen = page;
    Note("the title opens page " + std::to_string(page) +
         " by itself here, which no input does: a script cannot replay this step");
    // A null window and zero id make SetTimer return a new timer id; the callback then runs at the
    // next timer dispatch.
    SetTimer(nullptr, 0, 0, OpenPageByTitle);
    return true;
}

bool DemoWalker::Press(int32_t page, Area area, const titlekit::DemoRect& rect) {
    const auto point = ButtonPoint(page, area, rect);
    if (!point)
        return false;
    // A route press counts as one of the plan's events.
    ++m_Events;
    Input input;
    input.Line(Point("click", *point));
    Send(input);
    return true;
}

std::pair<int, int> DemoWalker::AnyPoint() {
    const HWND main = GetMainWindow();
    RECT area{};
    int margin = 0;
    // 95% of points fall within the main window's client area, which MapWindowPoints turns into
    // screen coordinates as two corner points.
    if (m_Random.Percent(95)) {
        // The pages.
        GetClientRect(main, &area);
        MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&area), 2);
    } else {
        // Now and then the caption with its boxes, and a little beyond the
        // main window, where nothing of the title is. A press on the close
        // box ends the segment early, as a person's run ends.
        GetWindowRect(main, &area);
        margin = 16;
    }
    // Within the screen, whatever the window's place.
    const auto within = [&](long from, long to, int size) {
        // right and bottom are exclusive, hence to - 1. For example, left 100, right 900 and
        // margin 16 give x from 84 to 915, clamped to the screen.
        const int first = std::clamp(static_cast<int>(from) - margin, 0, size - 1);
        return m_Random.Between(first, std::clamp(static_cast<int>(to) + margin - 1, first, size - 1));
    };
    const int x = within(area.left, area.right, GetSystemMetrics(SM_CXSCREEN));
    return {x, within(area.top, area.bottom, GetSystemMetrics(SM_CYSCREEN))};
}

// Collects the rect of every active, non-empty object on every window that has a page and a
// handle, and picks one uniformly. It then draws a point inside that rect, converts it from panel
// to window coordinates and then to the screen. With no object at all it falls back to AnyPoint.
std::pair<int, int> DemoWalker::ObjectPoint() {
    struct Spot {
        VZCWindowObject* window;
        VZCPanel* panel;
        VZCRect rect;
    };
    std::vector<Spot> spots;
    if (VZCTitle* title = GetTitle()) {
        VZCWindowList& windows = title->GetWindowList();
        for (VZCWindowObject* window = windows.First(); window != nullptr; window = windows.Next(window)) {
            VZCPage* page = window->GetPage();
            if (page == nullptr || window->GetHwnd() == nullptr)
                continue;
            for (VZCPanel* panel = page->m_Panels.First(); panel != nullptr; panel = page->m_Panels.Next(panel))
                for (VZCDisplayObjectBase* object = panel->Objects().First(); object != nullptr;
                     object = panel->Objects().Next(object))
                    if (object->IsActive() && !object->GetRect().IsEmpty())
                        spots.push_back({window, panel, object->GetRect()});
        }
    }
    if (spots.empty())
        return AnyPoint();
    const Spot& spot = spots[m_Random.Below(static_cast<uint32_t>(spots.size()))];
    const VZCPoint inPanel(static_cast<int16_t>(m_Random.Between(spot.rect.m_Left, spot.rect.m_Right - 1)),
                           static_cast<int16_t>(m_Random.Between(spot.rect.m_Top, spot.rect.m_Bottom - 1)));
    const VZCPoint inWindow = spot.panel->ToWindow(inPanel);
    POINT point{inWindow.m_X, inWindow.m_Y};
    ClientToScreen(spot.window->GetHwnd(), &point);
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

// Picks a named key in 60% of draws, a letter in 28% (0.4 × 0.7) and a digit in 12%. 15% of keys
// are held with shift and 15% with ctrl.
void DemoWalker::AddKey(Input& input) {
    std::string name;
    if (m_Random.Percent(60)) {
        name = kKeys[m_Random.Below(std::size(kKeys))];
    } else if (m_Random.Percent(70)) {
        name = std::string(1, static_cast<char>('A' + m_Random.Below(26)));
    } else {
        name = std::string(1, static_cast<char>('0' + m_Random.Below(10)));
    }
    const uint32_t held = m_Random.Below(100);
    input.Line("key " + name + (held < 15 ? " shift" : held < 30 ? " ctrl" : ""));
}

// Builds 1 to 3 pieces separated by spaces. Each piece is a whole word in 40% of draws, or else 1
// to 8 characters. The range is chosen before the character, so a one-character range such as Ά
// comes up as often as a..z.
void DemoWalker::AddText(Input& input) {
    std::string text;
    for (int n = m_Random.Between(1, 3); n > 0; --n) {
        if (!text.empty())
            text += ' ';
        if (m_Random.Percent(40)) {
            text += kWords[m_Random.Below(std::size(kWords))];
            continue;
        }
        for (int k = m_Random.Between(1, 8); k > 0; --k) {
            const CodeRange& range = kCharacters[m_Random.Below(std::size(kCharacters))];
            AppendUtf8(text, range.first + m_Random.Below(static_cast<uint32_t>(range.last - range.first + 1)));
        }
    }
    input.Line("type " + text);
}

// Presses at one point and makes 1 to 8 moves of up to 60 px on each axis, each after 10 to 60 ms
// and clamped to the screen. It then releases where the last move ended.
void DemoWalker::AddDrag(Input& input) {
    std::pair<int, int> at = SomePoint();
    input.Line(Point("down", at));
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    for (int n = m_Random.Between(1, 8); n > 0; --n) {
        input.Wait(m_Random.Between(10, 60));
        at.first = std::clamp(at.first + m_Random.Between(-60, 60), 0, width - 1);
        at.second = std::clamp(at.second + m_Random.Between(-60, 60), 0, height - 1);
        input.Line(Point("move", at));
    }
    input.Wait(m_Random.Between(10, 60));
    input.Line(Point("up", at));
}

// Draws 30 to 300 ms in 70% of cases, 300 to 1500 ms in 25% and 1500 to 4000 ms in 5%.
uint32_t DemoWalker::Dwell() {
    const uint32_t kind = m_Random.Below(100);
    if (kind < 70)
        return m_Random.Between(30, 300);
    if (kind < 95)
        return m_Random.Between(300, 1500);
    return m_Random.Between(1500, 4000);
}

} // namespace walker
