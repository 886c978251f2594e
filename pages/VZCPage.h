// One open page: the instance of a page record, bound to its template,
// holding its panels and its own event table (the component's event list).
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "pages/VZCPanel.h"
#include "shell/VZCPageBase.h"

#include <cstdint>
#include <vector>

class VZCPage : public VZCPageBase {
public:
    VZCPage() = default;
    // Releases the template's ambient sound when this page started it, then
    // deletes the panels.
    ~VZCPage() override;
    VZCPage(const VZCPage&) = delete;
    VZCPage& operator=(const VZCPage&) = delete;

    // Reads the page's record by page id; then takes the page type from the
    // template and starts the template's ambient sound. 0 when the record
    // cannot be read.
    VZCBool Load(int32_t pageId) override;
    // Reads the record at the page id: page type, template id, position,
    // name, script scope, panels and event table. 0 at the first part that
    // fails (message 1039 with the page id logged without a record); what was
    // read before stays.
    VZCBool ReadRecord();

    // The folder of the page's files: the data root joined with the page's
    // name (a name such as "bones\\" is a folder; "\\" or empty is the root).
    VZCString GetDataPath() override;

    // The page's event table: VZCEventHandler entries in record order.
    VZCObjectList& Events() { return m_Children; }
    VZCBool StartedAmbientSound() const { return m_AmbientStarted; }

    int32_t m_SecondValue = 0;

private:
    VZCBool ReadPanels(VZCBinaryStream& stream);

    // The ambient sound this page started, released when it goes.
    VZCBool m_AmbientStarted = 0;
    VZCString m_AmbientSound;
};

// Tells the user that the page of the id does not open (message 1039 with
// the id, in an OK box): whatever kept it from opening has only been logged,
// if that, or named a file of its own.
void ReportPageNotShown(int32_t pageId);
