// The display objects' answers to what the shell asks of them.
#pragma once

#include "shell/ShellObjectsServices.h"

// Implements the shell's interface by handing each call to the display object types, whose headers
// only the implementation file includes.
class ObjectsServicesForShell : public ShellObjectsServices {
public:
    // NewCaret and NewSpriteSet hand their objects to the caller, and each goes back through the
    // matching Delete call.
    VZCCaret* NewCaret() override;
    void DeleteCaret(VZCCaret* caret) override;
    LRESULT OnSetFocus(VZCCaret* caret, HWND window) override;
    LRESULT OnKillFocus(VZCCaret* caret, HWND window) override;
    void Release(VZCCaret* caret, HWND window) override;
    void DropReleasedBitmaps() override;
    // The object id is looked up on the given panel only.
    void ApplyAndRedrawToggleButton(VZCPanel* panel, int32_t objectId) override;
    VZCSpriteSet* NewSpriteSet() override;
    void DeleteSpriteSet(VZCSpriteSet* set) override;
    VZCBool ReadSpriteSet(VZCSpriteSet* set, VZCBinaryStream& stream) override;
    void ClearSpriteSet(VZCSpriteSet* set) override;
};
