// The title object: the one central runtime object, reached through GetTitle,
// and the globals kept beside it.
//
// FIXME: only what the error reporter, the file layer, the settings and the
// title data file call so far; the title object itself, with its windows,
// timers, busy state and opening, comes whole with its own work.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"
#include "shell/VZCTitleData.h"

class VZCBinaryStream;
class VZCTemplateSet;
class VZCUserState;
class VZCWindowObject;

class VZCTitle : public VZCComponent {
public:
    VZCTitle() = default;
    ~VZCTitle() override;
    VZCTitle(const VZCTitle&) = delete;
    VZCTitle& operator=(const VZCTitle&) = delete;

    // Ends the simple busy state.
    void EndBusy();
    // The user-state object given to the title at start-up, or null.
    VZCUserState* GetUserState() const { return m_UserState; }
    // The title takes the user state and deletes it when it closes.
    void SetUserState(VZCUserState* userState);
    // The first window of the window list (the main window), or null.
    VZCWindowObject* GetFirstWindow();

    // While set, the string table's entries are the string pool's.
    void SetPooledStrings(VZCBool on) { m_PooledStrings = on; }
    VZCBool HasPooledStrings() const { return m_PooledStrings; }

    // Opens and reads the title data file beside the program; 0 when the
    // title cannot open (the reader has shown why).
    VZCBool LoadTitleData();
    // The data-area stream at record n, or null (see VZCTitleData::SeekRecord).
    VZCBinaryStream* SeekRecord(int32_t n);
    // Entry n (0-based) of the string table: with pooled strings, pool entry n.
    VZCStringView GetPooledString(int32_t n);
    // The string table's entry for the text, which is added when absent.
    VZCStringView InternString(const char* text);
    // The page-template set, null until the title data file is read.
    VZCTemplateSet* GetTemplateSet() const { return m_TitleData.GetTemplateSet(); }
    VZCTitleData& GetTitleData() { return m_TitleData; }

private:
    VZCUserState* m_UserState = nullptr;
    VZCBool m_PooledStrings = 0;
    VZCTitleData m_TitleData;
};

// The running title, or null while there is none.
VZCTitle* GetTitle();
// Start-up makes its title the running one; null when it is gone.
void SetTitle(VZCTitle* title);

// The main window's handle, null until the title has made it.
HWND GetMainWindow();
void SetMainWindow(HWND hwnd);
// The module every resource is loaded from: the program's instance.
HINSTANCE GetResourceModule();
// The folder of the program file, with its trailing backslash ("C:\").
const VZCString& GetProgramDirectory();

// ---- display: the palettes, the version probe and the transparent index ----
// The palette that images are made with, and the title palette that canvases
// select; SetCurrentPalette with makeTitle nonzero makes it both. Null until set.
HPALETTE GetCurrentPalette();
HPALETTE GetTitlePalette();
void SetCurrentPalette(HPALETTE palette, VZCBool makeTitle);
// The operating system's platform id, 3000 when the version cannot be read;
// probed once, on first use.
int32_t GetOSPlatform();
// Nonzero when the version probe succeeded.
VZCBool IsVersionKnown();
// The display value of the title's templates, whose low byte is the palette
// index that transparent copies leave out; 255 until templates are loaded.
int32_t GetDrawMode();
