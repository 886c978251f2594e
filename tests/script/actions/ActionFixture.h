// What the tests of the script actions share, whatever title they open: an
// action read from page data as the factories make it, the checks every
// action kind passes when it is read, cloned and compared, and a run of the
// title's deferred queue with the messages it posts.
//
//   class MenuActionsTest : public actiontesting::ActionFixture<PageWindowFixture> { ... };
//   const actiontesting::ReadAction read = ExpectReadsClonesAndCompares(c.action, c.other, &owner);
#pragma once

#include "foundation/VZCBinaryStream.h"
#include "pages/Factories.h"
#include "platform/win.h"
#include "script/VZCAction.h"
#include "shell/VZCTitle.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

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

// An action read, its clone, and another action of the kind read.
struct ReadAction {
    std::unique_ptr<VZCAction> action, clone, other;
    bool Complete() const { return action != nullptr && clone != nullptr && other != nullptr; }
};

// The action and the other one read for the owner: the action has its type
// id, its clone is a new action of the type, the factories compare actions
// by identity, and a read cut short anywhere fails.
inline ReadAction ExpectReadsClonesAndCompares(const titlekit::Action& action, const titlekit::Action& other,
                                               VZCComponent* owner) {
    ReadAction read;
    read.action = Read(action, owner);
    read.other = Read(other, owner);
    EXPECT_NE(read.action, nullptr);
    EXPECT_NE(read.other, nullptr);
    if (read.action == nullptr)
        return read;
    EXPECT_EQ(read.action->GetTypeId().Value(), action.typeId);
    read.clone.reset(CloneAction(*read.action));
    EXPECT_NE(read.clone, nullptr);
    if (read.clone == nullptr)
        return read;
    EXPECT_NE(read.clone.get(), read.action.get());
    EXPECT_EQ(read.clone->GetTypeId(), read.action->GetTypeId());
    EXPECT_TRUE(ActionsEqual(read.action->GetTypeId(), read.action.get(), read.action.get()));
    EXPECT_FALSE(ActionsEqual(read.action->GetTypeId(), read.action.get(), read.clone.get()));
    for (size_t cut = 1; cut <= action.params.size(); ++cut)
        EXPECT_EQ(Read(action, owner, cut), nullptr) << "cut by " << cut;
    return read;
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
            MSG msg{};
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    PostQuitMessage(static_cast<int>(msg.wParam));
                    return;
                }
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }
};

} // namespace actiontesting
