/*
 * Checks that closing a window's children stays sound when one child's page closes a sibling
 * during the walk. ClosingPanel removes another window from the title's list when asked to close
 * its child windows, then lets VZCPanel do the rest. Add creates a window, appends it to the
 * title's list and, given a parent, links the two both ways.
 */
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "shell/VZCTitle.h"
#include "shell/VZCWindowObject.h"
#include "tests/shell/ShellWindowFixture.h"

#include <gtest/gtest.h>

namespace {

using shelltesting::ShellWindowFixture;

// A panel that, told its page closes, closes another window of the title.
class ClosingPanel : public VZCPanel {
public:
    VZCBool CloseChildWindows(VZCBool* closed, VZCBool closing) override {
        // The HasWindow check makes a repeated call skip a window that is already removed.
        if (m_Other != nullptr && GetTitle()->HasWindow(m_Other))
            GetTitle()->GetWindowList().Remove(m_Other);
        return VZCPanel::CloseChildWindows(closed, closing);
    }
    VZCWindowObject* m_Other = nullptr;
};

class VZCWindowObjectCloseTest : public ShellWindowFixture {
protected:
    VZCWindowObject* Add(VZCWindowObject* parent) {
        auto* window = new VZCWindowObject;
        m_Title->GetWindowList().Append(window);
        if (parent != nullptr) {
            window->SetParent(parent);
            parent->AppendChild(window);
        }
        return window;
    }
};

// Closing the first child closes its sibling too; the walk passes it by.
TEST_F(VZCWindowObjectCloseTest, AChildThatClosesItsSiblingEndsTheWalkSafely) {
    {
        VZCWindowObject* parent = Add(nullptr);
        VZCWindowObject* first = Add(parent);
        VZCWindowObject* second = Add(parent);
        auto* page = new VZCPage;
        auto* panel = new ClosingPanel;
        panel->m_Other = second;
        page->m_Panels.Add(panel);
        delete first->AttachPage(page);
        parent->CloseChildren(1);
        // Both children are gone from the title and from the parent's child list, and only the
        // parent is left.
        EXPECT_EQ(m_Title->GetWindowCount(), 1);
        EXPECT_TRUE(parent->ChildWindows().IsEmpty());
        // Empties the title's list before the fixture tears down.
        m_Title->GetWindowList().RemoveAll();
    }
}

} // namespace
