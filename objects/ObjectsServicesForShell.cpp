/*
 * Carries out each shell request on the display objects. It creates and deletes carets and sprite
 * sets, passes focus changes to a caret and drops the bitmap cache's released entries. It also
 * redraws a toggle button found by id on one panel.
 */
#include "objects/ObjectsServicesForShell.h"

#include "objects/VZCBitmapCache.h"
#include "objects/VZCCaret.h"
#include "objects/VZCOpTogButObj.h"
#include "objects/VZCSpriteSet.h"
#include "pages/VZCPanel.h"

#include <new>

// Answers null when allocation fails, whereas NewSpriteSet uses a plain new, which throws instead.
VZCCaret* ObjectsServicesForShell::NewCaret() { return new (std::nothrow) VZCCaret; }

void ObjectsServicesForShell::DeleteCaret(VZCCaret* caret) { delete caret; }

LRESULT ObjectsServicesForShell::OnSetFocus(VZCCaret* caret, HWND window) { return caret->OnSetFocus(window); }

LRESULT ObjectsServicesForShell::OnKillFocus(VZCCaret* caret, HWND window) { return caret->OnKillFocus(window); }

void ObjectsServicesForShell::Release(VZCCaret* caret, HWND window) { caret->Release(window); }

void ObjectsServicesForShell::DropReleasedBitmaps() { VZCBitmapCache::Shared().DropReleased(); }

void ObjectsServicesForShell::ApplyAndRedrawToggleButton(VZCPanel* panel, int32_t objectId) {
    // An id that is missing, or that names an object other than a toggle button, leaves the panel
    // untouched.
    if (auto* button = dynamic_cast<VZCOpTogButObj*>(panel->FindObject(objectId)))
        button->ApplyAndRedraw();
}

VZCSpriteSet* ObjectsServicesForShell::NewSpriteSet() { return new VZCSpriteSet; }

void ObjectsServicesForShell::DeleteSpriteSet(VZCSpriteSet* set) { delete set; }

VZCBool ObjectsServicesForShell::ReadSpriteSet(VZCSpriteSet* set, VZCBinaryStream& stream) { return set->Read(stream); }

void ObjectsServicesForShell::ClearSpriteSet(VZCSpriteSet* set) {
    // Empties the set's Sprite list and its folder name but keeps the set object itself.
    set->Sprites().RemoveAll();
    set->m_Folder = "";
}
