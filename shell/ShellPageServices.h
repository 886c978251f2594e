// What the shell needs of the page engine: numbering the keyword ids at
// start-up and freeing the tables at shut-down, the few ids the shell
// compares or raises, the template set that the title data holds (made,
// read, deleted and its data root), the page-set history that the user state
// holds, the walks over a page's panels that the window procedures make, and
// the navigation panel's history step. Pages, panels, templates and the
// history are the page engine's own: the shell only holds them by pointer and
// hands them back here. The page engine installs the services before the
// program starts.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

#include <cstdint>
#include <vector>

class VZCBinaryStream;
class VZCMediaClipBase;
class VZCPageBase;
class VZCPanel;
class VZCPanelDefinition;
class VZCPageSetHistory;
class VZCPanelBase;
class VZCTemplateDefinition;
class VZCTemplateSet;
class VZCWindowObject;

// Where a panel of a page template lies in the page.
struct VZCPanelPlace {
    int32_t m_PanelId = 0;
    VZCPoint m_Position;
    VZCPoint m_Size;
};

// What the title reads of a panel definition to load the panel.
struct VZCPanelRecord {
    int32_t m_PanelId = 0;
    // The panel has a record of its own in the data area, at the index.
    VZCBool m_SeparateRecord = 0;
    int32_t m_RecordIndex = 0;
    VZCPanelTypeId m_PanelType;
};

class ShellPageServices {
public:
    virtual ~ShellPageServices() = default;

    // ---- keyword ids ----
    // Gives every keyword its id and makes the routing tables (once, at start-up).
    virtual void NumberTypeIds() = 0;
    // Frees what NumberTypeIds made (once, after the title is deleted).
    virtual void FreeTypeTables() = 0;
    // The ids of on_close, on_activateapp, on_preopen and on_open.
    virtual VZCEventId OnCloseEvent() = 0;
    virtual VZCEventId OnActivateAppEvent() = 0;
    virtual VZCEventId OnPreOpenEvent() = 0;
    virtual VZCEventId OnOpenEvent() = 0;
    // The id of BASE_PAGE.
    virtual VZCPageTypeId BasePageType() = 0;
    // The ids of CHANGEPAGE and OPENPAGE.
    virtual VZCActionTypeId ChangePageAction() = 0;
    virtual VZCActionTypeId OpenPageAction() = 0;
    // Whether actions of the id do nothing in this build.
    virtual VZCBool IsActionTypeDisabled(VZCActionTypeId id) = 0;

    // ---- the factories ----
    // A new, empty page (null without memory); the caller deletes it.
    virtual VZCPageBase* NewPage() = 0;
    // A page window for the page type, a panel for the panel type, a clip
    // for the player kind; null when no class serves it (the caller reports).
    virtual VZCWindowObject* CreatePage(VZCPageTypeId type) = 0;
    virtual VZCPanel* CreatePanel(VZCPanelTypeId type) = 0;
    virtual VZCMediaClipBase* CreateMediaPlayer(VZCPlayerKindId kind) = 0;
    // Tells the user that the page of the id does not open.
    virtual void ReportPageNotShown(int32_t pageId) = 0;

    // ---- the template set ----
    // A new, empty set (deleted through DeleteTemplateSet), or null without memory.
    virtual VZCTemplateSet* NewTemplateSet() = 0;
    virtual void DeleteTemplateSet(VZCTemplateSet* set) = 0;
    // Reads the set from the title data file's directory block; 0 on failure.
    virtual VZCBool LoadTemplateSet(VZCTemplateSet* set, VZCBinaryStream& stream) = 0;
    virtual VZCString DataRoot(VZCTemplateSet* set) = 0;
    virtual void SetDataRoot(VZCTemplateSet* set, const VZCStringView& path) = 0;
    // The size of the title's pages in pixels.
    virtual VZCPoint TitlePageSize(VZCTemplateSet* set) = 0;
    // The start page asked for (1-based), and the start page it gives (the
    // index is reset to 1 when outside the start pages; null without any).
    virtual void SetStartIndex(VZCTemplateSet* set, int32_t index) = 0;
    virtual const int32_t* GetStartPage(VZCTemplateSet* set) = 0;
    // The header value whose low byte is the transparent palette index.
    virtual int16_t DrawMode(const VZCTemplateSet* set) = 0;
    // The template of the id, or null (message 1013 logged).
    virtual VZCTemplateDefinition* FindTemplate(VZCTemplateSet* set, int32_t templateId) = 0;
    // Whether at most one page of the template may be open.
    virtual VZCBool IsSingleInstance(VZCTemplateDefinition* pageTemplate) = 0;
    // The template's panel definitions in order, and what a definition tells
    // of its panel.
    virtual std::vector<VZCPanelDefinition*> PanelDefinitions(VZCTemplateDefinition* pageTemplate) = 0;
    virtual VZCPanelRecord PanelRecordOf(VZCPanelDefinition* definition) = 0;
    // The template's kind (its page type).
    virtual VZCPageTypeId TemplateKind(VZCTemplateDefinition* pageTemplate) = 0;
    // The size of the template's pages (0 by 0 when the template gives none).
    virtual VZCPoint PageSize(VZCTemplateDefinition* pageTemplate) = 0;
    // How wide the template's window shadow is (0: the caption does not drag).
    virtual int16_t ShadowWidth(VZCTemplateDefinition* pageTemplate) = 0;
    // The panels of the template that a printed page shows, in order: those
    // of its list of printed panels, when it has one (listed is then 1), else
    // every panel it defines. 0 when a listed panel has no definition.
    virtual VZCBool PrintedPanels(VZCTemplateDefinition* pageTemplate, std::vector<VZCPanelPlace>& places,
                                  VZCBool& listed) = 0;

    // ---- panels and page windows ----
    // The panel reads itself from the data-area stream, or binds to its
    // definition in the page's template; 0 when it cannot.
    virtual VZCBool LoadPanelFromStream(VZCPanel* panel, VZCBinaryStream& stream, VZCPageBase* page) = 0;
    virtual VZCBool InitPanelFromDefinition(VZCPanel* panel, int32_t panelId, VZCPageBase* page) = 0;
    virtual void DeletePanel(VZCPanel* panel) = 0;
    // When the panel is a navigation panel, it steps its page-set history.
    virtual void RefreshNavigationHistory(VZCPanelBase* panel) = 0;
    // When the window is a captioned page window, it moves its page into a
    // new window under the new parent and destroys its old one.
    virtual void ReplaceCaptionWindow(VZCWindowObject* window, VZCWindowObject* parent) = 0;

    // ---- the page-set history ----
    // A new, empty history that does not own its snapshots; deleted through
    // DeletePageSetHistory, which deletes every snapshot.
    virtual VZCPageSetHistory* NewPageSetHistory() = 0;
    virtual void DeletePageSetHistory(VZCPageSetHistory* history) = 0;
};

// The page engine's services, or null before they are installed.
ShellPageServices* GetShellPageServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetShellPageServices(ShellPageServices* services);
