#include "pages/VZCPage.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "pages/PageMediaServices.h"
#include "pages/PageScriptServices.h"
#include "pages/VZCTemplateSet.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleData.h"
#include "shell/VZCTitlePages.h"

namespace {
// The fewest bytes a panel of the record takes: its type and the panel
// stream's own panel id.
constexpr int64_t kPanelBytes = 4;
// "No data is available for change page", with the page id.
constexpr int32_t kMessageNoPage = 1039;
} // namespace

void ReportPageNotShown(int32_t pageId) { ReportMessage(kMessageNoPage, pageId); }

VZCPage::~VZCPage() {
    // A page whose template sound did not start (or failed to) must not
    // release a sound another page of the template holds.
    if (m_AmbientStarted && GetTitlePages() != nullptr)
        GetPageMediaServices()->ReleaseAmbientSound(m_AmbientSound);
    // While the page is whole: a panel may look at it as it goes.
    m_Panels.RemoveAll();
}

VZCBool VZCPage::Load(int32_t pageId) {
    m_PageId = pageId;
    const VZCBool read = ReadRecord();
    if (read) {
        VZCTemplateSet* set = GetTitleTemplateSet();
        VZCTemplateDefinition* definition = set != nullptr ? set->FindTemplate(m_TemplateId) : nullptr;
        m_PageType = definition != nullptr ? definition->m_PageType : PageTypeIds::NULL_PAGE;
        if (definition != nullptr && definition->m_HasAmbientSound && !m_AmbientStarted) {
            if (GetPageMediaServices()->SetAmbientSound(definition->m_AmbientSound)) {
                m_AmbientSound = definition->m_AmbientSound;
                m_AmbientStarted = 1;
            }
        }
    }
    if (read)
        if (VZCTitlePages* title = GetTitlePages())
            title->CountPageVisit(m_PageId);
    return read;
}

VZCBool VZCPage::ReadRecord() {
    VZCTitlePages* title = GetTitlePages();
    VZCBinaryStream* stream = title != nullptr ? title->SeekRecord(m_PageId) : nullptr;
    if (stream == nullptr) {
        OhNoItsAnError(kMessageNoPage, m_PageId);
        return 0;
    }
    int32_t templateId = 0;
    ReadPageTypeId(*stream, m_PageType);
    ReadInt16AsInt(*stream, templateId);
    m_TemplateId = templateId;
    ReadPoint(*stream, m_Position);
    ReadPooledString(*stream, m_PageName);
    if (!*stream || !ReadHandler(*stream) || !*stream)
        return 0;
    if (!ReadPanels(*stream))
        return 0;
    return GetPageScriptServices()->ReadEventTable(*stream, m_Children, this);
}

VZCBool VZCPage::ReadPanels(VZCBinaryStream& stream) {
    int32_t count = 0;
    if (!ReadInt16AsInt(stream, count))
        return 0;
    if (count < 0 || count * kPanelBytes > stream.Remaining()) {
        stream.Fail();
        return 0;
    }
    VZCTitlePages* title = GetTitlePages();
    for (int32_t i = 0; i < count; ++i) {
        VZCPanelTypeId type;
        if (!ReadPanelTypeId(stream, type))
            return 0;
        VZCPanel* panel = title->MakePanel(type);
        if (panel == nullptr) {
            stream.Fail();
            return 0;
        }
        if (!panel->LoadFromStream(stream, this) || !stream || !m_Panels.Add(panel)) {
            delete panel;
            stream.Fail();
            return 0;
        }
    }
    return 1;
}

VZCString VZCPage::GetDataPath() {
    VZCString path;
    if (VZCTemplateSet* set = GetTitleTemplateSet())
        path = set->DataRoot();
    // The page's folder joins the root: D: and "bones\" make D:\bones\; a
    // backslash alone, or no name, is the root.
    if (m_PageName.IsEmpty() || m_PageName == "\\")
        path.Append("\\");
    else {
        if (m_PageName.Text()[0] != '\\')
            path.Append("\\");
        path.Append(m_PageName);
    }
    return path;
}
