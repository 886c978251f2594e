// The demo's pages, each with the way to it from the cover: the buttons a
// person presses, and for the quiz's pages the quiz played until the page
// shows. A walk's segment first takes one of these routes, in turn, so that
// every page is reached over a walk of as many segments.
#pragma once

#include "tools/titlekit/Demo.h"

#include <cstdint>
#include <vector>

namespace walker {

// Where a route's button lies: in the main window's client area, in the bar
// below the pages (the cover's bar or the navigation panel, whose buttons
// the demo places in the bar's own coordinates), or in a pop-up page below
// its caption. Title: no button; the title opens the page by itself, as the
// object that opens it does (a step that no input takes, nor a script).
enum class Area { Main, Bar, Popup, Title };

struct RouteClick {
    const char* what;
    int32_t on; // the page the button is on
    Area area;
    titlekit::DemoRect rect;
    int32_t reaches; // the page open once the click has done its work
};

struct WalkTarget {
    int32_t page;
    const char* name;
    std::vector<RouteClick> clicks;
    // The page shows in the course of the quiz: after the clicks, the quiz
    // is played (right answers; the hint where that leads to the page) until
    // the page shows.
    bool playsQuiz = false;
};

// Every page of the demo, with its route.
const std::vector<WalkTarget>& DemoWalkTargets();
// The target of the page, or null.
const WalkTarget* FindWalkTarget(int32_t page);

} // namespace walker
