/*
 * Builds, once, the table of the demo's pages that the walk aims at, each with a name and the
 * route of clicks that opens it from the cover. A route is a list of clicks, each giving the page
 * it is made on, the area and rectangle of its button, and the page it should open. Then copies a
 * shared prefix with one click added. The supervisor takes the table's size as its default number
 * of segments, and FindWalkTarget looks a page up in it.
 */
#include "tools/walker/WalkTargets.h"

#include "tools/titlekit/DemoControls.h"
#include "tools/titlekit/DemoIndex.h"
#include "tools/titlekit/DemoLinks.h"
#include "tools/titlekit/DemoMenus.h"
#include "tools/titlekit/DemoMovies.h"
#include "tools/titlekit/DemoOverview.h"
#include "tools/titlekit/DemoQuiz.h"
#include "tools/titlekit/DemoSprites.h"
#include "tools/titlekit/DemoVR.h"

#include <string>

namespace walker {
namespace {

using titlekit::DemoRect;
namespace Pages = titlekit::DemoPages;
namespace Layout = titlekit::DemoLayout;

// A button given by a point of its area rather than by its rectangle.
DemoRect Around(int x, int y) {
    // The rectangle reaches 2 either way of the point and has it as its middle, so a click on the
    // button's middle lands there: (100, 50) gives corners (98, 48) and (102, 52).
    return DemoRect{static_cast<int16_t>(x - 2), static_cast<int16_t>(y - 2), static_cast<int16_t>(x + 2),
                    static_cast<int16_t>(y + 2)};
}

using Route = std::vector<RouteClick>;

// The route is taken by value, so the prefix passed in stays as it was and can start other routes.
Route Then(Route route, const RouteClick& click) {
    route.push_back(click);
    return route;
}

std::vector<WalkTarget> MakeTargets() {
    namespace Quiz = titlekit::DemoQuiz;
    namespace QuizLayout = titlekit::DemoQuizLayout;
    namespace Movies = titlekit::DemoMovies;
    namespace MoviesLayout = titlekit::DemoMoviesLayout;
    namespace Controls = titlekit::DemoControls;
    namespace ControlsLayout = titlekit::DemoControlsLayout;
    namespace Overview = titlekit::OverviewDemo;
    namespace Menus = titlekit::MenuDemo;
    namespace Links = titlekit::LinkDemo;
    const Area Main = Area::Main, Bar = Area::Bar;

    // Each prefix starts with one click on the cover; movies extends contents, and breath and
    // controls extend movies.
    const Route contents{{"enter", Pages::Cover, Main, Layout::EnterButton(), Pages::Contents}};
    const Route menus{{"menus", Pages::Cover, Main, Menus::MenusButton(), Pages::Menus}};
    const Route body = Then(menus, {"body map", Pages::Menus, Main, Overview::EntryButton(), Pages::BodySkin});
    const Route quiz{{"quiz", Pages::Cover, Main, QuizLayout::QuizButton(), Quiz::QuizPage}};
    const Route movies =
        Then(contents, {"movies", Pages::Contents, Bar, MoviesLayout::MoviesButton(), Movies::MoviesPage});
    // The breathing button is picked by its offset from the play button among the movies layout's
    // buttons.
    const Route breath =
        Then(movies, {"breathing", Movies::MoviesPage, Main,
                      MoviesLayout::Button(Movies::BreathButton - Movies::PlayButton), Movies::BreathPage});
    const Route controls =
        Then(movies, {"controls", Movies::MoviesPage, Main, ControlsLayout::ControlsButton(), Controls::ControlsPage});
    const Route sprites{{"sprites", Pages::Cover, Main, titlekit::SpriteDemo::SpritesButton(), Pages::Sprites}};

    std::vector<WalkTarget> targets;
    // The cover needs no route, since the walker waits for it at the start.
    targets.push_back({Pages::Cover, "cover", {}});
    targets.push_back({Pages::Contents, "contents", contents});
    // Two entries per topic, the details route extending the topic's by one click.
    for (int i = 0; i < Pages::TopicCount; ++i) {
        const Route topic = Then(contents, {"topic", Pages::Contents, Main, Layout::TopicButton(i), Pages::Topic(i)});
        targets.push_back({Pages::Topic(i), "topic", topic});
        targets.push_back(
            {Pages::Details(i), "details",
             Then(topic, {"details", Pages::Topic(i), Main, Layout::DetailsButton(), Pages::Details(i)})});
    }
    // Credits and its note share this one click, which expects the note to open.
    const RouteClick credits{"credits", Pages::Cover, Bar, Layout::CreditsButton(), Pages::CreditsNote};
    targets.push_back({Pages::Credits, "credits", {credits}});
    targets.push_back({Pages::CreditsNote, "credits' note", {credits}});
    targets.push_back(
        {Pages::Scripts, "scripts", {{"scripts", Pages::Cover, Main, Layout::ScriptsButton(), Pages::Scripts}}});
    targets.push_back({Pages::BodySkin, "body map", body});
    targets.push_back({Pages::BodyBones, "bones",
                       Then(body, {"bones", Pages::BodySkin, Main, Overview::BonesButton(), Pages::BodyBones})});
    targets.push_back({Pages::Magnifier, "magnifier",
                       Then(body, {"magnifier", Pages::BodySkin, Main, Overview::MagnifyButton(), Pages::Magnifier})});
    targets.push_back(
        {Pages::Guide, "guide", Then(body, {"guide", Pages::BodySkin, Main, Overview::GuideButton(), Pages::Guide})});
    targets.push_back({Quiz::QuizPage, "quiz", quiz});
    // The questions, the end page and the hints all share the quiz's one-click route and set the
    // fourth field to true.
    for (int i = 0; i < Quiz::QuestionCount; ++i)
        targets.push_back({Quiz::Question(i), "question", quiz, true});
    targets.push_back({Quiz::EndPage, "quiz's end", quiz, true});
    for (int topic = 0; topic < Pages::TopicCount; ++topic)
        targets.push_back({Quiz::Hint(topic), "hint", quiz, true});
    targets.push_back({Pages::Menus, "menus", menus});
    // The topics' menu opens from the first item of the menus page.
    targets.push_back({Pages::TopicsMenu, "topics' menu",
                       Then(menus, {"topics", Pages::Menus, Main, Menus::Item(0), Pages::TopicsMenu})});
    targets.push_back({Controls::ControlsPage, "controls", controls});
    // The big video opens from a point inside the video control: its first two coordinates plus
    // OpenPoint plus 9 each way, wrapped by Around so that the click lands on that point.
    const DemoRect video = ControlsLayout::VideoControl();
    const auto& open = ControlsLayout::OpenPoint;
    targets.push_back(
        {Controls::BigVideoPage, "big video",
         Then(controls, {"big video", Controls::ControlsPage, Main,
                         Around(video[0] + open[0] + 9, video[1] + open[1] + 9), Controls::BigVideoPage})});
    targets.push_back(
        {titlekit::DemoVR::VRPage, "VR",
         Then(movies, {"VR", Movies::MoviesPage, Main, titlekit::DemoVRLayout::VRButton(), titlekit::DemoVR::VRPage})});
    targets.push_back({titlekit::DemoIndex::Page,
                       "index",
                       {{"index", Pages::Cover, Bar, titlekit::DemoIndex::Button(), titlekit::DemoIndex::Page}}});
    targets.push_back({Movies::MoviesPage, "movies", movies});
    targets.push_back({Movies::BreathPage, "breathing", breath});
    // The note that the breathing movie stopped short opens only when
    // another movie keeps playing as it stops, which no input of the demo
    // brings about (everything under the breathing page waits for it, and
    // whatever stops a movie stops them all): its controller's own opening
    // of the note stands in.
    targets.push_back({Movies::PausedPage, "paused",
                       Then(breath, {"the controller", Movies::BreathPage, Area::Title, {}, Movies::PausedPage})});
    targets.push_back({Pages::Sprites, "sprites", sprites});
    targets.push_back(
        {Pages::Scrolled, "scrolled",
         Then(sprites, {"scroll", Pages::Sprites, Main, titlekit::SpriteDemo::ScrollButton(), Pages::Scrolled})});
    targets.push_back({Pages::Links, "links", {{"links", Pages::Cover, Bar, Links::LinksButton(), Pages::Links}}});
    targets.push_back(
        {Pages::Options, "options", {{"options", Pages::Cover, Bar, Links::OptionsButton(), Pages::Options}}});
    return targets;
}

} // namespace

const std::vector<WalkTarget>& DemoWalkTargets() {
    // A function-local static is initialised once, even with threads, so every call returns the
    // same table.
    static const std::vector<WalkTarget> targets = MakeTargets();
    return targets;
}

// A linear search answering the first entry for the page, or null when no target has it; Summarise
// uses null to mark pages the walker does not know.
const WalkTarget* FindWalkTarget(int32_t page) {
    for (const WalkTarget& target : DemoWalkTargets())
        if (target.page == page)
            return &target;
    return nullptr;
}

} // namespace walker
