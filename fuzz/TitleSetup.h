// The engine as the fuzz targets of title data need it, made once per
// process on top of FuzzSetup: numbered keywords, the window classes, settings
// that make D:\ the data path, the demo title's disc in D: with its pictures
// and its title data file beside the program; and titles made, opened and
// deleted as start-up does.
#pragma once

#include "FuzzSetup.h"
#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"
#include "shell/WindowClasses.h"
#include "tools/titlekit/Demo.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace titlesetup {

// A folder of this process beside the program folder.
inline std::string MakeFolder(const char* name) {
    const std::string folder = fuzzsetup::ProgramFolder() + "-" + name;
    std::filesystem::create_directories(folder);
    return folder;
}

inline void Start() {
    fuzzsetup::Start();
    const std::string config = MakeFolder("config");
    // A new configuration folder makes the drive map anew: C: goes back in.
    platform::SetConfigFolderForTesting(config);
    platform::MapDriveForTesting('C', fuzzsetup::ProgramFolder(), DRIVE_FIXED);
    std::ofstream(config + "/vesk2.ini") << "[Directory]\r\nData=D:\\\r\n";
    ReadSettings();
    const std::string volume = MakeFolder("volume");
    if (!titlekit::WriteDemoTitle(fuzzsetup::ProgramFolder(), volume))
        std::abort();
    platform::MapDriveForTesting('D', volume, DRIVE_CDROM, "VEVUDODU");
    NumberTypeIds();
    const VZCStartupArgs args{GetModuleHandleA(nullptr), nullptr, nullptr};
    if (!RegisterWindowClasses(args))
        std::abort();
}

// A title of pooled strings with a user state, made the running title.
inline VZCTitle* MakeTitle() {
    auto* title = new VZCTitle;
    title->SetPooledStrings(1);
    title->SetUserState(new VZCUserState);
    SetTitle(title);
    return title;
}

// Takes and dispatches what waits, at most a bounded number of messages.
inline void Pump() {
    MSG msg;
    for (int i = 0; i < 2000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT)
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Deletes the title as start-up does, the splash picture and the main window
// last; nothing of it waits in the queue afterwards.
inline void DropTitle(VZCTitle* title) {
    delete title;
    SetTitle(nullptr);
    DestroySplashWindow();
    HWND main = GetMainWindow();
    if (main != nullptr && IsWindow(main))
        DestroyWindow(main);
    SetMainWindow(nullptr);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// The title data file beside the program becomes the bytes; the title opens
// from it as the program's does, shows its start page, and goes.
inline void OpenTitleFrom(const uint8_t* data, size_t size) {
    if (!fuzzsetup::WriteProgramFile("vesk2.png", data, size))
        return;
    VZCTitle* title = MakeTitle();
    if (title->Open())
        Pump();
    DropTitle(title);
    fuzzsetup::ForgetBoxes();
}

// Start, and the demo title read into a running title of its own, for the
// targets of the records that its pages hold.
inline void StartWithDemoTitle() {
    Start();
    if (!MakeTitle()->LoadTitleData()) {
        std::fprintf(stderr, "fuzz: the demo title does not load\n");
        for (const auto& box : fuzzsetup::BackendOfRun()->ShownBoxes())
            std::fprintf(stderr, "  %s\n", box.text.c_str());
        std::abort();
    }
}

// A page of the demo title's topic template (a plain panel and the
// navigation panel), not shown.
inline VZCPage* TopicPage() {
    auto* page = new VZCPage;
    page->m_TemplateId = 3;
    return page;
}

// A plain panel of the page, bound to panel 1 of its template and held by
// the page; null (and no panel) when it cannot be.
inline VZCPanel* PlainPanel(VZCPage* page) {
    auto* panel = new VZCPanel;
    if (!panel->InitFromDefinition(1, page) || !page->m_Panels.Add(panel)) {
        delete panel;
        return nullptr;
    }
    return panel;
}

// A panel of the type read from the stream, loaded for the page and added to
// its panels; null when it does not load (nothing is left behind then).
inline VZCPanel* LoadPanelInto(VZCBinaryStream& stream, VZCPage* page) {
    VZCPanelTypeId type;
    if (!ReadPanelTypeId(stream, type))
        return nullptr;
    VZCPanel* panel = GetTitle()->MakePanel(type);
    if (panel != nullptr && (!panel->LoadFromStream(stream, page) || !page->m_Panels.Add(panel))) {
        delete panel;
        return nullptr;
    }
    return panel;
}

} // namespace titlesetup
