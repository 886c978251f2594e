// The headless screen with a title ready to open: numbered keywords, a grey
// title palette as resource 1907, pooled strings and a user state; message
// boxes nobody expects are noted and cancelled.
#pragma once

#include "pages/KeywordRegistry.h"
#include "platform/win.h"
#include "shell/Settings.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"
#include "tests/shell/ShellWindowFixture.h"

#include <string>
#include <vector>

namespace shelltesting {

inline HPALETTE GreyPalette(uint16_t id) {
    if (id != 1907)
        return nullptr;
    struct {
        WORD version = 0x300;
        WORD count = 256;
        PALETTEENTRY entries[256];
    } palette;
    for (int i = 0; i < 256; ++i)
        palette.entries[i] = PALETTEENTRY{BYTE(i), BYTE(i), BYTE(i), 0};
    return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette));
}

class TitleOpenFixture : public ShellWindowFixture {
protected:
    void SetUp() override {
        ShellWindowFixture::SetUp();
        NumberTypeIds();
        SetPaletteSourceForTesting(GreyPalette);
        m_Title->SetPooledStrings(1);
        m_Title->SetUserState(new VZCUserState);
        Backend().SetUnexpectedBoxHandler([this](const platform::HeadlessBackend::ShownBox& box) {
            m_Boxes.push_back(box.text);
            return IDCANCEL;
        });
    }
    void TearDown() override {
        DeleteTitle();
        SetPaletteSourceForTesting(nullptr);
        ShellWindowFixture::TearDown();
        FreeTypeTables();
    }
    // Deletes the title as start-up does after a failed open, main window last.
    void DeleteTitle() {
        DestroySplashWindow();
        delete m_Title;
        m_Title = nullptr;
        SetTitle(nullptr);
        if (GetMainWindow() != nullptr && IsWindow(GetMainWindow()))
            DestroyWindow(GetMainWindow());
        SetMainWindow(nullptr);
    }

    std::vector<std::string> m_Boxes;
};

} // namespace shelltesting
