// A title read from a written title file (template 3 with panel 1 of type
// Norm at (10, 20), 200 by 100), with a page window in the title's window
// list, active, showing a page of template 3 that holds that panel; and
// display objects that note what reaches them.
#pragma once

#include "foundation/VZCDispatchGuard.h"
#include "objects/VZCDisplayObject.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "pages/VZCTemplateSet.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"
#include "shell/VZCWindowObject.h"
#include "shell/VersionInfo.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pagetesting {

// A display object that notes its calls as "name:call".
class NotingObject : public VZCDisplayObject {
public:
    NotingObject(std::vector<std::string>* log, std::string name, VZCRect rect, int32_t z = 0) :
        m_Log(log), m_Name(std::move(name)) {
        m_Rect = rect;
        m_ZOrder = z;
    }
    VZCBool OnMouseDown(const VZCPoint&) override { return Note("down"); }
    VZCBool OnMouseUp(const VZCPoint& p, VZCBool keep) override {
        Note("up");
        return VZCDisplayObject::OnMouseUp(p, keep);
    }
    VZCBool OnMouseMove(const VZCPoint& p) override {
        Note("move");
        m_LastMove = p;
        return 1;
    }
    VZCBool Highlight() override { return Note("highlight"); }
    VZCBool Unhighlight() override { return Note("unhighlight"); }
    VZCBool Draw(VZCCanvas*, const VZCRect*) override { return Note("draw"); }

    VZCBool Note(const char* what) {
        if (m_Log != nullptr)
            m_Log->push_back(m_Name + ":" + what);
        return 1;
    }

    std::vector<std::string>* m_Log;
    std::string m_Name;
    VZCPoint m_LastMove;
};

// The engine with a title of pooled strings and a user state, numbered
// keywords and an error log.
class TitleFixture : public ::testing::Test {
protected:
    TitleFixture() : m_Engine("LogErrors=1\r\nDeveloper=1\r\n") {
        NumberTypeIds();
        ResetVersionInfoForTesting();
        m_Title = new VZCTitle;
        m_Title->SetPooledStrings(1);
        m_Title->SetUserState(new VZCUserState);
        SetTitle(m_Title);
    }
    ~TitleFixture() override {
        SetTitle(nullptr);
        delete m_Title;
        FreeTypeTables();
    }

    VZCTemplateSet& Set() { return *m_Title->GetTemplateSet(); }
    std::string Log() const { return m_Engine.Program().Read("error.log"); }

    EngineSetup m_Engine;
    VZCTitle* m_Title = nullptr;
};

class PageFixture : public TitleFixture {
protected:

    static titlekit::TitleWriter Writer() {
        titlekit::TitleWriter title;
        title.AddString("Title");
        titlekit::TemplateDefinition& main = title.AddTemplate();
        main.templateId = 3;
        main.panels.push_back({2, 1, {}, {1, 2, 3}, 200, 100, 10, 20, 0});
        title.AddStartPage(7);
        return title;
    }

    // Reads the title file; makes the window, the page and its panel.
    void SetUp() override {
        titlekit::TitleWriter title = Writer();
        title.SetRecord(7, titlekit::PageRecordBytes({}));
        m_Engine.Program().Write("vesk2.png", title.Build().bytes);
        ASSERT_TRUE(m_Title->LoadTitleData());
        m_Window = new VZCWindowObject;
        m_Page = new VZCPage;
        m_Page->m_TemplateId = 3;
        m_Panel = new VZCPanel;
        ASSERT_TRUE(m_Panel->InitFromDefinition(1, m_Page));
        m_Page->m_Panels.Add(m_Panel);
        delete m_Window->AttachPage(m_Page);
        m_Panel->SetOwner(m_Window, m_Page);
        m_Title->GetWindowList().Append(m_Window);
        m_Title->SetActiveWindow(m_Window);
    }

    // A point of the panel's content in the window's client coordinates.
    VZCPoint At(int x, int y) const {
        return VZCPoint(static_cast<int16_t>(x + m_Panel->m_Rect.m_Left - m_Panel->m_Scroll.m_X),
                        static_cast<int16_t>(y + m_Panel->m_Rect.m_Top - m_Panel->m_Scroll.m_Y));
    }

    VZCWindowObject* m_Window = nullptr;
    VZCPage* m_Page = nullptr;
    VZCPanel* m_Panel = nullptr;
};

} // namespace pagetesting
