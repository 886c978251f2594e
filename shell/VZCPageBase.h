// What the title and the window objects hold of a page: its ids, type,
// position, name, the value it was opened with and its panels, as data read
// where it lies. The page engine's page derives from it and reads itself in
// (Load); the shell only opens and shows it.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCList.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "shell/VZCPanelBase.h"

#include <cstdint>
#include <vector>

class VZCPanel;

// The panels of a page in creation order; the list owns them. The page
// engine walks them as its panels; the shell walks the same elements as
// their base (the ...Base walks), which the panel class derives from alone.
class PanelList : public VZCListOf<VZCPanel> {
public:
    VZCBool Add(VZCPanel* panel) { return Append(panel); }
    // The first panel with the id, or null.
    VZCPanel* Find(int32_t panelId) {
        for (void* element = VZCList::First(); element != nullptr; element = VZCList::Next(element))
            if (AsBase(element)->PanelId() == panelId)
                return static_cast<VZCPanel*>(element);
        return nullptr;
    }
    // Every panel at this moment, so that the list may change under the walk.
    std::vector<VZCPanel*> Snapshot() {
        std::vector<VZCPanel*> panels;
        for (VZCPanel* panel = First(); panel != nullptr; panel = Next(panel))
            panels.push_back(panel);
        return panels;
    }
    // The list lets go of the panel, or of every panel, without deleting it.
    void Release(VZCPanel* panel) { ReleaseElement(panel); }
    void Release(VZCPanelBase* panel) { ReleaseElement(static_cast<VZCObject*>(panel)); }
    void ReleaseAll() {
        const VZCBool owns = OwnsElements();
        SetOwnsElements(0);
        RemoveAll();
        SetOwnsElements(owns);
    }

    // The walk as the shell sees the panels.
    VZCPanelBase* FirstBase() { return AsBase(VZCList::First()); }
    VZCPanelBase* NextBase(VZCPanelBase* panel) { return AsBase(VZCList::Next(static_cast<VZCObject*>(panel))); }
    // The first panel with the id, or null.
    VZCPanelBase* FindBase(int32_t panelId) { return AsBase(Find(panelId)); }
    std::vector<VZCPanelBase*> SnapshotBases() {
        std::vector<VZCPanelBase*> panels;
        for (VZCPanelBase* panel = FirstBase(); panel != nullptr; panel = NextBase(panel))
            panels.push_back(panel);
        return panels;
    }

private:
    void ReleaseElement(void* element) {
        const VZCBool owns = OwnsElements();
        SetOwnsElements(0);
        VZCList::Remove(element);
        SetOwnsElements(owns);
    }
    // Every element is an object (the list deletes it as one), and a panel.
    static VZCPanelBase* AsBase(void* element) {
        return static_cast<VZCPanelBase*>(static_cast<VZCObject*>(element));
    }
};

class VZCPageBase : public VZCComponent {
public:
    // Reads the page's record by page id; 0 when it cannot be read.
    virtual VZCBool Load(int32_t pageId) = 0;

    VZCPageTypeId GetTypeId() const { return m_PageType; }
    void SetOpenValue(int32_t value) { m_OpenValue = value; }
    void SetValue(int32_t value) { SetOpenValue(value); }

    int32_t m_PageId = 0;
    int32_t m_TemplateId = 0;
    VZCPageTypeId m_PageType;
    VZCPoint m_Position;
    VZCString m_PageName;
    int32_t m_OpenValue = 0;
    PanelList m_Panels;
};
