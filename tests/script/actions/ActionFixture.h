// What the tests of the script actions share, whatever title they open: an
// action read from page data as the factories make it, the checks every
// action kind passes when it is read, cloned and compared, and a run of the
// title's deferred queue with the messages it posts.
//
//   class MenuActionsTest : public actiontesting::ActionFixture<PageWindowFixture> { ... };
//   actiontesting::ExpectEachReadsClonesAndCompares(
//       {{"HELP", titlekit::HelpAction(), titlekit::HelpAction()}}, &owner,
//       [](VZCAction* action, VZCAction* clone, VZCAction* other) { ... });
#pragma once

#include "foundation/VZCBinaryStream.h"
#include "pages/Factories.h"
#include "script/VZCAction.h"
#include "shell/VZCTitle.h"
#include "tests/platform/WindowTesting.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace actiontesting {

// An action as page data holds it, read for the owner with the last `cut`
// bytes missing; null when the read fails.
inline std::unique_ptr<VZCAction> Read(const titlekit::Action& action, VZCComponent* owner = nullptr, size_t cut = 0) {
    std::unique_ptr<VZCAction> made(NewActionById(VZCActionTypeId(action.typeId)));
    if (made == nullptr)
        return nullptr;
    VZCBinaryStream stream(action.params.data(), action.params.size() - cut);
    if (!made->ReadParams(stream, owner))
        return nullptr;
    return made;
}

// An action kind as page data holds it: an action and another one that
// differs from it.
struct ActionCase {
    const char* what;
    titlekit::Action action;
    titlekit::Action other;
};

// For each case, the action and the other one are read for the owner: the
// action has its type id, its clone is a new action of the type, the
// factories compare actions by identity, and a read cut short anywhere
// fails. Then `check` (action, clone, other) looks at the kind's own fields.
inline void ExpectEachReadsClonesAndCompares(const std::vector<ActionCase>& cases, VZCComponent* owner,
                                             const std::function<void(VZCAction*, VZCAction*, VZCAction*)>& check) {
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<VZCAction> action = Read(c.action, owner);
        std::unique_ptr<VZCAction> other = Read(c.other, owner);
        ASSERT_NE(action, nullptr);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(action->GetTypeId().Value(), c.action.typeId);
        std::unique_ptr<VZCAction> clone(CloneAction(*action));
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone.get(), action.get());
        EXPECT_EQ(clone->GetTypeId(), action->GetTypeId());
        EXPECT_TRUE(ActionsEqual(action->GetTypeId(), action.get(), action.get()));
        EXPECT_FALSE(ActionsEqual(action->GetTypeId(), action.get(), clone.get()));
        for (size_t cut = 1; cut <= c.action.params.size(); ++cut)
            EXPECT_EQ(Read(c.action, owner, cut), nullptr) << "cut by " << cut;
        check(action.get(), clone.get(), other.get());
    }
}

// A fixture that opens a title (the base's) with the action helpers beside it.
template <class Base>
class ActionFixture : public Base {
protected:
    // The title's deferred queue runs and the messages it posted are
    // dispatched, twice: an action that ran may have queued another.
    void RunQueue() {
        for (int i = 0; i < 2; ++i) {
            this->m_Title->RunActionQueue();
            windowtesting::Pump();
        }
    }
};

} // namespace actiontesting
