// What the shell needs of the display objects: the title's text caret, which
// the title makes when it opens and the windows show, hide and drop; the
// bitmap cache's kept pictures, given up when memory runs low; the
// option-toggle buttons of the options page, redrawn when their toggle
// flips; and the title's sprite set, which the user state keeps and reads. The display objects install them before the program starts.
#pragma once

#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

class VZCBinaryStream;
class VZCCaret;
class VZCPanel;
class VZCSpriteSet;

class ShellObjectsServices {
public:
    virtual ~ShellObjectsServices() = default;

    // A new text caret (the caller deletes it through DeleteCaret), or null
    // when it cannot be made.
    virtual VZCCaret* NewCaret() = 0;
    virtual void DeleteCaret(VZCCaret* caret) = 0;
    // Show, hide or drop the caret for a window; the first two answer the
    // window procedure's result.
    virtual LRESULT OnSetFocus(VZCCaret* caret, HWND window) = 0;
    virtual LRESULT OnKillFocus(VZCCaret* caret, HWND window) = 0;
    virtual void Release(VZCCaret* caret, HWND window) = 0;

    // Deletes the pictures the bitmap cache keeps only to use them again.
    virtual void DropReleasedBitmaps() = 0;

    // When the panel's object of that id is an option-toggle button, it
    // applies its toggle and has the panel redraw.
    virtual void ApplyAndRedrawToggleButton(VZCPanel* panel, int32_t objectId) = 0;

    // A new empty sprite set (the caller deletes it through
    // DeleteSpriteSet); never null.
    virtual VZCSpriteSet* NewSpriteSet() = 0;
    // Deletes the set and its Sprites; null does nothing.
    virtual void DeleteSpriteSet(VZCSpriteSet* set) = 0;
    // Reads the set's record; 0 when it cannot be read (those Sprites read
    // before the fault stay).
    virtual VZCBool ReadSpriteSet(VZCSpriteSet* set, VZCBinaryStream& stream) = 0;
    // Deletes the set's Sprites and forgets its folder.
    virtual void ClearSpriteSet(VZCSpriteSet* set) = 0;
};

// The display objects' services, or null before they are installed.
ShellObjectsServices* GetShellObjectsServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetShellObjectsServices(ShellObjectsServices* services);
