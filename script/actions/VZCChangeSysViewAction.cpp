/*
 * Moves the system view to a page: ReadParams or SetParams store the page id and owner, and
 * Perform picks how to show the page from the view's mode.
 */
#include "script/actions/VZCChangeSysViewAction.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/PageObjectServices.h"
#include "pages/SysViewControl.h"

VZCBool VZCChangeSysViewAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    int32_t pageId = 0;
    if (!ReadInt32BE(stream, pageId))
        return 0;
    return SetParams(pageId, owner);
}

VZCBool VZCChangeSysViewAction::SetParams(int32_t pageId, VZCComponent* owner) {
    m_PageId = pageId;
    m_Owner = owner;
    return 1;
}

VZCBool VZCChangeSysViewAction::Perform() {
    PageObjectServices* objects = GetPageObjectServices();
    SysViewControl* view = objects != nullptr ? objects->GetSystemView() : nullptr;
    if (view == nullptr)
        return 1;
    // Outside mode 3 (the mode that DoContext's codes 300 to 314 set), the page id is handed to
    // the view as it stands.
    if (view->GetMode() != 3) {
        view->ShowNode(m_PageId);
        return 1;
    }
    // A page that is none of the view's nodes has nothing to show.
    const int32_t n = view->IndexOfNode(m_PageId);
    if (n == 65535)
        return 1;
    // With the node's layer flag set, the view shows the page that FindLayerPage gives for the id;
    // otherwise the view drops to mode 0 and shows the node at that index.
    if (view->LayerFlagAt(n) != 0) {
        view->ShowNode(view->FindLayerPage(m_PageId));
    } else {
        view->SetMode(0);
        view->ShowNode(view->GetNthNode(n));
    }
    return 1;
}

void VZCChangeSysViewAction::CopyFrom(const VZCChangeSysViewAction& source) {
    CopyHeader(source);
    m_PageId = source.m_PageId;
}
