#include "shell/TitleParts.h"
#include "shell/VZCTitle.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleMediaState.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCUserState.h"

#include <gtest/gtest.h>

namespace {

// Each narrow accessor beside the part of a given title it must answer while
// that title runs.
struct Accessor {
    const char* name;
    const void* (*running)();
    const void* (*partOf)(VZCTitle& title);
};

const Accessor kAccessors[] = {
    {"windows", []() -> const void* { return GetTitleWindows(); },
     [](VZCTitle& title) -> const void* { return static_cast<VZCTitleWindows*>(&title); }},
    {"busy state", []() -> const void* { return GetTitleBusy(); },
     [](VZCTitle& title) -> const void* { return static_cast<VZCTitleBusy*>(&title); }},
    {"timers", []() -> const void* { return GetTitleTimers(); },
     [](VZCTitle& title) -> const void* { return static_cast<VZCTitleTimers*>(&title); }},
    {"media state", []() -> const void* { return GetTitleMediaState(); },
     [](VZCTitle& title) -> const void* { return static_cast<VZCTitleMediaState*>(&title); }},
    {"user state", []() -> const void* { return GetTitleUserState(); },
     [](VZCTitle& title) -> const void* { return title.GetUserState(); }},
    {"caret", []() -> const void* { return GetTitleCaret(); },
     [](VZCTitle& title) -> const void* { return title.GetCaret(); }},
    {"template set", []() -> const void* { return GetTitleTemplateSet(); },
     [](VZCTitle& title) -> const void* { return title.GetTemplateSet(); }},
    {"action queue", []() -> const void* { return GetTitleActionQueue(); },
     [](VZCTitle& title) -> const void* { return title.GetActionQueue(); }},
    {"store", []() -> const void* { return GetTitleStore(); },
     [](VZCTitle& title) -> const void* { return title.GetStore(); }},
};

// The parts sit at different places in the title: each accessor must answer
// its own part of the running title, and nothing once that title is gone
// (its destructor forgets it as the running title, and no accessor may keep
// a part of it).
TEST(TitlePartsTest, EachAccessorAnswersItsPartOfTheRunningTitleAndNothingWithout) {
    for (const Accessor& accessor : kAccessors)
        EXPECT_EQ(accessor.running(), nullptr) << accessor.name;
    EXPECT_EQ(GetTitleShadowTable(), nullptr);
    EXPECT_EQ(GetTitleHighlightTable(1), nullptr);

    auto* title = new VZCTitle;
    title->SetUserState(new VZCUserState);
    SetTitle(title);
    for (const Accessor& accessor : kAccessors)
        EXPECT_EQ(accessor.running(), accessor.partOf(*title)) << accessor.name;
    EXPECT_NE(GetTitleWindows(), nullptr);
    EXPECT_NE(GetTitleTimers(), nullptr);
    EXPECT_NE(GetTitleMediaState(), nullptr);
    EXPECT_NE(GetTitleUserState(), nullptr);

    delete title;
    for (const Accessor& accessor : kAccessors)
        EXPECT_EQ(accessor.running(), nullptr) << accessor.name;
    SetTitle(nullptr);
}

} // namespace
