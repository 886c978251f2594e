// One open page: the instance of a page record, bound to its template,
// holding its panels and its own event table.
//
// FIXME: the members that the title and the windows use; reading the page
// record comes with the page object.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "pages/VZCPanel.h"

#include <cstdint>

// The panels of a page in creation order; the list owns them.
class PanelList : public VZCListOf<VZCPanel> {
public:
    VZCBool Add(VZCPanel* panel) { return Append(panel); }
};

class VZCPage : public VZCComponent {
public:
    VZCPage() = default;
    ~VZCPage() override = default;

    // Loads the page's record by page id; 0 when it cannot be read.
    virtual VZCBool Load(int32_t pageId);

    VZCPageTypeId GetTypeId() const { return m_PageType; }
    void SetOpenValue(int32_t value) { m_OpenValue = value; }
    void SetValue(int32_t value) { SetOpenValue(value); }

    int32_t m_PageId = 0;
    int32_t m_TemplateId = 0;
    VZCPageTypeId m_PageType;
    VZCPoint m_Position;
    VZCString m_PageName;
    int32_t m_OpenValue = 0;
    int32_t m_SecondValue = 0;
    PanelList m_Panels;
};

// The snapshots of the page sets shown so far; the history owns them.
class VZCPageSetHistory : public VZCObjectList {};
