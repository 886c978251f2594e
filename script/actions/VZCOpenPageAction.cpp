/*
 * Reads, queues and performs OPENPAGE actions, names their opening effect for the parameter text,
 * and gives the two variants their starting page position. Perform marks the title busy and hands
 * the page id and effect index to the title's pages.
 */
#include "script/actions/VZCOpenPageAction.h"

#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCErrorList.h"
#include "foundation/VZCString.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitlePages.h"

// The owner is not kept; reading into locals leaves the action unchanged on a short stream.
VZCBool VZCOpenPageAction::ReadParams(VZCBinaryStream& stream, VZCComponent*) {
    int32_t pageId = 0;
    int16_t zoom = 0;
    ReadInt32BE(stream, pageId);
    ReadInt16BE(stream, zoom);
    if (!stream)
        return 0;
    return SetPage(pageId, zoom);
}

VZCBool VZCOpenPageAction::Perform() {
    VZCTitleBusy* title = GetTitleBusy();
    VZCTitlePages* pages = GetTitlePages();
    if (title == nullptr || pages == nullptr)
        return 0;
    title->BeginBusy();
    if (!pages->OpenPage(m_PageId, m_Zoom, 1))
        ClearErrorList();
    return 1;
}

VZCBool VZCOpenPageAction::Invoke() {
    auto* action = dynamic_cast<VZCOpenPageAction*>(NewActionById(GetTypeId()));
    if (action == nullptr)
        return 0;
    action->SetPage(m_PageId, m_Zoom);
    return QueueCopy(action);
}

const char* VZCOpenPageAction::ZoomName(int32_t zoom) {
    static const char* const kNames[] = {"none", "zoom", "mutt"};
    return zoom >= 0 && zoom < 3 ? kNames[zoom] : kNames[0];
}

VZCBool VZCOpenPageAction::DescribeParams(VZCString& text) {
    text = "m_PageName";
    text.Append(", ");
    text.Append(ZoomName(m_Zoom));
    return 1;
}

VZCBool VZCOpenPageAction::SetPage(int32_t pageId, int32_t zoom) {
    m_PageId = pageId;
    m_Zoom = zoom;
    return 1;
}

void VZCOpenPageAction::CopyFrom(const VZCOpenPageAction& source) {
    CopyHeader(source);
    m_PageId = source.m_PageId;
    m_Zoom = source.m_Zoom;
}

VZCOpenNonTilePageAction::VZCOpenNonTilePageAction() {
    // Without a title window list the constructor leaves the position alone and the action is
    // still made.
    if (VZCTitleWindows* title = GetTitleWindows())
        title->SetPagePosition(VZCPoint(0, 0));
}

VZCOpenBigVideoPageAction::VZCOpenBigVideoPageAction() {
    if (VZCTitleWindows* title = GetTitleWindows())
        title->SetPagePosition(VZCPoint(0, static_cast<int16_t>(-title->GetCaptionHeight())));
}
