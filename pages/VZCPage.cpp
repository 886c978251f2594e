#include "pages/VZCPage.h"

// FIXME: the page record reader comes with the page object; until then no
// page loads.
VZCBool VZCPage::Load(int32_t pageId) {
    m_PageId = pageId;
    return 0;
}
